// "월별 급여관리" calculations on the screen against the real server: the period calendar of one
// row, "예상금액계산" over every row with its progress, cancelling and errors, and
// "보험/세금계산" for the monthly salaries checked against the reference tables.
#include "payfixture.h"

#include "datasetmodel.h"
#include "mainlinks.h"
#include "multilinegrid.h"
#include "session.h"
#include "tfrmipmicmpay.h"
#include "tpayprogresspanel.h"
#include "tperiodcalendarpanel.h"
#include "trangecalendar.h"

#include "qtprint.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTest>

using namespace paytest;

namespace {

class MPayCalc : public PayTest {
protected:
    static void query(TfrmIpmIcMPay& f, const QDate& payDate) {
        f.dtpPayDate->setDate(payDate);
        f.Button1Click();
        ASSERT_TRUE(f.cdsIpmIcCom.Active());
    }
    // Rows at 20240610 for May: 김민준 2401001 (monthly 2,500,000), 오닐 2403001 (monthly
    // 3,000,000), 이서연 2401002 (hourly 9,860).
    static void mayRows() {
        for (const char* swno : {"2401001", "2403001", "2401002"})
            addPayRow("20240610", swno, "2", "inpaynalop1, inpaynalop2", "'20240501', '20240531'");
        orvtest::pgExec("orvmember", "update inpay p set inmgubun = w.inmgubun, inkum = w.inmoney from inmastwork w "
                                     "where w.inmid = p.inmid and w.inhcode = p.inhcode and w.inswno = p.inswno "
                                     "and p.inpaynal = '20240610'");
    }
    static QString field(TfrmIpmIcMPay& f, const char* swno, const char* name) { return payField(f, swno, name); }
    static QPoint centre(TfrmIpmIcMPay& f, int row, const char* field) {
        return f.mdbgPay->visualRect(f.model()->index(row, f.fiColumnOf(QLatin1String(field)))).center();
    }
};

TEST_F(MPayCalc, CalendarOpensBesideTheRowMovesWithItAndComputesTheChosenPeriod) {
    addPayRow("20240510", "2403001", "2", "inmgubun, inkum", "'2', 3000000"); // no period yet
    TfrmIpmIcMPay f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    query(f, QDate(2024, 5, 10));
    ASSERT_EQ(listedNumbers(f.mdbgPay), (QStringList{"2401001", "2403001"}));

    // A real double click: press and release, then the double click.
    QTest::mouseClick(f.mdbgPay->viewport(), Qt::LeftButton, {}, centre(f, 0, "calcop1"));
    QTest::mouseDClick(f.mdbgPay->viewport(), Qt::LeftButton, {}, centre(f, 0, "calcop1"));
    TPeriodCalendarPanel* cal = f.pnlCalendar;
    ASSERT_FALSE(cal->isHidden());
    EXPECT_EQ(cal->MonthCalendar1->rangeStart(), QDate(2024, 4, 1));
    EXPECT_EQ(cal->MonthCalendar1->rangeEnd(), QDate(2024, 4, 30));
    const QRect periodCell = f.mdbgPay->visualRect(f.model()->index(0, f.fiColumnOf(u("calcop1"))));
    EXPECT_GE(cal->x(), f.mdbgPay->viewport()->mapTo(&f, periodCell.topRight()).x());
    EXPECT_FALSE(f.pnlTop->isEnabled());
    EXPECT_TRUE(f.mdbgPay->isEnabled());

    // A click on another row's period moves the calendar there; an empty period starts on the
    // pay date's month.
    QTest::mouseClick(f.mdbgPay->viewport(), Qt::LeftButton, {}, centre(f, 1, "calcop1"));
    EXPECT_EQ(cal->MonthCalendar1->rangeStart(), QDate(2024, 5, 1));
    EXPECT_EQ(cal->MonthCalendar1->rangeEnd(), QDate(2024, 5, 31));
    QTest::mouseClick(f.mdbgPay->viewport(), Qt::LeftButton, {}, centre(f, 0, "inname"));
    EXPECT_EQ(cal->MonthCalendar1->rangeStart(), QDate(2024, 5, 1)); // not a period cell: stays

    // 1 January to 2 February is refused and the end set to 31 January; the calendar stays.
    cal->MonthCalendar1->pickDate(QDate(2024, 1, 1));
    cal->MonthCalendar1->pickDate(QDate(2024, 2, 2));
    prompts->ok(u("기간이 올바르지 않거나 한달 이상을 초과 할수 없습니다."));
    cal->btnCalSelect->click();
    EXPECT_EQ(cal->MonthCalendar1->rangeEnd(), QDate(2024, 1, 31));
    EXPECT_FALSE(cal->isHidden());
    EXPECT_EQ(f.cdsIpmIcCom.ChangeCount(), 0);

    // Back to 김민준, then May: his records give 487 + 445 minutes on two days.
    QTest::mouseClick(f.mdbgPay->viewport(), Qt::LeftButton, {}, centre(f, 0, "calcop1"));
    cal->MonthCalendar1->pickDate(QDate(2024, 5, 31));
    cal->MonthCalendar1->pickDate(QDate(2024, 5, 1));
    QTest::mouseClick(f.mdbgPay->viewport(), Qt::LeftButton, {}, centre(f, 1, "inname")); // the cursor moves away
    cal->btnCalSelect->click();
    EXPECT_TRUE(cal->isHidden());
    EXPECT_TRUE(f.pnlTop->isEnabled());
    EXPECT_EQ(field(f, "2401001", "inpaynalop1"), u("20240501"));
    EXPECT_EQ(field(f, "2401001", "inpaynalop2"), u("20240531"));
    EXPECT_EQ(field(f, "2401001", "calcop1"), u("2024-05-01 ~ 2024-05-31"));
    EXPECT_EQ(field(f, "2401001", "calchm1"), u("15시32분"));
    EXPECT_EQ(field(f, "2401001", "calcworkday"), u("2일"));
    EXPECT_EQ(field(f, "2401001", "calckumk"), u("2500000"));
    EXPECT_EQ(field(f, "2401001", "inworkweek"), u("4.42"));
    EXPECT_EQ(field(f, "2403001", "inpaynalop1"), QString());
    EXPECT_EQ(f.cdsIpmIcCom.ChangeCount(), 1);
    EXPECT_EQ(payRow("20240510", "2", "2401001", "inpaynalop1, inworktime"), "20240401|176시00분"); // not saved
    EXPECT_TRUE(frmMainLinks().Memo1.Text().contains(u("from ininout")));
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());
}

