/*
 * Builds the hidden calendar panel of the pay grid: a TRangeCalendar in range or single-date mode
 * above a row of buttons. "닫기" is wired to hide the panel and emit closed(), while "선택" is left
 * for the screen to connect. popupAt() shows the panel at a requested point, kept inside the
 * parent.
 */
#include "tperiodcalendarpanel.h"

#include "trangecalendar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TPeriodCalendarPanel::TPeriodCalendarPanel(QWidget* parent, bool singleDate) : QFrame(parent) {
    setObjectName(QStringLiteral("pnlCalendar"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    MonthCalendar1 = new TRangeCalendar(this);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setSingleDate(singleDate);
    btnCalSelect = new QPushButton(QStringLiteral("선택"), this);
    btnCalSelect->setObjectName(QStringLiteral("btnCalSelect"));
    btnCalClose = new QPushButton(QStringLiteral("닫기"), this);
    btnCalClose->setObjectName(QStringLiteral("btnCalClose"));

    auto* buttons = new QHBoxLayout;
    // The hint to click the start and then the end only applies when two clicks make a range.
    if (!singleDate) buttons->addWidget(new QLabel(QStringLiteral("시작일과 종료일을 차례로 누르세요."), this));
    buttons->addStretch();
    buttons->addWidget(btnCalSelect);
    buttons->addWidget(btnCalClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(MonthCalendar1);
    layout->addLayout(buttons);

    connect(btnCalClose, &QPushButton::clicked, this, [this] {
        hide();
        emit closed();
    });
    hide();
}

void TPeriodCalendarPanel::popupAt(const QPoint& at) {
    adjustSize();
    QWidget* host = parentWidget();
    // Each coordinate is clamped to between 0 and the parent's size less the panel's, with 0
    // winning when the panel is larger. Example: a parent 800 wide, a panel 300 wide and at.x 650
    // give min(650, 500) = 500.
    move(std::max(0, std::min(at.x(), host->width() - width())), std::max(0, std::min(at.y(), host->height() - height())));
    show();
    raise();
}
