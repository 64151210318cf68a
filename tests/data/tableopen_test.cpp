// fbTableOpen, pConnectServerPort, commands and connection handling against the real servers.
#include "dataerror.h"
#include "sqlquote.h"
#include "stackclient.h"
#include "tableopen.h"

#include <gtest/gtest.h>

using namespace dltest;
using orvtest::pgExec;
using orvtest::pgValue;

namespace {

// Each test starts with the main window's connections on the stack's servers, logged in as the
// fixture member.
struct TableOpen : ::testing::Test {
    TMainLinks& m = frmMainLinks();
    void SetUp() override { connectStack(); }
};

TEST_F(TableOpen, OpensThroughAProviderAndReadsByName) {
    ASSERT_TRUE(fbTableOpen(m.sckiTotal, m.cdstSql, "dstpFind2",
                            "select * from inhcode where mid = " + fsSqlQuote("FIXA") + " order by hcode"));
    // The fixture gives FIXA three branches; ordered by hcode, B01 comes first, and Last() moves
    // to the third.
    EXPECT_EQ(m.cdstSql.RecordCount(), 3);
    EXPECT_EQ(m.cdstSql.FieldByName("hcode").AsString(), "B01");
    EXPECT_EQ(m.cdstSql.FieldByName("hname").AsString(), u("본점"));
    m.cdstSql.Last();
    EXPECT_EQ(m.cdstSql.FieldByName("status").AsString(), "0");
    // Column names and order as PostgreSQL gives them.
    ASSERT_TRUE(fbTableOpen(m.sckiBase, m.cdstSqlbase, "dstpFind1", "select 1 as \"B\", 2 as a, 3"));
    EXPECT_EQ(m.cdstSqlbase.FieldNames(), QStringList({"B", "a", "?column?"}));
    EXPECT_EQ(m.cdstSqlbase.FieldByName("b").AsInteger(), 1);
}

TEST_F(TableOpen, AnSqlErrorReturnsFalseAndTheFieldReadRaises) {
    ASSERT_TRUE(fbTableOpen(m.sckiTotal, m.cdstSql, "dstpFind1", "select hname from inhcode"));
    // fbTableOpen catches the SQL error, returns false and leaves the dataset closed. A field read
    // afterwards then raises FieldNotFound, naming the dataset.
    EXPECT_FALSE(fbTableOpen(m.sckiTotal, m.cdstSql, "dstpFind1", "select hname from inhcodee"));
    EXPECT_FALSE(m.cdstSql.Active());
    try {
        m.cdstSql.FieldByName("hname").AsString();
        FAIL() << "read a field of a failed query";
    } catch (const EOrvError& e) {
        EXPECT_EQ(e.kind(), EOrvError::FieldNotFound);
        EXPECT_EQ(e.message(), "cdstSql: Field 'hname' not found");
    }
    // Opened directly, the same statement raises PostgreSQL's own message.
    m.cdstSql.setCommandText("select hname from inhcodee");
    try {
        m.cdstSql.Open();
        FAIL() << "opened";
    } catch (const EOrvError& e) {
        EXPECT_EQ(e.message(), "relation \"inhcodee\" does not exist");
        EXPECT_EQ(e.sqlState(), "42P01");
        // An SQL error comes back with the server's message, the SQLSTATE and HTTP 422.
        EXPECT_EQ(e.httpStatus(), 422);
    }
    // The connection stays usable.
    EXPECT_TRUE(fbTableOpen(m.sckiTotal, m.cdstSql, "dstpFind1", "select 1 as one"));
}

TEST_F(TableOpen, OpenOrRaiseRaisesTheServersMessageAndLeavesTheDataSetClosed) {
    // On success pTableOpenOrRaise opens the dataset as fbTableOpen does. On failure it raises
    // instead of returning false, and the dataset stays closed.
    pTableOpenOrRaise(m.sckiTotal, m.cdstSql, "dstpFind2", "select hcode from inhcode where mid = 'FIXA' order by hcode");
    EXPECT_EQ(m.cdstSql.FieldByName("hcode").AsString(), "B01");
    try {
        pTableOpenOrRaise(m.sckiTotal, m.cdstSql, "dstpFind1", "select hname from inhcodee");
        FAIL() << "opened";
    } catch (const EOrvError& e) {
        EXPECT_EQ(e.message(), "relation \"inhcodee\" does not exist");
        EXPECT_EQ(e.sqlState(), "42P01");
    }
    EXPECT_FALSE(m.cdstSql.Active());
}

TEST_F(TableOpen, AServerThatIsDownRaisesInsteadOfReturningFalse) {
    TSQLConnection conn("SQLConnectionX");
    TDSProviderConnection provider("sckiX", "TServerMethods2", &conn);
    TClientDataSet cds(nullptr, "cdstX");
    // A connection failure is not swallowed the way an SQL error is. It raises a Connection error
    // whose message names host and port.
    EXPECT_THROW(pConnectServerPort(conn, "HostName= 127.0.0.1", QString::number(closedPort())), EOrvError);
    EXPECT_FALSE(conn.Connected());
    try {
        fbTableOpen(provider, cds, "dstpFind1", "select 1");
        FAIL() << "no error";
    } catch (const EOrvError& e) {
        EXPECT_EQ(e.kind(), EOrvError::Connection);
        EXPECT_TRUE(e.message().contains("127.0.0.1:")) << e.what();
    }
}

TEST_F(TableOpen, AnOpenAfterTheServerWentDownRaises) {
    // A private server, so that stopping it leaves the stack's servers running.
    auto own = std::make_unique<ServerProcess>("member");
    TSQLConnection conn("SQLConnectionX");
    TDSProviderConnection provider("sckiX", "TServerMethods2", &conn);
    TClientDataSet cds(nullptr, "cdstX");
    pConnectServerPort(conn, "HostName= 127.0.0.1", QString::number(own->port()));
    ASSERT_TRUE(fbTableOpen(provider, cds, "dstpFind1", "select 1 as one"));
    conn.Close(); // as a screen does after its work; the idle socket is kept
    own->stop();
    // The next open finds no listener and raises, and the connection stays closed.
    EXPECT_THROW(fbTableOpen(provider, cds, "dstpFind1", "select 1 as one"), EOrvError);
    EXPECT_FALSE(conn.Connected());
    // Every further attempt tries to connect again, and fails as long as nothing listens.
    EXPECT_THROW(conn.Open(), EOrvError);
    EXPECT_THROW(provider.Execute("dstpFind1", "commit"), EOrvError);
}

TEST_F(TableOpen, TheRequestAfterADatabaseRestartSucceeds) {
    ASSERT_TRUE(fbTableOpen(m.sckiTotal, m.cdstSql, "dstpFind1", "select 1 as one"));
    // The script restarts PostgreSQL under the running servers.
    orvtest::Stack::get().script("pg-restart");
    // The server's pooled connections broke with the restart; the client's link did not.
    EXPECT_TRUE(fbTableOpen(m.sckiTotal, m.cdstSql, "dstpFind2", "select hname from inhcode where mid = 'FIXA' and hcode = 'B01'"));
    EXPECT_EQ(m.cdstSql.FieldByName("hname").AsString(), u("본점"));
    EXPECT_TRUE(m.SQLConnection1.Connected());
}

TEST_F(TableOpen, AClosedConnectionReopensOnTheNextOperation) {
    m.SQLConnection1.Close();
    // Closing the connection also leaves its provider disconnected.
    EXPECT_FALSE(m.sckiTotal.Connected());
    EXPECT_TRUE(fbTableOpen(m.sckiTotal, m.cdstSql, "dstpFind1", "select current_database() as db"));
    EXPECT_TRUE(m.SQLConnection1.Connected());
    EXPECT_EQ(m.cdstSql.FieldByName("db").AsString(), "orvmember");
    m.SQLConnection1.Close();
    // pExecSql reopens a closed connection as well, and reports 0 rows for a commit.
    EXPECT_EQ(pExecSql(m.sckiTotal, "dstpFind1", "commit"), 0);
    EXPECT_TRUE(m.SQLConnection1.Connected());
}

TEST_F(TableOpen, ConnectServerPortActsOnlyOnAClosedConnection) {
    const QStringList expected = {"CommunicationProtocol= http", "DatasnapContext= datasnap/",
                                  "DriverAssemblyLoader= orvantik-http", "DriverUnit= DBXDataSnap",
                                  "port= " + memberPort(), "HostName= 127.0.0.1"};
    // After connectStack the parameters are these six lines, with the member port.
    EXPECT_EQ(m.SQLConnection1.Params(), expected);
    pConnectServerPort(m.SQLConnection1, "HostName= 127.0.0.1", centralPort()); // open: ignored
    EXPECT_EQ(m.SQLConnection1.Params(), expected);
    ASSERT_TRUE(fbTableOpen(m.sckiTotal, m.cdstSql, "dstpFind1", "select current_database() as db"));
    EXPECT_EQ(m.cdstSql.FieldByName("db").AsString(), "orvmember");

    m.SQLConnection1.Close();
    // On a closed connection the new port takes effect, so the same provider now reaches the
    // central server's orvbase.
    pConnectServerPort(m.SQLConnection1, "HostName= 127.0.0.1", centralPort());
    EXPECT_EQ(m.SQLConnection1.Port(), centralPort().toInt());
    ASSERT_TRUE(fbTableOpen(m.sckiTotal, m.cdstSql, "dstpFind1", "select current_database() as db"));
    EXPECT_EQ(m.cdstSql.FieldByName("db").AsString(), "orvbase");
}

TEST_F(TableOpen, ProvidersOfTheOtherRoleAreRefused) {
    // The central server refuses a member-only provider with 404 and a message naming both.
    EXPECT_FALSE(fbTableOpen(m.sckiBase, m.cdstSqlbase, "dstpOpen1", "select 1"));
    m.cdstSqlbase.setProviderName("dstpOpen1");
    try {
        m.cdstSqlbase.Open();
        FAIL() << "opened";
    } catch (const EOrvError& e) {
        EXPECT_EQ(e.message(), "provider dstpOpen1 is not served by the central server");
        EXPECT_EQ(e.httpStatus(), 404);
    }
    // The member server accepts each of these providers, and the central one accepts dstpFind3.
    for (const char* p : {"dstpFind4", "dstpFind5", "dstpOpen1", "dstpOpen2", "dstpOpen3", "dstpOpenPic1"})
        EXPECT_TRUE(fbTableOpen(m.sckiTotal, m.cdstSql, p, "select 1 as one")) << p;
    EXPECT_TRUE(fbTableOpen(m.sckiBase, m.cdstSqlbase, "dstpFind3", "select 1 as one"));
}

TEST_F(TableOpen, AnEmptySqlKeepsTheCommandTextAndParametersAreRefused) {
    ASSERT_TRUE(fbTableOpen(m.sckiTotal, m.cdstSql, "dstpFind1", "select 'kept' as v"));
    // An empty SQL text reopens with the previous command text, so the earlier row is read again.
    ASSERT_TRUE(fbTableOpen(m.sckiTotal, m.cdstSql, "dstpFind1", ""));
    EXPECT_EQ(m.cdstSql.FieldByName("v").AsString(), "kept");
    // The protocol carries no parameters: values go into the SQL text instead.
    EXPECT_FALSE(fbTableOpen(m.sckiTotal, m.cdstSql, "dstpFind1", false, {true}, {QVariant("x")}, {ftString}, {"p"},
                             "select 1 as one"));
    // The refused call still leaves its one parameter on the dataset, and the next plain open
    // clears it.
    EXPECT_EQ(m.cdstSql.Params().size(), 1);
    EXPECT_TRUE(fbTableOpen(m.sckiTotal, m.cdstSql, "dstpFind1", "select 1 as one"));
    EXPECT_TRUE(m.cdstSql.Params().isEmpty());
}

TEST_F(TableOpen, CommandsReportTheirRowsAndErrors) {
    // The table is granted to the member role so that the client's session can write it.
    pgExec("orvmember", "drop table if exists dltest_exec; create table dltest_exec (id int primary key, name text);"
                        "grant select, insert, update, delete on dltest_exec to orv_member");
    // pExecSql returns the affected row count: 2 for this insert, and 0 for a COMMIT even with
    // spaces and upper case.
    EXPECT_EQ(pExecSql(m.sckiTotal, "dstpFind1", "insert into dltest_exec values (1, 'a'), (2, 'b')"), 2);
    EXPECT_EQ(pExecSql(m.sckiTotal, "dstpFind1", "  COMMIT "), 0);
    // fsSqlQuote escapes the quote, so "O'Neil" is stored intact, as the later check on the table
    // confirms.
    m.cdstSql.setCommandText("update dltest_exec set name = " + fsSqlQuote("O'Neil") + " where id >= 1");
    m.cdstSql.setProviderName("dstpFind1");
    // Execute on a dataset with command text and provider set also returns the row count, here 2.
    EXPECT_EQ(m.cdstSql.Execute(), 2);
    EXPECT_EQ(pgValue("orvmember", "select string_agg(name, ',' order by id) from dltest_exec"), "O'Neil,O'Neil");
    try {
        pExecSql(m.sckiTotal, "dstpFind1", "insert into dltest_exec values (1, 'dup')");
        FAIL() << "duplicate key accepted";
    } catch (const EOrvError& e) {
        EXPECT_EQ(e.message(), "duplicate key value violates unique constraint \"dltest_exec_pkey\"");
        // The duplicate key is raised with PostgreSQL's message and SQLSTATE 23505.
        EXPECT_EQ(e.sqlState(), "23505");
    }
    // A failed statement took nothing with it, and the next one runs.
    EXPECT_EQ(pExecSql(m.sckiTotal, "dstpFind1", "delete from dltest_exec where id = 2"), 1);
    EXPECT_EQ(pgValue("orvmember", "select count(*) from dltest_exec"), "1");
    pgExec("orvmember", "drop table dltest_exec");
}

// Reopening the same query keeps the same fields; a new shape, or a calculated field added while
// closed, builds them afresh. A closed dataset has no fields either way.
TEST_F(TableOpen, ReopeningTheSameColumnsGivesTheirFieldsAndTheNewRows) {
    TClientDataSet ds(nullptr, "cdsShape");
    const QString sql = "select hcode, hname from inhcode where mid = 'FIXA' and hcode = ";
    ASSERT_TRUE(fbTableOpen(m.sckiTotal, ds, "dstpFind2", sql + fsSqlQuote("B01")));
    EXPECT_EQ(ds.FieldByName("hname").AsString(), u("본점"));
    ds.Close();
    // A closed dataset holds no fields, so a lookup by name raises.
    EXPECT_EQ(ds.FieldCount(), 0);
    EXPECT_THROW(ds.FieldByName("hname"), EOrvError);

    ASSERT_TRUE(fbTableOpen(m.sckiTotal, ds, "dstpFind2", sql + fsSqlQuote("B02")));
    EXPECT_EQ(ds.FieldNames(), QStringList({"hcode", "hname"}));
    EXPECT_EQ(ds.FieldByName("hcode").AsString(), "B02");
    // Fields keep positions in column order, so the second field has index 1.
    EXPECT_EQ(ds.Fields(1).Index(), 1);

    ASSERT_TRUE(fbTableOpen(m.sckiTotal, ds, "dstpFind2", "select hname, hcode, 7 as n from inhcode where hcode = 'B01' and mid = 'FIXA'"));
    // A different column order builds the fields afresh in the new order.
    EXPECT_EQ(ds.FieldNames(), QStringList({"hname", "hcode", "n"}));
    EXPECT_EQ(ds.FieldByName("n").AsInteger(), 7);
    EXPECT_EQ(ds.FieldByName("hcode").AsString(), "B01");

    ds.Close();
    // A calculated field added while closed comes after the query's columns. OnCalcFields fills it
    // for each record, so B02 gives "B02!".
    ds.AddCalcField("label", ftString);
    ds.OnCalcFields = [](TClientDataSet& d) { d.FieldByName("label").SetAsString(d.FieldByName("hcode").AsString() + "!"); };
    ASSERT_TRUE(fbTableOpen(m.sckiTotal, ds, "dstpFind2", "select hname, hcode, 7 as n from inhcode where hcode = 'B02' and mid = 'FIXA'"));
    EXPECT_EQ(ds.FieldNames(), QStringList({"hname", "hcode", "n", "label"}));
    EXPECT_EQ(ds.FieldByName("label").AsString(), "B02!");
}

} // namespace
