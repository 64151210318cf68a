// The wire protocol against the test stack's central and member servers.
#include "httpclient.h"
#include "serverprocess.h"
#include "sqlquote.h"
#include "teststack.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

#include <chrono>
#include <regex>
#include <thread>

using orvtest::Stack;

namespace {

// Null and non-string values become distinct markers, so a number or null where text was expected
// fails an equality check visibly instead of matching some real string.
std::string str(const rapidjson::Value& v) {
    if (v.IsNull()) return "<null>";
    if (v.IsString()) return std::string(v.GetString(), v.GetStringLength());
    return "<not a string>";
}

// The one value of a one-row, one-column dataset (as a string), failing the test otherwise.
std::string scalar(HttpClient& c, const std::string& sql, const std::string& provider = "dstpFind1") {
    // A non-200 status is recorded as a failure, but the body is still inspected, so the caller
    // also gets a readable mismatch.
    HttpResponse r = c.open(provider, sql);
    EXPECT_EQ(r.status, 200) << r.body;
    auto d = r.json();
    // Anything other than an object with exactly one row yields "<no row>", which no expected
    // value uses, so the caller's comparison fails; only the first column of that row is read.
    if (!d.IsObject() || !d["rows"].IsArray() || d["rows"].Size() != 1) return "<no row>";
    return str(d["rows"][0][0]);
}

// Turns a test value into SQL literal text through fsSqlQuote. The result is spliced straight into
// statements, so the quoting is under test too: TextRoundTripsExactly writes with q(v), then reads
// back using q(v) in a where clause and expects v.
std::string q(const std::string& v) { return fsSqlQuote(QString::fromStdString(v)).toStdString(); }

// Tables of a test's own are made by the administrators' login; the member's role, which the
// server runs requests as, may then read and write them (it may not create any).
void adminExec(const std::string& sql, const std::string& table) {
    // The grant runs after the caller's SQL in the same pgExec call, so sql must have created the
    // table by then. For example, adminExec("create table srvtest_t ...", "srvtest_t") creates it
    // and gives orv_member the four data rights the member's requests need.
    orvtest::pgExec("orvmember", sql + "; grant select, insert, update, delete on " + table + " to orv_member");
}

// Both clients are members of the fixture, so each test gets fresh connections to the stack's
// member and central ports, carrying the fixture's default token until a test changes it.
class ServerProtocol : public testing::Test {
protected:
    HttpClient member{Stack::get().memberPort};
    HttpClient central{Stack::get().centralPort};
};

struct ErrorCase {
    // Chooses the central client when true, the member one otherwise.
    bool onCentral;
    const char* path;
    const char* body; // nullptr: GET
    int status;
    const char* error; // the exact error text, or a prefix ending in '*'
};

TEST_F(ServerProtocol, RefusedRequestsGetClearErrorsAndTheConnectionKeepsServing) {
    // The cases cover broken JSON, field checks, providers each server refuses, unknown paths, the
    // wrong method, and errors raised by PostgreSQL itself (the 422 ones).
    const ErrorCase cases[] = {
        {false, "/datasnap/open", R"({"provider":"dstpFind1","sql":"select 1")", 400, "malformed JSON: *"},
        {false, "/datasnap/open", "", 400, "malformed JSON: *"},
        {false, "/datasnap/open", "[1,2]", 400, "the request body must be a JSON object"},
        {false, "/datasnap/open", R"({"sql":"select 1"})", 400, "missing field \"provider\""},
        {false, "/datasnap/open", R"({"provider":7,"sql":"select 1"})", 400, "field \"provider\" must be a string"},
        {false, "/datasnap/open", R"({"provider":"dstpFind1"})", 400, "missing field \"sql\""},
        {false, "/datasnap/execute", R"({"provider":"dstpFind1","sql":["x"]})", 400, "field \"sql\" must be a string"},
        {false, "/datasnap/open", R"({"provider":"dstpFind1","sql":"  "})", 400, "field \"sql\" is empty"},
        {false, "/datasnap/open", R"({"provider":"dstpFind9","sql":"select 1"})", 404, "unknown provider dstpFind9"},
        {true, "/datasnap/open", R"({"provider":"dstpOpen1","sql":"select 1"})", 404,
         "provider dstpOpen1 is not served by the central server"},
        {true, "/datasnap/execute", R"({"provider":"dstpFind4","sql":"select 1"})", 404,
         "provider dstpFind4 is not served by the central server"},
        {true, "/datasnap/serverdate", nullptr, 404, "provider dstpServerDate is not served by the central server"},
        {false, "/datasnap/apply", R"({"provider":"dstpFind1","table":"t","rows":[]})", 400,
         "provider dstpFind1 does not accept updates"},
        {false, "/datasnap/nothing", "{}", 404, "unknown path /datasnap/nothing"},
        {false, "/datasnap/open", nullptr, 405, "use POST for /datasnap/open"},
        {false, "/datasnap/open", R"({"provider":"dstpFind1","sql":"select * from srvtest_missing"})", 422,
         "relation \"srvtest_missing\" does not exist"},
        {false, "/datasnap/execute", R"({"provider":"dstpFind1","sql":"selec 1"})", 422,
         "syntax error at or near \"selec\""},
        {false, "/datasnap/open", R"({"provider":"dstpFind1","sql":"select 1/0"})", 422, "division by zero"},
    };
    // One client per server answers every case in turn, so later cases run on a connection that
    // has already had refusals.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + (c.body ? c.body : "GET"));
        HttpClient& client = c.onCentral ? central : member;
        // A null body means GET, which is how the 405 case reaches a POST-only path.
        HttpResponse r = c.body ? client.post(c.path, c.body) : client.get(c.path);
        EXPECT_EQ(r.status, c.status) << r.body;
        auto d = r.json();
        ASSERT_TRUE(d.IsObject() && d.HasMember("error")) << r.body;
        std::string want = c.error, got = str(d["error"]);
        // A trailing '*' makes the expectation a prefix: "malformed JSON: *" is 17 characters, so
        // only the first 16 are compared and the parser's detail after the colon may vary.
        if (want.back() == '*') EXPECT_EQ(got.substr(0, want.size() - 1), want.substr(0, want.size() - 1));
        else EXPECT_EQ(got, want);
        // Only errors raised by the database carry an SQLSTATE; the server's own refusals must not
        // include that member.
        EXPECT_EQ(d.HasMember("sqlstate"), c.status == 422) << r.body;
        // Even 404 and 405 answers keep the connection open; the scalar query on the same client
        // then proves the server really goes on reading it.
        EXPECT_TRUE(r.keepAlive);
        // The same keep-alive connection goes on answering.
        EXPECT_EQ(scalar(client, "select 'still here'::text"), "still here");
    }
    // The SQLSTATE is PostgreSQL's own code for an undefined table, passed through unchanged.
    EXPECT_EQ(str(member.open("dstpFind1", "select * from srvtest_missing").json()["sqlstate"]), "42P01");
}

