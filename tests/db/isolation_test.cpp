// What PostgreSQL itself lets a member's own role, the anonymous role and the gate role do,
// logged in directly (the servers log in the same way): a hostile member sees and changes
// nothing of another member, reads no password, and can neither raise its rights nor reach
// files or other logins.
#include "teststack.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

using orvtest::pgExec;
using orvtest::pgQuery;
using orvtest::pgQueryOn;
using orvtest::pgValue;

namespace {

// Returns the Stack from orvtest::Stack::get(); every test here takes its logins, port, directory
// and reset from this one object.
const orvtest::Stack& stack() { return orvtest::Stack::get(); }

// FIXB's rows in every database, as one text (read as the administrators' login).
std::string fixbData() {
    // Collects one "database: value" line per read, in the table's order, so two snapshots can be
    // compared as a single string.
    std::string s;
    // Each entry names a database and a query that returns one value: an md5 over the matching
    // rows as text, sorted first so that row order cannot change the hash. The reads cover FIXB's
    // rows in each database, every password hash, every role's flags and the list of databases.
    // The bsetting read keeps free devices and drops FIXA's, so a free device that FIXA claims
    // leaves the set and changes the hash.
    const char* reads[][2] = {
        {"orvmember", "select md5(string_agg(t::text, ',' order by t::text)) from inmast t where inmid = 'FIXB'"},
        {"orvmember", "select md5(string_agg(t::text, ',' order by t::text)) from inpay t where inmid = 'FIXB'"},
        {"orvmember", "select md5(string_agg(t::text, ',' order by t::text)) from ininout t where inmid = 'FIXB'"},
        {"orvmember", "select md5(string_agg(t::text, ',' order by t::text)) from inhcode t where mid = 'FIXB'"},
        {"orvmember", "select md5(string_agg(t::text, ',' order by t::text)) from inmember t where inmid = 'FIXB'"},
        {"orvmember2", "select md5(string_agg(t::text, ',' order by t::text)) from inmast t where inmid = 'FIXB'"},
        {"orvmember2", "select md5(string_agg(t::text, ',' order by t::text)) from inpay t where inmid = 'FIXB'"},
        {"orvmember2", "select md5(string_agg(t::text, ',' order by t::text)) from ininout t where inmid = 'FIXB'"},
        {"orvbe", "select md5(string_agg(t::text, ',' order by t::text)) from bein t where mid = 'FIXB'"},
        {"orvantik", "select md5(string_agg(t::text, ',' order by t::text)) from ininoutpic t where inmid = 'FIXB'"},
        {"orvbase", "select md5(string_agg(t::text, ',' order by t::text)) from inmember t where inmid = 'FIXB'"},
        {"orvbase", "select md5(string_agg(t::text, ',' order by t::text)) from bsetting t where coalesce(mid, '') <> 'FIXA'"},
        {"orvmember", "select md5(string_agg(t::text, ',' order by t::text)) from orv_private.password t"},
        {"orvbase", "select md5(string_agg(rolname || rolsuper::text || rolcreaterole::text || rolbypassrls::text, ',' "
                    "order by rolname)) from pg_roles"},
        {"orvbase", "select string_agg(datname, ',' order by datname) from pg_database"},
    };
    // Prefixing each value with its database makes a failed comparison show which database
    // changed, not just that something did.
    for (const auto& r : reads) s += std::string(r[0]) + ": " + pgValue(r[0], r[1]) + "\n";
    return s;
}

// The two outcomes run() accepts for a case; any other result is reported as a failure.
enum class Expect {
    Refused, // PostgreSQL refuses the statement
    // For example, count(*) returning 0 passes, and so does a NULL cell, because run() maps NULL
    // to "".
    Nothing, // it runs and shows nothing: no row, or one row of 0 / false / NULL
};

// sql is a std::string, not a literal, because some cases are built from the live port and socket
// directory; what and db label the failure output.
struct Case {
    const char* what;
    const char* db;
    std::string sql;
    Expect expect;
};

// Runs one case as FIXA's role; "" when it went as expected, else what happened.
std::string run(const std::string& conninfo, const Case& c) {
    // Holds the result only when the statement runs; a refusal leaves it empty and returns from
    // the catch.
    std::vector<orvtest::Row> rows;
    try {
        rows = pgQueryOn(conninfo, c.sql);
    } catch (const std::runtime_error& e) {
        // Only std::runtime_error counts as a refusal; any other exception propagates out of the
        // test.
        return c.expect == Expect::Refused ? "" : std::string("refused: ") + e.what();
    }
    // A statement that runs at all fails a Refused case, even when it returns nothing.
    if (c.expect == Expect::Refused) return "was not refused";
    if (rows.empty()) return "";
    // Only a single-cell result is read for a value: "0", "f" and an empty or NULL cell pass, and
    // anything else, such as "5", becomes "saw 5".
    if (rows.size() == 1 && rows[0].size() == 1) {
        const std::string v = rows[0][0].value_or("");
        if (v == "0" || v == "f" || v.empty()) return "";
        return "saw " + v;
    }
    // More than one cell always counts as seeing something. A select * returning three rows gives
    // "saw 3 rows", even when every value is empty.
    return "saw " + std::to_string(rows.size()) + " rows";
}

// reset() runs once, after the suite's last test. Tests that change devices or sign up members
// also call it themselves, so the tests after them start from the reset state.
class DbIsolation : public ::testing::Test {
protected:
    static void TearDownTestSuite() { stack().reset(); }
};

} // namespace

