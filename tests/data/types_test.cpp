// Values on their way from PostgreSQL through the server into a dataset: every kind, NULLs,
// exact money, photos, Hangul and emoji, quotes and backslashes.
#include "dataerror.h"
#include "sqlquote.h"
#include "stackclient.h"
#include "tableopen.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace dltest;
using orvtest::pgExec;
using orvtest::pgValue;

namespace {

struct Types : ::testing::Test {
    TMainLinks& m = frmMainLinks();
    TClientDataSet cds{nullptr, "cdstTypes"};
    void SetUp() override { connectStack(); }
    // The provider defaults to dstpFind1; the SQL is attached to the failure message so a failed
    // open shows which statement the server refused.
    void open(const QString& sql, const char* provider = "dstpFind1") {
        ASSERT_TRUE(fbTableOpen(m.sckiTotal, cds, provider, sql)) << sql.toStdString();
    }
};

TEST_F(Types, EveryKindAndNull) {
    // The values sit at the edges of their kinds: 2147483647 is the largest int4, 9007199254740993
    // is 2^53 + 1, which no double holds exactly, the numeric(22,2) has twenty integer digits,
    // more than an int64 carries, and 2024-02-29 is a leap day.
    open("select 'A1'::varchar(10) as t, 7::int2 as s, 2147483647 as i, 9007199254740993::int8 as b, "
         "12345678901234567890.12::numeric(22,2) as n, 999999999999999::numeric(15,0) as won, "
         "0.1::float8 as f, true as ok, date '2024-02-29' as d, time '23:59:58.5' as tm, "
         "timestamp '2024-05-01 09:00:01' as ts, timestamptz '2024-05-01 00:00:00+00' as tz, "
         "'\\x00ff'::bytea as by, interval '1 day' as iv, null::numeric as nn, null::text as nt, null::int4 as ni");
    ASSERT_EQ(cds.RecordCount(), 1);
    // Each field is checked for the type the dataset gives it and for its text; the bytea and the
    // three NULL columns are left to the checks below, since their text alone proves nothing.
    const struct { const char* field; TFieldType type; const char* text; } cases[] = {
        {"t", ftString, "A1"},
        {"s", ftInteger, "7"},
        {"i", ftInteger, "2147483647"},
        {"b", ftLargeint, "9007199254740993"},
        {"n", ftFMTBcd, "12345678901234567890.12"},
        {"won", ftFMTBcd, "999999999999999"},
        {"f", ftFloat, "0.1"},
        {"ok", ftBoolean, "True"},
        {"d", ftDate, "2024-02-29"},
        {"tm", ftTime, "23:59:58.5"},
        {"ts", ftDateTime, "2024-05-01 09:00:01"},
        {"tz", ftDateTime, "2024-05-01 09:00:00"}, // in the server's session zone, Asia/Seoul
        {"iv", ftString, "1 day"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cds.FieldByName(c.field).DataType(), c.type) << c.field;
        EXPECT_EQ(cds.FieldByName(c.field).AsString(), c.text) << c.field;
    }
    // The typed accessors check the value behind the text: a trip through double would turn the
    // last digit 3 into 2, and the 22-digit numeric must compare equal as a decimal, not as a
    // rounded number.
    EXPECT_EQ(cds.FieldByName("b").AsLargeInt(), 9007199254740993LL);
    EXPECT_EQ(cds.FieldByName("n").AsDecimal(), TDecimal::fromString("12345678901234567890.12"));
    EXPECT_EQ(cds.FieldByName("won").AsDecimal().toInt64(), 999999999999999LL);
    EXPECT_EQ(cds.FieldByName("ts").AsDateTime(), QDateTime(QDate(2024, 5, 1), QTime(9, 0, 1)));
    // The length is passed because the first byte is zero, where a plain C string would end.
    EXPECT_EQ(cds.FieldByName("by").AsBytes(), QByteArray("\x00\xff", 2));
    // A NULL reads as empty text, so only IsNull tells it apart from a real empty value.
    for (const char* f : {"nn", "nt", "ni"}) {
        EXPECT_TRUE(cds.FieldByName(f).IsNull()) << f;
        EXPECT_EQ(cds.FieldByName(f).AsString(), "") << f;
    }
}

TEST_F(Types, MoneySumsStayExact) {
    // The table is made directly in the database and granted to orv_member, then read through the
    // server; with g from 1 to 500, amt sums to 500 × 999999999999999 − 7 × 125250 =
    // 499999999999122750 and wk to 1.01 × 125250 = 126502.50.
    pgExec("orvmember", "drop table if exists dltest_money; create table dltest_money (amt numeric(15,0), wk numeric(22,2));"
                        "insert into dltest_money select 999999999999999 - g * 7, g * 1.01 from generate_series(1, 500) g;"
                        "grant select on dltest_money to orv_member");
    open("select amt, wk from dltest_money");
    TDecimal amt, wk;
    double asDouble = 0;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        amt += cds.FieldByName("amt").AsDecimal();
        wk += cds.FieldByName("wk").AsDecimal();
        asDouble += cds.FieldByName("amt").AsFloat();
    }
    // Both totals are compared as text with PostgreSQL's own sum, so every digit and the two
    // decimal places of wk must agree.
    EXPECT_EQ(amt.toString().toStdString(), pgValue("orvmember", "select sum(amt) from dltest_money"));
    EXPECT_EQ(wk.toString().toStdString(), pgValue("orvmember", "select sum(wk) from dltest_money"));
    // The same sum through doubles is off: the reason money has its own accessor.
    EXPECT_NE(QString::number(asDouble, 'f', 0), amt.toString());
    pgExec("orvmember", "drop table dltest_money");
}