TEST_F(ServerProtocol, DeeplyNestedJsonIsRefusedNotFatal) {
    // Two million balanced brackets inside an extra field "x" make valid JSON around an otherwise
    // ordinary request.
    std::string deep = R"({"provider":"dstpFind1","sql":"select 1","x":)" + std::string(2000000, '[') +
                       std::string(2000000, ']') + "}";
    HttpResponse r = member.post("/datasnap/open", deep);
    // Expects 200, since unknown fields are ignored; only the first 200 characters of the body are
    // printed on failure.
    EXPECT_EQ(r.status, 200) << r.body.substr(0, 200); // unknown fields are ignored
    // Three million unclosed brackets are not JSON at all and must give a 400, not bring the
    // server down.
    r = member.post("/datasnap/open", std::string(3000000, '['));
    EXPECT_EQ(r.status, 400);
    // A brand-new connection shows the server process is still accepting and answering after both
    // requests.
    HttpClient fresh(Stack::get().memberPort);
    EXPECT_EQ(scalar(fresh, "select 'alive'::text"), "alive");
}

TEST_F(ServerProtocol, EveryProviderOfTheRoleRunsTheClientsSql) {
    // Asking each provider for current_database shows which database it runs the client's SQL in:
    // every member provider must reach orvmember.
    for (const char* p : {"dstpFind1", "dstpFind2", "dstpFind3", "dstpFind4", "dstpFind5", "dstpOpen1", "dstpOpen2",
                          "dstpOpen3", "dstpOpenPic1"})
        EXPECT_EQ(scalar(member, "select current_database()::text", p), "orvmember") << p;
    // The central server's three providers must reach orvbase instead.
    for (const char* p : {"dstpFind1", "dstpFind2", "dstpFind3"})
        EXPECT_EQ(scalar(central, "select current_database()::text", p), "orvbase") << p;
}

