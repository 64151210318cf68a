// The pay-row commands on the monthly cycle (and the others where they differ) against the real
// member server: receive, copy, save, reset and delete one row, with their questions, messages
// and what they leave in inpay.
#include "payfixture.h"

#include "clientdataset.h"
#include "mainlinks.h"
#include "payrowfields.h"
#include "payrows.h"
#include "payrowsql.h"
#include "session.h"
#include "tableopen.h"

#include "qtprint.h"

using namespace paytest;

namespace {

// Shares one pay-row dataset between a monthly TPayRows and any other-cycle TPayRows a test
// builds. The calc handler and open() read cycle at call time, so a test sets cycle before opening
// rows of another cycle.
class PayRowsTest : public PayTest {
protected:
    void SetUp() override {
        PayTest::SetUp();
        pAddPayCalcFields(rows);
        // Capturing this, not the value, lets later changes to cycle reach the calculation.
        rows.OnCalcFields = [this](TClientDataSet& ds) { pCalcPayFields(ds, cycle); };
    }
    // Loads the rows of the pay date and the current cycle into rows. The commands then work on
    // these rows.
    void open(const QString& payDate) {
        ASSERT_TRUE(fbTableOpen(frmMainLinks().sckiTotal, rows, QStringLiteral("dstpOpen1"),
                                PayRowSql::fsOpenSql(gsMId, gsHcode, payDate, cycle, true)));
    }
    // An ASSERT inside a helper ends only the helper, not the calling test.
    void locate(const char* swno) { ASSERT_TRUE(rows.Locate(QStringLiteral("inswno"), QString::fromLatin1(swno))); }
    // Each call edits and posts one column on its own, so every set leaves a posted change behind.
    void set(const char* field, const QString& value) {
        rows.Edit();
        rows.FieldByName(QLatin1String(field)).SetAsString(value);
        rows.Post();
    }
    // Reads inpay directly, sorted by employee number. With no rows the aggregate is empty, and
    // SkipEmptyParts turns that into an empty list.
    QStringList swnos(const std::string& paynal, const std::string& cyc) {
        return u(db("select string_agg(inswno, ',' order by inswno) from inpay where inmid = 'FIXA' and inhcode = 'B01' "
                    "and inpaynal = '" + paynal + "' and inpaygubn = '" + cyc + "'"))
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    }