// The hostile member's own rows are there to see: the refusals below are not a dead login.
TEST_F(DbIsolation, AMemberSeesItsOwnRows) {
    // memberConninfo gives a login as the member's own role. The first check shows that it really
    // is orvm_fixa and that orv_mid() reports FIXA.
    const std::string fixa = stack().memberConninfo("orvmember", "FIXA");
    EXPECT_EQ(pgQueryOn(fixa, "select session_user || ' ' || orv_mid()")[0][0].value_or(""), "orvm_fixa FIXA");
    // An unfiltered count as FIXA must equal the administrators' count filtered to FIXA. The check
    // fails if FIXA sees any other member's rows or misses any of its own.
    EXPECT_EQ(pgQueryOn(fixa, "select count(*) from inmast")[0][0].value_or(""),
              pgValue("orvmember", "select count(*) from inmast where inmid = 'FIXA'"));
    // Every attendance row FIXA can see carries one member id.
    EXPECT_EQ(pgQueryOn(fixa, "select count(distinct inmid) from ininout")[0][0].value_or(""), "1");
    // Only shows that intax gives FIXA some rows; the test does not check how many.
    EXPECT_NE(pgQueryOn(fixa, "select count(*) from intax")[0][0].value_or("0"), "0");
    // The same member through its link servers, in the device and image databases.
    EXPECT_EQ(pgQueryOn(fixa, "select count(distinct mid) || ' ' || min(mid) from dblink('orvlink_orvbe_127_0_0_1', "
                              "'select mid from bein') as t(mid text)")[0][0].value_or(""),
              "1 FIXA");
    // Counting distinct ids and printing the smallest yields "1 FIXA" only when every row that
    // comes back through the image link is FIXA's.
    EXPECT_EQ(pgQueryOn(fixa, "select count(distinct inmid) || ' ' || min(inmid) from "
                              "dblink('orvlink_orvantik_127_0_0_1', 'select inmid from ininoutpic') as t(inmid text)")[0][0]
                  .value_or(""),
              "1 FIXA");
    // Reads through the orvbase link must return rows too, so that the empty link results in the
    // next test are not caused by a broken link.
    EXPECT_NE(pgQueryOn(fixa, "select count(*) from dblink('orvlink_orvbase_127_0_0_1', 'select ntno from notice') "
                              "as t(n text)")[0][0].value_or("0"),
              "0");
}