TEST_F(ServerProtocol, ColumnsKeepTheirNamesAndOrderAndEveryTypeItsEncoding) {
    // One row holding every type the encoder handles, including edge values, nulls of several
    // types and a text with a quote and a backslash.
    HttpResponse r = member.open("dstpFind1", R"(select
        1::int2 as "Small", '-2147483648'::int4 as "int", 9007199254740993::int8 as big,
        99999999999999999999.99::numeric(22,2) as max22, 123456789012345::numeric as won15,
        0.10::numeric(5,2) as dime, 'NaN'::numeric as nnum,
        1.5::float8 as f8, 0.1::float4 as f4, 'Infinity'::float8 as finf, 1e300::float8 as fbig,
        true as yes, false as no, '2024-02-29'::date as d, '23:59:59.5'::time as t,
        '2024-02-29 23:59:59.123456'::timestamp as ts, '2024-03-01 00:00:00+00'::timestamptz as tz,
        '1900-01-01 00:00:00+00'::timestamptz as lmt, '0044-03-15 12:00:00+00 BC'::timestamptz as bc,
        'infinity'::timestamptz as inf, '\x00ff10'::bytea as b, ''::bytea as empty,
        null::int4 as n1, null::numeric as n2, null::bytea as n3, null::text as n4,
        '{1,2}'::int[] as arr, '12:00'::interval as iv, 'a"b\c'::text as quoted)");
    // ASSERT rather than EXPECT, so an error body is not also compared against the long
    // expectation.
    ASSERT_EQ(r.status, 200) << r.body;
    // The body is compared as one exact string, so key order, column order and number formatting
    // are all fixed. int2 and int4 both report "integer", float4 and float8 "float", timestamptz
    // "timestamp", and arrays and intervals fall back to "text".
    const std::string columns =
        R"({"columns":[{"name":"Small","type":"integer"},{"name":"int","type":"integer"},{"name":"big","type":"bigint"},)"
        R"({"name":"max22","type":"numeric"},{"name":"won15","type":"numeric"},{"name":"dime","type":"numeric"},)"
        R"({"name":"nnum","type":"numeric"},{"name":"f8","type":"float"},{"name":"f4","type":"float"},)"
        R"({"name":"finf","type":"float"},{"name":"fbig","type":"float"},{"name":"yes","type":"boolean"},)"
        R"({"name":"no","type":"boolean"},{"name":"d","type":"date"},{"name":"t","type":"time"},)"
        R"({"name":"ts","type":"timestamp"},{"name":"tz","type":"timestamp"},{"name":"lmt","type":"timestamp"},)"
        R"({"name":"bc","type":"timestamp"},{"name":"inf","type":"timestamp"},{"name":"b","type":"bytea"},)"
        R"({"name":"empty","type":"bytea"},{"name":"n1","type":"integer"},{"name":"n2","type":"numeric"},)"
        R"({"name":"n3","type":"bytea"},{"name":"n4","type":"text"},{"name":"arr","type":"text"},)"
        R"({"name":"iv","type":"text"},{"name":"quoted","type":"text"}],)";
    // Money stays exact text; timestamptz is the clock time in the session's zone (Asia/Seoul,
    // whose 1900 offset was +08:27:52); JSON has no infinity, so a float infinity is null.
    const std::string rows =
        R"("rows":[[1,-2147483648,"9007199254740993","99999999999999999999.99","123456789012345","0.10","NaN",)"
        R"(1.5,0.1,null,1e+300,true,false,"2024-02-29","23:59:59.5","2024-02-29 23:59:59.123456",)"
        R"("2024-03-01 09:00:00","1900-01-01 08:27:52","0044-03-15 20:27:52 BC","infinity","AP8Q","",)"
        R"(null,null,null,null,"{1,2}","12:00:00","a\"b\\c"]]})";
    // The int8 9007199254740993 is 2^53 + 1, which a JSON double would round, so it must arrive as
    // a string; numerics keep their written scale, as "0.10" shows.
    EXPECT_EQ(r.body, columns + rows);
}