    TPayCycle cycle = TPayCycle::Monthly;
    TClientDataSet rows{nullptr, QStringLiteral("cdsIpmIcCom")};
    // Members are built in declaration order, so rows exists before pay takes it.
    TPayRows pay{rows, TPayCycle::Monthly};
};

// The question asked when the date already holds rows. Receive and copy both ask it.
const QString kRowsExist = QStringLiteral("선택된 날짜에 작업된 직원들이 존재합니다.\r초기화후 작업을 진행하시겠습니까?");

TEST_F(PayRowsTest, ReceiveTakesHiredServingEmployeesOfTheCycleOnly) {
    // Hired, not left, with a work-info row whose types are empty: a monthly employee.
    Employee untyped = worker("2405001", "빈유형");
    untyped.inmgubun = untyped.inpaygubn = "";
    untyped.inmoney = "2100000";
    addEmployee(untyped);
    // Of another branch.
    Employee other = worker("2405002", "다른점");
    other.hcode = "B02";
    addEmployee(other);

    // Before any rows are opened, receive only shows this message, refuses and writes nothing.
    prompts->ok(QStringLiteral(" 조회 작업 후 직원수신 할 수 있습니다."));
    EXPECT_FALSE(pay.fbReceive(QStringLiteral("20240610"), QStringLiteral("20240501"), QStringLiteral("20240531")));
    EXPECT_EQ(payRowCount("20240610", "2"), 0);

    open(QStringLiteral("20240610"));
    prompts->yes(QStringLiteral("월급 직원을 수신하시겠습니까?")).ok(QStringLiteral("직원수신이 완료되었습니다."));
    EXPECT_TRUE(pay.fbReceive(QStringLiteral("20240610"), QStringLiteral("20240501"), QStringLiteral("20240531")));
    // The record holds the earlier message as well, so the question is the second entry.
    ASSERT_EQ(prompts->prompts().size(), 3);
    EXPECT_EQ(prompts->prompts()[1].caption, QStringLiteral("직원수신"));
    EXPECT_EQ(prompts->prompts()[1].flag, MsgBox::YesNo);
    // The statements run are logged in Memo1.
    EXPECT_TRUE(frmMainLinks().Memo1.Text().contains(QStringLiteral("; insert into inpay")));
    // Not: 2402002 left, 2402003 never hired, 2404001 without work info, 2401003 daily,
    // 2402001 weekly, 2405002 of B02.
    EXPECT_EQ(swnos("20240610", "2"), (QStringList{"2401001", "2401002", "2403001", "2405001"}));
    // coalesce makes the amounts a receive leaves unset read as NULL.
    const std::string cols = "inmgubun, inkum, inpaygubn, inpayoption, inpaynalop1, inpaynalop2, "
                             "coalesce(inkumsum::text, 'NULL'), coalesce(inworkday, 'NULL'), coalesce(intotkum::text, 'NULL')";
    // A received row carries the employee's type and pay, cycle 2, an empty option and the
    // requested period.
    EXPECT_EQ(payRow("20240610", "2", "2401001", cols), "2|2500000|2||20240501|20240531|NULL|NULL|NULL");
    EXPECT_EQ(payRow("20240610", "2", "2401002", cols), "0|9860|2||20240501|20240531|NULL|NULL|NULL");
    EXPECT_EQ(payRow("20240610", "2", "2405001", cols), "2|2100000|2||20240501|20240531|NULL|NULL|NULL");
    EXPECT_EQ(payRowCount("20240610", "1"), 0);
}

TEST_F(PayRowsTest, WeeklyAndDailyReceivesTakeTheirOwnCycle) {
    // Set before open so the query and the calculations use the weekly cycle.
    cycle = TPayCycle::Weekly;
    TPayRows weekly(rows, TPayCycle::Weekly);
    open(QStringLiteral("20240517"));
    prompts->yes(QStringLiteral("주급 직원을 수신하시겠습니까?")).ok(QStringLiteral("직원수신이 완료되었습니다."));
    ASSERT_TRUE(weekly.fbReceive(QStringLiteral("20240517"), QStringLiteral("20240506"), QStringLiteral("20240512")));
    EXPECT_EQ(swnos("20240517", "1"), QStringList{"2402001"});
    EXPECT_EQ(payRow("20240517", "1", "2402001", "inmgubun, inkum, inpaynalop1, inpaynalop2"), "0|10000|20240506|20240512");

    cycle = TPayCycle::Daily;
    TPayRows daily(rows, TPayCycle::Daily);
    open(QStringLiteral("20240517"));
    prompts->yes(QStringLiteral("일급 직원을 수신하시겠습니까?")).ok();
    // A daily receive has no end date, so inpaynalop2 is left NULL.
    ASSERT_TRUE(daily.fbReceive(QStringLiteral("20240517"), QStringLiteral("20240516"), QString()));
    EXPECT_EQ(swnos("20240517", "0"), QStringList{"2401003"});
    EXPECT_EQ(payRow("20240517", "0", "2401003", "inpaynalop1, coalesce(inpaynalop2, 'NULL')"), "20240516|NULL");
}

TEST_F(PayRowsTest, ReceivingAgainReplacesTheDatesRowsOnlyWhenConfirmed) {
    // The fixture's 20240510 has a monthly row of 2401001 (edited: paid 2,700,000, "4월 급여") and
    // a weekly row of 2402001.
    open(QStringLiteral("20240510"));
    // Answering No leaves the existing rows, including the edited one, untouched.
    prompts->no(kRowsExist);
    EXPECT_FALSE(pay.fbReceive(QStringLiteral("20240510"), QStringLiteral("20240501"), QStringLiteral("20240531")));
    EXPECT_EQ(prompts->prompts().last().caption, QStringLiteral("직원수신"));
    EXPECT_EQ(payRow("20240510", "2", "2401001", "inkumsum, inremark"), "2700000|4월 급여");

    // After Yes, the date's monthly rows are replaced by fresh ones with empty amounts and the new
    // period.
    prompts->yes(kRowsExist).ok(QStringLiteral("직원수신이 완료되었습니다."));
    EXPECT_TRUE(pay.fbReceive(QStringLiteral("20240510"), QStringLiteral("20240501"), QStringLiteral("20240531")));
    EXPECT_EQ(payRow("20240510", "2", "2401001", "coalesce(inkumsum::text, 'NULL'), coalesce(inremark, 'NULL'), inpaynalop1"),
              "NULL|NULL|20240501");
    EXPECT_EQ(swnos("20240510", "2"), (QStringList{"2401001", "2401002", "2403001"}));
    EXPECT_EQ(payRow("20240510", "1", "2402001", "inkumsum"), "160000"); // the weekly row stays
}

// The rows of the date are replaced in one go: when the insert fails, those there stay.
TEST_F(PayRowsTest, AFailedReceiveOrCopyKeepsTheRowsItWouldHaveReplaced) {
    open(QStringLiteral("20240510"));
    // Makes the insert of 2401002 fail in the database. Its message is what the screen shows.
    failPayWrites("2401002", "no pay row for 2401002");
    prompts->yes(kRowsExist).ok(QStringLiteral("no pay row for 2401002"));
    EXPECT_FALSE(pay.fbReceive(QStringLiteral("20240510"), QStringLiteral("20240501"), QStringLiteral("20240531")));
    EXPECT_EQ(payRow("20240510", "2", "2401001", "inkumsum, inremark"), "2700000|4월 급여");
    // The date still holds only its former monthly row, 2401001, and its edits.
    EXPECT_EQ(swnos("20240510", "2"), QStringList{"2401001"});
    // After the failed receive the connection is no longer open.
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());

