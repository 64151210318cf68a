// "월별 급여관리" commands driven on the screen against the real server: query, order and search,
// the red cells and the footer totals, the unsaved-change questions, the receive and copy panels,
// the pay date list, Ctrl+Delete and the spreadsheet export read back.
#include "payfixture.h"

#include "datasetmodel.h"
#include "mainlinks.h"
#include "multilinegrid.h"
#include "session.h"
#include "tfrmipmicmpay.h"
#include "tpaycopypanel.h"
#include "tpaydatelistpanel.h"
#include "tpayreceivepanel.h"
#include "xlsreadback.h"

#include "qtprint.h"

#include <QComboBox>
#include <QDir>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace paytest;

namespace {

// Fixture for the monthly pay screen. Each test builds its own form, and scripted answers are
// queued on prompts before the command that will ask them.
class MPayCommands : public PayTest {
protected:
    // Sets the pay date, then runs the query command. Because a gtest ASSERT inside a void helper
    // returns only from the helper, a failed check here records a failure but the calling test
    // goes on.
    static void query(TfrmIpmIcMPay& f, const QDate& payDate) {
        f.dtpPayDate->setDate(payDate);
        f.Button1Click();
        ASSERT_TRUE(f.cdsIpmIcCom.Active());
    }
    // Edits a cell the way a user would. The row is found by employee number and the column by
    // field name, and the text goes through the model's EditRole so the form's own parsing
    // applies. If the model refuses, its lastError is printed with the failure.
    static void type(TfrmIpmIcMPay& f, const char* swno, const char* field, const QString& text) {
        const int row = rowOf(f.mdbgPay, QString::fromLatin1(swno));
        ASSERT_GE(row, 0) << swno;
        ASSERT_TRUE(f.model()->setData(f.model()->index(row, f.fiColumnOf(QLatin1String(field))), text, Qt::EditRole))
            << q(f.model()->lastError());
    }
    // Three monthly rows at 20240610: 김민준 2401001 (monthly), 오닐 2403001 (monthly), 이서연
    // 2401002 (hourly), and 최일급 2405001, a day-wage employee paid monthly.
    static void fourRows() {
        // The day-wage worker is created before the pay rows, so the update below can copy this
        // worker's kind and amount onto its pay row.
        Employee daily = worker("2405001", "최일급");
        // Day-wage kind; the first test shows this row's gubun column as 일급.
        daily.inmgubun = "1";
        daily.inmoney = "100000";
        addEmployee(daily);
        // All four rows use pay date 20240610 and kind "2", with the work period 20240501 to
        // 20240531 in the two period columns.
        for (const char* swno : {"2401001", "2403001", "2401002", "2405001"})
            addPayRow("20240610", swno, "2", "inpaynalop1, inpaynalop2", "'20240501', '20240531'");
        // Copies each worker's kind and base amount from inmastwork onto that worker's pay row.
        // For example, 최일급 gets inmgubun "1" and inkum 100000.
        orvtest::pgExec("orvmember", "update inpay p set inmgubun = w.inmgubun, inkum = w.inmoney from inmastwork w "
                                     "where w.inmid = p.inmid and w.inhcode = p.inhcode and w.inswno = p.inswno "
                                     "and p.inpaynal = '20240610'");
    }
    // True only when all three areas take input. The panel tests expect these areas to be disabled
    // while a receive, copy or date list panel is open.
    static bool enabled(const TfrmIpmIcMPay& f) { return f.pnlTop->isEnabled() && f.mdbgPay->isEnabled() && f.pnlBottom->isEnabled(); }
};

// The default search kind orders by name, so the 오 row comes before the 이 row even though its
// number is higher.
TEST_F(MPayCommands, QueryOrdersByNameOrNumberAndSearchMovesToTheNearestRow) {
    fourRows();
    TfrmIpmIcMPay f;
    query(f, QDate(2024, 6, 10));
    // Memo1 holds the SQL of the last query, and the connection is expected to be closed again
    // once the rows are read.
    EXPECT_TRUE(frmMainLinks().Memo1.Text().startsWith(u("select p.inmid")));
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());
    EXPECT_EQ(listedNumbers(f.mdbgPay), (QStringList{"2401001", "2403001", "2401002", "2405001"}));
    EXPECT_EQ(cell(f.mdbgPay, 0, u("inname")), u("김민준"));
    EXPECT_EQ(cell(f.mdbgPay, 0, u("gubun")), u("월급"));
    EXPECT_EQ(cell(f.mdbgPay, 2, u("gubun")), u("시급"));
    EXPECT_EQ(cell(f.mdbgPay, 3, u("gubun")), u("일급"));
    // Amounts are shown with thousands separators, and the period columns are joined as "start ~
    // end" in yyyy-MM-dd form.
    EXPECT_EQ(cell(f.mdbgPay, 0, u("inkum")), u("2,500,000"));
    EXPECT_EQ(cell(f.mdbgPay, 0, u("calcop1")), u("2024-05-01 ~ 2024-05-31"));

