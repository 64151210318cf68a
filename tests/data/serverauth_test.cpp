// Login and the administrator password as the client asks the member's server: each answer
// mapped to what the screens show, and a session without a valid token told so in Korean.
#include "adminpassword.h"
#include "dataerror.h"
#include "serverauth.h"
#include "stackclient.h"
#include "tableopen.h"

#include <gtest/gtest.h>

using namespace dltest;

namespace {

// Reconnecting both before and after each test keeps a login or token that a test changes from
// reaching the next test.
struct ServerAuth : ::testing::Test {
    TMainLinks& m = frmMainLinks();
    void SetUp() override { connectStack(); }
    void TearDown() override { connectStack(); }
};

TEST_F(ServerAuth, EachLoginAnswerHasItsOutcome) {
    const struct {
        const char *mid, *hcode, *pw;
        TServerLogin::Result result;
    } cases[] = {
        {"NOBODY", "B01", "pw01", TServerLogin::Member},  {"FIXA", "B09", "pw01", TServerLogin::Branch},
        {"FIXA", "B03", "pw03", TServerLogin::Stopped},   {"FIXA", "B01", "PW01", TServerLogin::Password},
        {"fixa", "B02", "pw02", TServerLogin::Ok},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(foServerLogin(m.SQLConnection1, u(c.mid), u(c.hcode), u(c.pw)).result, c.result) << c.mid << c.hcode;
        // A refused login leaves no token behind: the next request runs as nobody's.
        EXPECT_EQ(THttpClient::hasSessionToken(), c.result == TServerLogin::Ok) << c.mid << c.hcode;
    }
    // The loop's last, successful login (fixa at B02) is the session now, so the server runs
    // queries as the member's own role.
    ASSERT_TRUE(fbTableOpen(m.sckiTotal, m.cdstSql, "dstpFind1", "select session_user::text as who"));
    EXPECT_EQ(m.cdstSql.FieldByName("who").AsString(), "orvm_fixa");
}

TEST_F(ServerAuth, TheAdministratorPasswordIsTheMembersOwn) {
    // The refusal text starts non-empty, which proves that a plain wrong password clears it.
    QString refusal = "x";
    EXPECT_TRUE(fbAdminPassword("admin1234", &refusal));
    EXPECT_FALSE(fbAdminPassword("admin12345", &refusal));
    EXPECT_TRUE(refusal.isEmpty()) << "a wrong password is no refusal: the screen shows its own text";
    EXPECT_FALSE(fbAdminPassword("ADMIN1234"));
    // "pw01" is B01's branch password, so it must not pass as the member's.
    EXPECT_FALSE(fbAdminPassword("pw01")) << "a branch password is not the member's";
    EXPECT_FALSE(fbAdminPassword(""));
}

TEST_F(ServerAuth, WithoutAValidTokenTheUserIsToldToLogInAgain) {
    // A malformed token makes the server answer 401, and the client turns that into the
    // login-expired text.
    THttpClient::setSessionToken("not.a.token");
    try {
        pTableOpenOrRaise(m.sckiTotal, m.cdstSql, "dstpFind1", "select 1");
        FAIL() << "a request with an invalid token was answered";
    } catch (const EOrvError& e) {
        EXPECT_EQ(e.httpStatus(), 401);
        EXPECT_TRUE(e.message().startsWith(fsLoginExpiredText())) << e.message().toStdString();
    }
    // With the same bad token, the administrator check returns false and puts the login-expired
    // text in the refusal. A wrong password instead leaves the refusal empty.
    QString refusal;
    EXPECT_FALSE(fbAdminPassword("admin1234", &refusal));
    EXPECT_EQ(refusal, fsLoginExpiredText());
}

// A server of the test's own that locks out after two failures.
TEST_F(ServerAuth, AServerLockOutIsNoWrongPassword) {
    // With a limit of two, the third attempt is throttled even with the right password.
    ServerProcess server("member", {{"login_fail_limit", "2"}});
    TSQLConnection conn("SQLConnection1");
    pConnectServerPort(conn, "HostName= 127.0.0.1", QString::number(server.port()));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(foServerLogin(conn, "FIXA", "B01", "nope").result, TServerLogin::Password);
    const TServerLogin locked = foServerLogin(conn, "FIXA", "B01", "pw01");
    EXPECT_EQ(locked.result, TServerLogin::Throttled);
    EXPECT_GT(locked.retryAfterS, 0);
    EXPECT_LE(locked.retryAfterS, 60);
    // Any wait from 1 to 60 seconds shows as one minute in the message.
    EXPECT_EQ(fsThrottledText(locked.retryAfterS),
              u("비밀번호를 여러 번 잘못 입력하여 잠시 사용할 수 없습니다. 1분 후 다시 시도하십시오."));
}

} // namespace
