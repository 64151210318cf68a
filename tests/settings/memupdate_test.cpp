// "회원정보" against the real member server: loading, the six checks in order, the update with
// its trimming and quotes, the session and title changed at once, and errors that leave the
// session as it was.
#include "settingsfixture.h"

#include "adminpassword.h"
#include "clientstack.h"
#include "mainlinks.h"
#include "session.h"
#include "tfrmipmicmemupdate.h"
#include "tfrmipmicpaybecon.h"
#include "tfrmipmicpayconf.h"
#include "tfrmipmictimeconf.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace settingstest;
using orvtest::pgValue;

namespace {

const QString kDone = QStringLiteral("회원정보 수정을 완료 하였습니다.");
const QString kError = QStringLiteral("회원정보 수정 중 오류");

class MemUpdateTest : public SettingsTest {
protected:
    // Name, password and phone of FIXA: the password only as stored, a hash, so the text shows
    // `password` when the hash is of it and "other" when not.
    // Name, password and phone of FIXA: the password only as stored, a hash, so the text shows
    // `password` when the hash is of it and "other" when not.
    static std::string member(const std::string& db, const std::string& password) {
        return pgValue(db, "select concat_ws('|', inname, " + orvtest::storedPasswordSql("member", "FIXA", "", password) +
                               ", inphone) from inmember where inmid = 'FIXA'");
    }
    void login(TfrmIpmIcMemUpdate& f) {
        f.edtSPW->setText(kPwd);
        f.btnLoginClick();
        ASSERT_TRUE(f.pnlDetail->isVisibleTo(&f));
    }
    static void fill(TfrmIpmIcMemUpdate& f, const QString& name, const QString& pw, const QString& check, const QString& phone) {
        f.edtEname->setText(name);
        f.edtRpw->setText(pw);
        f.edtRpwCheck->setText(check);
        f.edtCtel->setText(phone);
    }
};

TEST_F(MemUpdateTest, OpeningShowsTheMemberBehindThePassword) {
    TfrmIpmIcMemUpdate f;
    showActive(&f);
    EXPECT_EQ(f.objectName(), QStringLiteral("frmIpmIcMemUpdate"));
    EXPECT_FALSE(f.pnlDetail->isVisible());
    EXPECT_FALSE(f.btnSave->isEnabled());
    EXPECT_EQ(f.edtEname->text(), QStringLiteral("픽스상사"));
    EXPECT_EQ(f.edtMid->text(), QStringLiteral("FIXA"));
    EXPECT_FALSE(f.edtMid->isEnabled());
    // The password is stored as a hash: there is none to show.
    EXPECT_TRUE(f.edtRpw->text().isEmpty());
    EXPECT_TRUE(pgValue("orvmember", "select inrpw from inmember where inmid = 'FIXA'").empty());
    EXPECT_EQ(f.edtRpw->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.edtRpwCheck->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(f.edtRpwCheck->text().isEmpty());
    EXPECT_EQ(f.edtCtel->text(), QStringLiteral("01012345678"));
    EXPECT_EQ(f.edtEname->maxLength(), 20);
    EXPECT_EQ(f.edtRpw->maxLength(), 15);
    EXPECT_EQ(f.edtCtel->maxLength(), 15);

    prompts->ok(QStringLiteral("비밀번호가 틀립니다."));
    f.edtSPW->setText(QStringLiteral("nope"));
    f.btnLoginClick();
    EXPECT_FALSE(f.pnlDetail->isVisible());
    EXPECT_TRUE(f.edtSPW->hasFocus());

    f.edtSPW->setText(kPwd);
    f.btnLoginClick();
    EXPECT_TRUE(f.pnlDetail->isVisible());
    EXPECT_TRUE(f.btnSave->isEnabled());
    EXPECT_TRUE(f.edtEname->hasFocus());
}

// Each check in its order, with the field it focuses; nothing is written and the session stays.
TEST_F(MemUpdateTest, ChecksRunInOrderAndFocusTheField) {
    TfrmIpmIcMemUpdate f;
    showActive(&f);
    login(f);
    const struct {
        const char* name;
        const char* pw;
        const char* check;
        const char* phone;
        const char* message;
        QLineEdit* TfrmIpmIcMemUpdate::*field;
    } cases[] = {
        {"  ", "", "", "", "회사명을 입력하세요.", &TfrmIpmIcMemUpdate::edtEname},
        {"상사", " ", "x", "", "관리자PW을 입력하세요.", &TfrmIpmIcMemUpdate::edtRpw},
        {"상사", "abc", "", "010", "관리자PW확인을 입력하세요.", &TfrmIpmIcMemUpdate::edtRpwCheck},
        {"상사", "abc", "abd", "", "관리자PW가 일치하지 않습니다. 정확히 입력하세요.", &TfrmIpmIcMemUpdate::edtRpw},
        {"상사", " abc ", "abc", " ", "휴대폰번호를 입력하세요.", &TfrmIpmIcMemUpdate::edtCtel},
    };
    for (const auto& c : cases) {
        fill(f, QString::fromUtf8(c.name), QString::fromUtf8(c.pw), QString::fromUtf8(c.check), QString::fromUtf8(c.phone));
        f.edtSPW->setFocus(); // away from every checked field
        prompts->ok();
        f.btnSaveClick();
        EXPECT_EQ(prompts->prompts().last().text, QString::fromUtf8(c.message));
        EXPECT_TRUE((f.*c.field)->hasFocus()) << c.message;
    }
    // The member id is shown from the row; a row without one fails the second check.
    fill(f, QStringLiteral("상사"), QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("010"));
    f.edtMid->clear();
    prompts->ok(QStringLiteral("회원ID를 입력하세요."));
    f.btnSaveClick();
    EXPECT_EQ(member("orvmember", "admin1234"), "픽스상사|admin1234|01012345678");
    EXPECT_TRUE(fbAdminPassword(kPwd));
}

TEST_F(MemUpdateTest, SavingTrimsTheValuesAndChangesTheSessionAndTitle) {
    QSignalSpy titles(&frmMainLinks().notifier, &TMainNotifier::titleChanged);
    TfrmIpmIcMemUpdate f;
    login(f);
    fill(f, QStringLiteral(" O'Neil 상사 "), QStringLiteral("  new'pw9  "), QStringLiteral("new'pw9 "),
         QStringLiteral(" 010-9999-0000 "));
    prompts->ok(kDone);
    f.btnSaveClick();
    EXPECT_EQ(member("orvmember", "new'pw9"), "O'Neil 상사|new'pw9|010-9999-0000");
    // Only the member's server: the central copy keeps its values.
    EXPECT_EQ(member("orvbase", "admin1234"), "픽스상사|admin1234|01012345678");
    // The server checks the new password from now on; the session holds none.
    EXPECT_TRUE(fbAdminPassword(QStringLiteral("new'pw9")));
    EXPECT_FALSE(fbAdminPassword(kPwd));
    EXPECT_EQ(gsEName, QStringLiteral("O'Neil 상사"));
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles[0][0].toString(), QStringLiteral("O'Neil 상사(본점)"));
}

// After a change of password the settings screens take only the new one.
TEST_F(MemUpdateTest, TheOtherSettingsScreensAcceptOnlyTheNewPassword) {
    {
        TfrmIpmIcMemUpdate f;
        login(f);
        fill(f, QStringLiteral("픽스상사"), QStringLiteral("fresh77"), QStringLiteral("fresh77"), QStringLiteral("01012345678"));
        prompts->ok(kDone);
        f.btnSaveClick();
    }
    auto check = [this](auto& screen, QWidget* panel, const QString& wrongText) {
        prompts->ok(wrongText);
        screen.edtSPW->setText(kPwd);
        screen.btnLoginClick();
        EXPECT_FALSE(panel->isVisibleTo(&screen)) << q(screen.objectName());
        screen.edtSPW->setText(QStringLiteral("fresh77"));
        screen.btnLoginClick();
        EXPECT_TRUE(panel->isVisibleTo(&screen)) << q(screen.objectName());
    };
    TfrmIpmIcTimeConf time;
    check(time, time.pnlTime, QStringLiteral("패스워드가 틀립니다."));
    TfrmIpmIcPayConf pay;
    check(pay, pay.pnlTime, QStringLiteral("비밀번호가 틀립니다."));
    TfrmIpmIcPayBecon becon;
    check(becon, becon.pnlTime, QStringLiteral("비밀번호가 틀립니다."));
    TfrmIpmIcMemUpdate mem;
    check(mem, mem.pnlDetail, QStringLiteral("비밀번호가 틀립니다."));
}

// A server error, or an update that found no row, shows the one error text; the stored password,
// the session's name and the title stay.
TEST_F(MemUpdateTest, ErrorsLeaveTheSessionAsItWas) {
    QSignalSpy titles(&frmMainLinks().notifier, &TMainNotifier::titleChanged);
    {
        failWrites("orvmember", "inmember", "inmember is read-only");
        TfrmIpmIcMemUpdate f;
        login(f);
        fill(f, QStringLiteral("새이름"), QStringLiteral("other1"), QStringLiteral("other1"), QStringLiteral("010"));
        prompts->ok();
        f.btnSaveClick();
        ASSERT_EQ(prompts->prompts().size(), 1);
        EXPECT_EQ(prompts->prompts()[0].text, kError);
        // The refused write kept the stored password.
        EXPECT_TRUE(fbAdminPassword(kPwd));
    }
    {
        prompts->clearRecord();
        orvtest::pgExec("orvmember", "drop trigger settingstest_fail on inmember");
        TfrmIpmIcMemUpdate f;
        login(f);
        fill(f, QStringLiteral("새이름"), QStringLiteral("other1"), QStringLiteral("other1"), QStringLiteral("010"));
        orvtest::pgExec("orvmember", "delete from inmember where inmid = 'FIXA'");
        prompts->ok();
        f.btnSaveClick();
        ASSERT_EQ(prompts->prompts().size(), 1);
        EXPECT_EQ(prompts->prompts()[0].text, kError);
    }
    EXPECT_EQ(gsEName, QStringLiteral("픽스상사"));
    EXPECT_EQ(titles.size(), 0);
}

} // namespace