TEST_F(ServerProtocol, EmptyResultStillDescribesItsColumns) {
    HttpResponse r = member.open("dstpFind1", "select 1 as a, 'x'::text as b where false");
    // With zero rows the columns still carry names and types, so a client can build its dataset's
    // shape from an empty answer.
    EXPECT_EQ(r.body, R"({"columns":[{"name":"a","type":"integer"},{"name":"b","type":"text"}],"rows":[]})");
    // A command opened as a dataset gives an empty one rather than an error.
    r = member.open("dstpFind1", "select 1 as a; set local datestyle = 'ISO, YMD'");
    EXPECT_EQ(r.status, 200) << r.body;
    // The trailing SET produces no result set; the select's row stays the answer rather than being
    // replaced or refused.
    EXPECT_EQ(r.body, R"({"columns":[{"name":"a","type":"integer"}],"rows":[[1]]})");
}

TEST_F(ServerProtocol, OpenThroughOpen2NamesTheTableColumnsItRead) {
    // The quoted column "Name" keeps its case, so the expected "base" must show "Name" even though
    // the select renames it nm.
    adminExec("drop table if exists srvtest_emp; create table srvtest_emp (id int primary key, \"Name\" text);"
              " insert into srvtest_emp values (1, 'a')",
              "srvtest_emp");
    // Two columns come straight from the table (one renamed), one is computed and one is a
    // literal.
    const char* sql = R"(select e.id, e."Name" as nm, e.id + 1 as next, 'k' as k from srvtest_emp e)";
    // Only table-backed columns get "table" and "base" (the underlying name, not the alias);
    // computed and literal columns get neither.
    EXPECT_EQ(member.open("dstpOpen2", sql).body,
              R"({"columns":[{"name":"id","type":"integer","table":"srvtest_emp","base":"id"},)"
              R"({"name":"nm","type":"text","table":"srvtest_emp","base":"Name"},)"
              R"({"name":"next","type":"integer"},{"name":"k","type":"text"}],"rows":[[1,"a",2,"k"]]})");
    // Other providers leave the origin out.
    EXPECT_EQ(member.open("dstpOpen1", sql).body,
              R"({"columns":[{"name":"id","type":"integer"},{"name":"nm","type":"text"},)"
              R"({"name":"next","type":"integer"},{"name":"k","type":"text"}],"rows":[[1,"a",2,"k"]]})");
    // Dropped through the administrators' connection, which created the table.
    orvtest::pgExec("orvmember", "drop table srvtest_emp");
}