    // Characters are sent one key event at a time so the search reacts to typing. After "이서" the
    // current row is 이서연 at row 2 of the name order.
    for (QChar ch : u("이서")) QTest::sendKeyEvent(QTest::Click, f.edtSearch, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    EXPECT_EQ(f.cdsIpmIcCom.FieldByName(u("inswno")).AsString(), u("2401002"));
    EXPECT_EQ(f.mdbgPay->currentIndex().row(), 2);

    f.edtSearch->setText(u("24030"));
    // Switching to the number kind re-sorts the rows and empties the search box, so the search
    // text is set again afterwards.
    f.cbSearch->setCurrentIndex(1); // 직원번호: reorders, clears the search text
    EXPECT_EQ(listedNumbers(f.mdbgPay), (QStringList{"2401001", "2401002", "2403001", "2405001"}));
    EXPECT_EQ(f.edtSearch->text(), QString());
    // "24030" matches no whole number; the search lands on 2403001, the first number at or after
    // it.
    f.edtSearch->setText(u("24030"));
    EXPECT_EQ(f.cdsIpmIcCom.FieldByName(u("inswno")).AsString(), u("2403001"));
    // The re-query keeps number order because the chosen search kind also sets the query's ORDER
    // BY.
    query(f, QDate(2024, 6, 10)); // the kind decides the query's order too
    EXPECT_EQ(listedNumbers(f.mdbgPay), (QStringList{"2401001", "2401002", "2403001", "2405001"}));
}

TEST_F(MPayCommands, RedCellsAndFooterTotals) {
    fourRows();
    // Every row gets the same hours, days, pay 1,000,000, allowance 100,000 and health 30,000. Any
    // difference in colour or totals then comes from each row's kind and the employee's flags.
    orvtest::pgExec("orvmember", "update inpay set inworktime = '8시0분', inworkday = '1일', inkumsum = 1000000, "
                                 "insu1 = 100000, ininsh = 30000 where inpaynal = '20240610'");
    TfrmIpmIcMPay f;
    query(f, QDate(2024, 6, 10));
    // Reads the foreground colour the model reports for one cell. An invalid QColor means the cell
    // has no colour of its own.
    auto colour = [&](int row, const char* field) {
        return f.model()->data(f.model()->index(row, f.fiColumnOf(QLatin1String(field))), Qt::ForegroundRole).value<QColor>();
    };
    // Red marks the field each kind is paid by: hours for the hourly row, work days for the
    // day-wage row. The monthly row has neither.
    EXPECT_EQ(colour(2, "calchm1"), QColor(Qt::red));     // hourly
    EXPECT_FALSE(colour(2, "calcworkday").isValid());
    EXPECT_EQ(colour(3, "calcworkday"), QColor(Qt::red)); // daily wage
    EXPECT_FALSE(colour(3, "calchm1").isValid());
    EXPECT_FALSE(colour(0, "calchm1").isValid());
    EXPECT_FALSE(colour(0, "inkumsum").isValid());

    // Gross: 1,100,000 for 김민준 and 이서연 (allowance 1 is theirs), 1,000,000 for the others;
    // deductions: health 30,000 where the employee has it (all but 최일급's flags "0000").
    EXPECT_EQ(f.edtSumSil->text(), u("4,200,000"));
    EXPECT_EQ(f.edtSumGong->text(), u("90,000"));
    EXPECT_EQ(f.edtSumTotKum->text(), u("4,110,000"));
    // Comma-formatted input is accepted. Raising 오닐 from 1,000,000 to 2,000,000 adds 1,000,000 to
    // gross and to net, while deductions stay at 90,000.
    type(f, "2403001", "inkumsum", u("2,000,000"));
    EXPECT_EQ(f.edtSumSil->text(), u("5,200,000"));
    EXPECT_EQ(f.edtSumTotKum->text(), u("5,110,000"));
}

TEST_F(MPayCommands, UnsavedChangesAreOfferedForSavingOnQueryAndClose) {
    fourRows();
    // Allocated on the heap because closing the form is expected to delete it. The QPointer below
    // watches for that deletion.
    TfrmIpmIcMPay* f = new TfrmIpmIcMPay;
    query(*f, QDate(2024, 6, 10));
    type(*f, "2401001", "inkumsum", u("2500000"));
    type(*f, "2401001", "inremark", u("6월"));
    // Declining the save question still lets the query run. The edits are dropped, and the last
    // prompt shown carries the caption checked next.
    prompts->no(u("변경 사항이 있습니다. 저장 하시겠습니까?"));
    f->Button1Click();
    EXPECT_EQ(prompts->prompts().last().caption, u("저장"));
    // The declined edit never reached the server, so the column is still NULL and no change is
    // left pending.
    EXPECT_EQ(payRow("20240610", "2", "2401001", "coalesce(inkumsum::text, 'NULL')"), "NULL");
    EXPECT_EQ(f->cdsIpmIcCom.ChangeCount(), 0);

    type(*f, "2401001", "inkumsum", u("2500000"));
    // This time the question is accepted, so the query saves the edit before reading the rows
    // again.
    prompts->yes(u("변경 사항이 있습니다. 저장 하시겠습니까?"));
    f->Button1Click();
    EXPECT_EQ(payRow("20240610", "2", "2401001", "inkumsum"), "2500000");

    // Typing a value back to what it was is no change; a real one is asked about on closing.
    type(*f, "2401001", "inkumsum", u("2500000"));
    EXPECT_EQ(f->cdsIpmIcCom.ChangeCount(), 0);
    type(*f, "2403001", "insu1", u("7"));
    // Guards against checking a deleted object: the pointer becomes null once the form is
    // destroyed.
    QPointer<TfrmIpmIcMPay> alive(f);
    prompts->yes(u("변경 사항이 있습니다. 저장 하시겠습니까?"));
    f->AdvGlowButton1Click();
    // Closing schedules the deletion; posting the deferred-delete events makes it happen now,
    // before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(payRow("20240610", "2", "2403001", "insu1"), "7");
}

// Receive, copy and reset query the rows again afterwards, which would drop the edits of the
// rows shown: each first offers them for saving, into the pay date they were read from, whatever
// the date picker says since.
TEST_F(MPayCommands, ReceiveCopyAndResetOfferUnsavedEditsForSavingFirst) {
    // Each case below runs a command that re-queries afterwards. The save question must come
    // before anything the command itself asks.
    const QString saveQuestion = u("변경 사항이 있습니다. 저장 하시겠습니까?");
    const struct {
        const char* what;
        std::function<void(TfrmIpmIcMPay&, orvtest::ScriptedPrompt&)> run;
    } cases[] = {
        {"receive",
         [](TfrmIpmIcMPay& f, orvtest::ScriptedPrompt& p) {
             f.Button7Click();
             f.pnlReceive->dtpworkday->setDate(QDate(2024, 6, 1));
             f.pnlReceive->dtpworkdayEnd->setDate(QDate(2024, 6, 30));
             p.yes(u("월급 직원을 수신하시겠습니까?")).ok(u("직원수신이 완료되었습니다."));
             f.pnlReceive->btnReceiveRun->click();
         }},
        {"copy",
         [](TfrmIpmIcMPay& f, orvtest::ScriptedPrompt& p) {
             f.Button6Click();
             f.pnlCopy->dtpworkday1->setDate(QDate(2024, 6, 1));
             f.pnlCopy->dtpworkdayEnd1->setDate(QDate(2024, 6, 30));
             p.ok(u("복사가 완료되었습니다."));
             f.pnlCopy->btnCopyRun->click();
         }},
        {"reset, declined",
         [](TfrmIpmIcMPay& f, orvtest::ScriptedPrompt& p) {
             p.no(u(" 초기화 하시겠습니까?"));
             f.Button5Click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The stack is reset for every case, so each case starts from the same seeded pay rows.
        orvtest::Stack::get().reset();
        TfrmIpmIcMPay f;
        // The rows are read for 20240510, and the picker is then moved to June. The check at the
        // end proves the save still went to May.
        query(f, QDate(2024, 5, 10));
        type(f, "2401001", "ingo1", u("12345"));
        f.dtpPayDate->setDate(QDate(2024, 6, 10)); // the command's pay date
        // The record is cleared so that the first prompt seen belongs to the command under test,
        // not to the query.
        prompts->clearRecord();
        prompts->yes(saveQuestion);
        c.run(f, *prompts);
        ASSERT_FALSE(prompts->prompts().isEmpty());
        EXPECT_EQ(prompts->prompts().first().text, saveQuestion);
        // Zero pending answers means every scripted question was asked in turn. In the declined
        // reset case, the save happens even though the reset itself is refused.
        EXPECT_EQ(prompts->pending(), 0);
        EXPECT_EQ(payRow("20240510", "2", "2401001", "ingo1"), "12345");
    }
}

// What a person is told when the server or the program refuses: a Korean sentence first, the
// underlying message after it.
TEST_F(MPayCommands, RefusalsAreToldInKoreanWithTheServersWords) {
    TfrmIpmIcMPay f;
    query(f, QDate(2024, 5, 10));
    // 101 characters are one more than the remark column's varchar(100), so the server refuses the
    // save.
    type(f, "2401001", "inremark", QString(101, QLatin1Char('x')));
    prompts->yes(u(" 저장 하시겠습니까? ")).ok(u("입력한 내용이 너무 깁니다."));
    f.Button4Click();
    EXPECT_TRUE(prompts->prompts().last().text.startsWith(u("입력한 내용이 너무 깁니다.")));
    // The Korean sentence comes first, and the server's own text naming the column type follows in
    // the same prompt.
    EXPECT_TRUE(prompts->prompts().last().text.contains(u("character varying(100)")));
    // The seeded remark is unchanged, so the refused save wrote nothing.
    EXPECT_EQ(payRow("20240510", "2", "2401001", "inremark"), "4월 급여");

    // A row without a work period cannot be calculated.
    orvtest::Stack::get().reset();
    // This June row has only its kind, so both period columns stay empty for the calculation
    // below.
    addPayRow("20240610", "2401001", "2", "inmgubun", "'2'");
    // The too-long remark is still pending from above, so the query first asks about saving it,
    // and the answer is no.
    prompts->no(u("변경 사항이 있습니다. 저장 하시겠습니까?")); // the refused remark
    query(f, QDate(2024, 6, 10));
    prompts->ok(u("입력한 값이 올바르지 않습니다.")).ok(u("예상금액계산 작업이 중단되었습니다."));
    f.AdvGlowButton5Click();
    ASSERT_GE(prompts->prompts().size(), 2);
    // The invalid-value message is the second-to-last prompt, shown before the closing message
    // that the calculation was stopped.
    EXPECT_TRUE(prompts->prompts().at(prompts->prompts().size() - 2).text.startsWith(u("입력한 값이 올바르지 않습니다.")));

    // The database is gone: the save says so in Korean, and nothing is lost on the screen.
    type(f, "2401001", "ingo1", u("777"));
    // The destructor restarts the database even when an assertion below ends the test early, so
    // later tests find it running.
    struct Restart {
        ~Restart() { orvtest::Stack::get().script("pg-start"); }
    } restart;
    orvtest::Stack::get().script("pg-stop");
    prompts->yes(u(" 저장 하시겠습니까? ")).ok(u("데이터베이스에 연결할 수 없습니다."));
    f.Button4Click();
    EXPECT_TRUE(prompts->prompts().last().text.startsWith(u("데이터베이스에 연결할 수 없습니다.")))
        << q(prompts->prompts().last().text);
    // After the failed save the edit is still counted as a change, so the user can save it again
    // later.
    EXPECT_EQ(f.cdsIpmIcCom.ChangeCount(), 1);
}

TEST_F(MPayCommands, ReceivePanelChecksThePeriodThenReceivesAndShowsTheRows) {
    TfrmIpmIcMPay f;
    f.dtpPayDate->setDate(QDate(2024, 6, 10));
    f.Button7Click();
    TPayReceivePanel* p = f.pnlReceive;
    ASSERT_FALSE(p->isHidden());
    EXPECT_EQ(p->lblTitle->text(), u("직원수신"));
    EXPECT_EQ(p->lblQuestion->text(), u("선택된 근무기간으로 직원을 수신하시겠습니까?"));
    const QDate today = QDate::currentDate();
    // Until a period is chosen, the panel offers the current calendar month, from its first day to
    // its last.
    EXPECT_EQ(p->dtpworkday->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(p->dtpworkdayEnd->date(), QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_FALSE(f.pnlTop->isEnabled());
    EXPECT_FALSE(f.mdbgPay->isEnabled());
    EXPECT_FALSE(f.pnlBottom->isEnabled());
    p->btnReceiveClose->click();
    EXPECT_TRUE(p->isHidden());
    EXPECT_TRUE(enabled(f));

    // A period of more than 31 days is refused and its end corrected; nothing is written.
    f.Button7Click();
    // May 1 to June 2 spans 33 days. The run is refused and the end becomes start + 30 days, which
    // is May 31.
    p->dtpworkday->setDate(QDate(2024, 5, 1));
    p->dtpworkdayEnd->setDate(QDate(2024, 6, 2));
    prompts->ok(u("기간이 올바르지 않거나 한달이상을 초과 할수 없습니다."));
    p->btnReceiveRun->click();
    EXPECT_EQ(p->dtpworkdayEnd->date(), QDate(2024, 5, 31));
    EXPECT_FALSE(p->isHidden());
    EXPECT_EQ(payRowCount("20240610", "2"), 0);
    // Leaving the end date checks it as well.
    p->dtpworkday->setDate(QDate(2024, 5, 15));
    p->dtpworkdayEnd->setDate(QDate(2024, 5, 10));
    prompts->ok(u("기간이 올바르지 않거나 한달이상을 초과 할수 없습니다."));
    // The end date's leave handler is called directly, and it applies the same check as the run
    // button.
    f.dtpworkdayEndExit();
    EXPECT_EQ(p->dtpworkdayEnd->date(), QDate(2024, 6, 14));

    // Before a query the receive is refused, and the panel closes.
    p->dtpworkday->setDate(QDate(2024, 5, 1));
    p->dtpworkdayEnd->setDate(QDate(2024, 5, 31));
    // No query has run yet, so the run is refused and the panel closes instead of staying open.
    prompts->ok(u(" 조회 작업 후 직원수신 할 수 있습니다."));
    p->btnReceiveRun->click();
    EXPECT_TRUE(p->isHidden());

    // Queries the June 10 date set at the start of the test, which arms the receive command.
    f.Button1Click();
    f.Button7Click();
    prompts->yes(u("월급 직원을 수신하시겠습니까?")).ok(u("직원수신이 완료되었습니다."));
    p->btnReceiveRun->click();
    EXPECT_TRUE(p->isHidden());
    EXPECT_TRUE(enabled(f));
    // The received rows follow the name order, and their period is the May 1–31 range chosen in
    // the panel.
    EXPECT_EQ(listedNumbers(f.mdbgPay), (QStringList{"2401001", "2403001", "2401002"}));
    EXPECT_EQ(cell(f.mdbgPay, 0, u("calcop1")), u("2024-05-01 ~ 2024-05-31"));
}

TEST_F(MPayCommands, CopyPanelTakesItsSourceFromTheListAndCopiesIntoThePayDate) {
    // A second, older pay date for one employee only. It also carries the statutory amounts that
    // the copy must bring along.
    addPayRow("20240410", "2403001", "2", "inmgubun, inkum, inkumsum, instdrate, inovmin, inovkum, incalcnote",
              "'2', 3000000, 2900000, 14354.07, 60, 21531, '일할계산 30/31일 2,903,226원'");
    TfrmIpmIcMPay f;
    // The copy command needs a query first. Without one, it refuses and the panel never opens.
    prompts->ok(u(" 조회 작업 후 복사작업을 할 수 있습니다."));
    f.Button6Click();
    EXPECT_TRUE(f.pnlCopy->isHidden());

    query(f, QDate(2024, 6, 10));
    f.Button6Click();
    TPayCopyPanel* p = f.pnlCopy;
    ASSERT_FALSE(p->isHidden());
    EXPECT_EQ(p->lblTitle->text(), u("복사작업"));
    EXPECT_EQ(p->lblQuestion->text(), u("복사작업을 진행하시겠습니까?"));
    // The source defaults to the newest other pay date of this kind. It is read-only, so it can
    // change only through the list.
    EXPECT_EQ(p->dtpSelect->date(), QDate(2024, 5, 10));
    EXPECT_TRUE(p->dtpSelect->isReadOnly());
    EXPECT_EQ(p->lblCopyKind->text(), u("지급구분:월별"));
    EXPECT_EQ(p->lblCopyPayDate->text(), u("지급일자:2024.06.10"));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(p->dtpworkday1->date(), QDate(today.year(), today.month(), 1));
    EXPECT_FALSE(f.pnlTop->isEnabled());

    // "원본 급여일자": the cycle's other pay dates, newest first.
    p->btnSource->click();
    ASSERT_FALSE(f.pnlPayDate->isHidden());
    EXPECT_EQ(f.pnlPayDate->lblTitle->text(), u("원본급여일자"));
    // The list holds the pay dates other than the one being copied into, newest first, formatted
    // yyyy.MM.dd.
    EXPECT_EQ(f.pnlPayDate->cdsPayDate.RecordCount(), 2);
    EXPECT_EQ(cell(f.pnlPayDate->dbgPayDate, 0, u("calcpaynal")), u("2024.05.10"));
    EXPECT_EQ(cell(f.pnlPayDate->dbgPayDate, 1, u("calcpaynal")), u("2024.04.10"));
    // Selects the second record, April 10, before confirming the choice.
    f.pnlPayDate->cdsPayDate.setRecNo(2);
    f.pnlPayDate->btnPayDateSelect->click();
    EXPECT_TRUE(f.pnlPayDate->isHidden());
    EXPECT_FALSE(p->isHidden());
    EXPECT_FALSE(f.pnlTop->isEnabled()); // the copy panel is still open
    EXPECT_EQ(p->dtpSelect->date(), QDate(2024, 4, 10));

    p->dtpworkday1->setDate(QDate(2024, 5, 1));
    // May 1 to June 5 is over 31 days, so the end is corrected to start + 30 days, May 31, and the
    // copy does not run.
    p->dtpworkdayEnd1->setDate(QDate(2024, 6, 5));
    prompts->ok(u("기간이 올바르지 않거나 한달이상을 초과 할수 없습니다."));
    p->btnCopyRun->click();
    EXPECT_EQ(p->dtpworkdayEnd1->date(), QDate(2024, 5, 31));
    prompts->ok(u("복사가 완료되었습니다."));
    p->btnCopyRun->click();
    EXPECT_TRUE(p->isHidden());
    EXPECT_TRUE(enabled(f));
    // Only 2403001 has an April row, so the copy produces just that one row on June 10.
    EXPECT_EQ(listedNumbers(f.mdbgPay), QStringList{"2403001"});
    // payRow joins the selected columns with "|". The copied row gets the panel's new period, not
    // April's.
    EXPECT_EQ(payRow("20240610", "2", "2403001", "inkumsum, inpaynalop1, inpaynalop2"), "2900000|20240501|20240531");
    // The expected amount's statutory parts come with it.
    EXPECT_EQ(payRow("20240610", "2", "2403001", "instdrate, inovmin, inovkum, incalcnote"),
              "14354.07|60|21531|일할계산 30/31일 2,903,226원");
}

TEST_F(MPayCommands, PayDateListSetsThePayDateAndQueries) {
    // With this row added, April 10 joins May 10 in the list of monthly pay dates.
    addPayRow("20240410", "2403001", "2", "inmgubun", "'2'");
    TfrmIpmIcMPay f;
    f.mpaydayBtnClick();
    TPayDateListPanel* list = f.pnlPayDate;
    ASSERT_FALSE(list->isHidden());
    EXPECT_EQ(list->lblTitle->text(), u("월별지급일자"));
    EXPECT_FALSE(f.pnlTop->isEnabled());
    // Two pay dates are listed, under a single visible column.
    EXPECT_EQ(list->dbgPayDate->model()->rowCount(), 2);
    EXPECT_EQ(shownTitles(list->dbgPayDate), QStringList{"지급일자"});
    EXPECT_TRUE(list->dbgPayDate->styleSheet().contains(u("#F1F1F1")));
    // The record is selected and the matching grid row (index 1) is double-clicked; together they
    // pick April 10.
    list->cdsPayDate.setRecNo(2);
    emit list->dbgPayDate->doubleClicked(list->dbgPayDate->model()->index(1, 0));
    EXPECT_TRUE(list->isHidden());
    EXPECT_TRUE(enabled(f));
    EXPECT_EQ(f.dtpPayDate->date(), QDate(2024, 4, 10));
    // rowsPayDate reports the date the shown rows were read from, which is what save uses.
    EXPECT_EQ(f.rowsPayDate(), u("20240410"));
    EXPECT_EQ(listedNumbers(f.mdbgPay), QStringList{"2403001"});
    // The list's period halves are empty, which the receive panel reads as the work date.
    EXPECT_EQ(f.pnlReceive->dtpworkday->date(), QDate::fromString(gsDate, u("yyyyMMdd")));
    EXPECT_EQ(f.pnlReceive->dtpworkdayEnd->date(), QDate::fromString(gsDate, u("yyyyMMdd")));
}

TEST_F(MPayCommands, CtrlDeleteRemovesTheCurrentRowAfterItsQuestion) {
    fourRows();
    TfrmIpmIcMPay f;
    query(f, QDate(2024, 6, 10));
    // Row 1 in name order is 오닐, so 2403001 is the row to be deleted.
    f.mdbgPay->setCurrentIndex(f.model()->index(1, 0)); // 오닐
    prompts->no(u(" 해당 직원의 자료를 삭제 하시겠습니까?"));
    // Declining the question deletes nothing; only the one question was asked.
    QTest::keyClick(f.mdbgPay, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(prompts->prompts().size(), 1);
    EXPECT_EQ(payRowCount("20240610", "2"), 4);
    // The answer is accepted without checking the question text again, and the confirmation is
    // then acknowledged.
    prompts->yes().ok(u(" 직원자료가 삭제 되었습니다."));
    QTest::keyClick(f.mdbgPay, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(payRowCount("20240610", "2"), 3);
    EXPECT_EQ(listedNumbers(f.mdbgPay), (QStringList{"2401001", "2401002", "2405001"}));
    // The delete goes straight to the server and re-reads the rows, so no pending change is left
    // behind.
    EXPECT_EQ(f.cdsIpmIcCom.ChangeCount(), 0);
}

TEST_F(MPayCommands, SaveResetAndTheirRefusals) {
    TfrmIpmIcMPay f;
    // Before any query, save, reset, calculate and export each refuse with their own message.
    prompts->ok(u(" 조회 작업 후 저장을 할 수 있습니다."));
    f.Button4Click();
    prompts->ok(u(" 조회 작업 후 초기화 할 수 있습니다."));
    f.Button5Click();
    prompts->ok(u(" 조회 작업 후 계산작업 할 수 있습니다."));
    f.Button3Click();
    prompts->ok(u(" 조회 작업 후 엑셀저장 할 수 있습니다."));
    f.btnExcelClick();

    query(f, QDate(2024, 5, 10));
    type(f, "2401001", "ingo1", u("12345"));
    // A pay date picked since the query does not redirect the save: it writes the rows shown.
    f.dtpPayDate->setDate(QDate(2024, 7, 1));
    prompts->yes(u(" 저장 하시겠습니까? ")).ok(u("저장이 완료되었습니다."));
    f.Button4Click();
    EXPECT_EQ(payRow("20240510", "2", "2401001", "ingo1"), "12345");
    EXPECT_EQ(f.cdsIpmIcCom.ChangeCount(), 0);
    EXPECT_EQ(f.rowsPayDate(), u("20240510"));

    // Reset deletes the shown pay date's rows on the server and empties the dataset.
    prompts->yes(u(" 초기화 하시겠습니까?")).ok(u("초기화 완료되었습니다."));
    f.Button5Click();
    EXPECT_EQ(payRowCount("20240510", "2"), 0);
    EXPECT_TRUE(f.cdsIpmIcCom.IsEmpty());
    // With nothing left, reset, calculate and export each refuse with an empty-data message rather
    // than the query-first one.
    prompts->ok(u("초기화 할 내용이 없습니다."));
    f.Button5Click();
    prompts->ok(u("작업 할 내용이 없습니다."));
    f.Button3Click();
    prompts->ok(u("저장할 내용이 없습니다."));
    f.btnExcelClick();
}

TEST_F(MPayCommands, ExportWritesTheShownColumnsAndRowsReadBack) {
    fourRows();
    // Only 2401001 gets a pay amount, an allowance and a remark, so its export row can be checked
    // value by value.
    orvtest::pgExec("orvmember", "update inpay set inkumsum = 1000000, insu1 = 100000, inremark = '메모' "
                                 "where inpaynal = '20240610' and inswno = '2401001'");
    TfrmIpmIcMPay f;
    query(f, QDate(2024, 6, 10));
    const QString folder = documents() + u("/orvantik");
    const QString file = folder + u("/월별급여_20240610.xls");
    // The question quotes the folder with native separators and uses "\r" line breaks. Answering
    // no must leave no file behind.
    prompts->no(QDir::toNativeSeparators(folder + u("/")) + u("월별급여_20240610.xls를 EXCEL 로 저장 하시겠습니까?\r\r월별급여_20240610.xls 로 저장됩니다.\r\r 엑셀을 종료하세요!!!"));
    f.btnExcelClick();
    EXPECT_EQ(prompts->prompts().last().caption, u("EXCEL 저장"));
    EXPECT_FALSE(QFile::exists(file));

    prompts->yes().ok(u("엑셀 파일로 저장했습니다.\r\r") + QDir::toNativeSeparators(file));
    f.btnExcelClick();
    ASSERT_TRUE(QFile::exists(file));
    const orvtest::XlsReadback book = orvtest::readXls(file);
    ASSERT_TRUE(book.ok) << q(book.errors);
    EXPECT_EQ(book.errors, QString());
    const auto& rows = book.sheets.at(0).rows;
    // One title row and four employee rows, in the same name order as the grid.
    ASSERT_EQ(rows.size(), 5u);
    QStringList titles;
    for (const auto& c : rows[0]) titles << c.text;
    EXPECT_EQ(titles, shownTitles(f.mdbgPay));
    // Column positions are looked up by title, so the checks below keep working if the shown
    // columns are reordered.
    const int amount = int(titles.indexOf(u("지급금액"))), remark = int(titles.indexOf(u("비고")));
    const int total = int(titles.indexOf(u("수령액"))), number = int(titles.indexOf(u("직원번호")));
    EXPECT_EQ(rows[1][size_t(number)].text, u("2401001"));
    // Amounts are written as numeric cells, not as formatted text.
    EXPECT_EQ(rows[1][size_t(amount)].kind, orvtest::XlsCell::Number);
    EXPECT_EQ(rows[1][size_t(amount)].number, 1000000);
    // The total is 1,100,000, which is the 1,000,000 pay plus the 100,000 allowance set above.
    EXPECT_EQ(rows[1][size_t(total)].number, 1100000);
    EXPECT_EQ(rows[1][size_t(remark)].text, u("메모"));
    EXPECT_EQ(rows[4][size_t(number)].text, u("2405001"));
    // An outside converter reads the same file as a second check that the workbook is well formed.
    const orvtest::SsconvertResult csv = orvtest::ssconvertToCsv(file);
    EXPECT_EQ(csv.exitCode, 0);
    EXPECT_EQ(csv.stderrText, QString());

    // Overwriting asks first.
    prompts->yes().no(u("이미 화일"));
    f.btnExcelClick();
}

} // namespace
