// scripts/migrate on an installation made before per-member roles (tests/db/old_installation.sh):
// afterwards no clear password is stored, every member has its role and sees only its own rows,
// the tables belong to the owner role, and the links run over link servers without the old login.
#include "teststack.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using orvtest::pgQueryOn;

namespace {

// Every script path in the suite is built from this directory, so an unset variable throws at
// suite setup rather than running a command with a broken path.
std::string source() {
    const char* s = std::getenv("ORV_SOURCE_DIR");
    if (!s) throw std::runtime_error("ORV_SOURCE_DIR is not set: run this test through ctest");
    return s;
}

// A stream that cannot be opened yields an empty string. Trailing newlines and spaces are stripped
// so the port and secret files can be spliced straight into connection strings.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

// A shell command of quoted words and a redirection (built by appending: GCC 12 misreads chains
// of "'" + std::string as overlapping copies).
int sh(std::initializer_list<std::string> words, const std::string& log = "") {
    // Each word is wrapped in single quotes so paths with spaces stay one argument. When a log is
    // given, both stdout and stderr go to it.
    std::string cmd;
    for (const std::string& w : words) {
        cmd += '\'';
        cmd += w;
        cmd += "' ";
    }
    if (!log.empty()) {
        cmd += ">'";
        cmd += log;
        cmd += "' 2>&1";
    }
    // Returns the raw std::system status; callers only compare it with 0 for success.
    return std::system(cmd.c_str());
}

class DbMigrate : public ::testing::Test {
protected:
    // Shared by every test of the suite; it is created once in SetUpTestSuite and removed in
    // TearDownTestSuite.
    static inline fs::path dir;

