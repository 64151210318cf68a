// Server date and time, the data module and working folders, the login log, the image-server
// lookup.
#include "checklog.h"
#include "dataerror.h"
#include "dmbase1.h"
#include "imageserver.h"
#include "session.h"
#include "sqlquote.h"
#include "stackclient.h"
#include "tableopen.h"

#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace dltest;
using orvtest::pgExec;
using orvtest::pgQuery;
using orvtest::pgValue;

namespace {

// Each test starts from the stack's own connections and login.
struct Session : ::testing::Test {
    TMainLinks& m = frmMainLinks();
    void SetUp() override { connectStack(); }
};

TEST_F(Session, ServerDateAndTimeComeFromTheMemberServer) {
    // The server gives whole seconds, which may round up into the next minute.
    const std::string before = pgValue("orvmember", "select to_char(localtimestamp, 'YYYYMMDD HH24:MI')");
    const std::string got = (fsServerDate() + " " + fsServerTime()).toStdString();
    const std::string after =
        pgValue("orvmember", "select to_char(localtimestamp + interval '1 second', 'YYYYMMDD HH24:MI')");
    EXPECT_TRUE(got >= before && got <= after) << got << " not in " << before << " .. " << after;
    EXPECT_TRUE(QRegularExpression("^\\d{8} \\d\\d:\\d\\d$").match(QString::fromStdString(got)).hasMatch());
}

TEST_F(Session, ServerDateRaisesWhenTheMemberServerIsDown) {
    m.SQLConnection1.Close();
    // The connection now points at a port with no listener, so the server date and time must raise
    // rather than return empty text.
    EXPECT_THROW(pConnectServerPort(m.SQLConnection1, "HostName= 127.0.0.1", QString::number(closedPort())), EOrvError);
    EXPECT_THROW(fsServerDate(), EOrvError);
    EXPECT_THROW(fsServerTime(), EOrvError);
}

TEST_F(Session, TheDataModuleIsMadeOnceAndClosedLastFirst) {
    int argc = 1;
    char name[] = "data_stack_tests";
    char* argv[] = {name, nullptr};
    // The application name "data_stack_tests" is what gsPath is expected to end with.
    QCoreApplication app(argc, argv);
    // Clearing gsDate first proves that pRunDM itself fills it in.
    gsDate.clear();
    ASSERT_EQ(dmBase1, nullptr);
    pRunDM(dmBase1, "dmBase1");
    ASSERT_NE(dmBase1, nullptr);
    TdmBase1* first = dmBase1;
    EXPECT_EQ(gsDate, fsServerDate());
    EXPECT_TRUE(gsPath.endsWith("/orvantik-data_stack_tests")) << gsPath.toStdString();
    EXPECT_TRUE(QDir(gsPath + "/exe").exists());
    EXPECT_TRUE(QDir(gsPath + "/REPORT").exists());
    // fiDMExists matches names in any case and gives the module's position, 0 for the first and 1
    // for the second, or -1 when it is absent.
    EXPECT_EQ(fiDMExists("DMBASE1"), 0);
    // A second pRunDM on an existing module keeps the same object.
    pRunDM(dmBase1, "dmBase1");
    EXPECT_EQ(dmBase1, first);

    auto* other = new TDataModule("dmOther");
    EXPECT_EQ(fiDMExists("dmother"), 1);
    QStringList destroyed;
    QObject::connect(first, &QObject::destroyed, [&] { destroyed << "dmBase1"; });
    QObject::connect(other, &QObject::destroyed, [&] { destroyed << "dmOther"; });
    bool ended = false;
    setApplicationCloseHandler([&] { ended = true; });
    // Closing destroys the modules in reverse order of creation, runs the close handler and resets
    // dmBase1 to null.
    pApplicationClose();
    // Removing the handler keeps a later close from calling a lambda that refers to this test's
    // local "ended".
    setApplicationCloseHandler({});
    EXPECT_EQ(destroyed, QStringList({"dmOther", "dmBase1"}));
    EXPECT_TRUE(ended);
    EXPECT_EQ(dmBase1, nullptr);
    EXPECT_EQ(fiDMExists("dmBase1"), -1);
}

TEST_F(Session, TheLoginLogHoldsOneRowPerDayMemberAndBranchId) {
    gsMId = "FIXA";
    pgExec("orvbase", "delete from logdata where logmid = 'FIXA' and loguid in ('B09', 'O''B')");
    // Three calls for B09 and one for O'B must give one row each. O'B also shows that the quote
    // survives into the SQL.
    for (const char* uid : {"B09", "B09", "O'B", "B09"}) {
        gsUser = uid;
        pCheckLog();
    }
    const auto rows = pgQuery("orvbase", "select logdate, loguid, logip, logtime from logdata "
                                         "where logmid = 'FIXA' and loguid in ('B09', 'O''B') order by loguid");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(*rows[0][1], "B09");
    EXPECT_EQ(*rows[1][1], "O'B");
    EXPECT_EQ(*rows[0][0], fsServerDate().toStdString());
    EXPECT_EQ(*rows[0][2], fsGetNetLocalIP().toStdString());
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d$").match(QString::fromStdString(*rows[0][3])).hasMatch());
    // Writing the log leaves the central dataset closed.
    EXPECT_FALSE(m.cdstSqlbase.Active());
    // The fixture's row of another day stays alone.
    EXPECT_EQ(pgValue("orvbase", "select count(*) from logdata where logmid = 'FIXA' and loguid = 'B01'"), "1");
    pgExec("orvbase", "delete from logdata where logmid = 'FIXA' and loguid in ('B09', 'O''B')");
}

TEST_F(Session, TheImageServerOfAYearIsTheGreatestYearNotAfterIt) {
    // Fixture: 2019 -> 127.0.0.2, 2022 -> 127.0.0.1.
    const struct { const char* year; const char* address; } cases[] = {
        {"2023", "127.0.0.1"}, {"2022", "127.0.0.1"}, {"2021", "127.0.0.2"},
        {"2019", "127.0.0.2"}, {"2018", ""},          {"9999", "127.0.0.1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fsImageServerIp(c.year), c.address) << c.year;
        // Each lookup must leave the central provider disconnected.
        EXPECT_FALSE(m.sckiBase.Connected()) << c.year;
    }
    // With only 2024 present, no year at or below 2023 exists, so 2023 gives empty text. The next
    // statement restores the fixture rows.
    pgExec("orvbase", "begin; delete from serverinfo where length(appdomain) = 4;"
                      "insert into serverinfo (appdomain, dbaddress) values ('2024', '10.0.0.24'); commit");
    EXPECT_EQ(fsImageServerIp("2023"), "");
    EXPECT_EQ(fsImageServerIp("2024"), "10.0.0.24");
    pgExec("orvbase", "begin; delete from serverinfo where appdomain = '2024';"
                      "insert into serverinfo (appdomain, dbaddress, bedbaddress) values"
                      " ('2019', '127.0.0.2', ''), ('2022', '127.0.0.1', ''); commit");
}

TEST_F(Session, NoYearNoQuery) {
    m.SQLConnection2.Close();
    EXPECT_THROW(pConnectServerPort(m.SQLConnection2, "HostName= 127.0.0.1", QString::number(closedPort())), EOrvError);
    // An empty year gives empty text without any query, so it does not raise even with the central
    // server unreachable, while a real year does.
    EXPECT_EQ(fsImageServerIp(""), "");
    EXPECT_THROW(fsImageServerIp("2023"), EOrvError);
}

TEST(LocalAddress, IsDottedIPv4OrEmpty) {
    const QString ip = fsGetNetLocalIP();
    // A machine without an IPv4 address may give empty text, and that passes.
    if (!ip.isEmpty()) {
        EXPECT_EQ(QHostAddress(ip).protocol(), QAbstractSocket::IPv4Protocol) << ip.toStdString();
    }
}

} // namespace
