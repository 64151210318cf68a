// The four databases hold every table and column the screens name, with a kind the screens can
// rely on, the keys they address rows by, and indexes on the paths they read by.
#include "teststack.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using orvtest::pgQuery;
using orvtest::pgValue;

namespace {

// Column kinds as the client uses them:
//   t      any text
//   tN     text holding at least N characters (dates YYYYMMDD are t8)
//   ts     timestamp without time zone
//   b      bytea (photos)
//   m      money: numeric(15,0)
//   w      numeric(22,2)
//   i      integer
//   n      any number
struct TableKinds {
    // Database name, passed as the first argument to pgQuery.
    const char* db;
    const char* table;
    const char* columns; // "name:kind name:kind ..."
};

// Only the listed columns are checked, and extra columns are allowed. inmember appears once per
// database and is checked separately in each.
const TableKinds kTables[] = {
    {"orvbase", "serverinfo", "appdomain:t dbaddress:t bedbaddress:t"},
    {"orvbase", "inmember",
     "inmid:t10 inrpw:t15 inname:t20 inphone:t15 inonal:t8 inserver:t inemail:t40 ininal:t8 iniregtime:ts inbigo1:t1"},
    {"orvbase", "logdata", "logdate:t8 logmid:t10 loguid:t10 logip:t15 logtime:t5"},
    {"orvbase", "notice", "program:t20 ntdate:t8 ntno:t2 ntedate:t8 ntdesc:t4000"},
    {"orvbase", "bsetting", "serial:t8 hno:t12 major:t minor:t mid:t10 ename:t20 hcode:t20 hname:t20 regdate2:ts"},
    {"orvmember", "inmember",
     "inmid:t10 inrpw:t15 inname:t20 inphone:t15 inonal:t8 inserver:t inemail:t40 ininal:t8 iniregtime:ts inbigo1:t1"},
    {"orvmember", "inhcode",
     "mid:t10 hcode:t20 hname:t20 hupw:t20 hman:t20 howner:t15 hno:t12 hitem:t15 hstatus:t15 htel:t13 hphone:t13 "
     "hinal:t8 honal:t8 hzipcode:t7 haddr1:t100 haddr2:t100 hchk:t1 hversion:t1 hmail:t40 status:t1 hregtime:ts"},
    {"orvmember", "inmast",
     "inmid:t10 inhcode:t20 inswno:t12 inidcode:t20 inname:t20 inename:t20 injuno:t14 inbirth:t8 ingender:t1 "
     "inforeigner:t1 inzipcode:t7 inaddr1:t100 inaddr2:t100 inbank:t15 inbankno:t30 inphone:t15 ininal:t8 inonal:t8 "
     "inpname:t40 indname:t40 inrfcard:t8 inbigo1:t inbigo2:t inbigo3:t inbigo4:t inbigo5:t inpic:b inpicchk:t1"},
    {"orvmember", "inmastwork",
     "inmid:t10 inhcode:t20 inswno:t12 inidcode:t20 inmgubun:t1 inmoney:n inpaygubn:t1 inbuinwon:n indgubun:t1 "
     "indate:t7 inworkt:t5 inrestt:t5 insudangt:t5 ingongt:t5 ininsurt:t4 intaxt:t2"},
    {"orvmember", "ininout",
     "inmid:t10 inhcode:t20 inswno:t12 inidcode:t20 innal:t8 inseq:i inintime:ts inouttime:ts ininregdate:ts "
     "ininupdate:ts inoutregdate:ts inoutupdate:ts inchk:t1 inip:t19 inmacaddr:t64 inlat:t64 inlng:t64 "
     "inbigo1:t128 inbigo2:t128 inbigo3:t128 inbigo4:t128 inbigo5:t128 inintimew:ts inouttimew:ts "
     "inwreguid:t10 ininwregdate:ts inwupuid:t10 ininwupdate:ts"},
    {"orvmember", "inworkapprove",
     "inwmid:t10 inwhcode:t20 inwswno:t12 inwidcode:t20 inwseq:n inwdate:t8 inwgubn:t1 inwgubn1:t1 inwdate1:t8 "
     "inwdate2:t8 inwtime1:t4 inwtime2:t4 inwchangetime:ts inwtext:t inwpname:t40 inwdname:t40 inwedate:t8 "
     "inwreturntext:t inwreuser:t10 inwredate:ts"},
    {"orvmember", "intimeconf",
     "inmid:t10 inhcode:t20 "
     "inhour1:n inmin1:n outhour1:n outmin1:n rshour1:n rsmin1:n rehour1:n remin1:n "
     "inhour2:n inmin2:n outhour2:n outmin2:n rshour2:n rsmin2:n rehour2:n remin2:n "
     "inhour3:n inmin3:n outhour3:n outmin3:n rshour3:n rsmin3:n rehour3:n remin3:n "
     "inhour4:n inmin4:n outhour4:n outmin4:n rshour4:n rsmin4:n rehour4:n remin4:n "
     "inhour5:n inmin5:n outhour5:n outmin5:n rshour5:n rsmin5:n rehour5:n remin5:n "
     "regdate:ts regid:t10 modifydate:ts modifyid:t10"},
    {"orvmember", "inpayconf",
     "inmid:t10 inhcode:t20 insuname1:t insuname2:t insuname3:t insuname4:t insuname5:t "
     "insuchk1:t1 insuchk2:t1 insuchk3:t1 insuchk4:t1 insuchk5:t1 "
     "ingoname1:t ingoname2:t ingoname3:t ingoname4:t ingoname5:t regdate:ts regid:t10 modifydate:ts modifyid:t10 "
     "infive:t1 inilhal:t1 inmonthhours:i"},
    {"orvmember", "inholiday", "inmid:t10 inhcode:t20 inhdate:t8 inhname:t50"},
    {"orvmember", "inminwage", "mwdate:t8 mwkum:m mwsource:t200"},
    {"orvmember", "inpay",
     "inmid:t10 inhcode:t20 inpaynal:t8 inswno:t12 inmgubun:t1 inpaygubn:t1 inpayoption:t30 inpaynalop1:t8 "
     "inpaynalop2:t8 inkum:m inkumsum:m inworkday:t inworktime:t inworkweek:w inworkckum:m inwksudang:t2 "
     "insu1:m insu2:m insu3:m insu4:m insu5:m ingo1:m ingo2:m ingo3:m ingo4:m ingo5:m "
     "ininsh:m ininsnp:m ininso:m ininse:m inintax:m inintax1:m intotkum:m inremark:t100 "
     "instdrate:n inovmin:i innightmin:i inholimin:i inholiovmin:i inovkum:m innightkum:m inholikum:m injuhumin:i "
     "injuhukum:m incalcnote:t200"},
    {"orvmember", "intax",
     "tdate:t8 tseq:n tgkumk:n thkumk:n tkumk1:n tkumk2:n tkumk3:n tkumk4:n tkumk5:n tkumk6:n tkumk7:n tkumk8:n "
     "tkumk9:n tkumk10:n tkumk11:n tkkumk:n tkrate1:n tkrate2:n tkijun:t1"},
    {"orvmember", "boyuntax",
     "bygubn:t1 bydate:t8 bycode:t bygkumk:n byhkumk:n bypkumk:n bybkumk:n byekumk:n byrate1:n byrate2:n byrate3:n"},
    {"orvbe", "bein", "mid:t20 beihcode:t20 beinal:t8 beidcode:t20 beinpic:b beintime:ts beichk:t1"},
    {"orvbe", "beout", "mid:t20 beohcode:t20 beonal:t8 beidcode:t20 beoutpic:b beouttime:ts beochk:t1"},
    {"orvantik", "ininoutpic",
     "inmid:t20 inswno:t12 inidcode:t20 innal:t8 inhcode:t20 inseq:i inintime:ts inouttime:ts ininpic:b inoutpic:b "
     "ininupdate:ts inoutupdate:ts"},
    {"orvantik", "orvlinkserver", "linkname:t srvname:t"},
};

// One row of information_schema.columns. -1 stands for a NULL in the catalog, such as the length
// of text or the precision of a non-numeric column.
struct Column {
    std::string type;
    int length = -1; // character maximum length, -1 unbounded
    int precision = -1, scale = -1;
};

// The table name is spliced into the SQL. A missing table yields an empty map, which the test
// reports as "table missing".
std::map<std::string, Column> columnsOf(const std::string& db, const std::string& table) {
    std::map<std::string, Column> out;
    for (const auto& row : pgQuery(db, "select column_name, data_type, character_maximum_length, numeric_precision, "
                                       "numeric_scale from information_schema.columns where table_schema = 'public' "
                                       "and table_name = '" + table + "'")) {
        Column c;
        // data_type and column_name are never NULL in information_schema, so they are dereferenced
        // without a check.
        c.type = *row[1];
        // character_maximum_length is NULL for text and unbounded varchar, which leaves length at
        // -1.
        if (row[2]) c.length = std::stoi(*row[2]);
        if (row[3]) c.precision = std::stoi(*row[3]);
        if (row[4]) c.scale = std::stoi(*row[4]);
        out[*row[0]] = c;
    }
    return out;
}

// Only text and character varying count as text; char(n) does not.
bool isText(const Column& c) { return c.type == "text" || c.type == "character varying"; }
// Integer types and numeric count as numbers; real and double precision do not.
bool isNumber(const Column& c) {
    return c.type == "integer" || c.type == "smallint" || c.type == "bigint" || c.type == "numeric";
}

// Empty when the column fits the kind, else what is wrong.
std::string mismatch(const Column& c, const std::string& kind) {
    // Builds the description used only in the failure message, e.g. "character varying(10)" or
    // "numeric(15,0)". An unconstrained numeric prints as numeric(-1,-1).
    std::ostringstream got;
    got << c.type;
    if (c.length >= 0) got << '(' << c.length << ')';
    if (c.type == "numeric") got << '(' << c.precision << ',' << c.scale << ')';
    bool ok = false;
    if (kind == "t") ok = isText(c);
    else if (kind[0] == 't' && kind != "ts") ok = isText(c) && (c.length < 0 || c.length >= std::stoi(kind.substr(1)));
    else if (kind == "ts") ok = c.type == "timestamp without time zone";
    else if (kind == "b") ok = c.type == "bytea";
    else if (kind == "m") ok = c.type == "numeric" && c.precision == 15 && c.scale == 0;
    else if (kind == "w") ok = c.type == "numeric" && c.precision == 22 && c.scale == 2;
    else if (kind == "i") ok = c.type == "integer";
    else if (kind == "n") ok = isNumber(c);
    // An unknown kind leaves ok false, so it is reported as a mismatch.
    return ok ? std::string() : "expected " + kind + ", found " + got.str();
}

} // namespace

