/*
 * Builds the receive panel of a pay screen and shows it on demand over its parent. The constructor
 * picks the default period from the pay cycle and lays out the date editors and buttons. It wires
 * "닫기" to hide the panel and emit closed(), and leaves "진행" for the screen to connect. The
 * end-date editor reports a finished edit through endDateLeft(), but only while the panel is
 * visible. Construction ends hidden, so popup() is what makes the panel appear.
 */
#include "tpayreceivepanel.h"

#include "payperiod.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Shared setup for both date editors: the object name lets the screen find each editor, and both
// get a calendar popup and the same yyyy-MM-dd display.
QDateEdit* dateEdit(const QString& name, const QDate& date, QWidget* parent) {
    auto* e = new QDateEdit(date, parent);
    e->setObjectName(name);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return e;
}

} // namespace

TPayReceivePanel::TPayReceivePanel(TPayCycle cycle, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pnlReceive"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    const bool daily = cycle == TPayCycle::Daily;
    const QDate today = QDate::currentDate();

    lblTitle = new QLabel(QStringLiteral("직원수신"), this);
    lblTitle->setObjectName(QStringLiteral("lblReceiveTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblQuestion = new QLabel(daily ? QStringLiteral("해당 근무일자로 직원을 수신하시겠습니까?")
                                   : QStringLiteral("선택된 근무기간으로 직원을 수신하시겠습니까?"),
                             this);
    lblQuestion->setObjectName(QStringLiteral("lblReceiveQuestion"));
    // Every cycle but the weekly one defaults to the current month, from its first to its last
    // day. The weekly cycle starts today and ends seven days later, on the same weekday of the
    // next week.
    QDate start = fdMonthStart(today), end = fdMonthEnd(today);
    if (cycle == TPayCycle::Weekly) {
        start = today;
        end = today.addDays(7);
    }
    // On the daily cycle the start editor holds today rather than the month's start. The end
    // editor is still built with the month's end, but it is hidden below.
    dtpworkday = dateEdit(QStringLiteral("dtpworkday"), daily ? today : start, this);
    dtpworkdayEnd = dateEdit(QStringLiteral("dtpworkdayEnd"), end, this);
    btnReceiveRun = new QPushButton(QStringLiteral("진행"), this);
    btnReceiveRun->setObjectName(QStringLiteral("btnReceiveRun"));
    btnReceiveClose = new QPushButton(QStringLiteral("닫기"), this);
    btnReceiveClose->setObjectName(QStringLiteral("btnReceiveClose"));

    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(daily ? QStringLiteral("근무일자") : QStringLiteral("근무기간"), this));
    dates->addWidget(dtpworkday);
    auto* tilde = new QLabel(QStringLiteral("~"), this);
    dates->addWidget(tilde);
    dates->addWidget(dtpworkdayEnd);
    dates->addStretch();
    // On the daily cycle the tilde and the end editor are hidden, so only one work date shows.
    tilde->setVisible(!daily);
    dtpworkdayEnd->setVisible(!daily);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnReceiveRun);
    buttons->addWidget(btnReceiveClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(lblTitle);
    layout->addWidget(lblQuestion);
    layout->addLayout(dates);
    layout->addLayout(buttons);

    // The visibility check keeps an edit that finishes while the panel is closed from emitting
    // endDateLeft().
    connect(dtpworkdayEnd, &QDateEdit::editingFinished, this, [this] {
        if (isVisible()) emit endDateLeft();
    });
    connect(btnReceiveClose, &QPushButton::clicked, this, [this] {
        hide();
        emit closed();
    });
    // The panel starts hidden; popup() is the way to show it.
    hide();
}

void TPayReceivePanel::popup() {
    adjustSize();
    QWidget* host = parentWidget();
    // Centred across the parent and placed a third of the way down it, clamped at 0 so a panel
    // larger than its parent stays at the top-left. Example: a 900×600 parent and a 300×150 panel
    // give (300, 150).
    move(std::max(0, (host->width() - width()) / 2), std::max(0, (host->height() - height()) / 3));
    show();
    raise();
    // Focus goes to the start date so the period can be typed at once.
    dtpworkday->setFocus();
}