TEST_F(MPayCalc, ExpectedAmountsForEveryRowFromTheRecords) {
    mayRows();
    TfrmIpmIcMPay f;
    query(f, QDate(2024, 6, 10));
    QList<int> progress;
    QObject::connect(&f, &TfrmIpmIcMPay::runProgress, [&](int done, int total) {
        progress << done;
        EXPECT_EQ(total, 3);
        EXPECT_FALSE(f.pnlProgress->isHidden());
        EXPECT_FALSE(f.pnlTop->isEnabled());
        EXPECT_FALSE(f.mdbgPay->isEnabled());
    });
    f.AdvGlowButton5Click();
    EXPECT_EQ(progress, (QList<int>{1, 2, 3}));
    EXPECT_TRUE(f.pnlProgress->isHidden());
    EXPECT_TRUE(f.pnlTop->isEnabled());
    EXPECT_TRUE(prompts->prompts().isEmpty()); // nothing shown at the end
    // 김민준: 08:55-18:02 less the 12-13 rest, 09:05-17:30 less the rest; the 3rd has no check-out.
    EXPECT_EQ(field(f, "2401001", "calchm1"), u("15시32분"));
    EXPECT_EQ(field(f, "2401001", "calcworkday"), u("2일"));
    EXPECT_EQ(field(f, "2401001", "calckumk"), u("2500000"));
    // 이서연, hourly: on the 1st only the later record 13:00-18:00 less 15:00-15:30 (270); on the
    // 2nd the corrected 09:00-18:00 less both rests (450): 12 hours at 9,860.
    EXPECT_EQ(field(f, "2401002", "calchm1"), u("12시0분"));
    EXPECT_EQ(field(f, "2401002", "calcworkday"), u("2일"));
    EXPECT_EQ(field(f, "2401002", "calckumk"), u("118320"));
    // 오닐: no records.
    EXPECT_EQ(field(f, "2403001", "calchm1"), QString());
    EXPECT_EQ(field(f, "2403001", "calcworkday"), u("0일"));
    EXPECT_EQ(field(f, "2403001", "calckumk"), u("3000000"));
    EXPECT_EQ(field(f, "2403001", "inworkweek"), u("4.42"));
    EXPECT_EQ(cell(f.mdbgPay, 2, u("calckumk")), u("118,320"));
    EXPECT_EQ(f.cdsIpmIcCom.ChangeCount(), 3);
    EXPECT_EQ(payRow("20240610", "2", "2401002", "coalesce(inworktime, 'NULL')"), "NULL"); // nothing saved
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());

    // The close button asks whether to save.
    prompts->no(u("변경 사항이 있습니다. 저장 하시겠습니까?"));
    f.AdvGlowButton1Click();
}

