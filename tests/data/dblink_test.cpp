// Database links: their connection texts and the two levels of quoting.
#include "dblinkconn.h"
#include "installsettings.h"
#include "sqlquote.h"
#include "stackclient.h"
#include "tableopen.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dltest;
using orvtest::pgExec;
using orvtest::pgValue;

namespace {

struct DbLink : ::testing::Test {
    TMainLinks& m = frmMainLinks();
    void SetUp() override {
        connectStack();
        pgExec("orvbase", "drop table if exists dltest_link; create table dltest_link (id serial primary key, name text)");
    }
    void TearDown() override {
        connectStack();
        pgExec("orvbase", "drop table if exists dltest_link");
    }
};

TEST_F(DbLink, ConnectionTextComesFromTheSettings) {
    const orvtest::Stack& s = orvtest::Stack::get();
    EXPECT_EQ(fsDbLinkConn("127.0.0.1", "orvbase").toStdString(),
              "hostaddr=127.0.0.1 port=" + std::to_string(s.pgPort) + " dbname=orvbase user=" + s.linkUser +
                  " password=" + s.linkPassword);
}

TEST_F(DbLink, ValuesCannotAddSettingsOfTheirOwn) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("orvantik.ini");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[General]\nDbLinkUser=orvlink\nDbLinkPassword=\"p w'\\\\x\"\n");
    f.close();
    InstallSettings::setFilePath(ini);
    EXPECT_EQ(fsDbLinkConn("1.2.3.4 sslmode=disable", "orvbe"),
              "hostaddr='1.2.3.4 sslmode=disable' port=5432 dbname=orvbe user=orvlink password='p w\\'\\\\x'");
}

TEST_F(DbLink, QuotesAndBackslashesSurviveBothLevels) {
    const QString value = u("O'Neil \\ C:\\temp\\ '' 오닐");
    pExecSql(m.sckiBase, "dstpFind1", "insert into dltest_link (name) values (" + fsSqlQuote(value) + ")");

    // Read from the member's server through a link to the central database, the value inside
    // the inner statement.
    const QString conn = fsDbLinkConn(InstallSettings::value("BaseServer"), "orvbase");
    const QString inner = "select id, name from dltest_link where name = " + fsSqlQuote(value);
    ASSERT_TRUE(fbTableOpen(m.sckiTotal, m.cdstSql, "dstpFind1",
                            "select * from " + fsDbLink(conn, inner) + " as t(id int, name text)"));
    ASSERT_EQ(m.cdstSql.RecordCount(), 1);
    EXPECT_EQ(m.cdstSql.FieldByName("name").AsString(), value);

    // Write through the link.
    const QString command = "insert into dltest_link (name) values (" + fsSqlQuote(value + "2") + ")";
    ASSERT_TRUE(fbTableOpen(m.sckiTotal, m.cdstSql, "dstpFind1", "select " + fsDbLinkExec(conn, command) + " as r"));
    EXPECT_EQ(m.cdstSql.FieldByName("r").AsString(), "INSERT 0 1");
    EXPECT_EQ(pgValue("orvbase", "select count(*) from dltest_link where name = " + fsSqlQuote(value + "2").toStdString()),
              "1");

    // Quoted only once, the same inner statement breaks instead of running something else.
    EXPECT_FALSE(fbTableOpen(m.sckiTotal, m.cdstSql, "dstpFind1",
                             "select * from dblink(" + fsSqlQuote(conn) + ", '" + inner + "') as t(id int, name text)"));
    EXPECT_EQ(pgValue("orvbase", "select count(*) from dltest_link"), "2");
}

} // namespace
