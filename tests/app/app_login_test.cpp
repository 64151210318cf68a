// Login against the real servers and the fixture: each outcome with its box, the fields it
// clears and the session it leaves; remembered ids; the backup member server; the limit of
// failed attempts; the login log; program start from the command line and from the dialog.
#include "appfixture.h"

#include "dmbase1.h"
#include "installsettings.h"
#include "mainlinks.h"
#include "memlogin.h"
#include "programstart.h"
#include "registrykey.h"
#include "session.h"
#include "tableopen.h"
#include "tclicklabel.h"
#include "teststack.h"
#include "tfrmmain.h"
#include "tfrmmemlogin.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryFile>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using apptest::AppTest;
using orvtest::pgExec;
using orvtest::pgValue;
using orvtest::ScriptedPrompt;

namespace {

const QString kPhone = QStringLiteral("1588-0000"); // SupportPhone of the stack's settings

// One try through the dialog: the three typed fields, the expected box text and caption, which of
// the branch id and password fields end up empty, and whether the dialog logs in.
struct Attempt {
    const char* name;
    const char* mid;
    const char* puid;
    const char* pupw;
    const char* text;    // the box, "" for none
    const char* caption;
    bool puidCleared;
    bool pupwCleared;
    bool loggedIn;
};

class LoginTest : public AppTest {};

// Each row runs on a fresh dialog and session; only the last row succeeds, so the session checks
// after the loop see that login alone.
TEST_F(LoginTest, EachOutcomeShowsItsBoxAndClearsItsFields) {
    const QString withdrawn = QStringLiteral("탈퇴한 회원입니다. ORVANTIK(") + kPhone + QStringLiteral(")에 문의 바랍니다.");
    const QString stopped = QStringLiteral("사용이 중지된 지점입니다. ORVANTIK(") + kPhone + QStringLiteral(")에 문의 바랍니다.");
    // The two texts built around the phone number are kept alive as UTF-8 in w and s, since the
    // table holds raw char pointers into them.
    const QByteArray w = withdrawn.toUtf8(), s = stopped.toUtf8();
    const Attempt attempts[] = {
        {"unknown member", "NOBODY", "B01", "pw01", "회원가입 후 사용 하시기 바랍니다.", "", false, false, false},
        {"member without a server", "FIXN", "B01", "pw01", "회원가입 후 사용 하시기 바랍니다.", "", false, false, false},
        {"withdrawn member", "FIXW", "B01", "pww1", w.constData(), "", false, false, false},
        {"unknown branch", "FIXA", "B09", "pw01", "지점 아이디 또는 비밀번호가 틀립니다.", "로그인 오류", true, true, false},
        {"stopped branch", "FIXA", "B03", "pw03", s.constData(), "", false, false, false},
        {"password in another case", "FIXA", "B01", "PW01", "지점 비밀번호가 틀립니다.", "로그인 오류", false, true, false},
        {"another branch's password", "FIXA", "B01", "pw02", "지점 비밀번호가 틀립니다.", "로그인 오류", false, true, false},
        {"success", "FIXA", "B01", "pw01", "", "", false, false, true},
    };
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.name);
        // Clears what the previous attempt left in the session, so each row starts logged out.
        apptest::clearSession();
        ScriptedPrompt prompts;
        prompts.setAutoOk(true);
        TfrmMemlogin dialog;
        dialog.edtMid->setText(QString::fromUtf8(a.mid));
        dialog.edtPuid->setText(QString::fromUtf8(a.puid));
        dialog.edtPupw->setText(QString::fromUtf8(a.pupw));
        // btnConnectClick reports success, and the dialog's result is Accepted only then.
        EXPECT_EQ(dialog.btnConnectClick(), a.loggedIn);
        EXPECT_EQ(dialog.result(), a.loggedIn ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // Rows with no text expect no box at all; the others expect exactly one, with that text
        // and caption.
        if (*a.text) {
            ASSERT_EQ(prompts.prompts().size(), 1);
            EXPECT_EQ(prompts.prompts()[0].text, QString::fromUtf8(a.text));
            EXPECT_EQ(prompts.prompts()[0].caption, QString::fromUtf8(a.caption));
        } else {
            // The recorded texts, joined by |, are printed when an unexpected box appeared.
            EXPECT_TRUE(prompts.prompts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
        }
        // No outcome clears the member id; only the unknown branch clears the branch id, and the
        // wrong passwords clear only the password.
        EXPECT_EQ(dialog.edtMid->text(), QString::fromUtf8(a.mid));
        EXPECT_EQ(dialog.edtPuid->text().isEmpty(), a.puidCleared);
        EXPECT_EQ(dialog.edtPupw->text().isEmpty(), a.pupwCleared);
    }
    // The last attempt logged in: the session holds the member and the branch.
    EXPECT_EQ(gsMId, QStringLiteral("FIXA"));
    EXPECT_EQ(gsEName, QStringLiteral("픽스상사"));
    EXPECT_EQ(gsUser, QStringLiteral("B01"));
    EXPECT_EQ(gsHcode, QStringLiteral("B01"));
    EXPECT_EQ(gsHname, QStringLiteral("본점"));
    EXPECT_EQ(gsHno, QStringLiteral("123-45-67890"));
    EXPECT_TRUE(THttpClient::hasSessionToken()) << "the server's token, and no password, is what the session keeps";
    EXPECT_EQ(gsMYAPPSERVER, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(gsBASEDBSERVERIP, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(gsBLACKDBSERVERIP, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(gsDate, QString::fromStdString(today()));
    EXPECT_FALSE(gbAddHcode);
    EXPECT_NE(dmBase1, nullptr);
}

// Twelve characters typed keep only the first ten: fixa12345678 becomes FIXA123456, upper-cased,
// while abcdefghijkl becomes abcdefghij with its case kept.
TEST_F(LoginTest, FieldsTakeTenUpperCaseCharactersAndMaskThePassword) {
    TfrmMemlogin dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("로그인"));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    QTest::keyClicks(dialog.edtMid, QStringLiteral("fixa12345678"));
    EXPECT_EQ(dialog.edtMid->text(), QStringLiteral("FIXA123456"));
    // Upper-casing also applies to text set from code, not only to typed keys.
    dialog.edtPuid->setText(QStringLiteral("b01"));
    EXPECT_EQ(dialog.edtPuid->text(), QStringLiteral("B01"));
    QTest::keyClicks(dialog.edtPupw, QStringLiteral("abcdefghijkl"));
    EXPECT_EQ(dialog.edtPupw->text(), QStringLiteral("abcdefghij"));
    EXPECT_EQ(dialog.edtPupw->echoMode(), QLineEdit::Password);
    // The remember box starts checked.
    EXPECT_TRUE(dialog.ckUserRemember->isChecked());
    EXPECT_EQ(dialog.ckUserRemember->text(), QStringLiteral("아이디 저장"));
    EXPECT_EQ(dialog.btnConnect->text(), QStringLiteral("로그인"));
    EXPECT_EQ(dialog.btnCancel->text(), QStringLiteral("취소"));
    EXPECT_EQ(dialog.lblJoin->text(), QStringLiteral(" 회원가입 "));
    EXPECT_EQ(dialog.lblSupport->text(), QStringLiteral(" ORVANTIK (문의:") + kPhone + QStringLiteral(")"));
}

// With the key present and the fourth field set, a login given lower-case ids stores the
// upper-cased member and branch ids under ID and UID.
TEST_F(LoginTest, LowerCaseMemberIdIsFoundAndStoredUpperCase) {
    createRegistryKey();
    TMemLogin login;
    const TMemLogin::Outcome o = login.run({QStringLiteral("fixa"), QStringLiteral("b01"), QStringLiteral("pw01"), true});
    EXPECT_TRUE(o.loggedIn) << o.message.toStdString();
    EXPECT_EQ(gsMId, QStringLiteral("FIXA"));
    EXPECT_EQ(gsUser, QStringLiteral("B01"));
    EXPECT_EQ(RegistryKey::readText(QStringLiteral("ID")), QStringLiteral("FIXA"));
    EXPECT_EQ(RegistryKey::readText(QStringLiteral("UID")), QStringLiteral("B01"));
}

TEST_F(LoginTest, BranchIdIsLookedUpUntrimmedButStoredTrimmed) {
    TMemLogin login;
    // "B01 " is not the branch B01.
    TMemLogin::Outcome o = login.run({QStringLiteral("FIXA"), QStringLiteral("B01 "), QStringLiteral("pw01"), false});
    EXPECT_FALSE(o.loggedIn);
    EXPECT_EQ(o.message, QStringLiteral("지점 아이디 또는 비밀번호가 틀립니다."));

    // A code stored with its blank matches only when typed with it, and the session keeps it trimmed.
    pgExec("orvmember", "insert into inhcode (mid, hcode, hname, hupw, hno, status) "
                        "values ('FIXA', 'B05 ', '공백점', 'pw05', '123-45-67895', '1')");
    // Typed as b05 with its blank, upper-cased to "B05 ", which matches the stored code; gsUser
    // then holds B05 and gsHcode keeps the blank.
    o = login.run({QStringLiteral("FIXA"), QStringLiteral("b05 "), QStringLiteral("pw05"), false});
    // The extra branch row is deleted right after the run, before any check, so it never outlives
    // the test.
    pgExec("orvmember", "delete from inhcode where mid = 'FIXA' and hcode = 'B05 '");
    EXPECT_TRUE(o.loggedIn) << o.message.toStdString();
    EXPECT_EQ(gsUser, QStringLiteral("B05"));
    EXPECT_EQ(gsHcode, QStringLiteral("B05 "));
}

// ID and UID are written or wiped at the start of each attempt and immediately on each click of
// the box.
TEST_F(LoginTest, RememberedIdsFollowTheCheckBoxOnEveryAttempt) {
    createRegistryKey();
    ScriptedPrompt prompts;
    prompts.setAutoOk(true);
    {
        TfrmMemlogin dialog;
        dialog.edtMid->setText(QStringLiteral("FIXA"));
        dialog.edtPuid->setText(QStringLiteral("B09"));
        dialog.edtPupw->setText(QStringLiteral("x"));
        // Remembered at the start of an attempt, also one that fails.
        EXPECT_FALSE(dialog.btnConnectClick());
        EXPECT_EQ(RegistryKey::readText(QStringLiteral("ID")), QStringLiteral("FIXA"));
        EXPECT_EQ(RegistryKey::readText(QStringLiteral("UID")), QStringLiteral("B09"));

        // Unchecking forgets both at once; checking again writes them back.
        dialog.edtPuid->setText(QStringLiteral("B01"));
        // Clicking turns the box off and wipes the registry at once, before any attempt.
        QTest::mouseClick(dialog.ckUserRemember, Qt::LeftButton);
        EXPECT_FALSE(dialog.ckUserRemember->isChecked());
        EXPECT_EQ(RegistryKey::readText(QStringLiteral("ID")), QString());
        EXPECT_EQ(RegistryKey::readText(QStringLiteral("UID")), QString());
        // Re-checking writes the fields as they stand now, so UID is B01 rather than the B09 of
        // the failed attempt.
        QTest::mouseClick(dialog.ckUserRemember, Qt::LeftButton);
        EXPECT_EQ(RegistryKey::readText(QStringLiteral("UID")), QStringLiteral("B01"));

        // A failed attempt with the box unchecked clears both values.
        dialog.ckUserRemember->setChecked(false);
        dialog.edtPupw->setText(QStringLiteral("wrong"));
        EXPECT_FALSE(dialog.btnConnectClick());
        EXPECT_EQ(RegistryKey::readText(QStringLiteral("ID")), QString());
        EXPECT_EQ(RegistryKey::readText(QStringLiteral("UID")), QString());
    }
}

// An ID without a UID is not shown: with UID empty both fields stay empty, ID included.
TEST_F(LoginTest, RememberedIdsShowOnlyWithABranchId) {
    createRegistryKey();
    struct Case {
        const char* id;
        const char* uid;
        const char* shownMid;
        const char* shownPuid;
    } cases[] = {{"FIXA", "B01", "FIXA", "B01"}, {"FIXA", "", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        RegistryKey::writeText(QStringLiteral("ID"), QString::fromUtf8(c.id));
        RegistryKey::writeText(QStringLiteral("UID"), QString::fromUtf8(c.uid));
        TfrmMemlogin dialog;
        EXPECT_EQ(dialog.edtMid->text(), QString::fromUtf8(c.shownMid));
        EXPECT_EQ(dialog.edtPuid->text(), QString::fromUtf8(c.shownPuid));
    }
}

// With both ids remembered the first empty field is the password, so it gets the focus once the
// dialog is shown.
TEST_F(LoginTest, FocusGoesToTheFirstEmptyFieldElseToLogin) {
    createRegistryKey();
    RegistryKey::writeText(QStringLiteral("ID"), QStringLiteral("FIXA"));
    RegistryKey::writeText(QStringLiteral("UID"), QStringLiteral("B01"));
    TfrmMemlogin dialog;
    dialog.show();
    // Waiting for exposure lets the show-time focus placement happen before it is checked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.focusWidget(), dialog.edtPupw);
    dialog.hide();
    // With all three fields filled, showing the dialog again sends the focus to the login button.
    dialog.edtPupw->setText(QStringLiteral("pw01"));
    dialog.show();
    EXPECT_EQ(dialog.focusWidget(), dialog.btnConnect);
}

// No createRegistryKey here: remembering, un-remembering and a successful login must all leave the
// registry file absent.
TEST_F(LoginTest, WithoutTheKeyNothingIsReadOrWrittenAndNoFileAppears) {
    ASSERT_FALSE(QFile::exists(registryFile()));
    ScriptedPrompt prompts;
    prompts.setAutoOk(true);
    TfrmMemlogin dialog;
    EXPECT_TRUE(dialog.edtMid->text().isEmpty());
    dialog.edtMid->setText(QStringLiteral("FIXA"));
    dialog.edtPuid->setText(QStringLiteral("B01"));
    dialog.edtPupw->setText(QStringLiteral("pw01"));
    // Two clicks turn the box off and on again, each a point where the registry would otherwise be
    // touched.
    QTest::mouseClick(dialog.ckUserRemember, Qt::LeftButton);
    QTest::mouseClick(dialog.ckUserRemember, Qt::LeftButton);
    EXPECT_TRUE(dialog.btnConnectClick());
    TfrmMain main; // reads "VER"
    // Without a key there is no version, so the title ends in a space with nothing after it.
    EXPECT_EQ(main.windowTitle(), QStringLiteral("ORVANTIK Plus Beta "));
    EXPECT_FALSE(QFile::exists(registryFile()));
}

TEST_F(LoginTest, VersionFromTheKeyEndsTheTitleUnlessOneArgumentWasGiven) {
    createRegistryKey();
    {
        // The QSettings object is scoped so that it writes the file before TfrmMain reads Ver.
        QSettings key(registryFile(), QSettings::IniFormat);
        key.setValue(QStringLiteral("Ver"), QStringLiteral("1.25"));
    }
    EXPECT_EQ(TfrmMain().windowTitle(), QStringLiteral("ORVANTIK Plus Beta 1.25"));
    // With one command-line argument the version is left out, even though the key holds 1.25.
    EXPECT_EQ(TfrmMain({QStringLiteral("FIXA")}).windowTitle(), QStringLiteral("ORVANTIK Plus Beta "));
}

TEST_F(LoginTest, UnreachableMemberServerFallsBackToTheBackupOfItsPrefix) {
    // FIXC's server 127.0.0.9 has no server; Orv1BkServer (127.0.0.1) shares "127.0.0".
    ScriptedPrompt prompts;
    TMemLogin login;
    const TMemLogin::Outcome o = login.run({QStringLiteral("FIXC"), QStringLiteral("B01"), QStringLiteral("pwc1"), false});
    EXPECT_TRUE(o.loggedIn) << o.message.toStdString();
    // FIXC's session ends up on the backup server from the settings, and its names come from that
    // server's data.
    EXPECT_EQ(gsMYAPPSERVER, InstallSettings::value(QStringLiteral("Orv1BkServer")));
    EXPECT_EQ(gsEName, QStringLiteral("예비상회"));
    EXPECT_EQ(gsHname, QStringLiteral("예비점"));
}

// FIXB's data lives on the second member server (127.0.0.2, its own database): the login goes
// there, and so does every request of the session.
TEST_F(LoginTest, AMemberLogsInOnTheServerItsRowNames) {
    ScriptedPrompt prompts;
    TMemLogin login;
    const TMemLogin::Outcome o = login.run({QStringLiteral("FIXB"), QStringLiteral("B01"), QStringLiteral("pwb1"), false});
    ASSERT_TRUE(o.loggedIn) << o.message.toStdString();
    // The member's row names the second member server, and the session's app server is that host.
    EXPECT_EQ(gsMYAPPSERVER, QString::fromStdString(orvtest::Stack::get().member2Host));
    EXPECT_EQ(gsHname, QStringLiteral("비상본점"));
    TMainLinks& links = frmMainLinks();
    // current_database() and session_user show which database and role the session's own requests
    // reach.
    ASSERT_TRUE(fbTableOpen(links.sckiTotal, links.cdstSql, QStringLiteral("dstpFind1"),
                            QStringLiteral("select current_database()::text as db, session_user::text as who")));
    EXPECT_EQ(links.cdstSql.FieldByName(QStringLiteral("db")).AsString(),
              QString::fromStdString(orvtest::Stack::get().member2Db));
    EXPECT_EQ(links.cdstSql.FieldByName(QStringLiteral("who")).AsString(), QStringLiteral("orvm_fixb"));
    links.cdstSql.Close();
}

// Each write rewrites the settings file from scratch, points InstallSettings at it and clears the
// session, so each login sees only the hosts just written.
TEST_F(LoginTest, ServerHostsComeFromTheSettingsWithTheirBackups) {
    const auto& stack = orvtest::Stack::get();
    QTemporaryFile ini;
    ASSERT_TRUE(ini.open());
    auto write = [&](const QString& base, const QString& backup, const QString& orv1, const QString& orv2) {
        // resize(0) truncates the previous contents before the new keys are written.
        ini.resize(0);
        // The first arg fills %1..%4 with the four hosts; each later arg fills the lowest
        // remaining placeholder, %5, %6 and %7 in turn.
        ini.write(QStringLiteral("[General]\nBaseServer=%1\nBaseBkServer=%2\nOrv1BkServer=%3\nOrv2BkServer=%4\n"
                                 "CentralPort=%5\nMemberPort=%6\nSupportPhone=%7\n")
                      .arg(base, backup, orv1, orv2)
                      .arg(stack.centralPort)
                      .arg(stack.memberPort)
                      .arg(kPhone)
                      .toUtf8());
        // The servers are reached as the stack serves them.
        ini.write(QStringLiteral("ServerTls=%1\nCaFile=%2\n")
                      .arg(stack.tls ? 1 : 0)
                      .arg(QString::fromStdString(stack.caFile))
                      .toUtf8());
        // Flushed before InstallSettings reads the file, since QFile buffers its writes.
        ini.flush();
        InstallSettings::setFilePath(ini.fileName());
        apptest::clearSession();
    };
    TMemLogin login;

    // The central backup answers for a central host that does not (serverinfo has 127.0.0.9).
    write(QStringLiteral("127.0.0.9"), QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"),
          QStringLiteral("127.0.0.1"));
    TMemLogin::Outcome o = login.run({QStringLiteral("FIXA"), QStringLiteral("B01"), QStringLiteral("pw01"), false});
    EXPECT_TRUE(o.loggedIn) << o.message.toStdString();

    // A member server whose first seven characters differ from Orv1BkServer goes to Orv2BkServer.
    write(QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"), QStringLiteral("localhost"),
          QStringLiteral("127.0.0.1"));
    o = login.run({QStringLiteral("FIXC"), QStringLiteral("B01"), QStringLiteral("pwc1"), false});
    EXPECT_TRUE(o.loggedIn) << o.message.toStdString();
    EXPECT_EQ(gsMYAPPSERVER, QStringLiteral("127.0.0.1"));

    // Neither central host answers: the connection error's own text, nothing logged in.
    write(QStringLiteral("127.0.0.9"), QStringLiteral("127.0.0.8"), QStringLiteral("127.0.0.1"),
          QStringLiteral("127.0.0.1"));
    o = login.run({QStringLiteral("FIXA"), QStringLiteral("B01"), QStringLiteral("pw01"), false});
    EXPECT_FALSE(o.loggedIn);
    EXPECT_TRUE(o.message.contains(QStringLiteral("127.0.0.8"))) << o.message.toStdString();
    // A failed central connection leaves the session empty.
    EXPECT_TRUE(gsMId.isEmpty());
}

TEST_F(LoginTest, AMemberChangeBetweenAttemptsMovesToThatMembersServer) {
    // FIXA's server first, then FIXC, whose own server is down: the open connection to FIXA's
    // server must not be taken for FIXC's.
    TMemLogin login;
    // B09 fails on FIXA's server, with the connection to that server already opened.
    TMemLogin::Outcome o = login.run({QStringLiteral("FIXA"), QStringLiteral("B09"), QStringLiteral("x"), false});
    EXPECT_FALSE(o.loggedIn);
    o = login.run({QStringLiteral("FIXC"), QStringLiteral("B01"), QStringLiteral("pwc1"), false});
    EXPECT_TRUE(o.loggedIn) << o.message.toStdString();
    EXPECT_EQ(gsMId, QStringLiteral("FIXC"));
    // FIXC still lands on the backup, as in a fresh login.
    EXPECT_EQ(gsMYAPPSERVER, InstallSettings::value(QStringLiteral("Orv1BkServer")));
}

// Failed guesses are counted per dialog: three wrong tries leave it open, a stopped branch is not
// counted, and the fourth wrong try ends the dialog with the notice.
TEST_F(LoginTest, TheFourthFailureEndsTheDialogWithTheNotice) {
    ScriptedPrompt prompts;
    prompts.setAutoOk(true);
    TfrmMemlogin dialog;
    struct Try {
        const char* mid;
        const char* puid;
        const char* pupw;
    } tries[] = {{"NOBODY", "B01", "x"}, {"FIXA", "B09", "x"}, {"FIXA", "B01", "bad"}};
    for (const Try& t : tries) {
        dialog.edtMid->setText(QString::fromUtf8(t.mid));
        dialog.edtPuid->setText(QString::fromUtf8(t.puid));
        dialog.edtPupw->setText(QString::fromUtf8(t.pupw));
        EXPECT_FALSE(dialog.btnConnectClick());
    }
    EXPECT_EQ(dialog.failures(), 3);
    // Rejected is also QDialog's result before it finishes, so the finished signal, connected
    // below, is what shows the dialog ending.
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    EXPECT_EQ(prompts.prompts().size(), 3);

    // A stopped branch is no guess: it does not count.
    dialog.edtPuid->setText(QStringLiteral("B03"));
    dialog.edtPupw->setText(QStringLiteral("pw03"));
    EXPECT_FALSE(dialog.btnConnectClick());
    EXPECT_EQ(dialog.failures(), 3);

    bool finished = false;
    QObject::connect(&dialog, &QDialog::finished, [&] { finished = true; });
    dialog.edtPuid->setText(QStringLiteral("B01"));
    dialog.edtPupw->setText(QStringLiteral("bad"));
    EXPECT_FALSE(dialog.btnConnectClick());
    // Five boxes: three wrong tries, the stopped branch, and a single one for the fourth wrong
    // try, the notice.
    ASSERT_EQ(prompts.prompts().size(), 5);
    EXPECT_EQ(prompts.prompts().last().text,
              QStringLiteral("아이디 또는 비밀번호를 잃어버리셨으면 ORVANTIK로 문의하십시오.\r\r(문의:") + kPhone + ")");
    EXPECT_EQ(prompts.prompts().last().caption, QStringLiteral("안내"));
    EXPECT_TRUE(finished);
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    // The failed tries leave no branch in the session.
    EXPECT_TRUE(gsHcode.isEmpty());
}

// After kMaxFailures failures of the same kind the next run gives up; an unknown member and an
// unknown branch each have their own notice text.
TEST_F(LoginTest, GivingUpOnAnUnknownMemberOrBranchHasItsOwnNotice) {
    struct Case {
        const char* mid;
        const char* puid;
        QString text;
    } cases[] = {
        {"NOBODY", "B01", QStringLiteral("업체에 문의 바랍니다.")},
        {"FIXA", "B09", QStringLiteral("아이디 또는 비밀번호를 잃어버리셨으면 ORVANTIK에 문의바랍니다.\r\r(문의:") + kPhone + ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mid);
        TMemLogin login;
        // None of the first kMaxFailures runs gives up; giveUp is checked on each.
        for (int i = 0; i < TMemLogin::kMaxFailures; ++i)
            EXPECT_FALSE(login.run({QString::fromUtf8(c.mid), QString::fromUtf8(c.puid), QStringLiteral("x"), false}).giveUp);
        const TMemLogin::Outcome o = login.run({QString::fromUtf8(c.mid), QString::fromUtf8(c.puid), QStringLiteral("x"), false});
        EXPECT_TRUE(o.giveUp);
        EXPECT_EQ(o.message, c.text);
        EXPECT_EQ(o.caption, QStringLiteral("안내"));
    }
}

TEST_F(LoginTest, ASecondLoginTheSameDayWritesNoSecondLogRow) {
    const std::string day = today();
    // Today's log rows are deleted first, so the counts start from zero.
    pgExec("orvbase", "delete from logdata where logdate = '" + day + "'");
    login(QStringLiteral("FIXA"), QStringLiteral("B01"), QStringLiteral("pw01"));
    // The same member and branch again on the same day adds no second row.
    login(QStringLiteral("FIXA"), QStringLiteral("B01"), QStringLiteral("pw01"));
    EXPECT_EQ(pgValue("orvbase", "select count(*) from logdata where logdate = '" + day +
                                     "' and logmid = 'FIXA' and loguid = 'B01'"),
              "1");
    // Another branch id is its own row.
    login(QStringLiteral("FIXA"), QStringLiteral("B02"), QStringLiteral("pw02"));
    // FIXA now has two rows for the day, one per branch id.
    EXPECT_EQ(pgValue("orvbase", "select count(*) from logdata where logdate = '" + day + "' and logmid = 'FIXA'"), "2");
}

// Three arguments log in from the command line; a wrong password shows one login-error box,
// returns a nonzero status and leaves no window visible.
TEST_F(LoginTest, CommandLineLoginWithAWrongPasswordEndsAfterItsMessage) {
    ScriptedPrompt prompts;
    // The one box expected is scripted by its text.
    prompts.ok(QStringLiteral("지점 비밀번호가 틀립니다."));
    const int status = TProgramStart::fiRun({QStringLiteral("FIXA"), QStringLiteral("B01"), QStringLiteral("pw99")});
    EXPECT_NE(status, 0);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("로그인 오류"));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible(); }));
}