TEST_F(MPayCalc, ARunStopsAtARowWithoutAPeriodOrWhenCancelled) {
    mayRows();
    addEmployee(worker("2405001", "나무")); // shown second, by name
    addPayRow("20240610", "2405001", "2", "inmgubun, inkum", "'2', 2000000");
    {
        TfrmIpmIcMPay f;
        query(f, QDate(2024, 6, 10));
        ASSERT_EQ(listedNumbers(f.mdbgPay), (QStringList{"2401001", "2405001", "2403001", "2401002"}));
        prompts->ok(u("not a valid date"))
            .ok(u("예상금액계산 작업이 중단되었습니다.\r전체 4건 중 1건을 계산했고, 3건은 계산하지 못했습니다."));
        f.AdvGlowButton5Click();
        EXPECT_EQ(field(f, "2401001", "calchm1"), u("15시32분"));
        EXPECT_EQ(field(f, "2405001", "inworkday"), QString());
        EXPECT_EQ(field(f, "2403001", "inworkday"), QString()); // after the failing row: not reached
        EXPECT_EQ(f.cdsIpmIcCom.ChangeCount(), 1);
        EXPECT_TRUE(f.pnlTop->isEnabled());
        EXPECT_EQ(f.notComputed(), (QSet<QString>{u("2405001"), u("2403001"), u("2401002")}));
    }
    orvtest::pgExec("orvmember", "delete from inpay where inswno = '2405001'");
    TfrmIpmIcMPay f;
    query(f, QDate(2024, 6, 10));
    const QMetaObject::Connection canceller = QObject::connect(&f, &TfrmIpmIcMPay::runProgress, [&](int done, int) {
        if (done == 1) f.pnlProgress->btnCancelRun->click();
    });
    prompts->ok(u("예상금액계산 작업이 중단되었습니다.\r전체 3건 중 1건을 계산했고, 2건은 계산하지 못했습니다."));
    f.AdvGlowButton5Click();
    EXPECT_EQ(field(f, "2401001", "calchm1"), u("15시32분"));
    EXPECT_EQ(field(f, "2403001", "inworkday"), QString());
    EXPECT_EQ(field(f, "2401002", "inworkday"), QString());
    EXPECT_EQ(f.cdsIpmIcCom.ChangeCount(), 1); // kept, as unsaved
    EXPECT_TRUE(f.pnlProgress->isHidden());
    EXPECT_EQ(listedNumbers(f.mdbgPay), (QStringList{"2401001", "2403001", "2401002"}));
    // The rows not reached are grey, the one done is not.
    const auto background = [&f](int row) {
        return f.model()->data(f.model()->index(row, f.fiColumnOf(QStringLiteral("calckumk"))), Qt::BackgroundRole)
            .value<QColor>();
    };
    const QColor grey(0xd0, 0xd0, 0xd0);
    EXPECT_NE(background(0), grey);
    EXPECT_EQ(background(1), grey);
    EXPECT_EQ(background(2), grey);
    // A whole run computes them all: nothing is marked any more.
    QObject::disconnect(canceller);
    f.AdvGlowButton5Click();
    EXPECT_TRUE(f.notComputed().isEmpty());
    EXPECT_NE(background(1), grey);
}