    // Removes the failing trigger before arming a new one for the copy.
    orvtest::pgExec("orvmember", "drop trigger paytest_fail on inpay");
    // Gives the target date a row, so the copy asks before replacing.
    addPayRow("20240610", "2403001", "2", "inmgubun, inkumsum", "'2', 5");
    failPayWrites("2401001", "no pay row for 2401001");
    prompts->yes(kRowsExist).ok(QStringLiteral("no pay row for 2401001"));
    EXPECT_FALSE(pay.fbCopy(QStringLiteral("20240510"), QStringLiteral("20240610"), QStringLiteral("20240601"),
                            QStringLiteral("20240630")));
    // The failed copy leaves the target's single row in place.
    EXPECT_EQ(swnos("20240610", "2"), QStringList{"2403001"});
}

TEST_F(PayRowsTest, CopyFindsTheLatestEarlierDateAndCopiesItsRows) {
    // Before opening, each cycle refuses with its own message text. The weekly text has an extra
    // space.
    prompts->ok(QStringLiteral(" 조회 작업 후 복사작업을 할 수 있습니다."));
    EXPECT_EQ(pay.fsCopySource(QStringLiteral("20240610")), QString());
    TPayRows weekly(rows, TPayCycle::Weekly);
    prompts->ok(QStringLiteral(" 조회 작업 후 복사 작업을 할 수 있습니다."));
    EXPECT_EQ(weekly.fsCopySource(QStringLiteral("20240610")), QString());

    // An April row gives 20240510 an earlier date to copy from.
    addPayRow("20240410", "2401001", "2", "inmgubun, inkumsum", "'2', 1000");
    open(QStringLiteral("20240610"));
    // The source is the latest earlier date that has rows of the cycle. Nothing before 20240410
    // leads to a message and an empty result.
    EXPECT_EQ(pay.fsCopySource(QStringLiteral("20240610")), QStringLiteral("20240510"));
    EXPECT_EQ(pay.fsCopySource(QStringLiteral("20240510")), QStringLiteral("20240410"));
    prompts->ok(QStringLiteral("해당 일 이전에 작업된 내용이 없습니다. 직원수신을 하시기 바랍니다."));
    EXPECT_EQ(pay.fsCopySource(QStringLiteral("20240410")), QString());

    prompts->ok(QStringLiteral("복사가 완료되었습니다."));
    EXPECT_TRUE(pay.fbCopy(QStringLiteral("20240510"), QStringLiteral("20240610"), QStringLiteral("20240601"),
                           QStringLiteral("20240630")));
    EXPECT_TRUE(frmMainLinks().Memo1.Text().contains(QStringLiteral("; insert into inpay")));
    const std::string cols = "inmgubun, inpaygubn, inpayoption, inpaynalop1, inpaynalop2, inkum, inkumsum, inworkday, "
                             "inworktime, inworkweek, inworkckum, insu1, ininsh, ininsnp, ininso, ininse, inintax, inintax1, "
                             "intotkum, inremark";
    // The copy takes its period from the arguments and its amounts, counts and remark from the
    // 20240510 row.
    EXPECT_EQ(payRow("20240610", "2", "2401001", cols),
              "2|2||20240601|20240630|2500000|2700000|22일|176시00분|4.29|2500000|200000|88620|112500|11470|22500|35600|"
              "3560|2425750|4월 급여");
    EXPECT_EQ(payRowCount("20240610", "1"), 0);

    // With rows at the pay date it asks first; No leaves them.
    orvtest::pgExec("orvmember", "update inpay set inkumsum = 1 where inpaynal = '20240610' and inswno = '2401001'");
    prompts->no(kRowsExist);
    EXPECT_FALSE(pay.fbCopy(QStringLiteral("20240510"), QStringLiteral("20240610"), QStringLiteral("20240601"),
                            QStringLiteral("20240630")));
    EXPECT_EQ(payRow("20240610", "2", "2401001", "inkumsum"), "1");
}

