/*
 * A raised panel, hidden when it is built, that a pay screen shows over its grid to copy one pay
 * date's rows. popup fills the work period from the cycle and today's date, sets the source and
 * the pay date, centres the panel and shows it. setSource alone updates the source after a pick
 * from the pay date list. 닫기 hides the panel and emits closed. Leaving the end date emits
 * endDateLeft, but only while the panel is visible.
 */
#include "tpaycopypanel.h"

#include "payperiod.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every date editor here starts at today, has a calendar popup and shows yyyy-MM-dd.
QDateEdit* dateEdit(const QString& name, QWidget* parent) {
    auto* e = new QDateEdit(QDate::currentDate(), parent);
    e->setObjectName(name);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return e;
}

} // namespace

TPayCopyPanel::TPayCopyPanel(TPayCycle cycle, QWidget* parent) : QFrame(parent), m_cycle(cycle) {
    setObjectName(QStringLiteral("pnlCopy"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    const bool daily = cycle == TPayCycle::Daily;

    lblTitle = new QLabel(QStringLiteral("복사작업"), this);
    lblTitle->setObjectName(QStringLiteral("lblCopyTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblQuestion = new QLabel(QStringLiteral("복사작업을 진행하시겠습니까?"), this);
    lblQuestion->setObjectName(QStringLiteral("lblCopyQuestion"));
    dtpSelect = dateEdit(QStringLiteral("dtpSelect"), this);
    // The source date can't be typed or popped open: it changes only through setSource.
    dtpSelect->setReadOnly(true);
    dtpSelect->setCalendarPopup(false);
    dtpSelect->setButtonSymbols(QAbstractSpinBox::NoButtons);
    btnSource = new QPushButton(QStringLiteral("원본 급여일자"), this);
    btnSource->setObjectName(QStringLiteral("btnSource"));
    lblCopyKind = new QLabel(fsCopyKindLine(cycle), this);
    lblCopyKind->setObjectName(QStringLiteral("lblCopyKind"));
    lblCopyPayDate = new QLabel(this);
    lblCopyPayDate->setObjectName(QStringLiteral("lblCopyPayDate"));
    dtpworkday1 = dateEdit(QStringLiteral("dtpworkday1"), this);
    dtpworkdayEnd1 = dateEdit(QStringLiteral("dtpworkdayEnd1"), this);
    btnCopyRun = new QPushButton(QStringLiteral("진행"), this);
    btnCopyRun->setObjectName(QStringLiteral("btnCopyRun"));
    btnCopyClose = new QPushButton(QStringLiteral("닫기"), this);
    btnCopyClose->setObjectName(QStringLiteral("btnCopyClose"));

    auto* source = new QHBoxLayout;
    source->addWidget(new QLabel(QStringLiteral("복사대상일자"), this));
    source->addWidget(dtpSelect);
    source->addWidget(btnSource);
    source->addStretch();
    auto* period = new QHBoxLayout;
    // The daily cycle shows a single date labelled 근무일자. The tilde and the end date are hidden for
    // it just below.
    period->addWidget(new QLabel(daily ? QStringLiteral("근무일자") : QStringLiteral("근무기간"), this));
    period->addWidget(dtpworkday1);
    auto* tilde = new QLabel(QStringLiteral("~"), this);
    period->addWidget(tilde);
    period->addWidget(dtpworkdayEnd1);
    period->addStretch();
    tilde->setVisible(!daily);
    dtpworkdayEnd1->setVisible(!daily);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCopyRun);
    buttons->addWidget(btnCopyClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(lblTitle);
    layout->addWidget(lblQuestion);
    layout->addLayout(source);
    layout->addWidget(lblCopyKind);
    layout->addWidget(lblCopyPayDate);
    layout->addLayout(period);
    layout->addLayout(buttons);

    // editingFinished also fires when the editor loses focus. The visibility check keeps a hidden
    // panel from signalling.
    connect(dtpworkdayEnd1, &QDateEdit::editingFinished, this, [this] {
        if (isVisible()) emit endDateLeft();
    });
    connect(btnCopyClose, &QPushButton::clicked, this, [this] {
        hide();
        emit closed();
    });
    hide();
}

void TPayCopyPanel::setSource(const QDate& source) {
    dtpSelect->setDate(source);
    // On the daily cycle the one work date follows the source date.
    if (m_cycle == TPayCycle::Daily) dtpworkday1->setDate(source);
}

void TPayCopyPanel::popup(const QDate& source, const QDate& payDate) {
    const QDate today = QDate::currentDate();
    // Monthly sets the whole current month. Weekly sets today to seven days later. Daily is left
    // for setSource to set.
    switch (m_cycle) {
    case TPayCycle::Monthly:
        dtpworkday1->setDate(fdMonthStart(today));
        dtpworkdayEnd1->setDate(fdMonthEnd(today));
        break;
    case TPayCycle::Weekly:
        dtpworkday1->setDate(today);
        dtpworkdayEnd1->setDate(today.addDays(7));
        break;
    case TPayCycle::Daily: break;
    }
    // setSource runs after the switch, so on the daily cycle the work date ends up as the source
    // date.
    setSource(source);
    lblCopyPayDate->setText(QStringLiteral("지급일자:") + payDate.toString(QStringLiteral("yyyy.MM.dd")));
    adjustSize();
    QWidget* host = parentWidget();
    // The panel is centred across and placed a third of the way down. Example: a 1086-wide host
    // and a 400-wide panel give x = 343. max(0, …) keeps the corner inside the host when the panel
    // is larger than it.
    move(std::max(0, (host->width() - width()) / 2), std::max(0, (host->height() - height()) / 3));
    show();
    raise();
}
