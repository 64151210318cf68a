/*
 * Builds the demo's pay-run dates from a given day, then saves each run by working the real pay
 * screens. foDemoPayRuns only computes dates. fsMakeDemoPay swaps the program's prompt service for
 * one that agrees to every question. For each run it opens the screen for the run's cycle, loads
 * the pay date, receives the work period, copies expected amounts into paid amounts and saves. It
 * then puts the earlier prompt service back.
 */
#include "demopayrun.h"

#include "datasetmodel.h"
#include "msgbox.h"
#include "tfrmipmicdpay.h"
#include "tfrmipmicmpay.h"
#include "tfrmipmicwpay.h"
#include "tpayreceivepanel.h"

#include <QDateEdit>
#include <QPushButton>

#include <memory>

namespace {

// The manager says yes to each question of the run.
class AgreeingPrompt : public TPromptService {
public:
    // Keeps the simplified text of the latest question. It answers IdOK when the box offers only
    // OK, and IdYes for every other set of buttons.
    int ask(const QString& text, const QString&, int flag) override {
        last = fsMsgBoxText(text).simplified();
        return MsgBox::buttons(flag) == MsgBox::OK ? MsgBox::IdOK : MsgBox::IdYes;
    }
    QString last;
};

// The null return is reached only for a value outside the three cycles.
std::unique_ptr<TfrmIpmIcPay> payScreen(TPayCycle cycle) {
    switch (cycle) {
    case TPayCycle::Monthly: return std::make_unique<TfrmIpmIcMPay>();
    case TPayCycle::Weekly: return std::make_unique<TfrmIpmIcWPay>();
    case TPayCycle::Daily: return std::make_unique<TfrmIpmIcDPay>();
    }
    return nullptr;
}

QString cycleName(TPayCycle cycle) {
    switch (cycle) {
    case TPayCycle::Monthly: return QStringLiteral("월급");
    case TPayCycle::Weekly: return QStringLiteral("주급");
    case TPayCycle::Daily: return QStringLiteral("일급");
    }
    return QString();
}

} // namespace

QList<TDemoPayRun> foDemoPayRuns(const QDate& today) {
    QList<TDemoPayRun> runs;
    // Finds the latest 10th on or before today. For example, 2026-11-05 gives 2026-10-10. The two
    // monthly runs are then 2026-09-10 for August and 2026-10-10 for September.
    QDate tenth(today.year(), today.month(), 10);
    if (tenth > today) tenth = tenth.addMonths(-1);
    for (int k = 1; k >= 0; --k) {
        const QDate pay = tenth.addMonths(-k);
        const QDate first = QDate(pay.year(), pay.month(), 1).addMonths(-1);
        runs << TDemoPayRun{TPayCycle::Monthly, pay, first, first.addDays(first.daysInMonth() - 1)};
    }
    // Steps back to the Friday on or before today: a Wednesday (3) goes back (3-5+7)%7 = 5 days,
    // and a Friday goes back 0.
    QDate friday = today.addDays(-((today.dayOfWeek() - Qt::Friday + 7) % 7));
    for (int k = 7; k >= 0; --k) {
        const QDate pay = friday.addDays(-7 * k);
        // Friday minus 11 days is the Monday of the week before, so each weekly period runs Monday
        // to Sunday and ends five days before its pay day.
        const QDate monday = pay.addDays(-11);
        runs << TDemoPayRun{TPayCycle::Weekly, pay, monday, monday.addDays(6)};
    }
    // Ten one-day runs from today minus 10 to yesterday; today itself is left out.
    for (int k = 10; k >= 1; --k) {
        const QDate day = today.addDays(-k);
        runs << TDemoPayRun{TPayCycle::Daily, day, day, day};
    }
    return runs;
}

QStringList fsMakeDemoPay(const QList<TDemoPayRun>& runs) {
    QStringList done;
    AgreeingPrompt prompt;
    TPromptService* before = promptService();
    setPromptService(&prompt);
    try {
        for (const TDemoPayRun& run : runs) {
            std::unique_ptr<TfrmIpmIcPay> f = payScreen(run.cycle);
            f->dtpPayDate->setDate(run.payDate);
            // Loading the pay date first shows whether rows already exist, so running again on the
            // same data adds nothing twice.
            f->Button1Click();
            if (!f->cdsIpmIcCom.IsEmpty()) continue; // made before
            f->Button7Click();
            f->pnlReceive->dtpworkday->setDate(run.from);
            f->pnlReceive->dtpworkdayEnd->setDate(run.to);
            f->pnlReceive->btnReceiveRun->click();
            // After receiving, an empty data set means no employee is on this cycle, so nothing is
            // saved.
            if (f->cdsIpmIcCom.IsEmpty()) continue; // nobody on this cycle
            f->AdvGlowButton5Click();
            // The expected amount is what is paid.
            TDataSetModel* m = f->model();
            const int expected = f->fiColumnOf(QStringLiteral("calckumk"));
            const int paid = f->fiColumnOf(QStringLiteral("inkumsum"));
            // Each row's expected amount (calckumk) is written into its paid column (inkumsum)
            // through the model's edit role.
            for (int r = 0; r < m->rowCount(); ++r)
                m->setData(m->index(r, paid), m->index(r, expected).data(Qt::EditRole), Qt::EditRole);
            // The monthly screen saves with Button3Click, while the weekly and daily screens use
            // Button4Click.
            if (auto* monthly = dynamic_cast<TfrmIpmIcMPay*>(f.get())) monthly->Button3Click();
            else f->Button4Click();
            done << QStringLiteral("%1 %2: %3명").arg(cycleName(run.cycle), run.payDate.toString(Qt::ISODate)).arg(m->rowCount());
        }
    } catch (const std::exception& e) {
        done << QString::fromUtf8(e.what());
    }
    setPromptService(before);
    return done;
}
