// Database links: their connection texts and the two levels of quoting.
#include "dblinkconn.h"
#include "installsettings.h"
#include "sqlquote.h"
#include "stackclient.h"
#include "tableopen.h"

#include <gtest/gtest.h>

using namespace dltest;
using orvtest::pgExec;
using orvtest::pgValue;

namespace {

struct DbLink : ::testing::Test {
    TMainLinks& m = frmMainLinks();
    void SetUp() override {
        connectStack();
        // A table of the test's own, open to the member roles the link logs in as.
        pgExec("orvbase", "drop table if exists dltest_link; create table dltest_link (id serial primary key, name text);"
                          " grant select, insert on dltest_link to orv_member; grant usage on dltest_link_id_seq to orv_member");
    }
    void TearDown() override {
        connectStack();
        pgExec("orvbase", "drop table if exists dltest_link");
    }
};

// A link names the database's foreign server for the host and database: nothing of a login
// travels in the text, and no host text can add a connection setting.
TEST(DbLinkName, IsTheForeignServerOfHostAndDatabase) {
    const struct {
        const char *host, *db, *name;
    } cases[] = {
        {"127.0.0.1", "orvbe", "orvlink_orvbe_127_0_0_1"},
        {"127.0.0.2", "orvantik", "orvlink_orvantik_127_0_0_2"},
        {" DB-Image.Example.COM ", "orvantik", "orvlink_orvantik_db_image_example_com"},
        {"1.2.3.4 sslmode=disable", "orvbe", "orvlink_orvbe_1_2_3_4_sslmode_disable"},
        {"x' password='y", "orvbase", "orvlink_orvbase_x__password__y"},
    };
    for (const auto& c : cases) EXPECT_EQ(fsDbLinkConn(u(c.host), u(c.db)).toStdString(), c.name) << c.host;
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