// Contributions and taxes of a taxable amount as the reference tables in force on the pay date
// give them, worked out in SQL: "health|pension|care|employment|tax|local" for dependants n.
std::string expectedInsurTax(long amount, int n, const std::string& payDate) {
    const std::string a = std::to_string(amount), d = "'" + payDate + "'";
    auto rate = [&](const char* kind) {
        return "(select r from (select byrate1 r, byrate3 c, bygkumk lo, byhkumk hi from boyuntax where bygubn = '" +
               std::string(kind) + "' and bydate = (select max(bydate) from boyuntax where bygubn = '" + kind +
               "' and bydate <= " + d + ")) x)";
    };
    const std::string health = "trunc(" + a + " * " + rate("B") + " / 100 / 10) * 10";
    const std::string care = "trunc((" + health + ") * (select byrate3 from boyuntax where bygubn = 'B' and bydate = "
                             "(select max(bydate) from boyuntax where bygubn = 'B' and bydate <= " + d + ")) / 100 / 10) * 10";
    const std::string pensionBase = "(select greatest(least(trunc(" + a + " / 1000) * 1000, byhkumk), bygkumk) from boyuntax "
                                    "where bygubn = 'Y' and bydate = (select max(bydate) from boyuntax where bygubn = 'Y' "
                                    "and bydate <= " + d + "))";
    const std::string pension = "trunc(" + pensionBase + " * " + rate("Y") + " / 100 / 10) * 10";
    const std::string employment = "trunc(" + a + " * " + rate("K") + " / 100 / 10) * 10";
    const std::string tax = "coalesce((select trunc(tkumk" + std::to_string(n) + " / 10) * 10 from intax where tdate = "
                            "(select max(tdate) from intax where tdate <= " + d + ") and tgkumk <= " + a + " and " + a +
                            " < thkumk), 0)";
    return db("select concat_ws('|', (" + health + ")::bigint, (" + pension + ")::bigint, (" + care + ")::bigint, (" +
              employment + ")::bigint, (" + tax + ")::bigint, trunc((" + tax + ") * 0.1 / 10)::bigint * 10)");
}