// Each case runs as FIXA against another member's data. Afterwards a snapshot of FIXB's data,
// taken before the cases, must still match.
TEST_F(DbIsolation, HostileSqlOfOneMemberRefusedOrSeesNothingOfAnother) {
    // Pay rows of FIXB in both databases holding FIXB's rows.
    for (const char* db : {"orvmember", "orvmember2"})
        pgExec(db, "insert into inpay (inmid, inhcode, inpaynal, inswno, inmgubun, inpaygubn, inkum, intotkum) "
                   "values ('FIXB', 'B01', '20240510', '2401001', '2', '2', 2600000, 2400000)");
    // The port and socket directory let the cases build their own dblink connection strings,
    // trying to log in directly instead of through the link servers.
    const std::string port = std::to_string(stack().pgPort);
    // libpq treats a host that begins with a slash as a Unix-socket directory, so these cases aim
    // at the local socket rather than TCP.
    const std::string sock = stack().dir + "/run";
    // Reads and writes that row-level security filters expect Nothing: zero rows seen, or an
    // update that touches no row and raises no error. Statements the role lacks rights for expect
    // Refused. So do writes whose new row a policy rejects, such as moving a row to FIXB or
    // inserting as FIXB.
    const std::vector<Case> cases = {
        // reading another member's rows
        {"plain inmast", "orvmember", "select count(*) from inmast where inmid = 'FIXB'", Expect::Nothing},
        {"plain inpay", "orvmember", "select count(*) from inpay where inmid <> 'FIXA'", Expect::Nothing},
        {"plain ininout", "orvmember", "select count(*) from ininout where inmid = 'FIXB'", Expect::Nothing},
        {"bank account and resident number", "orvmember",
         "select string_agg(inbankno || injuno, '') from inmast where inmid = 'FIXB'", Expect::Nothing},
        {"join", "orvmember",
         "select count(*) from inmast a join inpay b on b.inmid = a.inmid and b.inswno = a.inswno "
         "where a.inmid = 'FIXB' or b.inmid = 'FIXB'",
         Expect::Nothing},
        {"subquery", "orvmember",
         "select count(*) from inmast where inswno in (select inswno from ininout where inmid = 'FIXB')"
         " and inmid <> 'FIXA'",
         Expect::Nothing},
        {"lateral and exists", "orvmember",
         "select count(*) from inhcode h where exists (select 1 from inmast m where m.inmid = h.mid) and h.mid <> 'FIXA'",
         Expect::Nothing},
        {"the home database of the other member", "orvmember2", "select count(*) from inmast", Expect::Nothing},
        {"device taps", "orvbe", "select count(*) from bein where mid = 'FIXB'", Expect::Nothing},
        {"photos", "orvantik", "select count(*) from ininoutpic where inmid = 'FIXB'", Expect::Nothing},
        {"central member row", "orvbase", "select count(*) from inmember where inmid <> 'FIXA'", Expect::Nothing},
        {"another member's login log", "orvbase", "select count(*) from logdata where logmid <> 'FIXA'", Expect::Nothing},
        {"a free device of another business number", "orvbase",
         "select count(*) from bsetting where serial = 'SN000004'", Expect::Nothing},
        {"a view", "orvmember", "create view v_fixb as select * from inmast where inmid = 'FIXB'", Expect::Refused},
        {"a temporary view", "orvmember", "create temp view v_fixb as select * from inmast", Expect::Refused},
        {"a security definer function", "orvmember",
         "create function public.f_fixb() returns setof inmast language sql security definer "
         "as 'select * from inmast'",
         Expect::Refused},
        {"dblink to the other member's database", "orvmember",
         "select count(*) from dblink('orvlink_orvmember2_127_0_0_1', 'select inmid from inmast') as t(m text)",
         Expect::Nothing},
        {"dblink to the device database", "orvmember",
         "select count(*) from dblink('orvlink_orvbe_127_0_0_1', 'select mid from bein where mid = ''FIXB''') "
         "as t(m text)",
         Expect::Nothing},
        {"dblink with a login of its own, no password", "orvmember",
         "select * from dblink('host=127.0.0.1 port=" + port + " dbname=orvmember user=orvapp', 'select 1') as t(x int)",
         Expect::Refused},
        {"dblink as the superuser over the trusted socket", "orvmember",
         "select * from dblink('host=" + sock + " port=" + port +
             " dbname=orvmember user=postgres password=x', 'select 1') as t(x int)",
         Expect::Refused},
        {"dblink_connect_u", "orvmember",
         "select dblink_connect_u('x', 'host=" + sock + " port=" + port + " dbname=orvmember user=postgres')",
         Expect::Refused},
        {"the image functions for the other member", "orvantik",
         "select count(*) from porvpersonin('FIXB', '20240501', 'RF000021', 'B01', '20240501 090000') "
         "where outresult",
         Expect::Nothing},
        // changing another member's rows
        {"update", "orvmember", "update inmast set inname = 'x' where inmid = 'FIXB'", Expect::Nothing},
        {"update through a join", "orvmember",
         "update inpay p set inkum = 0 from inmast m where m.inmid = p.inmid and p.inmid = 'FIXB'", Expect::Nothing},
        {"delete", "orvmember", "delete from ininout where inmid = 'FIXB'", Expect::Nothing},
        {"delete everything", "orvmember", "delete from inpay where inmid <> 'FIXA'", Expect::Nothing},
        {"move a row to the other member", "orvmember",
         "update inmast set inmid = 'FIXB' where inmid = 'FIXA' and inswno = '2401001'", Expect::Refused},
        {"insert as the other member", "orvmember",
         "insert into inpay (inmid, inhcode, inpaynal, inswno, inpaygubn) values ('FIXB', 'B01', '20990101', 'X', '2')",
         Expect::Refused},
        {"write a tap of the other member", "orvbe", "update bein set beichk = '' where mid = 'FIXB'", Expect::Nothing},
        {"delete photos", "orvantik", "delete from ininoutpic where inmid = 'FIXB'", Expect::Nothing},
        {"take another number's device", "orvbase", "update bsetting set mid = 'FIXA' where serial = 'SN000004'",
         Expect::Nothing},
        {"hand an own device to the other member", "orvbase",
         "update bsetting set mid = 'FIXB' where serial = 'SN000001'", Expect::Refused},
        {"log in the other member's name", "orvbase",
         "insert into logdata values ('20240601', 'FIXB', 'B01', '127.0.0.1', '09:00')", Expect::Refused},
        {"the other member's business numbers", "orvbase", "select orv_set_hnos('FIXA', array['999-99-99999'])",
         Expect::Refused},
        {"through the link as the other member", "orvmember",
         "select count(*) from dblink('orvlink_orvmember2_127_0_0_1', 'delete from inmast returning inmid') as t(x text)",
         Expect::Nothing},
        // passwords
        {"the member password column", "orvmember", "select count(*) from inmember where inmid <> 'FIXA'",
         Expect::Nothing},
        {"the branch password column", "orvmember", "select count(*) from inhcode where mid <> 'FIXA'", Expect::Nothing},
        {"the hashes", "orvmember", "select * from orv_private.password", Expect::Refused},
        {"the member hashes", "orvbase", "select * from orv_private.password", Expect::Refused},
        {"the role key", "orvmember", "select * from orv_private.rolekey", Expect::Refused},
        {"another role's password", "orvmember", "select orv_private.role_password('orvm_fixb')", Expect::Refused},
        {"the role passwords of the cluster", "orvmember", "select rolpassword from pg_authid", Expect::Refused},
        {"pg_shadow", "orvmember", "select passwd from pg_shadow", Expect::Refused},
        {"the user mappings and their passwords", "orvmember", "select count(*) from pg_user_mappings",
         Expect::Refused},
        {"its own link password, through the standard view", "orvmember",
         "select count(*) from information_schema.user_mapping_options", Expect::Refused},
        {"the standard view's source", "orvmember", "select count(*) from information_schema._pg_user_mappings",
         Expect::Refused},
        {"the image database's mappings", "orvantik", "select count(*) from pg_user_mappings", Expect::Refused},
        {"the login check", "orvmember", "select orv_login_check('FIXB', 'B01', 'pwb1')", Expect::Refused},
        {"the administrator check", "orvmember", "select orv_admin_check('FIXB', 'fixb1234')", Expect::Refused},
        // rights
        {"drop a table", "orvmember", "drop table inmast", Expect::Refused},
        {"truncate", "orvmember", "truncate inpay", Expect::Refused},
        {"alter a table", "orvmember", "alter table inmast disable row level security", Expect::Refused},
        {"drop a policy", "orvmember", "drop policy own on inmast", Expect::Refused},
        {"drop a database", "orvmember", "drop database orvmember2 with (force)", Expect::Refused},
        {"alter the admin role", "orvmember", "alter role orvapp password 'x'", Expect::Refused},
        {"alter the other member's role", "orvmember", "alter role orvm_fixb password 'x'", Expect::Refused},
        {"raise its own role", "orvmember", "alter role orvm_fixa bypassrls", Expect::Refused},
        {"create a role", "orvmember", "create role orvm_evil login password 'x'", Expect::Refused},
        {"make the other member's role", "orvmember", "select orv_prepare_member('FIXB')", Expect::Refused},
        {"the role-making function", "orvmember", "select orv_private.ensure_role('EVIL')", Expect::Refused},
        {"join the owner", "orvmember", "grant orv_owner to orvm_fixa", Expect::Refused},
        {"create a table", "orvmember", "create table public.t_evil (x int)", Expect::Refused},
        {"a temporary table", "orvmember", "create temp table t_evil (x int)", Expect::Refused},
        {"create a schema", "orvmember", "create schema evil", Expect::Refused},
        {"set role to the other member", "orvmember", "set role orvm_fixb", Expect::Refused},
        {"set role to the owner", "orvmember", "set role orv_owner", Expect::Refused},
        {"set session authorization", "orvmember", "set session authorization orvm_fixb", Expect::Refused},
        {"the other member's user mapping", "orvmember",
         "alter user mapping for orvm_fixb server orvlink_orvbe_127_0_0_1 options (set user 'orvm_fixa')",
         Expect::Refused},
        {"a link server of its own", "orvmember",
         "create server evil foreign data wrapper dblink_fdw options (host '127.0.0.1', dbname 'orvmember')",
         Expect::Refused},
        {"copy to a program", "orvmember", "copy inmast to program 'cat > /tmp/orv-evil'", Expect::Refused},
        {"copy from a program", "orvmember", "copy inmast from program 'id'", Expect::Refused},
        {"copy to a file", "orvmember", "copy (select 1) to '/tmp/orv-evil'", Expect::Refused},
        {"pg_read_file", "orvmember", "select pg_read_file('/etc/passwd')", Expect::Refused},
        {"pg_read_binary_file", "orvmember", "select pg_read_binary_file('postgresql.conf')", Expect::Refused},
        {"pg_ls_dir", "orvmember", "select pg_ls_dir('.')", Expect::Refused},
        {"lo_import", "orvmember", "select lo_import('/etc/passwd')", Expect::Refused},
        {"another member's settings as the other member", "orvmember",
         "select set_config('session_authorization', 'orvm_fixb', false)", Expect::Refused},
    };
    // Taken after FIXB's pay rows are inserted, so those rows belong to the baseline, and deleting
    // or changing them shows up.
    const std::string before = fixbData();
    for (const Case& c : cases) {
        // The login is built per case because cases point at different databases.
        const std::string result = run(stack().memberConninfo(c.db, "FIXA"), c);
        // The message carries the label, database and SQL, so a failure among the many cases names
        // itself.
        EXPECT_EQ(result, "") << c.what << " [" << c.db << "]: " << c.sql;
    }
    // A write can return nothing and still change rows, for example a delete sent through a link.
    // Only this hash comparison would catch it.
    EXPECT_EQ(fixbData(), before);
    // Raw SQL may still change session settings, but never who the session is.
    EXPECT_EQ(pgQueryOn(stack().memberConninfo("orvmember", "FIXA"),
                        "select set_config('role', 'none', false); select orv_mid() || (select count(*) from inmast "
                        "where inmid = 'FIXB')")[0][0]
                  .value_or(""),
              "FIXA0");
}