TEST_F(ServerProtocol, ServerDateIsTheDatabasesLocalTimeToTheSecond) {
    HttpResponse r = member.get("/datasnap/serverdate");
    ASSERT_EQ(r.status, 200) << r.body;
    auto d = r.json();
    ASSERT_EQ(d["columns"].Size(), 1u);
    EXPECT_EQ(str(d["columns"][0]["name"]), "serverdate");
    EXPECT_EQ(str(d["columns"][0]["type"]), "timestamp");
    ASSERT_EQ(d["rows"].Size(), 1u);
    std::string when = str(d["rows"][0][0]);
    // Seconds only: the format allows no fractional part.
    EXPECT_TRUE(std::regex_match(when, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << when;
    // The answer is cast back to timestamp inside the database and compared with its own
    // localtimestamp, so the check uses the database's zone, not the test machine's, with a
    // five-second margin.
    std::string gap = orvtest::pgValue(
        "orvmember", "select abs(extract(epoch from localtimestamp - " + q(when) + "::timestamp)) < 5");
    EXPECT_EQ(gap, "t") << when;
    // Opened by name as the client's dataset does, it gives the same shape.
    EXPECT_EQ(str(member.post("/datasnap/open", R"({"provider":"dstpServerDate"})").json()["columns"][0]["name"]),
              "serverdate");
}

TEST_F(ServerProtocol, ExecuteCountsRowsAndCommitsEachRequestOnItsOwn) {
    adminExec("drop table if exists srvtest_t; create table srvtest_t (a int primary key)", "srvtest_t");
    // generate_series(1, 3) inserts three rows, so 3; the update then touches 2 and 3 only, so 2,
    // leaving 1, 12 and 13.
    EXPECT_EQ(member.execute("dstpFind1", "insert into srvtest_t select generate_series(1, 3)").body,
              R"({"rowsAffected":3})");
    EXPECT_EQ(member.execute("dstpFind1", "update srvtest_t set a = a + 10 where a > 1").body, R"({"rowsAffected":2})");
    // "commit" is accepted in any case and with blanks, and does nothing.
    for (const char* c : {"commit", " COMMIT ", "Commit;"})
        EXPECT_EQ(member.execute("dstpFind1", c).body, R"({"rowsAffected":0})") << c;
    // A failing statement takes the whole request back with it.
    HttpResponse r = member.execute("dstpFind1", "insert into srvtest_t values (100); insert into srvtest_t values (1)");
    EXPECT_EQ(r.status, 422);
    EXPECT_EQ(str(r.json()["sqlstate"]), "23505");
    EXPECT_EQ(orvtest::pgValue("orvmember", "select count(*) from srvtest_t where a = 100"), "0");
    // A transaction the text opens and leaves open is committed, as the client relies on it.
    EXPECT_EQ(member.execute("dstpFind1", "begin; insert into srvtest_t values (200)").status, 200);
    EXPECT_EQ(orvtest::pgValue("orvmember", "select count(*) from srvtest_t where a = 200"), "1");
    // One that fails inside an explicit transaction is rolled back, and the connection is clean.
    EXPECT_EQ(member.execute("dstpFind1", "begin; insert into srvtest_t values (300); select 1/0").status, 422);
    EXPECT_EQ(orvtest::pgValue("orvmember", "select count(*) from srvtest_t where a = 300"), "0");
    // The table now holds 1, 12, 13 and 200, so count 4. Repeated requests must each succeed with
    // that count, with none landing on a connection still stuck in the failed transaction.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(scalar(member, "select count(*)::text from srvtest_t"), "4");
    orvtest::pgExec("orvmember", "drop table srvtest_t");
}

TEST_F(ServerProtocol, SessionSettingsOfOneRequestDoNotLeakIntoTheNext) {
    // Four session-level settings changed in one request; each one alters how later answers would
    // look.
    EXPECT_EQ(member.execute("dstpFind1", "set timezone = 'UTC'; set search_path = pg_catalog; "
                                          "set bytea_output = escape; set datestyle = 'SQL, DMY'")
                  .status,
              200);
    // Every later request must see the defaults again (Asia/Seoul, the default search_path, hex
    // bytea, ISO YMD dates), so one request's settings end with it.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(scalar(member, "select current_setting('TimeZone') || ' ' || current_setting('search_path') || ' ' ||"
                                 " current_setting('bytea_output') || ' ' || current_setting('DateStyle')"),
                  "Asia/Seoul \"$user\", public hex ISO, YMD");
    }
    // A function that changes a reported setting inside its body, where the text shows nothing.
    orvtest::pgExec("orvmember", "create or replace function public.srvtest_tz() returns text language plpgsql as "
                                 "$$ begin perform set_config('TimeZone', 'UTC', false); return 'x'; end $$");
    // The function's set_config has is_local false, a session-wide change hidden in its body; each
    // call changes it again, and the next request must still see Asia/Seoul.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(scalar(member, "select public.srvtest_tz()"), "x");
        EXPECT_EQ(scalar(member, "select current_setting('TimeZone')"), "Asia/Seoul");
    }
    orvtest::pgExec("orvmember", "drop function public.srvtest_tz()");
}