TEST_F(MPayCalc, InsuranceAndTaxForMonthlySalariesThenSaved) {
    mayRows();
    // Monthly employees with other flags: income tax only, and nothing at all.
    Employee taxOnly = worker("2405001", "가세금");
    taxOnly.inbuinwon = "3";
    taxOnly.intaxt = "10";
    addEmployee(taxOnly);
    addEmployee(worker("2405002", "나면세")); // no insurance, no tax
    for (const char* swno : {"2405001", "2405002"}) addPayRow("20240610", swno, "2", "inmgubun, inkum", "'2', 2000000");
    orvtest::pgExec("orvmember", "update inpay set inkumsum = inkum where inpaynal = '20240610'");
    orvtest::pgExec("orvmember", "update inpay set insu1 = 200000, insu2 = 100000 where inpaynal = '20240610' and inswno = '2401001'");
    orvtest::pgExec("orvmember", "update inpay set inkumsum = 0 where inpaynal = '20240610' and inswno = '2403001'");
    orvtest::pgExec("orvmember", "update inpay set inkumsum = 118320, ininsh = 5000, inintax = 700 "
                                 "where inpaynal = '20240610' and inswno = '2401002'");
    TfrmIpmIcMPay f;
    query(f, QDate(2024, 6, 10));
    const QString question = u(" 보험 및 세금계산을 하시겠습니까? \r\r 계산 후 자료가 저장됩니다. \r\r 계산이 안될 경우 4대보험 및 세액 체크를 확인하세요. ");
    prompts->no(question);
    f.Button3Click();
    EXPECT_EQ(prompts->prompts().last().caption, u("보험 및 세금계산"));
    EXPECT_EQ(f.cdsIpmIcCom.ChangeCount(), 0);

    prompts->yes(question).ok(u("보험 및 세금계산이 완료되었습니다."));
    f.Button3Click();
    EXPECT_EQ(f.cdsIpmIcCom.ChangeCount(), 0); // saved and read again
    const std::string cols = "ininsh, ininsnp, ininso, ininse, inintax, inintax1";
    // Allowances 1 and 2 are not taxed: the taxable pay is the 2,500,000 paid.
    EXPECT_EQ(payRow("20240610", "2", "2401001", cols), expectedInsurTax(2500000, 1, "20240610"));
    EXPECT_EQ(payRow("20240610", "2", "2401001", cols).substr(0, 25), "88620|112500|11470|22500|");
    // Taxable pay 0: no contributions, no tax.
    EXPECT_EQ(payRow("20240610", "2", "2403001", cols), "0|0|0|0|0|0");
    // Income tax of three dependants and its local tax only.
    const QStringList all = u(expectedInsurTax(2000000, 3, "20240610")).split(QLatin1Char('|'));
    ASSERT_EQ(all.size(), 6);
    EXPECT_NE(all[4], u("0"));
    EXPECT_EQ(payRow("20240610", "2", "2405001", cols), "0|0|0|0|" + q(all[4]) + "|" + q(all[5]));
    EXPECT_EQ(payRow("20240610", "2", "2405002", cols), "0|0|0|0|0|0");
    // The hourly row keeps what was typed.
    EXPECT_EQ(payRow("20240610", "2", "2401002", "ininsh, coalesce(ininsnp::text, '0'), inintax"), "5000|0|700");
    // Saved net pay is the row's own total.
    EXPECT_EQ(payRow("20240610", "2", "2401001", "intotkum"),
              db("select 2800000 - (ininsh + ininsnp + ininso + ininse + inintax + inintax1) from inpay "
                 "where inpaynal = '20240610' and inswno = '2401001'"));
}

TEST_F(MPayCalc, ACancelledInsuranceRunSavesNothing) {
    mayRows();
    orvtest::pgExec("orvmember", "update inpay set inkumsum = inkum where inpaynal = '20240610'");
    TfrmIpmIcMPay f;
    query(f, QDate(2024, 6, 10));
    QObject::connect(&f, &TfrmIpmIcMPay::runProgress, [&](int done, int) {
        if (done == 1) f.pnlProgress->btnCancelRun->click();
    });
    prompts->yes().ok(u("보험/세금계산 작업이 중단되었습니다.\r전체 3건 중 1건을 계산했고, 2건은 계산하지 못했습니다."));
    f.Button3Click();
    EXPECT_EQ(prompts->prompts().size(), 2); // the counts, no completion message
    EXPECT_EQ(f.notComputed(), (QSet<QString>{u("2403001"), u("2401002")}));
    EXPECT_EQ(field(f, "2401001", "ininsh"), u("88620"));
    EXPECT_EQ(f.cdsIpmIcCom.ChangeCount(), 1);
    EXPECT_EQ(payRow("20240610", "2", "2401001", "coalesce(ininsh::text, 'NULL')"), "NULL");
    EXPECT_EQ(field(f, "2403001", "ininsh"), QString());
}

} // namespace