// SCOPED_TRACE tags every failure with db.table. The ASSERT for a missing table ends the whole
// test, so later tables go unchecked in that run.
TEST(DbSchema, EveryTableHasItsColumnsWithTheirKinds) {
    for (const TableKinds& t : kTables) {
        SCOPED_TRACE(std::string(t.db) + "." + t.table);
        const auto actual = columnsOf(t.db, t.table);
        ASSERT_FALSE(actual.empty()) << "table missing";
        std::istringstream in(t.columns);
        // Tokens are split on whitespace and each is split at its colon; e.g. "inpic:b" gives name
        // inpic and kind b.
        for (std::string item; in >> item;) {
            const auto colon = item.find(':');
            const std::string name = item.substr(0, colon), kind = item.substr(colon + 1);
            const auto it = actual.find(name);
            // A missing column is recorded and checking continues, so one run reports every
            // missing column of the table.
            if (it == actual.end()) {
                ADD_FAILURE() << "column " << name << " missing";
                continue;
            }
            EXPECT_EQ(mismatch(it->second, kind), "") << "column " << name;
        }
    }
}

// Each entry's columns are the primary key in key order, comma-joined.
TEST(DbSchema, KeysAreTheOnesRowsAreAddressedBy) {
    struct Key {
        const char* db;
        const char* table;
        const char* columns;
    };
    const Key keys[] = {
        {"orvbase", "serverinfo", "appdomain"},
        {"orvbase", "inmember", "inmid"},
        {"orvmember", "inmember", "inmid"},
        {"orvmember", "inhcode", "mid,hcode"},
        {"orvmember", "inmast", "inmid,inhcode,inswno"},
        {"orvmember", "inmastwork", "inmid,inhcode,inswno"},
        {"orvmember", "ininout", "inmid,inhcode,inswno,innal,inseq"},
        {"orvmember", "inworkapprove", "inwmid,inwhcode,inwswno,inwseq,inwdate"},
        {"orvmember", "intimeconf", "inmid,inhcode"},
        {"orvmember", "inpayconf", "inmid,inhcode"},
        {"orvmember", "inpay", "inmid,inhcode,inpaynal,inpaygubn,inswno"},
        {"orvantik", "orvlinkserver", "linkname"},
    };
    for (const Key& k : keys) {
        // unnest with ordinality keeps the order of indkey, so a key (hcode, mid) fails against
        // "mid,hcode". The regclass cast makes a missing table an error.
        const std::string cols = pgValue(
            k.db, std::string("select string_agg(a.attname, ',' order by x.ord) from pg_index i "
                              "cross join lateral unnest(i.indkey) with ordinality x(attnum, ord) "
                              "join pg_attribute a on a.attrelid = i.indrelid and a.attnum = x.attnum "
                              "where i.indisprimary and i.indrelid = '") + k.table + "'::regclass");
        EXPECT_EQ(cols, k.columns) << k.db << "." << k.table;
    }
}