    static void SetUpTestSuite() {
        // mkdtemp rewrites the trailing XXXXXX in place, so the buffer must be writable; dir takes
        // the rewritten name.
        std::string pattern = (fs::temp_directory_path() / "orvantik-migrate-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir = pattern;
        // mkdtemp creates the directory as 0700; this widens it to 0755 so that other users can
        // enter and read it.
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        // The old installation is started once for all tests; on failure its log is printed with
        // the assertion.
        ASSERT_EQ(sh({source() + "/tests/db/old_installation.sh", source(), dir.string(), "start"},
                     (dir / "old.log").string()),
                  0)
            << readFile(dir / "old.log");
    }
    // Stopping ignores the script's status and keeps no log, so the directory is removed even if
    // the stop fails.
    static void TearDownTestSuite() {
        sh({source() + "/tests/db/old_installation.sh", source(), dir.string(), "stop"});
        fs::remove_all(dir);
    }

    // Connects as orvapp through the pgpass file; the port comes from the port file in the test
    // directory.
    static std::string admin(const std::string& db) {
        return "host=127.0.0.1 port=" + readFile(dir / "port") + " dbname=" + db + " user=orvapp passfile=" +
               (dir / "pgpass").string();
    }
    // The member role's password is derived from the installation's secret file and the role name.
    static std::string member(const std::string& db, const std::string& role) {
        return "host=127.0.0.1 port=" + readFile(dir / "port") + " dbname=" + db + " user=" + role +
               " password=" + orvtest::memberRolePassword(readFile(dir / "secret"), role);
    }
    static std::string value(const std::string& conninfo, const std::string& sql) {
        auto rows = pgQueryOn(conninfo, sql);
        return rows.empty() || rows[0].empty() ? "<none>" : rows[0][0].value_or("<null>");
    }
    // The log is overwritten on each run, so a failure on the second run shows only that run's
    // output.
    static int migrate() {
        return sh({source() + "/scripts/migrate", dir.string()}, (dir / "migrate.log").string());
    }
};

} // namespace

TEST_F(DbMigrate, AnOldInstallationGetsRolesHashesAndLinkServers) {
    // The old state: clear passwords, a link password in a table.
    ASSERT_EQ(value(admin("orvmember"), "select hupw from inhcode where mid = 'FIXA' and hcode = 'B01'"), "pw01");
    // Before migration the link configuration table holds two rows.
    ASSERT_EQ(value(admin("orvantik"), "select count(*) from orvlinkconf"), "2");

    // ASSERT ends the test here, because every later check assumes the migration finished.
    ASSERT_EQ(migrate(), 0) << readFile(dir / "migrate.log");

    // coalesce makes NULL and an empty string both count as cleared; any row left holding a
    // password fails the check.
    for (const char* db : {"orvbase", "orvmember"})
        EXPECT_EQ(value(admin(db), "select count(*) from inmember where coalesce(inrpw, '') <> ''"), "0") << db;
    EXPECT_EQ(value(admin("orvmember"), "select count(*) from inhcode where coalesce(hupw, '') <> ''"), "0");
    // pw01 was the clear password read above, so its hash must accept pw01 (empty result) and
    // reject pw02 ("password").
    EXPECT_EQ(value(admin("orvmember"), "select orv_login_check('FIXA', 'B01', 'pw01')"), "");
    EXPECT_EQ(value(admin("orvmember"), "select orv_login_check('FIXA', 'B01', 'pw02')"), "password");
    EXPECT_EQ(value(admin("orvbase"), "select orv_admin_check('FIXB', 'fixb1234')"), "t");
    // In each database, string_agg lists any public table not owned by orv_owner; none gives
    // "<null>". The second query counts ordinary tables (relkind 'r') without row-level security.
    for (const char* db : {"orvbase", "orvmember", "orvbe", "orvantik"}) {
        EXPECT_EQ(value(admin(db), "select string_agg(tablename, ',') from pg_tables where schemaname = 'public' "
                                   "and tableowner <> 'orv_owner'"),
                  "<null>")
            << db;
        EXPECT_EQ(value(admin(db), "select count(*) from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                                   "where n.nspname = 'public' and c.relkind = 'r' and not c.relrowsecurity"),
                  "0")
            << db;
    }
    // pg_roles is cluster-wide, so checking it from orvbase shows the orvlink role is gone
    // everywhere.
    EXPECT_EQ(value(admin("orvantik"), "select to_regclass('orvlinkconf') is null"), "t");
    EXPECT_EQ(value(admin("orvbase"), "select count(*) from pg_roles where rolname = 'orvlink'"), "0");

    // Members log in as their own roles and see their own rows; the links work as the member.
    const std::string fixa = member("orvmember", "orvm_fixa");
    // Each member role sees only the inmast rows carrying its own inmid.
    EXPECT_EQ(value(fixa, "select string_agg(distinct inmid, ',') from inmast"), "FIXA");
    EXPECT_EQ(value(member("orvmember", "orvm_fixb"), "select string_agg(distinct inmid, ',') from inmast"), "FIXB");
    // The call runs through the link server as orvm_fixa and must return true. The row counted
    // below, in orvmember's ininout, shows it wrote attendance.
    EXPECT_EQ(value(fixa, "select r from dblink('orvlink_orvantik_127_0_0_1', 'select porvpersonin(''FIXA'', "
                          "''20240502'', ''RF000003'', ''B01'', ''20240502 090000'')') as t(r boolean)"),
              "t");
    EXPECT_EQ(value(admin("orvmember"), "select count(*) from ininout where inmid = 'FIXA' and inswno = '2401003' "
                                        "and innal = '20240502'"),
              "1");
    // The same member role, in orvbase, sees exactly these three bsetting serials.
    EXPECT_EQ(value(member("orvbase", "orvm_fixa"), "select string_agg(serial, ',' order by serial) from bsetting"),
              "SN000001,SN000002,SN000003");

    // Running it again changes nothing a member relies on.
    ASSERT_EQ(migrate(), 0) << readFile(dir / "migrate.log");
    // After a second run, the member's connection still resolves to FIXA and pw01 still passes. So
    // rerunning neither remaps roles nor rehashes passwords.
    EXPECT_EQ(value(fixa, "select orv_mid()"), "FIXA");
    EXPECT_EQ(value(admin("orvmember"), "select orv_login_check('FIXA', 'B01', 'pw01')"), "");
}
