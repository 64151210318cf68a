/*
 * Builds the normally hidden card tap panel: a date and card search row, a read-only grid over the
 * given dataset, a fixed photo box and the select and close buttons. The widgets are public
 * members, so the owner connects their signals and fills the photo. popup places the panel inside
 * the parent below an anchor widget and brings it to the front.
 */
#include "rfcardpanel.h"

#include "datasetmodel.h"
#include "gridcolumns.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

TRfCardPanel::TRfCardPanel(TClientDataSet* taps, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pnlRfcard"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    auto* title = new QLabel(QStringLiteral("RFCard 선택"), this);
    title->setObjectName(QStringLiteral("lblRfTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    dtpRfCard = new QDateEdit(this);
    dtpRfCard->setObjectName(QStringLiteral("dtpRfCard"));
    dtpRfCard->setCalendarPopup(true);
    dtpRfCard->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edtRfcard = new QLineEdit(this);
    edtRfcard->setObjectName(QStringLiteral("edtRfcard"));
    // Eight characters, the only card code length the tap list keeps.
    edtRfcard->setMaxLength(8);
    btnrfFind = new QPushButton(QStringLiteral("검색"), this);
    btnrfFind->setObjectName(QStringLiteral("btnrfFind"));

    grdRfcard = new QTableView(this);
    grdRfcard->setObjectName(QStringLiteral("grdRfcard"));
    grdRfcard->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRfcard->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRfcard->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRfcard->verticalHeader()->setDefaultSectionSize(20);
    grdRfcard->verticalHeader()->hide();
    grdRfcard->horizontalHeader()->setStretchLastSection(true);
    // The model is parented to the grid and goes with it; the dataset stays the caller's.
    model = new TDataSetModel(taps, grdRfcard);
    model->setReadOnly(true);
    // Rows can be neither edited nor inserted through the grid.
    model->setInsertRule([] { return false; });
    grdRfcard->setModel(model);
    // The returned column description gets its alignment set as well.
    pAddColumnToGrid(grdRfcard, QStringLiteral("gname"), 50, QColor(), QStringLiteral("구분"), Qt::AlignCenter, 0,
                     QColor(), QColor(), true)
        .alignment = Qt::AlignCenter;
    pAddColumnToGrid(grdRfcard, QStringLiteral("beidcode"), 90, QColor(), QStringLiteral("RFCard번호"),
                     Qt::AlignCenter, 0, QColor(), QColor(), false)
        .alignment = Qt::AlignCenter;
    pAddColumnToGrid(grdRfcard, QStringLiteral("beintime"), 80, QColor(), QStringLiteral("시간"), Qt::AlignCenter, 0,
                     QColor(), QColor(), false);
    // Index 2 counts the columns in the order they were added: gname, beidcode, beintime.
    model->column(2).displayFormat = QStringLiteral("hh:nn:ss");
    model->column(2).alignment = Qt::AlignCenter;
    model->bindView(grdRfcard);

    imgrfcard = new QLabel(this);
    imgrfcard->setObjectName(QStringLiteral("imgrfcard"));
    // With scaled contents any photo is stretched to exactly 150 by 190, whatever its proportions.
    imgrfcard->setFixedSize(150, 190);
    imgrfcard->setFrameShape(QFrame::Box);
    imgrfcard->setScaledContents(true);
    auto* note = new QLabel(QStringLiteral("RFCard 로 찍은 사진만 조회됩니다."), this);
    note->setObjectName(QStringLiteral("lblRfNote"));
    btnSelrfcard = new QPushButton(QStringLiteral("선택"), this);
    btnSelrfcard->setObjectName(QStringLiteral("btnSelrfcard"));
    btnrfClose = new QPushButton(QStringLiteral("닫기"), this);
    btnrfClose->setObjectName(QStringLiteral("btnrfClose"));

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("일자"), this));
    search->addWidget(dtpRfCard);
    search->addSpacing(8);
    search->addWidget(new QLabel(QStringLiteral("RFCard번호"), this));
    search->addWidget(edtRfcard);
    search->addWidget(btnrfFind);
    search->addStretch();

    auto* side = new QVBoxLayout;
    side->addWidget(imgrfcard);
    side->addStretch();

    auto* body = new QHBoxLayout;
    body->addWidget(grdRfcard, 1);
    body->addLayout(side);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note);
    buttons->addStretch();
    buttons->addWidget(btnSelrfcard);
    buttons->addWidget(btnrfClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(title);
    layout->addLayout(search);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(520, 320);
    // Starts hidden at 520 by 320; popup shows it.
    hide();
}

void TRfCardPanel::popup(QWidget* anchor) {
    QWidget* host = parentWidget();
    // mapTo needs `host` to be an ancestor of `anchor`; y is the anchor's bottom edge in host
    // coordinates.
    const int y = anchor->mapTo(host, QPoint(0, anchor->height())).y();
    // Right-aligned and kept inside the host: host 800x700 with panel 520x320 and y 600 gives x
    // 280 and y min(600, 380) = 380; a host narrower than the panel gives x 0.
    move(std::max(0, host->width() - width()), std::max(0, std::min(y, host->height() - height())));
    show();
    // raise puts the panel above its sibling widgets.
    raise();
}
