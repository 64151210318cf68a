// "회원가입" against the central and member servers of the test stack: the agreement pages, the
// member id and business number checks, the leave checks of the password, the opening date and
// the address fields, and the sign-up itself with what it leaves in both databases, including
// the failures that must take back only what this sign-up wrote.
#include "clientstack.h"
#include "installsettings.h"
#include "mainlinks.h"
#include "programstart.h"
#include "scriptedprompt.h"
#include "serverauth.h"
#include "session.h"
#include "teststack.h"
#include "tfrmipmmjoin.h"
#include "tclicklabel.h"
#include "tfrmmemlogin.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using orvtest::pgExec;
using orvtest::pgValue;
using orvtest::ScriptedPrompt;

namespace {

// Sign-ups add members and triggers: each run starts and ends with the fixture loaded afresh.
class FreshFixture : public ::testing::Environment {
public:
    // A global environment's SetUp and TearDown run once around the whole test run, not around
    // each test, so rows from one test can still be seen by the next.
    void SetUp() override { orvtest::Stack::get().reset(); }
    void TearDown() override { orvtest::Stack::get().reset(); }
};
// Registering during static initialisation adds the environment before RUN_ALL_TESTS starts. gtest
// takes ownership of the object, and the pointer itself is never read.
[[maybe_unused]] ::testing::Environment* const freshFixture = ::testing::AddGlobalTestEnvironment(new FreshFixture);

// Converts a QString to std::string for gtest failure messages and for the SQL strings passed to
// pgExec and pgValue.
std::string q(const QString& s) { return s.toStdString(); }
// Converts pgValue's std::string results for comparison with Qt values.
QString u(const std::string& s) { return QString::fromStdString(s); }

// Business numbers no branch uses yet; a sign-up takes the one it was given.
QString freeEno(int n) { return QStringLiteral("555-66-7777%1").arg(n); }

// Every test gets the stack's client settings, a private QSettings location, empty session
// globals, closed connections, a logged-out server session and a new ScriptedPrompt. TearDown
// removes the triggers that failInserts created.
class SignupTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallSettings::setFilePath(QString::fromStdString(orvtest::Stack::get().clientIni));
        registry_ = std::make_unique<QTemporaryDir>();
        // Native user-scope settings are redirected into a temporary directory, so anything the
        // dialogs store there disappears when registry_ is replaced in the next SetUp.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, registry_->path());
        // These globals carry the values of a login, for example gsMId and gsHcode, which the
        // login test checks later. They are cleared so no test inherits an earlier test's member.
        for (QString* s : {&gsMId, &gsEName, &gsUser, &gsHcode, &gsHname, &gsHno, &gsMYAPPSERVER}) s->clear();
        closeConnections();
        pServerLogout(); // sign-up runs before any login
        prompts = std::make_unique<ScriptedPrompt>();
    }
    void TearDown() override {
        // Drops every recorded trigger even when the test stopped early. "if exists" tolerates
        // triggers the failure test already dropped itself before retrying.
        for (const auto& [db, table] : triggers_) pgExec(db, "drop trigger if exists signuptest_fail on " + table);
        triggers_.clear();
        prompts.reset();
        // Objects scheduled with deleteLater are destroyed now, before the connections close, so
        // no widget from this test outlives it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closeConnections();
    }
    // Closes both connections held by frmMainLinks. SetUp calls it before each test and TearDown
    // after, so every dialog opens its own.
    static void closeConnections() {
        frmMainLinks().SQLConnection1.Close();
        frmMainLinks().SQLConnection2.Close();
    }

    // Every insert into the table fails with the server's error until the test ends.
    void failInserts(const std::string& db, const std::string& table) {
        // "create or replace" lets one test call failInserts several times, once for each table.
        pgExec(db, "create or replace function signuptest_fail() returns trigger language plpgsql as $$ "
                   "begin raise exception 'refused by test'; end $$");
        // A before-insert row trigger that raises makes the whole insert statement fail, so none
        // of its rows are written.
        pgExec(db, "create trigger signuptest_fail before insert on " + table +
                       " for each row execute function signuptest_fail()");
        // Recorded as a (database, table) pair so TearDown can drop the trigger by name.
        triggers_.push_back({db, table});
    }

    // Ticks every agreement box, agrees, confirms and moves on to the input page. A failing ASSERT
    // here ends only this helper, and the calling test carries on.
    static void toPage3(TfrmIpmMjoin& f) {
        f.chkAll->setChecked(true);
        f.chkAllClick();
        f.btnAgreeClick();
        f.chkConfirm->setChecked(true);
        f.btnNextClick();
        ASSERT_TRUE(f.pnlMain3->isVisibleTo(&f));
    }

    // A confirmed id, a checked business number and every required field filled.
    void fillValid(TfrmIpmMjoin& f, const QString& mid, int eno = 1) {
        toPage3(f);
        f.edtMid->setText(mid);
        // The expected box is scripted before the click that raises it.
        prompts->ok(QStringLiteral("사용가능한 아이디입니다."));
        f.btnMidChkClick();
        ASSERT_TRUE(f.midChecked());
        f.edtMpw1->setText(QStringLiteral(" pw 12 "));
        f.edtMpw2->setText(QStringLiteral(" pw 12 "));
        f.Edit1->setText(QStringLiteral(" 새'회사 "));
        f.Edit3->setText(QStringLiteral("010-1234-5678"));
        f.Edit4->setText(QStringLiteral(" new@corp.kr "));
        f.edtHcode->setText(QStringLiteral("h01"));
        f.edtHname->setText(QStringLiteral("강남점"));
        f.edtRpw->setText(QStringLiteral(" bpw1 "));
        f.edtRpwCheck->setText(QStringLiteral("bpw1"));
        f.edtEno->setText(freeEno(eno));
        prompts->ok(QStringLiteral("사용할 수 있는 사업자번호 입니다."));
        f.btnCheckNoClick();
        ASSERT_TRUE(f.enoChecked());
        f.edtOwner->setText(QStringLiteral("김대표"));
        f.edtItem->setText(QStringLiteral("서비스"));
        f.edtStatus->setText(QStringLiteral("소매"));
        f.edtTel->setText(QStringLiteral("02-555-6666"));
        f.edtHman->setText(QStringLiteral("이담당"));
        f.edtHp->setText(QStringLiteral("010-9999-8888"));
        f.edtIdate->setText(QStringLiteral("2024-03-05"));
        f.edtzip->setText(QStringLiteral("06236"));
        f.edtAddr1->setText(QStringLiteral("서울 강남구 테헤란로 1"));
        f.edtAddr2->setText(QStringLiteral("2층"));
        f.rbPerson->setChecked(true);
    }

    // The first value of the query as text, so counts are compared as "0" or "1".
    static std::string count(const std::string& db, const std::string& sql) { return pgValue(db, sql); }

    std::unique_ptr<ScriptedPrompt> prompts;