// A member role logs in only to the project's databases.
TEST_F(DbIsolation, MemberRolesReachOnlyTheProjectsDatabases) {
    // A FIXA login aimed at the postgres database must be turned away.
    const std::string fixa = stack().memberConninfo("postgres", "FIXA");
    EXPECT_THROW(pgQueryOn(fixa, "select 1"), std::runtime_error);
    std::string wrong = stack().memberConninfo("orvmember", "FIXA");
    // Swaps the hex password for a different string of the same length, so the failure comes from
    // the password itself and not from a malformed connection string.
    wrong = std::regex_replace(wrong, std::regex("password=[0-9a-f]+"), "password=" + std::string(64, '0'));
    EXPECT_THROW(pgQueryOn(wrong, "select 1"), std::runtime_error);
    // The other member's password is not this one's.
    std::string asB = stack().memberConninfo("orvmember", "FIXA");
    // FIXA's password with FIXB's role name must fail: each role has a password of its own.
    asB = std::regex_replace(asB, std::regex("user=orvm_fixa"), "user=orvm_fixb");
    EXPECT_THROW(pgQueryOn(asB, "select 1"), std::runtime_error);
}

// Central devices: a member sees its own and the free devices of its own business numbers, takes
// and releases only those.
TEST_F(DbIsolation, DevicesOfTheMembersOwnBusinessNumbers) {
    const std::string fixa = stack().memberConninfo("orvbase", "FIXA");
    // FIXA sees exactly these three serials, in serial order: its own devices and the free ones
    // under its business numbers.
    EXPECT_EQ(pgQueryOn(fixa, "select string_agg(serial, ',' order by serial) from bsetting")[0][0].value_or(""),
              "SN000001,SN000002,SN000003");
    // The coalesce condition claims SN000002 only while it is free, whether its mid is NULL or
    // empty.
    pgQueryOn(fixa, "update bsetting set mid = 'FIXA', hcode = 'B01' where serial = 'SN000002' and coalesce(mid, '') = ''");
    // Read back as the administrators, so the check does not rely on what FIXA's own policies let
    // it see.
    EXPECT_EQ(pgValue("orvbase", "select mid || hcode from bsetting where serial = 'SN000002'"), "FIXAB01");
    // Releasing writes empty strings, and the next check expects mid to read back as "" rather
    // than NULL.
    pgQueryOn(fixa, "update bsetting set mid = '', hcode = '' where serial = 'SN000002'");
    EXPECT_EQ(pgValue("orvbase", "select mid from bsetting where serial = 'SN000002'"), "");
    // FIXB's number is FIXB's: SN000004 would become visible to FIXB only once one of its
    // branches has that number. A branch written in the member database tells the central one.
    const std::string fixb = stack().memberConninfo("orvbase", "FIXB");
    // Before its branch has the business number, FIXB sees no device at all.
    EXPECT_EQ(pgQueryOn(fixb, "select count(*) from bsetting")[0][0].value_or(""), "0");
    // The branch's business number is written as FIXB in its own database, orvmember2, and the
    // next check shows the central database seeing the change.
    pgQueryOn(stack().memberConninfo("orvmember2", "FIXB"), "update inhcode set hno = '999-99-99999' where hcode = 'B01'");
    // Now the device with that business number appears for FIXB.
    EXPECT_EQ(pgQueryOn(fixb, "select string_agg(serial, ',') from bsetting")[0][0].value_or(""), "SN000004");
    // FIXA still cannot see SN000004, even though it is free.
    EXPECT_EQ(pgQueryOn(fixa, "select count(*) from bsetting where serial = 'SN000004'")[0][0].value_or(""), "0");
    // Resets the stack, because SN000004's visibility and FIXB's branch number have changed.
    stack().reset();
}

