// The controls of "일일 출/퇴근 사진": the day and its commands over four record panels and the
// scroll bar that moves the records through them.
#include "tfrmipmicpiccmt.h"

#include "controls.h"
#include "screenparts.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

void TfrmIpmIcPicCmt::buildUi() {
    auto* lblDate = new QLabel(QStringLiteral("날 짜"), this);
    dtpDate = foDayPicker(QStringLiteral("dtpDate"), this);
    btnQuery = foButton(QStringLiteral("조회"), QStringLiteral("btnQuery"), this);
    btnClose = foButton(QStringLiteral("닫기"), QStringLiteral("btnClose"), this);
    QHBoxLayout* top = foCommandBar({lblDate, dtpDate}, {btnQuery}, {btnClose});

    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("pnlRecords"));
    // Lets the area take the focus btnQueryClick gives it. Keys it does not use pass on to the
    // form's keyPressEvent.
    area->setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    for (int i = 0; i < kPanels; ++i) {
        panels[i] = new TPicCmtPanel(i, area);
        // Wheel events over a panel or the area between panels go to the form's eventFilter and
        // scroll records instead of anything inside the panel.
        panels[i]->installEventFilter(this);
        column->addWidget(panels[i]);
    }
    area->installEventFilter(this);
    sbRecords = new QScrollBar(Qt::Vertical, this);
    sbRecords->setObjectName(QStringLiteral("sbRecords"));
    // The range stays 0 to 0 until the first query. A page step of kPanels makes a click in the
    // trough move by four records, as PageDown does.
    sbRecords->setRange(0, 0);
    sbRecords->setPageStep(kPanels);

    auto* body = new QHBoxLayout;
    body->addWidget(area, 1);
    body->addWidget(sbRecords);

    auto* layout = new QVBoxLayout(this);
    pScreenMargins(layout, false);
    layout->addLayout(top);
    layout->addLayout(body, 1);
    resize(980, 760);
}
