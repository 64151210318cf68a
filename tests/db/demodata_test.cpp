// The demo data generator: deterministic output that loads into the four databases, loads again
// to the same rows, and is internally consistent (photos belong to records, linked taps have
// their records, the unlinked ones can be linked).
#include "teststack.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using orvtest::pgQuery;
using orvtest::pgValue;

namespace {

// Each generated script and the database it loads into; load runs them in this order.
const std::pair<const char*, const char*> kFiles[] = {
    {"orvbase", "central.sql"}, {"orvmember", "member.sql"}, {"orvbe", "device.sql"}, {"orvantik", "image.sql"}};

// The tables whose row counts must be non-zero after a load and unchanged by a second one.
const std::pair<const char*, const char*> kTables[] = {
    {"orvbase", "serverinfo"},   {"orvbase", "inmember"},      {"orvbase", "logdata"},     {"orvbase", "notice"},
    {"orvbase", "bsetting"},     {"orvmember", "inmember"},    {"orvmember", "inhcode"},   {"orvmember", "inmast"},
    {"orvmember", "inmastwork"}, {"orvmember", "ininout"},     {"orvmember", "inworkapprove"},
    {"orvmember", "intimeconf"}, {"orvmember", "inpayconf"},   {"orvbe", "bein"},          {"orvbe", "beout"},
    {"orvantik", "ininoutpic"},
};

// Wraps the string in single quotes for the shell; each embedded quote closes the quoting, adds an
// escaped quote and reopens it, so a'b becomes 'a'\''b'.
std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string readFile(const fs::path& p) {
    // Binary mode keeps the bytes as written, so the comparison between two runs is exact.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

fs::path makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "orvantik-demo-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the directory it created.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// Runs the built generator with fixed hosts and the given day; --now is passed only when a time is
// given, and any non-zero exit fails the calling test.
void generate(const fs::path& dir, const std::string& today, const std::string& now = {}) {
    const auto& s = orvtest::Stack::get();
    const std::string cmd = shellQuote(s.buildDir + "/db/orvantik-demogen") + " --out " + shellQuote(dir.string()) +
                            " --base-server 127.0.0.1 --member-server 127.0.0.1 --db-host 127.0.0.1 --today " + today +
                            (now.empty() ? std::string() : " --now " + now);
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

void load(const fs::path& dir) {
    const auto& s = orvtest::Stack::get();
    for (const auto& [db, file] : kFiles) {
        // -X skips the user's psqlrc, and ON_ERROR_STOP makes psql exit non-zero at the first
        // failing statement, so a half-loaded script is caught here; output is discarded.
        const std::string cmd = "PGPASSFILE=" + shellQuote(s.passfile) + " psql -X -q -v ON_ERROR_STOP=1 -h " + s.pgHost +
                                " -p " + std::to_string(s.pgPort) + " -U orvapp -d " + db + " -f " +
                                shellQuote((dir / file).string()) + " >/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
}

// Keys are "database.table" in an ordered map, so two calls compare equal only if every table has
// the same count.
std::map<std::string, long> rowCounts() {
    std::map<std::string, long> counts;
    for (const auto& [db, table] : kTables)
        counts[std::string(db) + "." + table] = std::stol(pgValue(db, std::string("select count(*) from ") + table));
    return counts;
}

long count(const char* db, const std::string& sql) { return std::stol(pgValue(db, sql)); }

class DbDemo : public ::testing::Test {
protected:
    // The files are generated once for the whole suite; each test loads them itself, and the
    // directory is removed and the stack reset when the suite ends.
    static void SetUpTestSuite() {
        dir = makeTempDir();
        generate(dir, "20240515");
    }
    static void TearDownTestSuite() {
        fs::remove_all(dir);
        orvtest::Stack::get().reset();
    }
    static fs::path dir;
};
fs::path DbDemo::dir;

} // namespace

// Two runs with the same arguments must match byte for byte in all five files, and a different day
// must change the member script.
TEST_F(DbDemo, SameArgumentsGiveTheSameFiles) {
    const fs::path again = makeTempDir();
    generate(again, "20240515");
    for (const char* f : {"central.sql", "member.sql", "device.sql", "image.sql", "credentials.txt"})
        EXPECT_TRUE(readFile(dir / f) == readFile(again / f)) << f << " differs between two runs";
    const fs::path otherDay = makeTempDir();
    generate(otherDay, "20240601");
    EXPECT_FALSE(readFile(dir / "member.sql") == readFile(otherDay / "member.sql")) << "--today is not used";
    fs::remove_all(again);
    fs::remove_all(otherDay);
}

// The passwords of the credentials file are the ones the login checks accept; the demo logs in
// as DEMO / GANGNAM / gangnam1 with the administrator password demo1234.
TEST_F(DbDemo, CredentialsNameTheMemberAndEachBranch) {
    const std::string text = readFile(dir / "credentials.txt");
    // The file must name the member, each branch and their passwords.
    for (const char* word : {"DEMO", "demo1234", "GANGNAM", "gangnam1", "HONGDAE", "hongdae1"})
        EXPECT_NE(text.find(word), std::string::npos) << word << " missing from\n" << text;
    load(dir);
    for (const char* db : {"orvbase", "orvmember"}) {
        // The administrator check accepts the right password and refuses one with a character
        // added.
        EXPECT_EQ(pgValue(db, "select orv_admin_check('DEMO', 'demo1234')"), "t") << db;
        EXPECT_EQ(pgValue(db, "select orv_admin_check('DEMO', 'demo12345')"), "f") << db;
    }
    // The login check returns empty text when it succeeds and names the failed part, here
    // "password", when it does not.
    EXPECT_EQ(pgValue("orvmember", "select orv_login_check('DEMO', 'GANGNAM', 'gangnam1')"), "");
    EXPECT_EQ(pgValue("orvmember", "select orv_login_check('DEMO', 'HONGDAE', 'hongdae1')"), "");
    EXPECT_EQ(pgValue("orvmember", "select orv_login_check('DEMO', 'GANGNAM', 'hongdae1')"), "password");
    // The demo member's role exists and logs in with the derived password.
    const auto& s = orvtest::Stack::get();
    // The member's own database role logs in, and orv_mid reports the member it belongs to.
    EXPECT_EQ(orvtest::pgQueryOn(s.memberConninfo("orvmember", "DEMO"), "select orv_mid()")[0][0].value_or(""), "DEMO");
    // Each of the three password columns must be empty in every row of its table.
    EXPECT_EQ(pgValue("orvbase", "select count(*) from inmember where coalesce(inrpw, '') <> ''"), "0");
    EXPECT_EQ(pgValue("orvmember", "select count(*) from inmember where coalesce(inrpw, '') <> ''"), "0");
    EXPECT_EQ(pgValue("orvmember", "select count(*) from inhcode where coalesce(hupw, '') <> ''"), "0");
}

TEST_F(DbDemo, LoadingTwiceLeavesTheSameRowCounts) {
    // Loading twice must leave each table's count as after the first load, so the scripts replace
    // their rows rather than adding to them.
    load(dir);
    const auto first = rowCounts();
    for (const auto& [table, n] : first) EXPECT_GT(n, 0) << table << " is empty";
    load(dir);
    EXPECT_EQ(rowCounts(), first);
}

TEST_F(DbDemo, CoversEveryPayTypeCycleDayTypeAndFlag) {
    load(dir);
    // Nine distinct non-empty pairs of pay type and cycle must appear, and at least one row must
    // leave both empty.
    EXPECT_EQ(count("orvmember", "select count(distinct (inmgubun, inpaygubn)) from inmastwork "
                                 "where inmgubun <> '' and inpaygubn <> ''"), 9);
    EXPECT_GE(count("orvmember", "select count(*) from inmastwork where inmgubun = '' and inpaygubn = ''"), 1);
    EXPECT_EQ(count("orvmember", "select count(distinct indgubun) from inmastwork where indgubun in ('0','1','2','3')"), 4);
    EXPECT_EQ(count("orvmember", "select count(*) from inmastwork where indgubun = '3' and length(indate) <> 7"), 0);
    EXPECT_EQ(count("orvmember", "select count(distinct intaxt) from inmastwork"), 2);
    // greatest folds 0 and 1 dependants into one value, so four distinct results need at least
    // four different household sizes.
    EXPECT_GE(count("orvmember", "select count(distinct greatest(inbuinwon, 1)) from inmastwork where inmid = 'DEMO'"), 4);
    EXPECT_GE(count("orvmember", "select count(*) from inmast where inonal <> ''"), 1);
    EXPECT_GE(count("orvmember", "select count(*) from inmast where ininal = ''"), 1);
    EXPECT_EQ(count("orvmember", "select count(distinct insuchk) from (select insuchk1 insuchk from inpayconf union all "
                                 "select insuchk2 from inpayconf union all select insuchk3 from inpayconf) x "
                                 "where insuchk in ('0','1','2')"), 3);
    // every request kind in every state (waiting stored as '0', '' and NULL)
    EXPECT_EQ(count("orvmember", "select count(distinct (inwgubn, coalesce(nullif(inwgubn1, ''), '0'))) "
                                 "from inworkapprove"), 15 * 3);
    // Counted raw, the three spellings of waiting plus two further states give 5 distinct values
    // of inwgubn1, with NULL counted as the text 'null'.
    EXPECT_EQ(count("orvmember", "select count(distinct coalesce(inwgubn1, 'null')) from inworkapprove"), 5);
}

// What an office would find odd is not there: insurance and dependants that do not fit the
// person, staff hired before their branch existed, a different face on every day's photo.
TEST_F(DbDemo, EmployeesLookLikeARealBusinessStaff) {
    load(dir);
    const struct {
        const char* what;
        const char* sql;
    } none[] = {
        {"long-term care without health insurance",
         "select count(*) from inmastwork where inmid = 'DEMO' and substr(ininsurt, 3, 1) = '1' and substr(ininsurt, 1, 1) <> '1'"},
        {"salaried without health insurance",
         "select count(*) from inmastwork where inmid = 'DEMO' and inmgubun = '2' and substr(ininsurt, 1, 1) <> '1'"},
        {"pension from sixty",
         "select count(*) from inmastwork w join inmast m using (inmid, inhcode, inswno) "
         "where inmid = 'DEMO' and substr(w.ininsurt, 2, 1) = '1' and m.inbirth <> '' and left(m.inbirth, 4)::int <= 2024 - 60"},
        {"more than five dependants", "select count(*) from inmastwork where inmid = 'DEMO' and inbuinwon > 5"},
        {"under thirty with more than two dependants",
         "select count(*) from inmastwork w join inmast m using (inmid, inhcode, inswno) "
         "where inmid = 'DEMO' and m.inbirth > '19950515' and w.inbuinwon > 2"},
        {"hired before the branch opened",
         "select count(*) from inmast m join inhcode h on h.mid = m.inmid and h.hcode = m.inhcode "
         "where m.inmid = 'DEMO' and m.ininal <> '' and m.ininal < h.hinal"},
    };
    // Each query counts the rows that break one rule, and every count must be 0; the pension
    // rule's cut-off is the birth year 2024 − 60 = 1964.
    for (const auto& c : none) EXPECT_EQ(count("orvmember", c.sql), 0) << c.what;
    // Each person's device photos are one picture, and it is their registered one where they have it.
    EXPECT_EQ(count("orvantik", "select count(*) from (select inhcode, inswno from ininoutpic where inmid = 'DEMO' "
                                "and ininpic is not null group by 1, 2 having count(distinct md5(ininpic)) > 1) x"), 0);
    // More than ten distinct pictures overall, so not everyone shares one.
    EXPECT_GT(count("orvantik", "select count(distinct md5(ininpic)) from ininoutpic where inmid = 'DEMO' and ininpic is not null"), 10);
    // The insurance kinds a small business has: full, without pension (sixty and over), employment only, none.
    EXPECT_EQ(pgValue("orvmember", "select string_agg(distinct ininsurt, ' ' order by ininsurt) from inmastwork where inmid = 'DEMO'"),
              "0000 0001 1011 1111");
}

// The day the data is made ends at the time it is made: no clocking after it, and the shifts
// that are over by then have their check-outs.
TEST(DbDemoToday, NothingLaterThanNowAndFinishedShiftsCheckedOut) {
    const struct {
        const char* now;
        const char* moment;
        bool checkOuts; // the day shifts are over
    } cases[] = {{"2040", "2024-05-15 20:40", true}, {"0930", "2024-05-15 09:30", false}};
    // Each case generates and loads its own data for 2024-05-15 at the given time, replacing what
    // the suite had loaded.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        const fs::path dir = makeTempDir();
        generate(dir, "20240515", c.now);
        load(dir);
        // greatest ignores NULLs, so a record counts if any one of its four times lies after the
        // moment.
        EXPECT_EQ(count("orvmember", std::string("select count(*) from ininout where greatest(inintime, inouttime, "
                                                 "inintimew, inouttimew) > timestamp '") + c.moment + "'"), 0);
        EXPECT_GT(count("orvmember", "select count(*) from ininout where innal = '20240515' and inintime is not null"), 3);
        const long outs = count("orvmember", "select count(*) from ininout where innal = '20240515' and inouttime is not null");
        if (c.checkOuts) EXPECT_GT(outs, 3);
        else EXPECT_EQ(outs, 0);
        fs::remove_all(dir);
    }
    // Returns the stack to its starting state, since this test loaded its own data over it.
    orvtest::Stack::get().reset();
}

TEST_F(DbDemo, AttendanceHasTheVarietyAManagerMeets) {
    load(dir);
    const char* cases[][2] = {
        {"today's check-ins", "select count(*) from ininout where innal = '20240515' and inintime is not null"},
        {"missing check-outs", "select count(*) from ininout where innal < '20240515' and inintime is not null and inouttime is null"},
        {"two records a day", "select count(*) from ininout where inseq = 2"},
        {"corrections", "select count(*) from ininout where inintime is not null and (inintimew is not null or inouttimew is not null)"},
        {"hand-entered records", "select count(*) from ininout where inintime is null and inouttime is null and inintimew is not null"},
        {"night shifts", "select count(*) from ininout where inouttime::date > inintime::date"},
        {"late arrivals", "select count(*) from ininout where inintime::time > '09:00' and inintime::time < '09:41'"},
    };
    for (const auto& c : cases) EXPECT_GT(count("orvmember", c[1]), 0) << c[0];
    // Dates are stored as YYYYMMDD text, so min and max sort as dates and span the three months up
    // to the generation day.
    EXPECT_EQ(pgValue("orvmember", "select min(innal) || '~' || max(innal) from ininout"), "20240215~20240515");
    // approved time changes carry their correction
    EXPECT_EQ(count("orvmember", "select count(*) from inworkapprove a where inwgubn in ('1','2') and inwgubn1 = '2' "
                                 "and not exists (select 1 from ininout i where i.inmid = a.inwmid and "
                                 "i.inhcode = a.inwhcode and i.inswno = a.inwswno and i.innal = a.inwdate1 and "
                                 "(i.inintimew is not null or i.inouttimew is not null))"), 0);
}

TEST_F(DbDemo, PhotosAndTapsBelongToTheirRecords) {
    load(dir);
    // every photo row joins a record as the daily photo screen joins them (device times as text)
    const std::string records = pgValue(
        "orvmember", "select string_agg(concat_ws('|', inhcode, inswno, innal, coalesce(to_char(inintime, 'YYYYMMDD HH24MISS'), ''), "
                     "coalesce(to_char(inouttime, 'YYYYMMDD HH24MISS'), '')), ',') from ininout");
    long unmatched = 0;
    for (const auto& row : pgQuery("orvantik", "select concat_ws('|', inhcode, inswno, innal, "
                                               "coalesce(to_char(inintime, 'YYYYMMDD HH24MISS'), ''), "
                                               "coalesce(to_char(inouttime, 'YYYYMMDD HH24MISS'), '')) from ininoutpic"))
        if (("," + records + ",").find("," + *row[0] + ",") == std::string::npos) ++unmatched;
    EXPECT_EQ(unmatched, 0);
    // photos are JPEG or PNG
    EXPECT_EQ(count("orvantik", "select count(*) from ininoutpic where ininpic is not null and substr(ininpic, 1, 2) <> "
                                "'\\xffd8'::bytea and substr(ininpic, 1, 4) <> '\\x89504e47'::bytea"), 0);
    // Each device table holds at least one photo of the kinds checked above, one in bein and one
    // in beout.
    EXPECT_GT(count("orvbe", "select count(*) from bein where substr(beinpic, 1, 2) = '\\xffd8'::bytea"), 0);
    EXPECT_GT(count("orvbe", "select count(*) from beout where substr(beoutpic, 1, 4) = '\\x89504e47'::bytea"), 0);
    // taps never linked, unreadable cards among them
    EXPECT_GT(count("orvbe", "select count(*) from bein where beichk is null and beidcode <> 'ZZZZZZZZ'"), 0);
    EXPECT_GT(count("orvbe", "select count(*) from bein where beidcode = 'ZZZZZZZZ'") +
                  count("orvbe", "select count(*) from beout where beidcode = 'ZZZZZZZZ'"), 0);
}

// What the monthly screen's relink button does: every unlinked tap of a card some employee holds
// becomes part of a record; only unknown and unreadable cards stay.
TEST_F(DbDemo, UnlinkedTapsOfKnownCardsCanAllBeLinked) {
    load(dir);
    // Unlinked taps of both kinds, with NULL and empty link marks treated alike, ordered by date
    // and then time so check-ins and check-outs are replayed as they happened.
    const auto taps = pgQuery("orvbe", "select beidcode, beinal, beihcode, to_char(beintime, 'YYYYMMDD HH24MISS'), 'in' "
                                       "from bein where coalesce(beichk, '') = '' union all "
                                       "select beidcode, beonal, beohcode, to_char(beouttime, 'YYYYMMDD HH24MISS'), 'out' "
                                       "from beout where coalesce(beochk, '') = '' order by 2, 4");
    ASSERT_FALSE(taps.empty());
    const std::string cards = pgValue("orvmember", "select ',' || string_agg(inrfcard, ',') || ',' from inmast where inrfcard <> ''");
    const long recordsBefore = count("orvmember", "select count(*) from ininout");
    long linked = 0;
    for (const auto& t : taps) {
        // The card list is wrapped in commas, so only a whole card number counts as held.
        const bool known = cards.find("," + *t[0] + ",") != std::string::npos;
        const std::string fn = *t[4] == "in" ? "porvpersonin" : "porvpersonout";
        // Each tap goes to the matching procedure with member, date, card, branch and time; the
        // result must be 't' exactly for the cards an employee holds.
        const std::string result = pgValue("orvantik", "select outresult from " + fn + "('DEMO', '" + *t[1] + "', '" +
                                                           *t[0] + "', '" + *t[2] + "', '" + *t[3] + "')");
        EXPECT_EQ(result, known ? "t" : "f") << *t[0] << " " << *t[3];
        if (known) ++linked;
    }
    EXPECT_GT(linked, 0);
    EXPECT_GT(count("orvmember", "select count(*) from ininout"), recordsBefore);
    // After the replay the only taps still unlinked must be of cards nobody holds.
    for (const auto& row : pgQuery("orvbe", "select beidcode from bein where coalesce(beichk, '') = '' union all "
                                            "select beidcode from beout where coalesce(beochk, '') = ''"))
        EXPECT_EQ(cards.find("," + *row[0] + ","), std::string::npos) << *row[0] << " is held but stayed unlinked";
}