TEST_F(ServerProtocol, TextRoundTripsExactly) {
    // Quotes, backslashes, Korean text, emoji with a skin-tone modifier, tab/newline/CR, two
    // control bytes and the empty string.
    const std::string values[] = {"O'Neil", "C:\\temp\\new", "한글 이름 김철수", "emoji 😀👍🏽", "''", "\\'",
                                  "tab\tnew\nline\rcr", "quote \" and \\\" mixed", std::string("\x01\x1f", 2), ""};
    adminExec("drop table if exists srvtest_txt; create table srvtest_txt (id int primary key, v text)", "srvtest_txt");
    int id = 0;
    for (const auto& v : values) {
        ++id;
        // Even the id goes through q and a cast, so every value in the statement is quoted the
        // same way.
        ASSERT_EQ(member.execute("dstpFind1", "insert into srvtest_txt values (" + q(std::to_string(id)) +
                                                  "::int, " + q(v) + ")")
                      .status,
                  200)
            << v;
        // The stored value is first read back over the administrators' own connection, so a write
        // that altered the text fails here rather than only on the server's read.
        EXPECT_EQ(orvtest::pgValue("orvmember", "select v from srvtest_txt where id = " + std::to_string(id)), v);
        // Reading through the server with the value itself in the where clause checks the quoting
        // of a comparison as well as of an insert.
        EXPECT_EQ(scalar(member, "select v from srvtest_txt where v = " + q(v)), v);
    }
    orvtest::pgExec("orvmember", "drop table srvtest_txt");
}

// Values inside a database link's inner statement are quoted twice, and arrive intact.
TEST_F(ServerProtocol, TextThroughADatabaseLinkAtBothQuotingLevels) {
    // The link by its foreign server: the member's own role at the other end.
    const std::string link = "orvlink_orvmember_127_0_0_1";
    // client_min_messages is lowered so the notice from dropping a missing table does not appear.
    adminExec("set client_min_messages = warning; drop table if exists srvtest_link; create table srvtest_link (v text)",
              "srvtest_link");
    for (const std::string v : {"O'Neil", "back\\slash\\'", "김'철\\수 😀", "''"}) {
        // The value is quoted once into the inner statement, and that whole statement is quoted
        // again as dblink's argument, so the other end must undo both levels to return v
        // unchanged.
        std::string inner = "select " + q(v) + "::text";
        HttpResponse r = member.open("dstpFind1", "select v from dblink(" + q(link) + ", " + q(inner) + ") as t(v text)");
        ASSERT_EQ(r.status, 200) << r.body;
        EXPECT_EQ(str(r.json()["rows"][0][0]), v);
        std::string insert = "insert into srvtest_link values (" + q(v) + ")";
        // dblink_exec runs the insert at the link's other end; it is sent through open because the
        // outer text is a select.
        EXPECT_EQ(member.open("dstpFind1", "select dblink_exec(" + q(link) + ", " + q(insert) + ")").status, 200);
        // Counting in orvmember directly shows the insert sent over the link landed there with its
        // text intact.
        EXPECT_EQ(orvtest::pgValue("orvmember", "select count(*) from srvtest_link where v = " + q(v)), "1") << v;
    }
    orvtest::pgExec("orvmember", "drop table srvtest_link");
}

// What the server writes back on a raw connection for one request, and whether it then closed.
struct RawExchange {
    // Everything read from the socket within the deadline, heads and bodies of every answer
    // concatenated.
    std::string response;
    // True when a read ended in an error, such as end of file once the server closed the
    // connection.
    bool closed = false;
};