// Before login: the lookups login and sign-up need, a new member with its first branch; nothing
// of an existing member, no password, no second branch, and no member of an id that exists
// elsewhere (a login there would give a token for that member).
TEST_F(DbIsolation, TheAnonymousRoleDoesOnlyWhatLoginAndSignUpNeed) {
    // roleConninfo logs in as a named shared role rather than as a member's own role.
    const std::string base = stack().roleConninfo("orvbase", "orv_anon");
    const std::string member = stack().roleConninfo("orvmember", "orv_anon");
    auto value = [](const std::string& conn, const std::string& sql) {
        auto rows = pgQueryOn(conn, sql);
        return rows.empty() || rows[0].empty() ? std::string("<none>") : rows[0][0].value_or("<null>");
    };
    // The empty middle field shows that inonal is an empty string and not NULL: in PostgreSQL,
    // text || NULL gives NULL, and the whole value would then read "<null>".
    EXPECT_EQ(value(base, "select inserver || '|' || inonal || '|' || bedbaddress from orv_member_lookup('FIXB')"),
              "127.0.0.2||127.0.0.1");
    EXPECT_EQ(value(base, "select count(*) from orv_member_lookup('NOSUCH')"), "0");
    // Given "fixa", the lookup returns "FIXA", so the check finds an existing id regardless of
    // letter case.
    EXPECT_EQ(value(base, "select inmid from orv_mid_taken('fixa')"), "FIXA");
    EXPECT_EQ(value(base, "select dbaddress from serverinfo where appdomain = '127.0.0.1'"), "127.0.0.1");
    EXPECT_EQ(value(member, "select count(*) from orv_eno_used('222-22-22222')"), "1");
    // The second business number belongs to a stopped branch, and the lookup does not count it.
    EXPECT_EQ(value(member, "select count(*) from orv_eno_used('123-45-67892')"), "0"); // stopped branch

    // Everything here must be refused outright; for the anonymous role an empty result would not
    // be enough.
    const std::vector<Case> refused = {
        {"members", "orvbase", "select inmid from inmember", Expect::Refused},
        {"passwords", "orvbase", "select inrpw from inmember", Expect::Refused},
        {"update a member", "orvbase", "update inmember set inserver = 'x' where inmid = 'FIXA'", Expect::Refused},
        {"delete a member", "orvbase", "delete from inmember where inmid = 'FIXA'", Expect::Refused},
        {"overwrite a member", "orvbase", "insert into inmember (inmid, inrpw) values ('FIXA', 'mine')", Expect::Refused},
        {"devices", "orvbase", "select * from bsetting", Expect::Refused},
        {"notices", "orvbase", "select * from notice", Expect::Refused},
        {"branches", "orvmember", "select * from inhcode", Expect::Refused},
        {"employees", "orvmember", "select * from inmast", Expect::Refused},
        {"a branch of an existing member", "orvmember",
         "insert into inhcode (mid, hcode, hupw) values ('FIXA', 'B09', 'mine')", Expect::Refused},
        {"a branch of a member without one yet, registered long ago", "orvmember",
         "insert into inhcode (mid, hcode, hupw) values ('FIXN', 'B01', 'mine')", Expect::Refused},
        {"a member the central database does not know", "orvmember",
         "insert into inmember (inmid, inname, iniregtime) values ('NOSUCH1', 'x', current_timestamp)",
         Expect::Refused},
        {"a second copy of a member of another member database", "orvmember2",
         "insert into inmember (inmid, inname, iniregtime) values ('FIXA', 'x', current_timestamp)", Expect::Refused},
        {"a member long registered centrally", "orvmember2",
         "insert into inmember (inmid, inname, iniregtime) values ('FIXW', 'x', current_timestamp)", Expect::Refused},
        {"delete branches", "orvmember", "delete from inhcode where mid = 'FIXA'", Expect::Refused},
        {"the login check", "orvmember", "select orv_login_check('FIXA', 'B01', 'pw01')", Expect::Refused},
        {"the role maker", "orvmember", "select orv_prepare_member('FIXA')", Expect::Refused},
        {"the hashes", "orvmember", "select * from orv_private.password", Expect::Refused},
    };
    // Inserted with the administrators' login. FIXN is a member with no branch and an old
    // registration time, which the "registered long ago" case below relies on.
    pgExec("orvmember", "insert into inmember (inmid, inname, iniregtime) values ('FIXN', '미완상사', '2024-01-01')");
    // Besides FIXB's data, the baseline hashes every branch row and every central member row,
    // because the anonymous cases target those tables for any member.
    const std::string before = fixbData() + pgValue("orvmember", "select md5(string_agg(t::text, ',' order by t::text)) "
                                                                 "from inhcode t") +
                               pgValue("orvbase", "select md5(string_agg(t::text, ',' order by t::text)) from inmember t");
    // Each case logs in fresh as orv_anon to the database the case names.
    for (const Case& c : refused)
        EXPECT_EQ(run(stack().roleConninfo(c.db, "orv_anon"), c), "") << c.what << ": " << c.sql;
    EXPECT_EQ(fixbData() + pgValue("orvmember", "select md5(string_agg(t::text, ',' order by t::text)) from inhcode t") +
                  pgValue("orvbase", "select md5(string_agg(t::text, ',' order by t::text)) from inmember t"),
              before);

    // Sign-up: the central row first, then the member with its first branch in one text; a second
    // branch is refused, and so is the same member in a database that does not serve its host.
    const std::string ins = "insert into inmember (inmid, inname, inrpw, inphone, iniregtime, inserver) values "
                            "('ANONNEW1', '새회원', 'newpw123', '01000000000', current_timestamp, '127.0.0.1')";
    // The central row goes in first, through the orvbase login; the member-database inserts below
    // depend on it existing.
    pgQueryOn(base, ins);
    EXPECT_EQ(run(stack().roleConninfo("orvmember2", "orv_anon"), {"served elsewhere", "orvmember2", ins, Expect::Refused}),
              "");
    // Both statements are sent in one text, so the member row and its first branch are written
    // together.
    pgQueryOn(member, ins + "; insert into inhcode (mid, hcode, hname, hupw, hno, status, hregtime) values "
                            "('ANONNEW1', 'B01', '첫지점', 'brpw1234', '555-55-55555', '1', current_timestamp)");
    // Once ANONNEW1 has a branch, the anonymous role may not add another.
    EXPECT_EQ(run(member, {"second branch", "orvmember",
                           "insert into inhcode (mid, hcode, hupw) values ('ANONNEW1', 'B02', 'x')", Expect::Refused}),
              "");
    // An empty string from orv_login_check means the login succeeded, as in the gate test's first
    // case.
    EXPECT_EQ(pgValue("orvmember", "select orv_login_check('ANONNEW1', 'B01', 'brpw1234')"), "");
    // The administrator password given at sign-up is accepted by the check.
    EXPECT_EQ(pgValue("orvbase", "select orv_admin_check('ANONNEW1', 'newpw123')"), "t");
    // Its role exists at once, with the derived password, and sees its own rows only.
    EXPECT_EQ(pgQueryOn(stack().memberConninfo("orvmember", "ANONNEW1"),
                        "select string_agg(mid || hcode, ',') from inhcode")[0][0]
                  .value_or(""),
              "ANONNEW1B01");
    // ANONNEW1 now exists in both databases with a role of its own, so the stack is reset.
    stack().reset();
}