TEST_F(PayRowsTest, WeeklyCopiesKeepTheirSourcePeriods) {
    cycle = TPayCycle::Weekly;
    TPayRows weekly(rows, TPayCycle::Weekly);
    open(QStringLiteral("20240517"));
    prompts->ok(QStringLiteral("복사가 완료되었습니다."));
    ASSERT_TRUE(weekly.fbCopy(QStringLiteral("20240510"), QStringLiteral("20240517"), QStringLiteral("20240601"),
                              QStringLiteral("20240608")));
    // Weekly copies keep the source row's own period, not the requested June dates.
    EXPECT_EQ(payRow("20240517", "1", "2402001", "inpaynalop1, inpaynalop2, inkumsum, inworkweek"),
              "20240429|20240505|160000|1.00");
}

// The table's key allows one row per employee and date; a source that holds two identical rows
// (written before the key existed) still gives one copy.
TEST_F(PayRowsTest, IdenticalSourceRowsAreCopiedOnce) {
    // The destructor runs however the test ends. It first deletes the two dates' rows, because
    // duplicate rows would stop the primary key from being added again, and then restores the key.
    struct Key {
        ~Key() {
            orvtest::pgExec("orvmember", "delete from inpay where inmid = 'FIXA' and inpaynal in ('20240510', '20240610')");
            orvtest::pgExec("orvmember", "alter table inpay add primary key (inmid, inhcode, inpaynal, inpaygubn, inswno)");
        }
    } restoreKey;
    orvtest::pgExec("orvmember", "alter table inpay drop constraint inpay_pkey");
    // Duplicates every monthly row of 20240510. The count that follows shows there was one.
    orvtest::pgExec("orvmember", "insert into inpay select * from inpay where inmid = 'FIXA' and inpaynal = '20240510' "
                                 "and inpaygubn = '2'");
    ASSERT_EQ(payRowCount("20240510", "2"), 2);
    open(QStringLiteral("20240610"));
    prompts->ok(QStringLiteral("복사가 완료되었습니다."));
    ASSERT_TRUE(pay.fbCopy(QStringLiteral("20240510"), QStringLiteral("20240610"), QStringLiteral("20240601"),
                           QStringLiteral("20240630")));
    // Two identical source rows give a single copied row.
    EXPECT_EQ(payRowCount("20240610", "2"), 1);
}

