// "일별 급여관리" on the real server: its window and columns, the daily employees received on the
// panel's work date, the work date picked in a one-date calendar, expected amounts of one day,
// saving the day's week count, copies on the panel's date, the daily pay date list and the export.
#include "payfixture.h"

#include "datasetmodel.h"
#include "multilinegrid.h"
#include "session.h"
#include "tfrmipmicdpay.h"
#include "tpaycopypanel.h"
#include "tpaydatelistpanel.h"
#include "tpayreceivepanel.h"
#include "tperiodcalendarpanel.h"
#include "trangecalendar.h"

#include "qtprint.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace paytest;

namespace {

class DPay : public PayTest {
protected:
    static QString field(TfrmIpmIcDPay& f, const char* swno, const char* name) { return payField(f, swno, name); }
    static Employee daily(const std::string& swno, const std::string& name, const std::string& inmgubun,
                          const std::string& inmoney) {
        Employee e = worker(swno, name);
        e.inpaygubn = "0";
        e.inmgubun = inmgubun;
        e.inmoney = inmoney;
        e.inrestt = "10000"; // rest period 1 of B01: 12:00 to 13:00
        return e;
    }
    // A record with its own sequence number; "" times are NULL.
    static void record(const char* swno, int seq, const std::string& in, const std::string& out,
                       const std::string& inw = "", const std::string& outw = "") {
        const auto ts = [](const std::string& t) { return t.empty() ? std::string("null") : "'2024-06-05 " + t + "'"; };
        orvtest::pgExec("orvmember", "insert into ininout (inmid, inhcode, inswno, inidcode, innal, inseq, inintime, "
                                     "inouttime, inintimew, inouttimew) values ('FIXA', 'B01', '" +
                                         std::string(swno) + "', '', '20240605', " + std::to_string(seq) + ", " +
                                         ts(in) + ", " + ts(out) + ", " + ts(inw) + ", " + ts(outw) + ")");
    }
};

TEST_F(DPay, OpensWithTheWorkDateColumnAndWithoutTheInsuranceAndTaxCalculation) {
    TfrmIpmIcDPay f;
    EXPECT_EQ(f.objectName(), u("frmIpmIcDPay"));
    EXPECT_EQ(f.windowTitle(), u("일별 급여관리"));
    EXPECT_EQ(f.dpaydayBtn->text(), u("일별 지급일자"));
    EXPECT_EQ(f.findChild<QWidget*>(u("Button3")), nullptr);
    for (const QPushButton* b : f.findChildren<QPushButton*>()) EXPECT_NE(b->text(), u("보험/세금계산"));
    EXPECT_EQ(f.mdbgPay->toolTip(), u("근무일자는 Double Click으로 선택하시기 바랍니다."));
    QStringList labels;
    for (const QLabel* l : f.findChildren<QLabel*>()) labels << l->text();
    EXPECT_TRUE(labels.contains(u("※ 한줄삭제 Ctrl + Delete")));
    EXPECT_FALSE(labels.contains(u("※ 근무기간변경 : 근무기간 Double Click      ※ 한줄삭제 Ctrl + Delete")));
    // The daily employee of B01 (박지호) has no allowance, deduction, insurance or tax flags;
    // "근무 일수" is hidden and there is neither a second period column nor "주휴 수당".
    EXPECT_EQ(shownTitles(f.mdbgPay), (QStringList{"직원번호", "이름", "근무일자", "급여 형태", "기준금액", "근무  시간",
                                                   "통상시급", "연장 수당", "야간 수당", "휴일 수당", "예상금액", "지급금액", "지급총액", "공제총액", "수령액", "비고", "계산 내역"}));
    EXPECT_LT(f.fiColumnOf(u("calcop2")), 0);
    EXPECT_LT(f.fiColumnOf(u("calcweek")), 0);
    EXPECT_GE(f.fiColumnOf(u("calcworkday")), 0);

    const std::unique_ptr<QWidget> menu = screenFromMenu("frmIpmIcDPay");
    EXPECT_NE(qobject_cast<TfrmIpmIcDPay*>(menu.get()), nullptr);
}

TEST_F(DPay, ReceiveGivesTheRowsThePanelsWorkDate) {
    TfrmIpmIcDPay f;
    queryPay(f, QDate(2024, 6, 10));
    f.Button7Click();
    TPayReceivePanel* p = f.pnlReceive;
    ASSERT_FALSE(p->isHidden());
    EXPECT_EQ(p->lblQuestion->text(), u("해당 근무일자로 직원을 수신하시겠습니까?"));
    EXPECT_EQ(p->dtpworkday->date(), QDate(2024, 6, 10)); // the pay date
    EXPECT_TRUE(p->dtpworkdayEnd->isHidden());
    p->dtpworkday->setDate(QDate(2024, 6, 5));
    prompts->yes(u("일급 직원을 수신하시겠습니까?")).ok(u("직원수신이 완료되었습니다."));
    p->btnReceiveRun->click();
    EXPECT_TRUE(p->isHidden());
    EXPECT_EQ(listedNumbers(f.mdbgPay), QStringList{"2401003"}); // the branch's one daily employee
    EXPECT_EQ(cell(f.mdbgPay, 0, u("calcop1")), u("2024-06-05"));
    EXPECT_EQ(payRow("20240610", "0", "2401003", "inmgubun, inkum, inpaynalop1, coalesce(inpaynalop2, 'null')"),
              "1|100000|20240605|null");
}

TEST_F(DPay, WorkDateCalendarAndExpectedAmountsOfTheDayAndTheSave) {
    addEmployee(daily("2406101", "일당이", "1", "120000"));
    addEmployee(daily("2406102", "시급이", "0", "9000"));
    // 일당이: two records on the day, 09:00-11:30 (ends before the rest) and 12:30-18:00 (starts
    // after the rest began): 150 + 330 minutes, both counted.
    record("2406101", 1, "09:00:00", "11:30:00");
    record("2406101", 2, "12:30:00", "18:00:00");
    // 시급이: 09:00-18:00 less the 12:00-13:00 rest; a record with only corrected times does not count.
    record("2406102", 1, "09:00:00", "18:00:00");
    record("2406102", 2, "", "", "19:00:00", "20:00:00");
    addPayRow("20240610", "2406101", "0", "inmgubun, inkum, inpaynalop1", "'1', 120000, '20240604'");
    addPayRow("20240610", "2406102", "0", "inmgubun, inkum, inpaynalop1", "'0', 9000, '20240605'");

    TfrmIpmIcDPay f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    queryPay(f, QDate(2024, 6, 10));
    const int row = rowOf(f.mdbgPay, u("2406101"));

    // A double click on the work date (or the pay type beside it) opens a one-date calendar.
    f.mdbgPayDblClick(row, f.fiColumnOf(u("gubun")));
    TPeriodCalendarPanel* cal = f.pnlCalendar;
    ASSERT_FALSE(cal->isHidden());
    EXPECT_EQ(cal->MonthCalendar1->rangeStart(), QDate(2024, 6, 4));
    EXPECT_EQ(cal->MonthCalendar1->rangeEnd(), QDate(2024, 6, 4));
    cal->btnCalClose->click();
    f.mdbgPayDblClick(row, f.fiColumnOf(u("inkum")));
    EXPECT_TRUE(cal->isHidden());
    f.mdbgPayDblClick(row, f.fiColumnOf(u("calcop1")));
    ASSERT_FALSE(cal->isHidden());
    cal->MonthCalendar1->pickDate(QDate(2024, 5, 1));
    cal->MonthCalendar1->pickDate(QDate(2024, 6, 5)); // each click picks one date
    EXPECT_EQ(cal->MonthCalendar1->rangeStart(), QDate(2024, 6, 5));
    EXPECT_EQ(cal->MonthCalendar1->rangeEnd(), QDate(2024, 6, 5));
    cal->btnCalSelect->click();
    EXPECT_TRUE(cal->isHidden());
    EXPECT_TRUE(prompts->prompts().isEmpty());
    EXPECT_EQ(field(f, "2406101", "inpaynalop1"), u("20240605"));
    EXPECT_EQ(field(f, "2406101", "calcop1"), u("2024-06-05"));
    EXPECT_EQ(field(f, "2406101", "calchm1"), QStringLiteral("%1시%2분").arg((150 + 330) / 60).arg((150 + 330) % 60));
    EXPECT_EQ(field(f, "2406101", "calcworkday"), u("1일"));
    EXPECT_EQ(field(f, "2406101", "calckumk"), u("120000")); // one day at the day wage
    EXPECT_EQ(field(f, "2406101", "inworkweek"), u("0.14"));
    EXPECT_EQ(field(f, "2406102", "calchm1"), QString()); // not calculated yet

    // 9,000 won an hour is below 2024's minimum; 120,000 won over 8 scheduled hours is not.
    prompts->ok(u("통상시급이 최저임금(시간당 9,860원)보다 낮은 직원이 있습니다.\r\r시급이"));
    f.AdvGlowButton5Click();
    EXPECT_EQ(prompts->prompts().last().caption, u("최저임금"));
    EXPECT_EQ(field(f, "2406102", "incalcnote"), u("최저임금 미달(시간당 9,860원)"));
    EXPECT_EQ(field(f, "2406101", "incalcnote"), QString());
    EXPECT_EQ(field(f, "2406102", "calchm1"), u("8시0분"));
    EXPECT_EQ(field(f, "2406102", "calcworkday"), u("1일"));
    EXPECT_EQ(field(f, "2406102", "calckumk"), QString::number(9000 * 8));
    EXPECT_EQ(field(f, "2406101", "calckumk"), u("120000"));

    prompts->yes(u(" 저장 하시겠습니까? ")).ok(u("저장이 완료되었습니다."));
    f.Button4Click();
    EXPECT_EQ(payRow("20240610", "0", "2406101", "inpaynalop1, inworkweek, inworkday, inworktime, inworkckum"),
              "20240605|0.14|1일|8시0분|120000");
    EXPECT_EQ(payRow("20240610", "0", "2406102", "inpaynalop1, inworkweek, inworkckum"), "20240605|0.14|72000");

    // An empty work date opens on the first day of the pay date's month.
    orvtest::pgExec("orvmember", "update inpay set inpaynalop1 = null where inswno = '2406102' and inpaynal = '20240610'");
    f.Button1Click();
    f.mdbgPayDblClick(rowOf(f.mdbgPay, u("2406102")), f.fiColumnOf(u("calcop1")));
    EXPECT_EQ(cal->MonthCalendar1->rangeStart(), QDate(2024, 6, 1));
}

TEST_F(DPay, CopiesTakeThePanelsWorkDateWhichStartsOnTheSourceDate) {
    addPayRow("20240603", "2401003", "0", "inmgubun, inkum, inkumsum, inpaynalop1", "'1', 100000, 100000, '20240601'");
    addPayRow("20240604", "2401003", "0", "inmgubun, inkum, inkumsum, inpaynalop1", "'1', 100000, 90000, '20240602'");
    TfrmIpmIcDPay f;
    prompts->ok(u(" 조회 작업 후 복사작업을 할 수 있습니다."));
    f.Button6Click();

    queryPay(f, QDate(2024, 6, 10));
    f.Button6Click();
    TPayCopyPanel* p = f.pnlCopy;
    ASSERT_FALSE(p->isHidden());
    EXPECT_EQ(p->lblCopyKind->text(), u("지급구분:일급"));
    EXPECT_EQ(p->dtpSelect->date(), QDate(2024, 6, 4));
    EXPECT_EQ(p->dtpworkday1->date(), QDate(2024, 6, 4));
    EXPECT_TRUE(p->dtpworkdayEnd1->isHidden());
    // Another source from the list moves the work date with it.
    p->btnSource->click();
    ASSERT_FALSE(f.pnlPayDate->isHidden());
    EXPECT_EQ(f.pnlPayDate->cdsPayDate.RecordCount(), 3); // with the fixture's 1 May
    f.pnlPayDate->cdsPayDate.setRecNo(2);
    f.pnlPayDate->btnPayDateSelect->click();
    EXPECT_EQ(p->dtpSelect->date(), QDate(2024, 6, 3));
    EXPECT_EQ(p->dtpworkday1->date(), QDate(2024, 6, 3));
    prompts->ok(u("복사가 완료되었습니다."));
    p->btnCopyRun->click();
    EXPECT_TRUE(p->isHidden());
    EXPECT_EQ(payRow("20240610", "0", "2401003", "inkumsum, inpaynalop1, coalesce(inpaynalop2, 'null')"),
              "100000|20240603|null");
    EXPECT_EQ(cell(f.mdbgPay, 0, u("calcop1")), u("2024-06-03"));
}

TEST_F(DPay, PayDateListShowsTheDailyDatesAndExportIsNamedAfterThePayDate) {
    addPayRow("20240604", "2401003", "0", "inmgubun, inkum, inkumsum, inpaynalop1", "'1', 100000, 90000, '20240602'");
    addPayRow("20240607", "2401003", "1", "inmgubun", "'1'"); // another cycle
    TfrmIpmIcDPay f;
    f.pnlReceive->dtpworkday->setDate(QDate(2024, 1, 2));
    f.dpaydayBtn->click();
    TPayDateListPanel* list = f.pnlPayDate;
    ASSERT_FALSE(list->isHidden());
    EXPECT_EQ(list->lblTitle->text(), u("일별지급일자"));
    // This one and the fixture's daily 1 May, newest first; the weekly 7 June is not listed.
    ASSERT_EQ(list->cdsPayDate.RecordCount(), 2);
    EXPECT_EQ(cell(list->dbgPayDate, 1, u("calcpaynal")), u("2024.05.01"));
    list->btnPayDateSelect->click();
    EXPECT_EQ(f.rowsPayDate(), u("20240604"));
    EXPECT_EQ(f.pnlReceive->dtpworkday->date(), QDate(2024, 1, 2)); // no period to take over
    EXPECT_EQ(listedNumbers(f.mdbgPay), QStringList{"2401003"});

    const ExportedSheet sheet = exportAndReadBack(f, *prompts, documents(), u("일별급여_20240604.xls"));
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.at(1, "근무일자").text, u("2024-06-02"));
    EXPECT_EQ(sheet.at(1, "지급금액").number, 90000);
}

} // namespace