// A member server speaking plain HTTP, for the raw exchanges: the stack's own when it runs plain,
// else one of the test's.
int plainMemberPort() {
    // When the stack runs plain its own member port serves; otherwise one plain server is started
    // on first call and kept, as a static, for the rest of the program.
    if (!Stack::get().tls) return Stack::get().memberPort;
    static ServerProcess plain{ServerProcess::Options{}};
    return plain.port();
}

// piece: send the request in pieces of this many bytes, a moment apart (0: all at once).
RawExchange rawExchange(int port, const std::string& request, size_t piece = 0) {
    namespace asio = boost::asio;
    asio::io_context ioc;
    asio::ip::tcp::socket sock(ioc);
    sock.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
    sock.set_option(asio::ip::tcp::no_delay(true));
    // Zero means the whole request goes in a single write.
    if (piece == 0) piece = request.size();
    for (size_t at = 0; at < request.size(); at += piece) {
        asio::write(sock, asio::buffer(request.data() + at, std::min(piece, request.size() - at)));
        // no_delay disables Nagle, so with a pause between pieces, but none after the last, each
        // piece leaves separately; a 100-byte request with piece 5 makes 20 writes and 19 pauses.
        if (at + piece < request.size()) std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    RawExchange out;
    // The server answers at once; a connection it keeps stays open, so read with a deadline.
    sock.non_blocking(true);
    char buf[4096];
    // Reads for the whole 500 ms even after a full answer, since a kept connection gives no
    // end-of-data signal.
    for (auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
         std::chrono::steady_clock::now() < until;) {
        boost::system::error_code ec;
        size_t n = sock.read_some(asio::buffer(buf), ec);
        // Nothing has arrived yet: wait 5 ms and try again.
        if (ec == asio::error::would_block) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        // Any other error ends the read and counts as closed, so closed is true only if the server
        // closes within the window.
        if (ec) {
            out.closed = true;
            break;
        }
        out.response.append(buf, n);
    }
    return out;
}

TEST_F(ServerProtocol, ResponseHeadFollowsTheRequestsVersionAndConnectionWish) {
    const std::string body = R"({"provider":"dstpFind1","sql":"select 1 as one"})";
    // Builds a raw POST with the given version and an optional Connection line, which the caller
    // passes with its own CRLF.
    auto post = [&](const std::string& version, const std::string& connection) {
        return "POST /datasnap/open " + version + "\r\nHost: x\r\n" + connection +
               "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    struct Case {
        std::string request;
        const char* statusLine;
        const char* connectionHeader; // nullptr: none
        bool closed;
    } cases[] = {
        {post("HTTP/1.1", ""), "HTTP/1.1 200 OK", nullptr, false},
        {post("HTTP/1.1", "Connection: close\r\n"), "HTTP/1.1 200 OK", "Connection: close", true},
        {post("HTTP/1.0", ""), "HTTP/1.0 200 OK", nullptr, true},
        {post("HTTP/1.0", "Connection: keep-alive\r\n"), "HTTP/1.0 200 OK", "Connection: keep-alive", false},
        {"GET /nowhere HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 404 Not Found", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.substr(0, c.request.find('\r')) + " / " + c.statusLine);
        RawExchange x = rawExchange(plainMemberPort(), c.request);
        // The blank line separates head from body; each case sends one request, so there is one
        // answer to split.
        auto headEnd = x.response.find("\r\n\r\n");
        ASSERT_NE(headEnd, std::string::npos) << x.response;
        // The head keeps its last line's CRLF, so every header, the last included, can be found
        // followed by "\r\n".
        std::string head = x.response.substr(0, headEnd + 2), got = x.response.substr(headEnd + 4);
        EXPECT_EQ(head.substr(0, head.find("\r\n")), c.statusLine);
        EXPECT_NE(head.find("Content-Type: application/json\r\n"), std::string::npos) << head;
        // The Content-Length must equal the number of body bytes actually received.
        EXPECT_NE(head.find("Content-Length: " + std::to_string(got.size()) + "\r\n"), std::string::npos) << head;
        // A Connection header appears only when the request sent one; the defaults (keep-alive for
        // 1.1, close for 1.0) go unstated, and the 404 keeps the connection open.
        EXPECT_EQ(head.find("Connection:") != std::string::npos, c.connectionHeader != nullptr) << head;
        if (c.connectionHeader) {
            EXPECT_NE(head.find(std::string(c.connectionHeader) + "\r\n"), std::string::npos) << head;
        }
        EXPECT_EQ(x.closed, c.closed);
    }
}

// Requests back to back in one write, in small pieces, or in a form the hand reader leaves to
// the general parser: each is answered, in order.
TEST_F(ServerProtocol, RequestsAreReadWhateverPiecesTheyArriveIn) {
    // The SQL is spliced into the JSON body without escaping, so it is only used with statements
    // that contain no quotes.
    auto post = [](const std::string& sql, const std::string& extra = "") {
        const std::string body = R"({"provider":"dstpFind1","sql":")" + sql + R"("})";
        return "POST /datasnap/open HTTP/1.1\r\nHost: x\r\n" + extra + "Content-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    // Three requests back to back; only the last asks to close, so the server must answer all
    // three before closing.
    const std::string three = post("select 1 as a") + post("select 2 as b") + post("select 3 as c", "Connection: close\r\n");
    const std::string chunkedBody = R"({"provider":"dstpFind1","sql":"select 4 as d"})";
    char size[16];
    // The chunk size is written in hex: this 46-byte body becomes "2e", and the final "0" chunk
    // ends the body.
    std::snprintf(size, sizeof size, "%zx", chunkedBody.size());
    const std::string chunked = "POST /datasnap/open HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n"
                                "Connection: close\r\n\r\n" + std::string(size) + "\r\n" + chunkedBody + "\r\n0\r\n\r\n";
    const struct {
        const char* what;
        std::string request;
        size_t piece;
        std::vector<std::string> bodies; // the answers' bodies, in order
    } cases[] = {
        {"three in one write", three, 0,
         {R"({"columns":[{"name":"a","type":"integer"}],"rows":[[1]]})",
          R"({"columns":[{"name":"b","type":"integer"}],"rows":[[2]]})",
          R"({"columns":[{"name":"c","type":"integer"}],"rows":[[3]]})"}},
        {"three, 5 bytes at a time", three, 5,
         {R"({"columns":[{"name":"a","type":"integer"}],"rows":[[1]]})",
          R"({"columns":[{"name":"b","type":"integer"}],"rows":[[2]]})",
          R"({"columns":[{"name":"c","type":"integer"}],"rows":[[3]]})"}},
        {"a chunked body", chunked, 0, {R"({"columns":[{"name":"d","type":"integer"}],"rows":[[4]]})"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawExchange x = rawExchange(plainMemberPort(), c.request, c.piece);
        std::vector<std::string> bodies;
        // For each 200 status line, the number after the next "Content-Length: " (16 characters)
        // gives the body length, and the body starts after the blank line; moving at there makes
        // the next search skip this answer.
        for (size_t at = 0; (at = x.response.find("HTTP/1.1 200 OK\r\n", at)) != std::string::npos;) {
            const size_t len = x.response.find("Content-Length: ", at) + 16;
            const size_t bodyAt = x.response.find("\r\n\r\n", at) + 4;
            bodies.push_back(x.response.substr(bodyAt, std::stoul(x.response.substr(len))));
            at = bodyAt;
        }
        EXPECT_EQ(bodies, c.bodies) << x.response;
        // Every case ends with Connection: close, so the server must close once its last answer is
        // sent.
        EXPECT_TRUE(x.closed);
    }
    // A header line without a colon is refused by the general parser, as before.
    RawExchange x = rawExchange(plainMemberPort(), "POST /datasnap/open HTTP/1.1\r\nHost: x\r\nNo colon\r\n\r\n");
    EXPECT_EQ(x.response.substr(0, x.response.find("\r\n")), "HTTP/1.1 400 Bad Request");
    EXPECT_NE(x.response.find("malformed HTTP request"), std::string::npos) << x.response;
    EXPECT_TRUE(x.closed);
}

} // namespace