// start() with valid arguments returns RunMain without the dialog or any box; the main window is
// built and filled but not yet visible.
TEST_F(LoginTest, CommandLineLoginLeavesTheMainWindowReadyWithoutTheDialog) {
    ScriptedPrompt prompts;
    TProgramStart program;
    ASSERT_EQ(program.start({QStringLiteral("FIXA"), QStringLiteral("B01"), QStringLiteral("pw01")}),
              TProgramStart::RunMain);
    TfrmMain* main = program.frmMain();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->isVisible());
    // The label joins the member's name and, in parentheses, the branch name.
    EXPECT_EQ(main->lblSname->text(), QStringLiteral("픽스상사(본점)"));
    EXPECT_TRUE(main->reNotice->toPlainText().contains(QStringLiteral("새 버전이 배포되었습니다.")));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("ORVANTIK Plus"));
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

// With no arguments start() runs the login dialog modally; the timer callback runs inside its
// event loop and clicks the control of the current loop pass.
TEST_F(LoginTest, TheDialogsCancelAndSignUpEndTheProgram) {
    ScriptedPrompt prompts;
    // Each dialog is closed by its own control as soon as it runs.
    const char* controls[] = {"btnCancel", "lblJoin"};
    for (const char* control : controls) {
        SCOPED_TRACE(control);
        // singleShot(0) fires once the modal dialog's event loop is running, so activeModalWidget
        // is the dialog.
        QTimer::singleShot(0, [control] {
            auto* dialog = qobject_cast<TfrmMemlogin*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* w = dialog->findChild<QWidget*>(QString::fromLatin1(control));
            ASSERT_NE(w, nullptr);
            QTest::mouseClick(w, Qt::LeftButton);
        });
        TProgramStart program;
        // Either control ends the program with Quit; the main window, though created, stays
        // hidden.
        EXPECT_EQ(program.start({}), TProgramStart::Quit);
        EXPECT_FALSE(program.frmMain()->isVisible());
    }
}

// Remembered ids put the focus in the password field; Return there moves it to the login button,
// and Return on the button logs in.
TEST_F(LoginTest, TheDialogsLoginRunsTheMainWindow) {
    createRegistryKey();
    RegistryKey::writeText(QStringLiteral("ID"), QStringLiteral("FIXA"));
    RegistryKey::writeText(QStringLiteral("UID"), QStringLiteral("B01"));
    ScriptedPrompt prompts;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TfrmMemlogin*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->activateWindow();
        // The focus checks need an active window, so the test activates the dialog and waits for
        // it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        ASSERT_EQ(QApplication::focusWidget(), dialog->edtPupw); // the ids were remembered
        QTest::keyClicks(dialog->edtPupw, QStringLiteral("pw01"));
        QTest::keyClick(dialog->edtPupw, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), dialog->btnConnect);
        QTest::keyClick(dialog->btnConnect, Qt::Key_Return);
    });
    TProgramStart program;
    EXPECT_EQ(program.start({}), TProgramStart::RunMain);
    // The session holds the branch of the remembered UID.
    EXPECT_EQ(gsHcode, QStringLiteral("B01"));
    EXPECT_EQ(program.frmMain()->lblSname->text(), QStringLiteral("픽스상사(본점)"));
}

} // namespace