TEST_F(PayRowsTest, SaveWritesEveryShownRowWithItsTotals) {
    // Before opening, save refuses with a message.
    prompts->ok(QStringLiteral(" 조회 작업 후 저장을 할 수 있습니다."));
    EXPECT_FALSE(pay.fbSave(QStringLiteral("20240510")));

    open(QStringLiteral("20240510"));
    locate("2401001");
    set("inkumsum", QStringLiteral("2800000"));
    set("insu2", QStringLiteral("50000"));
    set("ingo1", QStringLiteral("10000"));
    set("ingo2", QStringLiteral("99999")); // deduction 2 is not the employee's: kept, not counted
    set("inremark", QStringLiteral("5월 O'Neil"));
    // Answering No writes nothing; the stored pay stays 2,700,000.
    prompts->no(QStringLiteral(" 저장 하시겠습니까? "));
    EXPECT_FALSE(pay.fbSave(QStringLiteral("20240510")));
    EXPECT_EQ(prompts->prompts().last().caption, QStringLiteral("저장"));
    EXPECT_EQ(payRow("20240510", "2", "2401001", "inkumsum"), "2700000");

    prompts->yes(QStringLiteral(" 저장 하시겠습니까? ")).ok(QStringLiteral("저장이 완료되었습니다."));
    EXPECT_TRUE(pay.fbSave(QStringLiteral("20240510")));
    // Gross 2,800,000 + 200,000 + 50,000; deductions: insurances 235,090, taxes 39,160, 10,000.
    EXPECT_EQ(payRow("20240510", "2", "2401001",
                     "inkumsum, insu1, insu2, ingo1, ingo2, intotkum, inremark, inworkweek, inworkday, inpayoption"),
              "2800000|200000|50000|10000|99999|2765750|5월 O'Neil|4.29|22일|");
    // Save writes with update statements.
    EXPECT_TRUE(frmMainLinks().Memo1.Text().startsWith(QStringLiteral("update inpay set")));
    // Saving the monthly rows leaves the weekly row of the same date alone.
    EXPECT_EQ(payRow("20240510", "1", "2402001", "inkumsum"), "160000"); // another cycle's row
}

// The rows of a pay date are saved in one transaction: a row refused by the database leaves the
// rows before it unwritten as well.
TEST_F(PayRowsTest, SaveSkipsRowsGoneMeanwhileAndWritesNoRowWhenOneFails) {
    open(QStringLiteral("20240510"));
    // The rows are deleted in the database after they were opened. Save then succeeds without
    // writing them back.
    orvtest::pgExec("orvmember", "delete from inpay where inpaynal = '20240510' and inpaygubn = '2'");
    prompts->yes().ok(QStringLiteral("저장이 완료되었습니다."));
    EXPECT_TRUE(pay.fbSave(QStringLiteral("20240510")));
    EXPECT_EQ(payRowCount("20240510", "2"), 0);

    // Three rows shown by name: 김민준 2401001, 오닐 2403001, 이서연 2401002.
    for (const char* swno : {"2401001", "2403001", "2401002"}) addPayRow("20240610", swno, "2", "inmgubun", "'2'");
    open(QStringLiteral("20240610"));
    for (const char* swno : {"2401001", "2403001", "2401002"}) {
        locate(swno);
        set("inkumsum", QStringLiteral("1000"));
    }
    // 2403001 is shown second. 2401001, written before it, must still read NULL afterwards because
    // the whole save is rolled back.
    failPayWrites("2403001", "no writing 2403001");
    prompts->yes().ok(QStringLiteral("no writing 2403001"));
    EXPECT_FALSE(pay.fbSave(QStringLiteral("20240610")));
    EXPECT_EQ(payRow("20240610", "2", "2401001", "coalesce(inkumsum::text, 'NULL')"), "NULL");
    EXPECT_EQ(payRow("20240610", "2", "2403001", "coalesce(inkumsum::text, 'NULL')"), "NULL");
    EXPECT_EQ(payRow("20240610", "2", "2401002", "coalesce(inkumsum::text, 'NULL')"), "NULL");
}