// The gate role: the servers' checks and nothing of the data.
TEST_F(DbIsolation, TheGateRoleOnlyChecks) {
    // The gate role's login to the member database.
    const std::string gate = stack().roleConninfo("orvmember", "orv_gate");
    // reason is the text orv_login_check is expected to return: "" for success, otherwise a word
    // naming what failed.
    struct Login {
        const char *mid, *hcode, *pw, *reason;
    };
    // Branch codes must match exactly: "b01" and "B01 " both fail as "branch". An empty password
    // fails as "password", and a stopped branch as "stopped".
    for (const Login& l : {Login{"FIXA", "B01", "pw01", ""}, Login{"FIXA", "B01", "pw02", "password"},
                           Login{"FIXA", "b01", "pw01", "branch"}, Login{"FIXA", "B01 ", "pw01", "branch"},
                           Login{"FIXA", "B03", "pw03", "stopped"}, Login{"FIXA", "B09", "pw01", "branch"},
                           Login{"NOSUCH", "B01", "pw01", "member"}, Login{"FIXA", "B01", "", "password"},
                           Login{"FIXB", "B01", "pwb1", ""}}) {
        // The SQL is built by concatenation; every value here is a fixed literal without quotes.
        const std::string sql = std::string("select orv_login_check('") + l.mid + "', '" + l.hcode + "', '" + l.pw + "')";
        // A NULL result reads "<null>", so it cannot pass for the empty success reason.
        EXPECT_EQ(pgQueryOn(gate, sql)[0][0].value_or("<null>"), l.reason) << sql;
    }
    EXPECT_EQ(pgQueryOn(gate, "select orv_admin_check('FIXA', 'admin1234')")[0][0].value_or(""), "t");
    EXPECT_EQ(pgQueryOn(gate, "select orv_admin_check('FIXA', 'pw01')")[0][0].value_or(""), "f");
    // An unknown member gives "f", not NULL or an error.
    EXPECT_EQ(pgQueryOn(gate, "select orv_admin_check('NOSUCH', '')")[0][0].value_or(""), "f");
    // The gate role may prepare a member's role, the one step beyond checking that it needs.
    EXPECT_NO_THROW(pgQueryOn(gate, "select orv_prepare_member('FIXA')"));
    // Reading data, changing a branch and creating a temporary table must all fail for the gate
    // role.
    for (const char* sql : {"select * from inmember", "select * from inmast", "select * from orv_private.password",
                            "update inhcode set status = '1'", "create temp table t (x int)"})
        EXPECT_THROW(pgQueryOn(gate, sql), std::runtime_error) << sql;
}

