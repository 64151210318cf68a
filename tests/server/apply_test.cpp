// Applying edited rows of a "dstpOpen2" dataset back to its table.
#include "codec.h"
#include "httpclient.h"
#include "teststack.h"

#include <gtest/gtest.h>

#include <random>

using orvtest::pgQuery;
using orvtest::pgValue;
using orvtest::Stack;

namespace {

// ServerApply rebuilds two tables before every test: srvtest_emp, keyed on (mid, swno) with a
// not-null name, and srvtest_nokey, which has no key and holds two identical ('d', 'd') rows so
// that a key can match more than one row.
class ServerApply : public testing::Test {
protected:
    // The drop runs first so that tables left by an aborted run cannot make create fail, and
    // client_min_messages = warning silences the notices that "drop if exists" raises; 'O''Neil'
    // is SQL's doubled quote for O'Neil; the grant gives orv_member every right that reading and
    // applying rows needs.
    void SetUp() override {
        orvtest::pgExec("orvmember", R"(set client_min_messages = warning; drop table if exists srvtest_emp, srvtest_nokey;
            create table srvtest_emp (mid text, swno int, name text not null, pay numeric(22,2),
                                      photo bytea, primary key (mid, swno));
            insert into srvtest_emp values ('A1', 1, '김철수', 100.00, null), ('A1', 2, 'O''Neil', 200.00, null),
                                           ('B2', 1, '이영희', 300.00, null);
            create table srvtest_nokey (a text, b text, n int);
            insert into srvtest_nokey values ('x', null, 1), ('x', 'y', 2), ('d', 'd', 3), ('d', 'd', 4);
            grant select, insert, update, delete on srvtest_emp, srvtest_nokey to orv_member;)");
    }
    // Both tables are dropped again, so no other suite sees them.
    void TearDown() override { orvtest::pgExec("orvmember", "drop table if exists srvtest_emp, srvtest_nokey"); }

    HttpResponse apply(const std::string& table, const std::string& rows, const char* provider = "dstpOpen2") {
        return member.post("/datasnap/apply",
                           std::string(R"({"provider":")") + provider + R"(","table":")" + table + R"(","rows":)" + rows + "}");
    }
    // Renders srvtest_emp as "mid/swno/name/pay " per row in key order, with a trailing space;
    // each field is dereferenced, so the four selected columns are expected to hold values; pay is
    // numeric(22,2), so 100 reads back as 100.00.
    std::string names() {
        std::string s;
        for (const auto& r : pgQuery("orvmember", "select mid, swno, name, pay from srvtest_emp order by mid, swno"))
            s += *r[0] + "/" + *r[1] + "/" + *r[2] + "/" + *r[3] + " ";
        return s;
    }
    HttpClient member{Stack::get().memberPort};
};

// Error rows are counted from 0; row 0 also sends name as an original value; its pay has 20 digits
// before the point, exactly what numeric(22,2) allows, and is sent as text so no digit is lost;
// row 5 sends 301.5 as a JSON number; applied is 2, for rows 0 and 5.
TEST_F(ServerApply, WritesChangedColumnsByPrimaryKeyAndReportsEachFailedRow) {
    HttpResponse r = apply("srvtest_emp", R"([
        {"key":{"mid":"A1","swno":1,"name":"김철수"},"set":{"name":"김철수2","pay":"12345678901234567890.12"}},
        {"key":{"mid":"A1","swno":9},"set":{"name":"nobody"}},
        {"key":{"mid":"A1","swno":2},"set":{"name":null}},
        {"key":{"mid":"A1","swno":2},"set":{"nosuch":"x"}},
        {"key":{"mid":"A1","swno":2},"set":{"pay":"lots"}},
        {"key":{"mid":"B2","swno":1},"set":{"name":"O'Neil \\ 😀","pay":301.5}}])");
    ASSERT_EQ(r.status, 200) << r.body;
    // Every row was tried: the good ones stand, each bad one is reported by its position.
    EXPECT_EQ(r.body, R"({"applied":2,"errors":[)"
                      R"({"row":1,"error":"row not found: it was changed or deleted by another user"},)"
                      R"({"row":2,"error":"null value in column \"name\" of relation \"srvtest_emp\" violates not-null constraint"},)"
                      R"({"row":3,"error":"column \"nosuch\" does not exist"},)"
                      R"({"row":4,"error":"invalid input syntax for type numeric: \"lots\""}]})");
    // A1/2 keeps O'Neil because all three rows aimed at it failed.
    EXPECT_EQ(names(), "A1/1/김철수2/12345678901234567890.12 A1/2/O'Neil/200.00 B2/1/O'Neil \\ 😀/301.50 ");
}

// Every original value sent is matched, not only the primary key: a row changed since it was
// read is that row's error and keeps what the other user saved.
TEST_F(ServerApply, AStaleOriginalValueIsTheRowsErrorNotAnOverwrite) {
    // Row 0 matches every original, including photo as null against a stored null; row 1's name
    // and row 2's pay "999" (stored 300.00) no longer match.
    HttpResponse r = apply("srvtest_emp", R"([
        {"key":{"mid":"A1","swno":1,"name":"김철수","pay":"100.00","photo":null},"set":{"pay":1}},
        {"key":{"mid":"A1","swno":2,"name":"stale","pay":"200.00"},"set":{"pay":2}},
        {"key":{"mid":"B2","swno":1,"name":"이영희","pay":"999"},"set":{"name":"x"}}])");
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.body, R"({"applied":1,"errors":[)"
                      R"({"row":1,"error":"row not found: it was changed or deleted by another user"},)"
                      R"({"row":2,"error":"row not found: it was changed or deleted by another user"}]})");
    // Only A1/1 changed: the pay of 1 is stored as 1.00.
    EXPECT_EQ(names(), "A1/1/김철수/1.00 A1/2/O'Neil/200.00 B2/1/이영희/300.00 ");
}

