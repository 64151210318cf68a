// "주별 급여관리" on the real server: its window and columns, the weekly employees received for a
// period of any length, expected amounts with the weekly paid holiday, saving the week counts,
// copies keeping their own periods, the weekly pay date list and the export read back.
#include "payfixture.h"

#include "datasetmodel.h"
#include "multilinegrid.h"
#include "session.h"
#include "tfrmipmicwpay.h"
#include "tpaycopypanel.h"
#include "tpaydatelistpanel.h"
#include "tpayreceivepanel.h"
#include "tperiodcalendarpanel.h"
#include "trangecalendar.h"

#include "qtprint.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

using namespace paytest;

namespace {

class WPay : public PayTest {
protected:
    static QString field(TfrmIpmIcWPay& f, const QString& swno, const char* name) {
        EXPECT_TRUE(f.cdsIpmIcCom.Locate(QStringLiteral("inswno"), swno));
        return f.cdsIpmIcCom.FieldByName(QLatin1String(name)).AsString();
    }
    static Employee weekly(const std::string& swno, const std::string& name) {
        Employee e = worker(swno, name); // weekdays, work period 1 ticked, no rest periods
        e.inpaygubn = "1";
        e.inmgubun = "0";
        e.inmoney = "6000";
        return e;
    }
};

TEST_F(WPay, OpensWithTheWeeklyColumnsAndWithoutTheInsuranceAndTaxCalculation) {
    TfrmIpmIcWPay f;
    EXPECT_EQ(f.objectName(), u("frmIpmIcWPay"));
    EXPECT_EQ(f.windowTitle(), u("주별 급여관리"));
    EXPECT_TRUE(f.testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(f.wpaydayBtn->text(), u("주별 지급일자"));
    EXPECT_EQ(f.findChild<QWidget*>(u("Button3")), nullptr);
    for (const QPushButton* b : f.findChildren<QPushButton*>()) EXPECT_NE(b->text(), u("보험/세금계산"));
    for (const char* name : {"Button1", "Button7", "Button5", "Button4", "Button6", "btnExcel", "AdvGlowButton5",
                             "AdvGlowButton1", "edtSearch", "mdbgPay"})
        EXPECT_NE(f.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(f.mdbgPay->toolTip(), u("근무기간은 Double Click으로 선택하시기 바랍니다."));
    QStringList labels;
    for (const QLabel* l : f.findChildren<QLabel*>()) labels << l->text();
    EXPECT_TRUE(labels.contains(u("※ 근무기간변경 : 근무기간 Double Click      ※ 한줄삭제 Ctrl + Delete")));
    // The weekly employee of B01 (최수아) has employment insurance and both taxes; "주휴 수당"
    // stands between the hidden week count and "예상금액".
    EXPECT_EQ(shownTitles(f.mdbgPay),
              (QStringList{"직원번호", "이름", "근무기간", "급여 형태", "기준금액", "근무  시간", "근무 일수", "주휴 수당",
                           "통상시급", "연장 수당", "야간 수당", "휴일 수당", "주휴 수당액", "예상금액", "지급금액", "지급총액", "고용보험", "소득세", "지방 소득세", "공제총액", "수령액",
                           "비고", "계산 내역"}));
    EXPECT_EQ(f.fiColumnOf(u("calcweek")), f.fiColumnOf(u("calcwk")) + 1);

    const std::unique_ptr<QWidget> menu = screenFromMenu("frmIpmIcWPay");
    EXPECT_NE(qobject_cast<TfrmIpmIcWPay*>(menu.get()), nullptr);
}

TEST_F(WPay, ReceiveTakesTheWeeklyEmployeesForAPeriodOfAnyLength) {
    TfrmIpmIcWPay f;
    queryPay(f, QDate(2024, 6, 10));
    f.Button7Click();
    TPayReceivePanel* p = f.pnlReceive;
    ASSERT_FALSE(p->isHidden());
    const QDate today = QDate::currentDate();
    EXPECT_EQ(p->dtpworkday->date(), today);
    EXPECT_EQ(p->dtpworkdayEnd->date(), today.addDays(7));

    // Forty-eight days: neither leaving the end date nor "진행" refuses it.
    p->dtpworkday->setDate(QDate(2024, 6, 3));
    p->dtpworkdayEnd->setDate(QDate(2024, 7, 20));
    f.dtpworkdayEndExit();
    EXPECT_TRUE(prompts->prompts().isEmpty());
    prompts->yes(u("주급 직원을 수신하시겠습니까?")).ok(u("직원수신이 완료되었습니다."));
    p->btnReceiveRun->click();
    EXPECT_TRUE(p->isHidden());
    EXPECT_EQ(p->dtpworkdayEnd->date(), QDate(2024, 7, 20));
    EXPECT_EQ(listedNumbers(f.mdbgPay), QStringList{"2402001"}); // the branch's one weekly employee
    EXPECT_EQ(cell(f.mdbgPay, 0, u("calcop1")), u("2024-06-03 ~ 2024-07-20"));
    EXPECT_EQ(payRow("20240610", "1", "2402001", "inmgubun, inkum, inpaynalop1, inpaynalop2"),
              "0|10000|20240603|20240720");
    EXPECT_EQ(payRowCount("20240610", "2"), 0);
}

// Records of one week (Monday 3 June 2024 to Sunday 9 June): the clock times of each record.
struct WeekRecord {
    const char* innal;
    const char* in;
    const char* out;
    bool correctedOnly; // only the corrected times are set, which the weekly screen counts
};

int minutesOf(const std::vector<WeekRecord>& records) {
    int total = 0;
    for (const WeekRecord& r : records)
        total += QTime::fromString(u(r.in), u("HH:mm")).secsTo(QTime::fromString(u(r.out), u("HH:mm"))) / 60;
    return total;
}

TEST_F(WPay, ExpectedAmountsCountThePaidHolidayAndTheSaveWritesTheWeekCounts) {
    // 주오일: Monday to Friday, 905 minutes in all. 주사일: no Thursday; Friday's record has only
    // corrected times and still counts.
    const std::vector<WeekRecord> full = {{"20240603", "09:00", "12:01", false}, {"20240604", "09:00", "12:01", false},
                                          {"20240605", "09:00", "12:01", false}, {"20240606", "09:00", "12:01", false},
                                          {"20240607", "09:00", "12:01", false}};
    const std::vector<WeekRecord> gap = {{"20240603", "09:00", "13:00", false}, {"20240604", "09:00", "13:00", false},
                                         {"20240605", "09:00", "13:00", false}, {"20240607", "09:00", "13:00", true}};
    addEmployee(weekly("2406001", "주오일"));
    addEmployee(weekly("2406002", "주사일"));
    for (const auto& [swno, records] : {std::pair{"2406001", full}, std::pair{"2406002", gap}})
        for (const WeekRecord& r : records) {
            const std::string day = std::string(r.innal).substr(0, 4) + "-" + std::string(r.innal).substr(4, 2) + "-" +
                                    std::string(r.innal).substr(6, 2) + " ";
            if (r.correctedOnly) addRecord(swno, r.innal, "", "", day + r.in, day + r.out);
            else addRecord(swno, r.innal, day + r.in, day + r.out);
        }
    for (const char* swno : {"2406001", "2406002"})
        addPayRow("20240610", swno, "1", "inmgubun, inkum, inpaynalop1, inpaynalop2", "'0', 6000, '20240603', '20240609'");

    TfrmIpmIcWPay f;
    queryPay(f, QDate(2024, 6, 10));
    // 6,000 won an hour is below 2024's minimum wage: both are named.
    prompts->ok(u("통상시급이 최저임금(시간당 9,860원)보다 낮은 직원이 있습니다.\r\r주사일, 주오일"));
    f.AdvGlowButton5Click();
    EXPECT_EQ(prompts->prompts().size(), 1);

    struct Expect {
        const char* swno;
        int minutes, days;
        const char* mark;
        const char* weeks;
        // 주휴수당: the week's 40 scheduled hours pay 8 hours at 6,000. 주사일's missing Thursday is
        // 6 June (현충일), a paid day off rather than an absence: the amount is earned though the
        // mark, counted from the days worked, says "X".
        qint64 weeklyHoliday;
    };
    for (const Expect& e : {Expect{"2406001", minutesOf(full), 5, "0", "1", 48000}, Expect{"2406002", minutesOf(gap), 4, "X", "0", 48000}}) {
        SCOPED_TRACE(e.swno);
        ASSERT_GT(e.minutes, 900);
        const QString swno = u(e.swno);
        EXPECT_EQ(field(f, swno, "calchm1"), QStringLiteral("%1시%2분").arg(e.minutes / 60).arg(e.minutes % 60));
        EXPECT_EQ(field(f, swno, "calcworkday"), QStringLiteral("%1일").arg(e.days));
        // Hourly: 6,000 an hour, 100 a minute.
        EXPECT_EQ(field(f, swno, "calckumk").toLongLong(),
                  6000LL * (e.minutes / 60) + 100LL * (e.minutes % 60) + e.weeklyHoliday);
        EXPECT_EQ(field(f, swno, "injuhukum").toLongLong(), e.weeklyHoliday);
        EXPECT_EQ(field(f, swno, "inwksudang"), u(e.weeks));
        EXPECT_EQ(field(f, swno, "inworkweek"), u("1.00"));
        EXPECT_EQ(cell(f.mdbgPay, rowOf(f.mdbgPay, swno), u("calcweek")), u(e.mark));
    }
    EXPECT_GT(f.cdsIpmIcCom.ChangeCount(), 0);

    prompts->yes(u(" 저장 하시겠습니까? ")).ok(u("저장이 완료되었습니다."));
    f.Button4Click();
    EXPECT_EQ(payRow("20240610", "1", "2406001", "inworkweek, inwksudang, inworkday, inworkckum, injuhumin, injuhukum"),
              "1.00|1|5일|138500|480|48000");
    EXPECT_EQ(payRow("20240610", "1", "2406002", "inworkweek, inwksudang, inworkday, inworkckum"), "1.00|0|4일|144000");
    EXPECT_EQ(cell(f.mdbgPay, rowOf(f.mdbgPay, u("2406001")), u("calcweek")), u("0"));

    // The period calendar checks the range as the monthly one does, and computes the row.
    f.mdbgPayDblClick(rowOf(f.mdbgPay, u("2406001")), f.fiColumnOf(u("calcop1")));
    TPeriodCalendarPanel* cal = f.pnlCalendar;
    ASSERT_FALSE(cal->isHidden());
    EXPECT_EQ(cal->MonthCalendar1->rangeStart(), QDate(2024, 6, 3));
    EXPECT_EQ(cal->MonthCalendar1->rangeEnd(), QDate(2024, 6, 9));
    cal->MonthCalendar1->pickDate(QDate(2024, 6, 1));
    cal->MonthCalendar1->pickDate(QDate(2024, 7, 5));
    prompts->ok(u("기간이 올바르지 않거나 한달 이상을 초과 할수 없습니다."));
    cal->btnCalSelect->click();
    EXPECT_FALSE(cal->isHidden());
    // 4 to 6 June: three days, no complete week.
    cal->MonthCalendar1->pickDate(QDate(2024, 6, 4));
    cal->MonthCalendar1->pickDate(QDate(2024, 6, 6));
    cal->btnCalSelect->click();
    EXPECT_TRUE(cal->isHidden());
    EXPECT_EQ(field(f, u("2406001"), "calcop1"), u("2024-06-04 ~ 2024-06-06"));
    EXPECT_EQ(field(f, u("2406001"), "calcworkday"), u("3일"));
    EXPECT_EQ(field(f, u("2406001"), "inwksudang"), u("0"));
    EXPECT_EQ(field(f, u("2406001"), "inworkweek"), u("0.42"));
    EXPECT_EQ(cell(f.mdbgPay, rowOf(f.mdbgPay, u("2406001")), u("calcweek")), u("X"));
}

TEST_F(WPay, CopiesKeepTheirSourcePeriodsWhateverThePanelShows) {
    addPayRow("20240603", "2402001", "1", "inmgubun, inkum, inkumsum, inpaynalop1, inpaynalop2, inwksudang",
              "'0', 10000, 150000, '20240527', '20240602', '1'");
    addPayRow("20240607", "2402001", "2", "inmgubun", "'2'"); // another cycle: not a source
    TfrmIpmIcWPay f;
    prompts->ok(u(" 조회 작업 후 복사 작업을 할 수 있습니다."));
    f.Button6Click();
    EXPECT_TRUE(f.pnlCopy->isHidden());

    queryPay(f, QDate(2024, 6, 10));
    f.Button6Click();
    TPayCopyPanel* p = f.pnlCopy;
    ASSERT_FALSE(p->isHidden());
    EXPECT_EQ(p->lblCopyKind->text(), u("지급구분:주급"));
    EXPECT_EQ(p->dtpSelect->date(), QDate(2024, 6, 3));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(p->dtpworkday1->date(), today);
    EXPECT_EQ(p->dtpworkdayEnd1->date(), today.addDays(7));
    // The shown period is never checked: a long one neither stops the copy nor reaches it.
    p->dtpworkday1->setDate(QDate(2024, 1, 1));
    p->dtpworkdayEnd1->setDate(QDate(2024, 3, 1));
    f.dtpworkdayEnd1Exit();
    prompts->ok(u("복사가 완료되었습니다."));
    p->btnCopyRun->click();
    EXPECT_TRUE(p->isHidden());
    EXPECT_EQ(prompts->prompts().size(), 2);
    EXPECT_EQ(listedNumbers(f.mdbgPay), QStringList{"2402001"});
    EXPECT_EQ(payRow("20240610", "1", "2402001", "inkumsum, inpaynalop1, inpaynalop2"), "150000|20240527|20240602");
    EXPECT_EQ(cell(f.mdbgPay, 0, u("calcop1")), u("2024-05-27 ~ 2024-06-02"));
}

TEST_F(WPay, PayDateListShowsTheWeeklyDatesAndExportIsNamedAfterThePayDate) {
    addPayRow("20240603", "2402001", "1", "inmgubun, inkum, inkumsum, inpaynalop1, inpaynalop2",
              "'0', 10000, 150000, '20240527', '20240602'");
    addPayRow("20240607", "2402001", "2", "inmgubun", "'2'");
    TfrmIpmIcWPay f;
    f.wpaydayBtn->click();
    TPayDateListPanel* list = f.pnlPayDate;
    ASSERT_FALSE(list->isHidden());
    EXPECT_EQ(list->lblTitle->text(), u("주별지급일자"));
    // The fixture's weekly 10 May and this one, newest first; the monthly 7 June is not listed.
    ASSERT_EQ(list->cdsPayDate.RecordCount(), 2);
    EXPECT_EQ(cell(list->dbgPayDate, 0, u("calcpaynal")), u("2024.06.03"));
    EXPECT_EQ(cell(list->dbgPayDate, 1, u("calcpaynal")), u("2024.05.10"));
    list->btnPayDateSelect->click();
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(f.rowsPayDate(), u("20240603"));
    EXPECT_EQ(listedNumbers(f.mdbgPay), QStringList{"2402001"});

    const ExportedSheet sheet = exportAndReadBack(f, *prompts, documents(), u("주별급여_20240603.xls"));
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.at(1, "직원번호").text, u("2402001"));
    EXPECT_EQ(sheet.at(1, "주휴 수당").text, u("X"));
    EXPECT_EQ(sheet.at(1, "지급금액").number, 150000);
}

} // namespace
