// Edited rows of a "dstpOpen2" dataset written back through ApplyUpdates.
#include "dataerror.h"
#include "sqlquote.h"
#include "stackclient.h"
#include "tableopen.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

using namespace dltest;
using orvtest::pgExec;
using orvtest::pgValue;

namespace {

// Each test gets fresh tables in the orvmember database and reads them into cds through
// fbTableOpen. These tests treat the dstpOpen2 provider name as the one whose rows can be written
// back.
struct Apply : ::testing::Test {
    // m.sckiTotal is passed to every fbTableOpen call here as the connection to read through.
    TMainLinks& m = frmMainLinks();
    TClientDataSet cds{nullptr, "cdstIcMast"};

    void SetUp() override {
        connectStack();
        // The fixture rows include a quoted name, a NULL wk and a two-byte photo. amt carries a
        // check of amt >= 0, and dltest_nokey holds two 'a' rows that differ only in a NULL note.
        pgExec("orvmember",
               "drop table if exists dltest_apply, dltest_nokey, dltest_dept;"
               "create table dltest_dept (code text primary key, dname text);"
               "insert into dltest_dept values ('D1', '영업부');"
               "create table dltest_apply (inmid text, inswno text, inname text not null, amt numeric(15,0) "
               "check (amt >= 0), wk numeric(22,2), dept text, pic bytea, primary key (inmid, inswno));"
               "insert into dltest_apply values ('FIXA', '001', '홍길동', 2500000, 1.50, 'D1', null),"
               "('FIXA', '002', '김철수', 1800000, null, 'D1', '\\x0102'), ('FIXB', '001', 'O''Neil', 0, 0, 'D1', null);"
               "create table dltest_nokey (name text, note text, n int);"
               "insert into dltest_nokey values ('a', null, 1), ('a', 'x', 1), ('b', null, 2);"
               // The server runs the requests as the member's role.
               "grant select, insert, update, delete on dltest_apply, dltest_nokey, dltest_dept to orv_member");
    }
    // SetUp drops the tables before creating them, so tables left by an aborted run do not stop
    // the next one.
    void TearDown() override { pgExec("orvmember", "drop table if exists dltest_apply, dltest_nokey, dltest_dept"); }