TEST_F(Types, HangulEmojiQuotesAndBackslashesRoundTrip) {
    // The grant includes insert because the rows are written through the server, not by pgExec.
    pgExec("orvmember", "drop table if exists dltest_text; create table dltest_text (id int primary key, v text);"
                        "grant select, insert on dltest_text to orv_member");
    // The values cover a single quote, backslashes, a quote-and-comment sequence, control
    // characters and emoji that take two UTF-16 units each, plus one string mixing them all.
    const QString values[] = {u("홍길동"), u("😀 이모지 👍🏽"), "O'Neil", "C:\\temp\\new", "'';--", "\\'", "tab\tline\nend",
                              u("한글 O'Neil \\ 😀")};
    // Ids run from 1 in insertion order, which is the order the select below returns, so the loop
    // can walk values and the cursor side by side.
    int id = 0;
    for (const QString& v : values)
        pExecSql(m.sckiTotal, "dstpFind1",
                 "insert into dltest_text values (" + fsSqlQuote(QString::number(++id)) + "::int, " + fsSqlQuote(v) + ")");
    open("select id, v from dltest_text order by id");
    ASSERT_EQ(cds.RecordCount(), int(std::size(values)));
    // Each value is checked three ways: as the dataset reads it, as the database stores it, and as
    // a WHERE condition, whose count of exactly 1 shows the quoting neither changed the value nor
    // matched another row.
    for (const QString& v : values) {
        EXPECT_EQ(cds.FieldByName("v").AsString(), v);
        // and the database holds exactly the same text
        EXPECT_EQ(QString::fromStdString(pgValue("orvmember", "select v from dltest_text where id = " +
                                                                 cds.FieldByName("id").AsString().toStdString())),
                  v);
        // the quoted value finds itself in a WHERE clause
        ASSERT_TRUE(fbTableOpen(m.sckiTotal, m.cdstSql, "dstpFind1",
                                "select count(*) as n from dltest_text where v = " + fsSqlQuote(v)));
        EXPECT_EQ(m.cdstSql.FieldByName("n").AsInteger(), 1) << v.toStdString();
        // The cursor advances by hand at the end of each pass to stay in step with values.
        cds.Next();
    }
    pgExec("orvmember", "drop table dltest_text");
}