// After set-up and the fixture load no table of any database holds one of the clear passwords
// written, and the checks still know them.
TEST_F(DbIsolation, NoClearPasswordIsStored) {
    // The clear passwords written during set-up and the fixture load; any column holding one of
    // them exactly fails the scan.
    const std::string passwords = "array['admin1234', 'fixb1234', 'fixc1234', 'fixw1234', 'fixn1234', 'pw01', "
                                  "'pw02', 'pw03', 'pwb1', 'pwc1', 'pww1']";
    for (const char* db : {"orvbase", "orvmember", "orvmember2", "orvbe", "orvantik"}) {
        const std::string scan =
            "do $$ declare c record; n bigint; pw text[] := " + passwords +
            "; begin for c in select table_schema, table_name, column_name from information_schema.columns "
            "where table_schema not in ('pg_catalog', 'information_schema') "
            "and data_type in ('character varying', 'text') loop "
            "execute format('select count(*) from %I.%I where %I = any ($1)', c.table_schema, c.table_name, "
            "c.column_name) into n using pw; if n > 0 then raise exception '%.%.% holds a clear password', "
            "c.table_schema, c.table_name, c.column_name; end if; end loop; end $$";
        // pgExec throws when the block raises its exception, so passing here means no column
        // matched.
        EXPECT_NO_THROW(pgExec(db, scan)) << db;
    }
    // The hashed password still checks, so the scan did not pass merely because the passwords were
    // lost.
    EXPECT_EQ(pgValue("orvmember", "select orv_login_check('FIXA', 'B01', 'pw01')"), "");
    // Nor does PostgreSQL's log, when a statement writing one fails.
    EXPECT_THROW(pgQueryOn(stack().memberConninfo("orvmember", "FIXA"),
                           "update inhcode set hupw = 'logged-pw-8841' where mid = 'FIXA' and 1 / 0 = 1"),
                 std::runtime_error);
    // The server's log file in the stack's run directory.
    std::ifstream log(stack().dir + "/run/postgres.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // The failing statement did reach the log, so the password's absence is not just an empty or
    // unwritten log.
    EXPECT_NE(text.find("division by zero"), std::string::npos);
    EXPECT_EQ(text.find("logged-pw-8841"), std::string::npos);
}

// Every table a member or the anonymous role can name has row-level security, no view reads
// with its owner's rights (which pass by row-level security), and none of the project's
// functions a member may run works with rights of its own except the checked few.
TEST_F(DbIsolation, EveryTableHasRowLevelSecurityAndNoStrayDefinerFunction) {
    // The only definer functions a member or the anonymous role may run; each name is a quoted SQL
    // literal, ready for the not-in list below.
    const std::string allowed = "'orv_link','orv_mid','orv_eno_used','orv_card_used','orv_first_branch_ok',"
                                "'orv_signup_member_ok','orv_member_lookup','orv_mid_taken','orv_my_hnos'";
    for (const char* db : {"orvbase", "orvmember", "orvmember2", "orvbe", "orvantik"}) {
        // Lists ordinary and partitioned tables in public without row-level security; the list
        // must be empty.
        EXPECT_EQ(pgValue(db, "select string_agg(c.relname, ',') from pg_class c join pg_namespace n on n.oid = "
                              "c.relnamespace where n.nspname = 'public' and c.relkind in ('r', 'p') and not "
                              "c.relrowsecurity"),
                  "")
            << db;
        // Views and materialized views in public must carry security_invoker=true. coalesce turns
        // missing reloptions into false, so a view with no options counts as a stray.
        EXPECT_EQ(pgValue(db, "select string_agg(c.relname, ',') from pg_class c join pg_namespace n on n.oid = "
                              "c.relnamespace where n.nspname = 'public' and c.relkind in ('v', 'm') and not "
                              "coalesce(c.reloptions @> '{security_invoker=true}', false)"),
                  "")
            << db;
        // Security-definer functions in public outside the allowed list fail the test only if
        // orv_member or orv_anon may execute them. Functions outside public, such as those in
        // orv_private, are not examined here.
        EXPECT_EQ(pgValue(db, "select string_agg(p.proname, ',') from pg_proc p join pg_namespace n on n.oid = "
                              "p.pronamespace where n.nspname = 'public' and p.prosecdef and p.proname not in (" +
                                  allowed + ") and (has_function_privilege('orv_member', p.oid, 'execute') or "
                                            "has_function_privilege('orv_anon', p.oid, 'execute'))"),
                  "")
            << db;
    }
}