    void open(const QString& sql) { ASSERT_TRUE(fbTableOpen(m.sckiTotal, cds, "dstpOpen2", sql)) << sql.toStdString(); }
    // Reads one stored row as its non-NULL columns joined by '|', with the photo as hex; concat_ws
    // skips NULLs, so a NULL wk leaves no empty field. The key is inmid and inswno run together,
    // e.g. "FIXA001".
    static std::string row(const char* key) {
        return pgValue("orvmember", std::string("select concat_ws('|', inname, amt, wk, dept, encode(pic, 'hex')) "
                                                "from dltest_apply where inmid || inswno = '") + key + "'");
    }
};

// Three rows are edited in one change log: a 15-digit amount, the widest wk that numeric(22,2)
// holds (20 integer digits), a photo cleared to NULL, and a name with a quote and backslashes that
// must reach the table unchanged. ApplyUpdates returns the number of rows that failed and removes
// the applied ones from the change log.
TEST_F(Apply, EditedRowsAreWrittenBack) {
    open("select * from dltest_apply order by inmid, inswno");
    cds.Edit();
    cds.FieldByName("inname").SetAsString(u("홍길순"));
    cds.FieldByName("amt").SetAsString("123456789012345");
    cds.Post();
    cds.Next();
    cds.Edit();
    cds.FieldByName("wk").SetAsString("99999999999999999999.99");
    cds.FieldByName("pic").Clear();
    cds.Post();
    cds.Next();
    cds.Edit();
    cds.FieldByName("inname").SetAsString("O'Neil \\ C:\\temp");
    cds.Post();
    ASSERT_EQ(cds.ChangeCount(), 3);
    EXPECT_EQ(cds.ApplyUpdates(-1), 0);
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_EQ(row("FIXA001"), u("홍길순|123456789012345|1.50|D1").toStdString()); // a NULL photo adds nothing
    EXPECT_EQ(row("FIXA002"), u("김철수|1800000|99999999999999999999.99|D1").toStdString());
    EXPECT_EQ(row("FIXB001"), "O'Neil \\ C:\\temp|0|0.00|D1");
    EXPECT_EQ(cds.ApplyUpdates(-1), 0); // nothing left to send
}

// Each row is applied on its own. The row breaking the check fails and stays in the change log
// while the other row is stored, and the error text carries the database's constraint name.
TEST_F(Apply, RowsWithErrorsStayInTheChangeLog) {
    open("select inmid, inswno, inname, amt from dltest_apply order by inmid, inswno");
    cds.Edit();
    cds.FieldByName("amt").SetAsString("-1"); // breaks the check
    cds.Post();
    cds.Next();
    cds.Edit();
    cds.FieldByName("amt").SetAsString("5");
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(-1), 1);
    ASSERT_EQ(cds.LastApplyErrors().size(), 1);
    EXPECT_TRUE(cds.LastApplyErrors()[0].contains("dltest_apply_amt_check")) << cds.LastApplyErrors()[0].toStdString();
    EXPECT_EQ(cds.ChangeCount(), 1);
    EXPECT_EQ(pgValue("orvmember", "select amt from dltest_apply where inswno = '002' and inmid = 'FIXA'"), "5");
    EXPECT_EQ(pgValue("orvmember", "select amt from dltest_apply where inswno = '001' and inmid = 'FIXA'"), "2500000");
    // Put right, the same row goes through.
    cds.First();
    cds.Edit();
    cds.FieldByName("amt").SetAsString("7");
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(-1), 0);
    EXPECT_EQ(pgValue("orvmember", "select amt from dltest_apply where inswno = '001' and inmid = 'FIXA'"), "7");
}

// The alias nm maps back to inname in dltest_apply. dname belongs to the joined dltest_dept and is
// left out of the update, so the department name stays as inserted.
TEST_F(Apply, AliasesAndJoinedColumnsWriteOnlyTheUpdateTable) {
    open("select a.inmid, a.inswno, a.inname as nm, a.dept, d.dname from dltest_apply a "
         "join dltest_dept d on d.code = a.dept where a.inmid = 'FIXA' order by a.inswno");
    cds.Edit();
    cds.FieldByName("nm").SetAsString("renamed");
    cds.FieldByName("dname").SetAsString(u("바뀐 부서")); // from the joined table: not written
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(-1), 0);
    EXPECT_EQ(row("FIXA001"), "renamed|2500000|1.50|D1");
    EXPECT_EQ(pgValue("orvmember", "select dname from dltest_dept"), u("영업부").toStdString());
}

// With no primary key, the row is found by all three original columns, the NULL note matched as
// NULL. So only ('a', NULL, 1) changes and ('a', 'x', 1) keeps n = 1; concat_ws skips the NULL
// note, hence "a:10".
TEST_F(Apply, WithoutAPrimaryKeyEveryColumnIsTheKeyNullsIncluded) {
    open("select name, note, n from dltest_nokey order by name, note nulls first");
    cds.Edit(); // ('a', NULL, 1)
    cds.FieldByName("n").SetAsInteger(10);
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(-1), 0);
    EXPECT_EQ(pgValue("orvmember", "select string_agg(concat_ws(':', name, note, n), ',' order by name, n) from dltest_nokey"),
              "a:x:1,a:10,b:2");
}

// 200 KiB of bytes from i * 7919 mod 256, which runs through all 256 values because 7919 is odd.
// The server compares the stored blob by its MD5.
TEST_F(Apply, APhotoIsWrittenBack) {
    QByteArray photo(200 * 1024, Qt::Uninitialized);
    for (int i = 0; i < photo.size(); ++i) photo[i] = char((i * 7919) & 0xff);
    open("select inmid, inswno, pic from dltest_apply where inmid = 'FIXA' and inswno = '002'");
    cds.Edit();
    cds.FieldByName("pic").SetAsBytes(photo);
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(-1), 0);
    EXPECT_EQ(pgValue("orvmember", "select md5(pic) from dltest_apply where inmid = 'FIXA' and inswno = '002'"),
              QCryptographicHash::hash(photo, QCryptographicHash::Md5).toHex().toStdString());
}