// With no primary key, every column given in key is compared; b null finds ('x', null, 1), while
// ('d', 'd') finds n = 3 and n = 4.
TEST_F(ServerApply, WithoutAPrimaryKeyEveryKeyColumnMatchesNullSafely) {
    HttpResponse r = apply("srvtest_nokey", R"([
        {"key":{"a":"x","b":null},"set":{"n":10}},
        {"key":{"a":"d","b":"d"},"set":{"n":0}}])");
    ASSERT_EQ(r.status, 200) << r.body;
    // A key that matches two rows changes neither.
    EXPECT_EQ(r.body, R"({"applied":1,"errors":[{"row":1,"error":"the key matches 2 rows"}]})");
    std::string s;
    for (const auto& row : pgQuery("orvmember", "select a, coalesce(b, '-'), n from srvtest_nokey order by n"))
        s += *row[0] + *row[1] + *row[2] + " ";
    // Ordered by n, so the updated row (n = 10) comes last, and coalesce prints its null b as '-'.
    EXPECT_EQ(s, "xy2 dd3 dd4 x-10 ");
}

TEST_F(ServerApply, PhotoOf200KbRoundTripsAsBase64) {
    // 200 * 1024 = 204800 bytes, filled from the low byte of each draw of an mt19937 seeded with
    // 7, so every run sends the same data.
    std::string photo(200 * 1024, '\0');
    std::mt19937 rng(7);
    for (auto& c : photo) c = static_cast<char>(rng() & 0xff);
    std::string b64;
    base64Append(b64, photo);
    HttpResponse r = apply("srvtest_emp", R"([{"key":{"mid":"A1","swno":2},"set":{"photo":")" + b64 + R"("}}])");
    ASSERT_EQ(r.body, R"({"applied":1,"errors":[]})");
    // length() of a bytea counts bytes, so 204800 shows that the server stored decoded bytes, not
    // the base64 text.
    EXPECT_EQ(pgValue("orvmember", "select length(photo) from srvtest_emp where swno = 2 and mid = 'A1'"), "204800");
    // The photo is read back through another provider, whose bytea column comes out as base64
    // text.
    HttpResponse back = member.open("dstpOpenPic1", "select photo from srvtest_emp where mid = 'A1' and swno = 2");
    ASSERT_EQ(back.status, 200);
    auto d = back.json();
    EXPECT_EQ(base64Decode(d["rows"][0][0].GetString()), photo);
    // Bytes that are not base64 are the row's error, not stored garbage.
    r = apply("srvtest_emp", R"([{"key":{"mid":"A1","swno":2},"set":{"photo":"not base64!"}}])");
    // Nothing is applied, and the error names row 0 and the column.
    EXPECT_EQ(r.body, R"({"applied":0,"errors":[{"row":0,"error":"value of column \"photo\" is not base64"}]})");
}

TEST_F(ServerApply, RefusesWhatIsNotATableOrNotARequest) {
    struct Case {
        const char *table, *rows;
        int status;
        const char* body;
    };
    const Case cases[] = {
        {"srvtest_gone", R"([{"key":{"a":1},"set":{"a":2}}])", 422,
         R"({"error":"relation \"srvtest_gone\" does not exist","sqlstate":"42P01"})"},
        {"pg_stat_activity", R"([{"key":{"pid":1},"set":{"query":"x"}}])", 422,
         R"({"error":"\"pg_stat_activity\" is not a table","sqlstate":"42809"})"},
        {"srvtest_emp; drop table srvtest_emp", R"([])", 422, nullptr},
        {"srvtest_emp", R"({"key":{}})", 400, R"({"error":"field \"rows\" must be an array"})"},
        // A NUL would cut the name short: "srvtest_emp" is not what was asked for.
        {"srvtest_emp\\u0000x", R"([{"key":{"mid":"A1"},"set":{"name":"x"}}])", 400,
         R"({"error":"field \"table\" must be a table name"})"},
        {"srvtest_emp", R"([{"key":{"mid":"A1","swno":1},"set":{"name":"a\u0000b"}}])", 200,
         R"({"applied":0,"errors":[{"row":0,"error":"value of column \"name\" contains a NUL character"}]})"},
        {"srvtest_emp", R"([{"set":{"name":"x"}}])", 400, R"({"error":"rows[0] has no \"key\""})"},
        {"srvtest_emp", R"([{"key":{},"set":{}}])", 400, R"({"error":"rows[0].key is empty"})"},
        {"srvtest_emp", R"([{"key":{"mid":"A1"},"set":[1]}])", 400, R"({"error":"rows[0].set must be an object"})"},
    };
    for (const auto& c : cases) {
        HttpResponse r = apply(c.table, c.rows);
        EXPECT_EQ(r.status, c.status) << c.table << " " << r.body;
        if (c.body) {
            EXPECT_EQ(r.body, c.body);
        }
    }
    // dstpOpen2 is the only provider used for apply here; dstpOpen1 is refused with 400.
    EXPECT_EQ(apply("srvtest_emp", "[]", "dstpOpen1").status, 400);
    // After every case, including the name carrying a second statement, the table is unchanged.
    EXPECT_EQ(names(), "A1/1/김철수/100.00 A1/2/O'Neil/200.00 B2/1/이영희/300.00 ");
}

} // namespace