TEST_F(PayRowsTest, ResetAsksWithNoAsDefaultAndRemovesOnlyTheDatesCycle) {
    // Reset refuses before opening and when the opened date has no rows. Each case has its own
    // message.
    prompts->ok(QStringLiteral(" 조회 작업 후 초기화 할 수 있습니다."));
    EXPECT_FALSE(pay.fbReset(QStringLiteral("20240510")));
    open(QStringLiteral("20240610"));
    prompts->ok(QStringLiteral("초기화 할 내용이 없습니다."));
    EXPECT_FALSE(pay.fbReset(QStringLiteral("20240610")));

    open(QStringLiteral("20240510"));
    // Clears the record so the reset question becomes its only entry.
    prompts->clearRecord();
    prompts->no(QStringLiteral(" 초기화 하시겠습니까? \r\r 해당 날짜의 모든 자료가 삭제됩니다."));
    EXPECT_FALSE(pay.fbReset(QStringLiteral("20240510")));
    ASSERT_EQ(prompts->prompts().size(), 1); // nothing shown after No
    EXPECT_EQ(prompts->prompts()[0].caption, QStringLiteral("초기화"));
    EXPECT_EQ(prompts->prompts()[0].flag, MsgBox::YesNoDefaultNo);
    EXPECT_EQ(payRowCount("20240510", "2"), 1);

    // Yes removes the monthly rows of the date, while its weekly row stays.
    prompts->yes().ok(QStringLiteral("초기화 완료되었습니다."));
    EXPECT_TRUE(pay.fbReset(QStringLiteral("20240510")));
    EXPECT_EQ(payRowCount("20240510", "2"), 0);
    EXPECT_EQ(payRowCount("20240510", "1"), 1);
}

TEST_F(PayRowsTest, DeleteOneRowTakesItFromTheTableAndTheSet) {
    for (const char* swno : {"2401001", "2403001", "2401002"}) addPayRow("20240610", swno, "2", "inmgubun", "'2'");
    open(QStringLiteral("20240610"));
    locate("2403001");
    // The delete question defaults to No, and answering No keeps all three rows.
    prompts->no(QStringLiteral(" 해당 직원의 자료를 삭제 하시겠습니까?"));
    EXPECT_FALSE(pay.fbDeleteRow(QStringLiteral("20240610")));
    EXPECT_EQ(prompts->prompts().last().caption, QStringLiteral("직원삭제"));
    EXPECT_EQ(prompts->prompts().last().flag, MsgBox::YesNoDefaultNo);
    EXPECT_EQ(payRowCount("20240610", "2"), 3);

    prompts->yes().ok(QStringLiteral(" 직원자료가 삭제 되었습니다."));
    EXPECT_TRUE(pay.fbDeleteRow(QStringLiteral("20240610")));
    EXPECT_EQ(swnos("20240610", "2"), (QStringList{"2401001", "2401002"}));
    EXPECT_EQ(rows.RecordCount(), 2);
    EXPECT_FALSE(rows.Locate(QStringLiteral("inswno"), QStringLiteral("2403001")));
    // Deleting also takes the row from the set without leaving a pending change.
    EXPECT_EQ(rows.ChangeCount(), 0); // nothing left to save

    // An edit made before stays pending.
    locate("2401001");
    set("inkumsum", QStringLiteral("5"));
    // 2401001 has an unsaved edit. Deleting another row must keep that edit and its value.
    locate("2401002");
    prompts->yes().ok();
    EXPECT_TRUE(pay.fbDeleteRow(QStringLiteral("20240610")));
    EXPECT_GT(rows.ChangeCount(), 0);
    locate("2401001");
    EXPECT_EQ(rows.FieldByName(QStringLiteral("inkumsum")).AsLargeInt(), 5);
}

} // namespace