// Two users edit copies read at the same time: the first save stands, the second is that row's
// error (the row changed since it was read), never written over it; its edit stays to retry.
// The originals of every type the screens read must compare equal to what is stored.
TEST_F(Apply, AnEditOfAStaleCopyIsTheRowsErrorAndNotApplied) {
    // The added defaults give both FIXA rows a microsecond timestamp, a float8 0.1, 29 February,
    // true and a timestamp with a +09 offset. The originals sent back with each edit therefore
    // include all these types.
    pgExec("orvmember", "alter table dltest_apply add column at timestamp default '2024-03-01 09:10:11.123456',"
                        " add column rate float8 default 0.1, add column day date default '2024-02-29',"
                        " add column ok boolean default true, add column atz timestamptz default '2024-03-01 09:00+09'");
    const QString sql = "select * from dltest_apply where inmid = 'FIXA' order by inswno";
    // other is a second dataset over the same query, standing for a second user; both are read
    // before either saves.
    TClientDataSet other{nullptr, "cdstOther"};
    open(sql);
    ASSERT_TRUE(fbTableOpen(m.sckiTotal, other, "dstpOpen2", sql));
    cds.Edit();
    cds.FieldByName("amt").SetAsString("1");
    cds.Post();
    cds.Next(); // a row only this copy changes goes through, whatever the other copy did
    cds.Edit();
    cds.FieldByName("inname").SetAsString("first");
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(-1), 0);
    // other still holds FIXA001 with amt 2500000 as read, while the table now has 1. So its update
    // matches no row even though it changes only inname.
    other.Edit(); // the same row, another column
    other.FieldByName("inname").SetAsString("second");
    other.Post();
    EXPECT_EQ(other.ApplyUpdates(-1), 1);
    ASSERT_EQ(other.LastApplyErrors().size(), 1);
    EXPECT_EQ(other.LastApplyErrors()[0].toStdString(), "row not found: it was changed or deleted by another user");
    EXPECT_EQ(other.ChangeCount(), 1);
    EXPECT_EQ(row("FIXA001"), u("홍길동|1|1.50|D1").toStdString());
    // FIXA002 has a NULL wk, so it shows as four fields.
    EXPECT_EQ(row("FIXA002"), "first|1800000|D1|0102");
    // Read afresh, the same edit applies.
    ASSERT_TRUE(fbTableOpen(m.sckiTotal, other, "dstpOpen2", sql));
    other.Edit();
    other.FieldByName("inname").SetAsString("second");
    other.Post();
    EXPECT_EQ(other.ApplyUpdates(-1), 0) << (other.LastApplyErrors().isEmpty() ? "" : other.LastApplyErrors()[0].toStdString());
    EXPECT_EQ(row("FIXA001"), "second|1|1.50|D1");
}

// Both misuses throw EOrvError from the whole call instead of counting a row error. The count of 3
// afterwards shows the appended row was not inserted.
TEST_F(Apply, WhatCannotBeApplied) {
    // Not opened for updates: the rows carry no table.
    ASSERT_TRUE(fbTableOpen(m.sckiTotal, cds, "dstpFind1", "select * from dltest_apply"));
    cds.Edit();
    cds.FieldByName("amt").SetAsString("1");
    cds.Post();
    EXPECT_THROW(cds.ApplyUpdates(-1), EOrvError);
    // New records have no key to write them under.
    open("select * from dltest_apply");
    cds.Append();
    cds.FieldByName("inname").SetAsString("new");
    cds.Post();
    EXPECT_THROW(cds.ApplyUpdates(-1), EOrvError);
    EXPECT_EQ(pgValue("orvmember", "select count(*) from dltest_apply"), "3");
}

} // namespace