// With sequential scans priced out, each access path the screens use must have an index to take.
TEST(DbSchema, ScreensAccessPathsAreIndexed) {
    struct Path {
        const char* db;
        const char* query;
    };
    const Path paths[] = {
        {"orvmember", "select * from ininout where inmid = 'M' and inhcode = 'B' and innal = '20240501'"},
        {"orvmember", "select * from ininout where inmid = 'M' and inhcode = 'B' and inswno = '1' and innal = '20240501'"},
        {"orvmember", "select * from ininout where inmid = 'M' and inhcode = 'B' and innal between '20240501' and '20240531'"},
        {"orvmember", "select * from inpay where inmid = 'M' and inhcode = 'B' and inpaynal = '20240510' and inpaygubn = '2'"},
        {"orvmember", "select * from inpay where inmid = 'M' and inhcode = 'B' and inswno = '1'"},
        {"orvmember", "select * from inmast where inrfcard = 'RF000001'"},
        {"orvmember", "select * from inworkapprove where inwmid = 'M' and inwhcode = 'B' and inwdate1 between '1' and '2'"},
        {"orvbe", "select * from bein where mid = 'M' and beihcode = 'B' and beinal = '20240501'"},
        {"orvbe", "select * from beout where mid = 'M' and beohcode = 'B' and beonal = '20240501'"},
        {"orvantik", "select * from ininoutpic where inmid = 'M' and inhcode = 'B' and innal = '20240501'"},
        {"orvbase", "select * from bsetting where mid = 'M' and hcode = 'B'"},
    };
    // enable_seqscan = off only prices sequential scans up, so without a usable index the plan
    // still shows a Seq Scan. "Index" matches Index Scan, Index Only Scan and Bitmap Index Scan.
    for (const Path& p : paths) {
        std::string plan;
        for (const auto& row : pgQuery(p.db, std::string("set enable_seqscan = off; explain ") + p.query))
            plan += *row[0] + "\n";
        EXPECT_NE(plan.find("Index"), std::string::npos) << p.db << ": " << p.query << "\n" << plan;
    }
}