private:
    std::unique_ptr<QTemporaryDir> registry_;
    // Triggers still present on the servers, as (database, table) pairs, for TearDown to drop.
    std::vector<std::pair<std::string, std::string>> triggers_;
};

// Building the dialog connects both servers, and the connection to ADDHOSTNAME is SQLConnection1.
// Rejecting the dialog closes SQLConnection2.
TEST_F(SignupTest, OpensOnTheTermsWithBothServersConnected) {
    TfrmIpmMjoin f;
    EXPECT_EQ(f.objectName(), QStringLiteral("frmIpmMjoin"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ORVANTIK 출/퇴근관리  (회원가입)"));
    EXPECT_EQ(f.size(), QSize(620, 617));
    EXPECT_TRUE(f.pnlMain1->isVisibleTo(&f));
    EXPECT_FALSE(f.pnlMain3->isVisibleTo(&f));
    EXPECT_TRUE(f.edtMid->isEnabled());
    EXPECT_FALSE(f.midChecked());
    EXPECT_TRUE(frmMainLinks().SQLConnection2.Connected());
    EXPECT_TRUE(frmMainLinks().SQLConnection1.Connected());
    EXPECT_EQ(frmMainLinks().SQLConnection1.HostName(), InstallSettings::value(QStringLiteral("ADDHOSTNAME")));
    f.done(QDialog::Rejected);
    EXPECT_FALSE(frmMainLinks().SQLConnection2.Connected());
}

// The all box and the two agreement boxes mirror each other in both directions. Agreeing needs
// both boxes, and moving on from the second page needs chkConfirm.
TEST_F(SignupTest, AgreementNeedsBothBoxesAndTheAllBoxFollowsThem) {
    TfrmIpmMjoin f;
    f.chkAll->setChecked(true);
    f.chkAllClick();
    EXPECT_TRUE(f.chkService->isChecked());
    EXPECT_TRUE(f.chkPrivacy->isChecked());
    f.chkPrivacy->setChecked(false);
    f.chkAgreeClick();
    EXPECT_FALSE(f.chkAll->isChecked());
    f.chkPrivacy->setChecked(true);
    f.chkAgreeClick();
    EXPECT_TRUE(f.chkAll->isChecked());

    // The refusal text must match exactly, including its leading and trailing blanks and the two
    // carriage returns.
    const QString refusal = QStringLiteral(" 회원약관, 개인정보 수집.이용, 개인정보 취급방침에 동의하셔야만 회원 가입이 가능합니다. \r\r"
                                           " 각각의 \"동의합니다.\" 에 체크 후 작업하십시오. ");
    const struct {
        bool service, privacy;
    } refused[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& c : refused) {
        f.chkService->setChecked(c.service);
        f.chkPrivacy->setChecked(c.privacy);
        // The answer is scripted without a text, and the recorded text is checked afterwards for
        // each combination.
        prompts->ok();
        f.btnAgreeClick();
        // The streamed bools print as 0 or 1, naming the failing combination.
        EXPECT_EQ(prompts->prompts().last().text, refusal) << c.service << c.privacy;
        EXPECT_TRUE(f.pnlMain1->isVisibleTo(&f));
    }
    f.chkService->setChecked(true);
    f.chkPrivacy->setChecked(true);
    f.btnAgreeClick();
    EXPECT_TRUE(f.pnlMain2->isVisibleTo(&f));

    // Without chkConfirm, btnNextClick shows this box and the dialog stays on the second page.
    prompts->ok(QStringLiteral("하단 \"□ 본 내용을 확인 후 회원가입 합니다.\" 을 체크한 후 회원가입을 눌러주십시오."));
    f.btnNextClick();
    EXPECT_TRUE(f.pnlMain2->isVisibleTo(&f));
    f.chkConfirm->setChecked(true);
    f.btnNextClick();
    EXPECT_TRUE(f.pnlMain3->isVisibleTo(&f));
    // btnPrevClick from the input page goes back to the first page, not the second.
    f.btnPrevClick();
    EXPECT_TRUE(f.pnlMain1->isVisibleTo(&f));
}

// btnDisagree rejects and hides the dialog at once. Cancel asks first, and only a yes closes the
// dialog.
TEST_F(SignupTest, DisagreeingAndCancellingCloseTheDialogUnlessTheAnswerIsNo) {
    {
        TfrmIpmMjoin f;
        f.show();
        QTest::mouseClick(f.btnDisagree, Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_FALSE(f.isVisible());
    }
    TfrmIpmMjoin f;
    f.show();
    toPage3(f);
    prompts->no(QStringLiteral("회원가입을 취소 하시겠습니까? "));
    f.btnCancelClick();
    EXPECT_EQ(prompts->prompts().last().caption, QStringLiteral("회원가입 취소"));
    // The masked low bits of the recorded flag must equal MsgBox::YesNo, which shows the cancel
    // question offered yes and no.
    EXPECT_EQ(prompts->prompts().last().flag & 0x0F, MsgBox::YesNo);
    EXPECT_TRUE(f.isVisible());
    prompts->yes(QStringLiteral("회원가입을 취소 하시겠습니까? "));
    f.btnCancelClick();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

// A short id stays in the field, while ids with other characters or already in use are cleared. A
// confirmed id is upper-cased, "newm01" becoming "NEWM01", and the field is locked.
TEST_F(SignupTest, MemberIdCheckAgainstTheCentralServer) {
    TfrmIpmMjoin f;
    toPage3(f);
    const struct {
        QString typed;
        QString message, caption;
        QString left; // the field afterwards
    } refused[] = {
        {QStringLiteral("AB1"), QStringLiteral("회원ID는 4자리이상 입력해야 합니다."), QStringLiteral("자릿수 오류"),
         QStringLiteral("AB1")},
        {QStringLiteral("AB한12"), QStringLiteral("ID는 영문과 숫자만 가능합니다."), QStringLiteral("입력오류"), QString()},
        // Known centrally; typed in lower case, it is looked up upper case.
        {QStringLiteral("fixa"), QStringLiteral("이미 사용중인 아이디 입니다."), QStringLiteral("아이디 중복"), QString()},
        // A member that never finished signing up still holds its id.
        {QStringLiteral("FIXN"), QStringLiteral("이미 사용중인 아이디 입니다."), QStringLiteral("아이디 중복"), QString()},
    };
    // The same dialog runs through every case, so each refusal must leave the field enabled and
    // the id unconfirmed for the next one.
    for (const auto& c : refused) {
        f.edtMid->setText(c.typed);
        prompts->ok(c.message);
        f.btnMidChkClick();
        EXPECT_EQ(prompts->prompts().last().caption, c.caption) << q(c.typed);
        EXPECT_EQ(f.edtMid->text(), c.left) << q(c.typed);
        EXPECT_TRUE(f.edtMid->isEnabled());
        EXPECT_FALSE(f.midChecked());
    }

    f.edtMid->setText(QStringLiteral("newm01"));
    prompts->ok(QStringLiteral("사용가능한 아이디입니다."));
    f.btnMidChkClick();
    EXPECT_EQ(prompts->prompts().last().caption, QStringLiteral("확인"));
    EXPECT_EQ(f.edtMid->text(), QStringLiteral("NEWM01"));
    EXPECT_FALSE(f.edtMid->isEnabled());
    EXPECT_TRUE(f.midChecked());

    // A new check starts by taking the confirmation back: a failing one leaves the id open.
    f.edtMid->setText(QStringLiteral("NE1"));
    // The three-character id fails the length check after the confirmation has been withdrawn.
    prompts->ok(QStringLiteral("회원ID는 4자리이상 입력해야 합니다."));
    f.btnMidChkClick();
    EXPECT_TRUE(f.edtMid->isEnabled());
    EXPECT_FALSE(f.midChecked());
}

// An eight-digit number and an empty field get the same message, while a number already held on
// the member server gets its own. Only a free number locks both the field and its button.
TEST_F(SignupTest, BusinessNumberCheckOnTheMemberServer) {
    TfrmIpmMjoin f;
    toPage3(f);
    const struct {
        QString eno, message;
    } refused[] = {
        {QStringLiteral("123-45-678"), QStringLiteral("사업자번호를 정확하게 입력하십시오.")},
        {QString(), QStringLiteral("사업자번호를 정확하게 입력하십시오.")},
        {QStringLiteral("123-45-67890"), QStringLiteral("이미 존재하는 사업자번호 입니다.")},
    };
    for (const auto& c : refused) {
        f.edtEno->setText(c.eno);
        prompts->ok(c.message);
        f.btnCheckNoClick();
        EXPECT_FALSE(f.enoChecked()) << q(c.eno);
        EXPECT_TRUE(f.edtEno->isEnabled());
    }
    f.edtEno->setText(freeEno(9));
    prompts->ok(QStringLiteral("사용할 수 있는 사업자번호 입니다."));
    f.btnCheckNoClick();
    EXPECT_TRUE(f.enoChecked());
    EXPECT_FALSE(f.edtEno->isEnabled());
    EXPECT_FALSE(f.btnCheckNo->isEnabled());
}

// The first password's leave check tests blank input before length: blanks only keep the text, "
// ab " is trimmed to two characters and cleared, and "abcd" raises no box. The confirmation is
// compared as typed, so "abcd " does not match "abcd".
TEST_F(SignupTest, LeavingThePasswordFieldsChecksThem) {
    TfrmIpmMjoin f;
    toPage3(f);
    const struct {
        QString typed, message, caption, left;
    } first[] = {
        {QStringLiteral("   "), QStringLiteral("회원 비밀번호를 입력하세요."), QStringLiteral("입력오류"), QStringLiteral("   ")},
        {QStringLiteral(" ab "), QStringLiteral("회원 비밀번호는 4자리이상 입력해야 합니다."), QStringLiteral("자릿수 오류"),
         QString()},
        {QStringLiteral("abcd"), QString(), QString(), QStringLiteral("abcd")},
    };
    for (const auto& c : first) {
        // Clears the record so the size check counts only this case's boxes.
        prompts->clearRecord();
        f.edtMpw1->setText(c.typed);
        if (!c.message.isEmpty()) prompts->ok(c.message);
        f.edtMpw1Exit();
        EXPECT_EQ(prompts->prompts().size(), c.message.isEmpty() ? 0 : 1) << q(c.typed);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(prompts->prompts().last().caption, c.caption) << q(c.typed);
        }
        EXPECT_EQ(f.edtMpw1->text(), c.left) << q(c.typed);
    }
    f.edtMpw2->setText(QStringLiteral("abcd "));
    prompts->ok(QStringLiteral("회원 비밀번호가 맞지않습니다."));
    f.edtMpw2Exit();
    EXPECT_EQ(prompts->prompts().last().caption, QStringLiteral("비밀번호 오류"));

    // Through the focus: moving on from a short password brings the box and the focus back.
    f.show();
    // Focus-out events need an active window, so the test waits for activation before moving the
    // focus.
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.edtMpw2->setText(QStringLiteral("abcd"));
    f.edtMpw1->setFocus();
    // Lets the focus settle on edtMpw1 before its text changes, so the next focus move counts as
    // leaving it.
    QCoreApplication::processEvents();
    f.edtMpw1->setText(QStringLiteral("ab"));
    prompts->ok(QStringLiteral("회원 비밀번호는 4자리이상 입력해야 합니다."));
    f.Edit1->setFocus();
    // Leaving the field runs its check through the event loop. QTRY_COMPARE keeps processing
    // events until the scripted box has been used.
    QTRY_COMPARE(prompts->pending(), 0);
    EXPECT_TRUE(f.edtMpw1->text().isEmpty());
    // The failed check cleared the field and took the focus back to it.
    EXPECT_EQ(QApplication::focusWidget(), f.edtMpw1);
    // Giving up needs no password.
    prompts->clearRecord();
    // With the password field empty and focused, clicking cancel must raise only the cancel
    // question. The recorded texts show that no password box came first.
    prompts->no(QStringLiteral("회원가입을 취소 하시겠습니까? "));
    QTest::mouseClick(f.btnCancel, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("회원가입을 취소 하시겠습니까? ")});
}

// The id and the e-mail are typed in Latin letters, the member's name in Korean.
TEST_F(SignupTest, EnteringAFieldSwitchesTheInputLanguage) {
    TfrmIpmMjoin f;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    toPage3(f);
    f.Edit1->setInputMethodHints(f.Edit1->inputMethodHints() | Qt::ImhPreferLatin);
    f.Edit4->setFocus();
    EXPECT_TRUE(f.Edit4->inputMethodHints() & Qt::ImhPreferLatin);
    f.Edit1->setFocus();
    EXPECT_FALSE(f.Edit1->inputMethodHints() & Qt::ImhPreferLatin);
    f.edtMid->setFocus();
    EXPECT_TRUE(f.edtMid->inputMethodHints() & Qt::ImhPreferLatin);
}

// The calendar opens on the member server's current date, not the local clock. A chosen date is
// written with dashes and remembered on reopening, and closing without choosing keeps the text.
TEST_F(SignupTest, OpeningDateFromTheCalendarAndTheAddressFromTheSearch) {
    TfrmIpmMjoin f;
    f.show();
    toPage3(f);
    f.sbtnInClick();
    EXPECT_TRUE(f.pnlDate->isVisible());
    EXPECT_EQ(f.calDate->selectedDate().toString(QStringLiteral("yyyyMMdd")),
              u(pgValue("orvmember", "select to_char(localtimestamp, 'YYYYMMDD')")));
    f.calDate->setSelectedDate(QDate(2023, 7, 9));
    f.btnDateSelectClick();
    EXPECT_EQ(f.edtIdate->text(), QStringLiteral("2023-07-09"));
    EXPECT_FALSE(f.pnlDate->isVisible());
    f.sbtnInClick();
    EXPECT_EQ(f.calDate->selectedDate(), QDate(2023, 7, 9));
    f.btnDateCloseClick();
    EXPECT_FALSE(f.pnlDate->isVisible());
    EXPECT_EQ(f.edtIdate->text(), QStringLiteral("2023-07-09"));

    // A search closed without a choice changes nothing.
    f.pZipResult({});
    EXPECT_TRUE(f.edtzip->text().isEmpty());
    // Five parts: zip code, road address, reference part, detail and one more. Here the first
    // address line takes the road address alone, unlike the employee register, which appends the
    // reference part.
    f.pZipResult({QStringLiteral("06236"), QStringLiteral("서울 강남구 테헤란로 1"), QStringLiteral("(역삼동)"),
                  QStringLiteral("2층"), QStringLiteral("역삼동 1")});
    EXPECT_EQ(f.edtzip->text(), QStringLiteral("06236"));
    // The first line takes the road address alone; the reference part stays out.
    EXPECT_EQ(f.edtAddr1->text(), QStringLiteral("서울 강남구 테헤란로 1"));
    EXPECT_EQ(f.edtAddr2->text(), QStringLiteral("2층"));
    // Without a start page the button opens nothing.
    f.SphcodeClick();
    EXPECT_TRUE(prompts->prompts().isEmpty());
}

// Every refusal comes before any write: an empty id, a cleared mobile number, mismatched passwords
// and a three-letter password each stop the join, and the member server holds no row for the id.
TEST_F(SignupTest, MissingInputStopsBeforeAnythingIsWritten) {
    TfrmIpmMjoin f;
    toPage3(f);
    prompts->ok(QStringLiteral("회원ID를 입력해 주세요."));
    EXPECT_FALSE(f.btnJoinClick());
    EXPECT_EQ(prompts->prompts().last().caption, QStringLiteral("입력오류"));
    fillValid(f, QStringLiteral("NEWM02"), 2);
    f.edtHp->clear();
    prompts->ok(QStringLiteral("휴대폰을 입력하세요."));
    EXPECT_FALSE(f.btnJoinClick());
    // A click on "회원가입" straight from a mismatched confirmation: the join checks it itself.
    f.edtHp->setText(QStringLiteral("010-9999-8888"));
    f.edtMpw1->setText(QStringLiteral("abcd"));
    f.edtMpw2->setText(QStringLiteral("abce"));
    prompts->ok(QStringLiteral("회원 비밀번호가 맞지않습니다."));
    EXPECT_FALSE(f.btnJoinClick());
    EXPECT_EQ(prompts->prompts().last().caption, QStringLiteral("비밀번호 오류"));
    f.edtMpw2->setText(QStringLiteral("abcd"));
    // Both fields now hold the same three letters, so only the length rule can refuse the join.
    f.edtMpw1->setText(QStringLiteral("abc"));
    f.edtMpw2->setText(QStringLiteral("abc"));
    prompts->ok(QStringLiteral("회원 비밀번호는 4자리이상 입력해야 합니다."));
    EXPECT_FALSE(f.btnJoinClick());
    EXPECT_EQ(count("orvmember", "select count(*) from inmember where inmid = 'NEWM02'"), "0");
    EXPECT_EQ(count("orvmember", "select count(*) from inhcode where mid = 'NEWM02'"), "0");
}

// A full sign-up writes identical member rows on both servers and a branch row on the member
// server. The test then logs in with the new ids, proving the stored hashes and codes work.
TEST_F(SignupTest, SignUpWritesTheMemberAndItsBranchAndTheNewMemberCanLogIn) {
    // Taken from the server, because the sign-up date is stored from the server's clock.
    const std::string today = pgValue("orvmember", "select to_char(localtimestamp, 'YYYYMMDD')");
    {
        TfrmIpmMjoin f;
        f.show();
        fillValid(f, QStringLiteral("NEWM01"));
        prompts->ok(QStringLiteral("회원가입이 완료되었습니다.\r\r프로그램을 재시작하여 회원과 지점ID/PASWWORD 로 로그인 하세요."));
        EXPECT_TRUE(f.btnJoinClick());
        EXPECT_EQ(prompts->prompts().last().caption, QStringLiteral("회원가입 성공"));
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_FALSE(f.isVisible());
    }
    // The password as typed, blanks and all, kept only as a hash (the column stays empty); the
    // rest trimmed; the member's server is ADDHOSTNAME.
    const std::string member = "select concat_ws('|', inname, coalesce(inrpw, '<none>'), " +
                               orvtest::storedPasswordSql("member", "NEWM01", "", " pw 12 ") +
                               ", inphone, inemail, ininal, inserver, inbigo1, '[' || inonal || ']', iniregtime is not null) "
                               "from inmember where inmid = 'NEWM01'";
    const std::string expected = "새'회사|<none>| pw 12 |010-1234-5678|new@corp.kr|" + today + "|" +
                                 q(InstallSettings::value(QStringLiteral("ADDHOSTNAME"))) + "|0|[]|t";
    EXPECT_EQ(pgValue("orvmember", member), expected);
    EXPECT_EQ(pgValue("orvbase", member), expected);
    // The branch row holds the upper-cased code, the trimmed branch password, the opening date
    // without dashes, freeEno(1) and the first status and version.
    EXPECT_EQ(pgValue("orvmember", "select concat_ws('|', hcode, hname, " +
                                       orvtest::storedPasswordSql("branch", "NEWM01", "H01", "bpw1") +
                                       ", hchk, hzipcode, haddr1, haddr2, howner, hman, htel, hinal, hno, hphone, hitem, "
                                       "hstatus, status, hmail, hregtime is not null, hversion) from inhcode "
                                       "where mid = 'NEWM01'"),
              "H01|강남점|bpw1|0|06236|서울 강남구 테헤란로 1|2층|김대표|이담당|02-555-6666|20240305|555-66-77771|"
              "010-9999-8888|서비스|소매|1|new@corp.kr|t|1");

    // The next start logs in with the new ids.
    closeConnections();
    // This login runs with the connections closed and the session globals still as SetUp left
    // them, so it depends only on what the sign-up stored.
    TfrmMemlogin login;
    login.edtMid->setText(QStringLiteral("NEWM01"));
    login.edtPuid->setText(QStringLiteral("H01"));
    login.edtPupw->setText(QStringLiteral("bpw1"));
    // On failure, all scripted texts are joined with slashes to show which box stopped the login.
    EXPECT_TRUE(login.btnConnectClick()) << q(prompts->texts().join(QLatin1Char('/')));
    EXPECT_EQ(gsMId, QStringLiteral("NEWM01"));
    EXPECT_EQ(gsHcode, QStringLiteral("H01"));
}

// Each failure leaves the dialog open with the failure box and the member's server as it was.
// The central server takes the member first: when the member's server then refuses, the central
// row stays (the id stays taken: nobody else may finish this sign-up), and this dialog finishes it.
TEST_F(SignupTest, AFailedWriteLeavesTheMembersServerAsItWasAndARetryFinishes) {
    // The failure and success texts must match the dialog's boxes exactly, because both are
    // scripted before each click.
    const QString failed = QStringLiteral("회원가입에 실패했습니다.\r\r입력하신 내용을 확인하신 후 재시도 하세요.");
    const QString done = QStringLiteral("회원가입이 완료되었습니다.\r\r프로그램을 재시작하여 회원과 지점ID/PASWWORD 로 로그인 하세요.");
    const struct {
        const char* name;
        std::string db, table, central;
    } cases[] = {
        {"central row refused", "orvbase", "inmember", "0"},
        {"branch refused", "orvmember", "inhcode", "1"},
        {"member refused", "orvmember", "inmember", "1"},
    };
    // Starting at 3 gives the ids NEWM03 to NEWM05 and the business numbers ending in 3 to 5. The
    // fixture is loaded only once per run, so these must differ from the other tests' NEWM01,
    // NEWM02 and numbers 1, 2, 7 and 9.
    int n = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString mid = QStringLiteral("NEWM0%1").arg(n);
        const std::string m = q(mid);
        // The trigger exists before the dialog is built, so the id and number checks still pass
        // and only the join's insert fails.
        failInserts(c.db, c.table);
        TfrmIpmMjoin f;
        f.show();
        fillValid(f, mid, n++);
        prompts->ok(failed);
        EXPECT_FALSE(f.btnJoinClick());
        EXPECT_EQ(prompts->prompts().last().caption, QStringLiteral("회원가입 실패"));
        EXPECT_TRUE(f.isVisible());
        // For every case the member server has neither row. The central row is missing only when
        // the central insert itself was refused.
        EXPECT_EQ(count("orvmember", "select count(*) from inmember where inmid = '" + m + "'"), "0");
        EXPECT_EQ(count("orvmember", "select count(*) from inhcode where mid = '" + m + "'"), "0");
        EXPECT_EQ(count("orvbase", "select count(*) from inmember where inmid = '" + m + "'"), c.central);
        // Dropped here so the retry succeeds. TearDown's "if exists" then finds nothing left to
        // drop for this case.
        pgExec(c.db, "drop trigger signuptest_fail on " + c.table);
        // The same dialog again, the server willing now: the sign-up completes, once.
        prompts->ok(done);
        // The retry reuses any central row left behind, so each server ends with exactly one row
        // for the id.
        EXPECT_TRUE(f.btnJoinClick()) << q(prompts->texts().join(QLatin1Char('/')));
        EXPECT_EQ(count("orvmember", "select count(*) from inmember where inmid = '" + m + "'"), "1");
        EXPECT_EQ(count("orvmember", "select count(*) from inhcode where mid = '" + m + "'"), "1");
        EXPECT_EQ(count("orvbase", "select count(*) from inmember where inmid = '" + m + "'"), "1");
    }

    // An id the central server does not know but the member's server already holds: the member
    // insert fails and the rows of whoever holds it stay.
    pgExec("orvmember", "insert into inmember (inmid, inname, inrpw) values ('ORPH01', '남은회원', 'keep')");
    pgExec("orvmember", "insert into inhcode (mid, hcode, hname, status) values ('ORPH01', 'K01', '남은지점', '1')");
    TfrmIpmMjoin f;
    fillValid(f, QStringLiteral("ORPH01"), 7);
    prompts->ok(failed);
    EXPECT_FALSE(f.btnJoinClick());
    EXPECT_EQ(pgValue("orvmember", "select inname || " + orvtest::storedPasswordSql("member", "ORPH01", "", "keep") +
                                       " from inmember where inmid = 'ORPH01'"),
              "남은회원keep");
    EXPECT_EQ(count("orvmember", "select count(*) from inhcode where mid = 'ORPH01'"), "1");
    // Cleanup includes the central server, because the sign-up wrote its central row before the
    // member server refused.
    pgExec("orvmember", "delete from inhcode where mid = 'ORPH01'");
    pgExec("orvmember", "delete from inmember where inmid = 'ORPH01'");
    pgExec("orvbase", "delete from inmember where inmid = 'ORPH01'");
}

// Runs the whole program start. A timer polls for the modal window every 10 ms, up to 500 times:
// on the login dialog it clicks the join link, and on the sign-up dialog it records the name and
// disagrees. The program must return 0 after that.
TEST_F(SignupTest, TheLoginDialogsSignUpLinkRunsTheSignUpBeforeTheProgramEnds) {
    QString seen;
    int polls = 0;
    std::function<void()> poll = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* login = qobject_cast<TfrmMemlogin*>(modal)) {
            QTest::mouseClick(login->lblJoin, Qt::LeftButton);
        } else if (auto* join = qobject_cast<TfrmIpmMjoin*>(modal)) {
            seen = join->objectName();
            QTest::mouseClick(join->btnDisagree, Qt::LeftButton);
            // Returning here stops the rescheduling once the sign-up dialog has been seen.
            return;
        }
        if (++polls < 500) QTimer::singleShot(10, poll);
    };
    // A zero-delay single shot fires only once fiRun's event loop is running, so the first poll
    // finds its modal dialog.
    QTimer::singleShot(0, poll);
    EXPECT_EQ(TProgramStart::fiRun({}), 0);
    EXPECT_EQ(seen, QStringLiteral("frmIpmMjoin"));
}

} // namespace