TEST_F(Types, APhotoOf200KBRoundTrips) {
    // 200 × 1024 = 204800 bytes; the fixed seed writes the same bytes on every run, covering the
    // whole range 0 to 255.
    QByteArray photo(200 * 1024, Qt::Uninitialized);
    QRandomGenerator gen(42);
    for (char& c : photo) c = char(gen.bounded(256));
    pgExec("orvmember", "drop table if exists dltest_pic; create table dltest_pic (id int primary key, pic bytea);"
                        "grant select on dltest_pic to orv_member");
    // The photo goes in as base64 and is decoded in SQL, so the statement holds only base64
    // characters and needs no byte escaping.
    pgExec("orvmember", "insert into dltest_pic values (1, decode('" + photo.toBase64().toStdString() + "', 'base64'))");
    open("select pic from dltest_pic where id = 1", "dstpOpenPic1");
    EXPECT_EQ(cds.FieldByName("pic").AsBytes(), photo);
    pgExec("orvmember", "drop table dltest_pic");
}

TEST_F(Types, AThousandRowsOfThirtyColumns) {
    QString cols;
    // %1 is filled with c in both places; the type cycles by c % 3 through text, int4 and
    // numeric(15,0), so each storage kind appears ten times.
    for (int c = 0; c < 30; ++c)
        cols += QStringLiteral(", (g * %1)::%2 as c%1").arg(c).arg(c % 3 == 0 ? "text" : c % 3 == 1 ? "int4" : "numeric(15,0)");
    open("select g" + cols + " from generate_series(1, 1000) g order by g", "dstpOpen1");
    ASSERT_EQ(cds.RecordCount(), 1000);
    ASSERT_EQ(cds.FieldCount(), 31);
    // RecNo counts from 1 and the rows are ordered by g, so record 777 has g = 777: c29 is
    // numeric, 777 × 29 = 22533; c28 is int4, 777 × 28; c27 is text, 777 × 27 = 20979.
    cds.setRecNo(777);
    EXPECT_EQ(cds.FieldByName("c29").AsString(), "22533");
    EXPECT_EQ(cds.FieldByName("c28").AsInteger(), 777 * 28);
    EXPECT_EQ(cds.FieldByName("c27").AsString(), "20979");
}

TEST_F(Types, ServerRowsWithCalculatedFieldsAndAHangulIndex) {
    // The calculated field and the index are set before open, so they apply to the rows as the
    // server delivers them.
    cds.AddCalcField("label", ftString);
    cds.OnCalcFields = [](TClientDataSet& d) {
        d.FieldByName("label").SetAsString(d.FieldByName("inname").AsString() + "(" + d.FieldByName("inswno").AsString() + ")");
    };
    cds.setIndexFieldNames("inname");
    open("select inswno, inname from inmast where inmid = " + fsSqlQuote("FIXA") + " and inhcode = " + fsSqlQuote("B01"),
         "dstpOpen1");
    ASSERT_GT(cds.RecordCount(), 3);
    QString previous;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const QString name = cds.FieldByName("inname").AsString();
        // previous starts empty, which sorts before any name, so the first row always passes.
        EXPECT_LE(previous, name);
        previous = name;
        EXPECT_EQ(cds.FieldByName("label").AsString(), name + "(" + cds.FieldByName("inswno").AsString() + ")");
    }
    // The one-syllable key matches no name exactly, so FindNearest reports false, yet it leaves
    // the cursor on the first name that sorts after the key.
    EXPECT_FALSE(cds.FindNearest({u("박")}));
    EXPECT_EQ(cds.FieldByName("inname").AsString(), u("박지호"));
    // Locate moves the cursor, and the label checked next is the one calculated for the row found.
    EXPECT_TRUE(cds.Locate("inname", u("오닐")));
    EXPECT_EQ(cds.FieldByName("label").AsString(), u("오닐(2403001)"));
}

} // namespace