TEST(DbSchema, TaxTableHoldsTheTopBracketSentinel) {
    // The value is compared as text, and exactly three rows hold it.
    EXPECT_EQ(pgValue("orvmember", "select max(thkumk)::text from intax"), "9999999999");
    EXPECT_EQ(pgValue("orvmember", "select count(*) from intax where thkumk = 9999999999"), "3");
}

// The minimum wage table holds every year's figure of db/reference/minwage.csv with its source.
TEST(DbSchema, MinimumWageByYear) {
    // Rows are ordered by mwdate and joined as date:amount, so a missing, extra or changed year
    // changes the string.
    EXPECT_EQ(pgValue("orvmember", "select string_agg(mwdate || ':' || mwkum, ',' order by mwdate) from inminwage"),
              "20230101:9620,20240101:9860,20250101:10030,20260101:10320");
    // All four rows must name a source containing the given phrase.
    EXPECT_EQ(pgValue("orvmember", "select count(*) from inminwage where mwsource like '%최저임금%'"), "4");
}

// The upgrade script brings a database of the earlier schema to this one, and running it on an
// upgraded one changes nothing (all inside a transaction that is rolled back).
TEST(DbSchema, UpgradeScriptBringsAnEarlierDatabaseUpAndRunsAgain) {
    // The script is read whole from the source tree and inlined into one pgExec call.
    std::ifstream file(orvtest::Stack::get().sourceDir + "/db/upgrade/member-001-labour-pay.sql");
    ASSERT_TRUE(file.good());
    const std::string upgrade((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The DO block raises unless all five new columns exist across inpay and inpayconf and both
    // new tables exist. The raise aborts the batch, so pgExec throws and EXPECT_NO_THROW fails.
    const std::string check =
        "do $$ begin if (select count(*) from information_schema.columns where table_name in ('inpay', 'inpayconf') "
        "and column_name in ('infive', 'inilhal', 'inmonthhours', 'instdrate', 'incalcnote')) <> 5 "
        "or to_regclass('inholiday') is null or to_regclass('inminwage') is null "
        "then raise exception 'not upgraded'; end if; end $$;";
    // Dropping the new columns and tables rebuilds the earlier schema. Upgrade plus check runs
    // twice to prove the script can be rerun, and rollback leaves the shared database unchanged.
    EXPECT_NO_THROW(orvtest::pgExec("orvmember",
                                    "begin; alter table inpayconf drop column infive, drop column inilhal, "
                                    "drop column inmonthhours; alter table inpay drop column instdrate, drop column incalcnote; "
                                    "drop table inholiday; drop table inminwage; " +
                                        upgrade + check + " " + upgrade + check + " rollback;"));
    // Existing branches keep their amounts: no premiums, pro-rating on, 209 hours.
    EXPECT_EQ(pgValue("orvmember", "select concat_ws('|', infive, inilhal, inmonthhours) from inpayconf "
                                   "where inmid = 'FIXA' and inhcode = 'B01'"),
              "0|1|209");
}

// The image database's upgrade gives an earlier database the batch relink with the schema's very
// text, and runs again (inside a transaction that is rolled back).
TEST(DbSchema, ImageUpgradeScriptBringsTheSchemasBatchRelink) {
    std::ifstream file(orvtest::Stack::get().sourceDir + "/db/upgrade/image-001-relink-batch.sql");
    ASSERT_TRUE(file.good());
    const std::string upgrade((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // md5 of the procedure's full definition text; equal hashes mean identical text.
    const std::string def = "md5(pg_get_functiondef('porvpersonlink'::regproc))";
    const std::string fresh = pgValue("orvantik", "select " + def);
    // md5 always yields 32 hex characters. A non-32 result means the procedure or its definition
    // was not read.
    ASSERT_EQ(fresh.size(), 32u);
    // set local role lasts only until the transaction ends; the drop and recreate run as
    // orv_owner. After two upgrades, the procedure's hash must match the one the schema installed,
    // and rollback restores the original.
    EXPECT_NO_THROW(orvtest::pgExec("orvantik", "begin; set local role orv_owner; drop procedure porvpersonlink; " +
                                                    upgrade + upgrade + " do $$ begin if " + def + " <> '" + fresh +
                                                    "' then raise exception 'the upgrade differs from the schema'; "
                                                    "end if; end $$; rollback;"));
}

// The login log is written with a positional insert of its five values.
TEST(DbSchema, LoginLogTakesAPositionalInsertOfFiveValues) {
    EXPECT_NO_THROW(orvtest::pgExec("orvbase", "begin; insert into logdata values "
                                               "('20240601', 'FIXA', 'B01', '192.168.100.200', '09:05'); rollback;"));
}
