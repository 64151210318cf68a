// The image database's functions against the fixture (db/fixture): linking a device tap into an
// attendance record with its photo, and replacing one half of a record by another tap.
#include "sqlquote.h"
#include "teststack.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using orvtest::pgExec;
using orvtest::pgQuery;
using orvtest::pgValue;

namespace {

std::string q(const std::string& v) { return fsSqlQuote(QString::fromStdString(v)).toStdString(); }

std::string call(const std::string& function, const std::vector<std::string>& args) {
    std::string sql = "select outresult from " + function + "(";
    for (std::size_t i = 0; i < args.size(); ++i) sql += (i ? ", " : "") + q(args[i]);
    return pgValue("orvantik", sql + ")");
}

// One employee's records of a day as "seq in~out" lines (times hh:mm:ss, '-' for none).
std::string recordsOf(const std::string& swno, const std::string& day, const std::string& hcode = "B01") {
    std::string out;
    for (const auto& r : pgQuery("orvmember",
                                 "select inseq, coalesce(to_char(inintime, 'HH24:MI:SS'), '-'), "
                                 "coalesce(to_char(inouttime, 'HH24:MI:SS'), '-') from ininout where inmid = 'FIXA' "
                                 "and inhcode = " + q(hcode) + " and inswno = " + q(swno) + " and innal = " + q(day) +
                                     " order by inseq"))
        out += *r[0] + " " + *r[1] + "~" + *r[2] + "\n";
    return out;
}

// The photo rows of an employee's day as "seq in~out inphoto/outphoto" with each photo named by
// the device tap it equals ("-" for none, "?" for a photo of no tap).
std::string photosOf(const std::string& swno, const std::string& day) {
    std::string out;
    auto name = [](const std::optional<std::string>& md5) -> std::string {
        if (!md5) return "-";
        if (pgValue("orvbe", "select count(*) from bein where md5(beinpic) = " + q(*md5)) != "0") return "in-photo";
        if (pgValue("orvbe", "select count(*) from beout where md5(beoutpic) = " + q(*md5)) != "0") return "out-photo";
        return "?";
    };
    for (const auto& r : pgQuery("orvantik",
                                 "select coalesce(inseq::text, '-'), coalesce(to_char(inintime, 'HH24:MI:SS'), '-'), "
                                 "coalesce(to_char(inouttime, 'HH24:MI:SS'), '-'), md5(ininpic), md5(inoutpic) "
                                 "from ininoutpic where inmid = 'FIXA' and inhcode = 'B01' and inswno = " + q(swno) +
                                     " and innal = " + q(day) + " order by inseq, inintime"))
        out += *r[0] + " " + *r[1] + "~" + *r[2] + " " + name(r[3]) + "/" + name(r[4]) + "\n";
    return out;
}

std::string tapPhoto(bool in, const std::string& card, const std::string& time) {
    return in ? pgValue("orvbe", "select md5(beinpic) from bein where beidcode = " + q(card) +
                                     " and to_char(beintime, 'YYYYMMDD HH24MISS') = " + q(time))
              : pgValue("orvbe", "select md5(beoutpic) from beout where beidcode = " + q(card) +
                                     " and to_char(beouttime, 'YYYYMMDD HH24MISS') = " + q(time));
}

// The photo row that the daily photo screen joins to a record: same day and both device times.
std::string joinedPhoto(bool in, const std::string& swno, const std::string& day, const std::string& tin,
                        const std::string& tout) {
    return pgValue("orvantik", std::string("select md5(") + (in ? "ininpic" : "inoutpic") +
                                   ") from ininoutpic where inmid = 'FIXA' and inhcode = 'B01' and inswno = " + q(swno) +
                                   " and innal = " + q(day) +
                                   " and coalesce(to_char(inintime, 'YYYYMMDD HH24MISS'), '') = " + q(tin) +
                                   " and coalesce(to_char(inouttime, 'YYYYMMDD HH24MISS'), '') = " + q(tout));
}

// Unlinked taps of FIXA B01 in May 2024, counted as the monthly screen counts them.
int unlinkedTaps() {
    return std::stoi(pgValue("orvbe", "select (select count(*) from bein where mid = 'FIXA' and beihcode = 'B01' and "
                                      "substr(beinal, 1, 6) = '202405' and coalesce(beichk, '') = '') + "
                                      "(select count(*) from beout where mid = 'FIXA' and beohcode = 'B01' and "
                                      "substr(beonal, 1, 6) = '202405' and coalesce(beochk, '') = '')"));
}

// Everything a link may touch, to show that a call changed nothing (in an order of the values,
// not of where an update left a row).
std::string snapshot() {
    std::string s;
    for (const auto& r : pgQuery("orvmember", "select string_agg(t, ',' order by t) from (select concat_ws('|', inswno, innal, "
                                              "inseq, inintime, inouttime) t from ininout) x"))
        s += r[0].value_or("") + "\n";
    for (const auto& r : pgQuery("orvantik", "select string_agg(t, ',' order by t) from (select concat_ws('|', inswno, innal, "
                                             "inseq, inintime, inouttime, md5(ininpic), md5(inoutpic)) t from ininoutpic) x"))
        s += r[0].value_or("") + "\n";
    for (const auto& r : pgQuery("orvbe", "select (select string_agg(concat_ws('|', beidcode, beintime, beichk), ',' "
                                          "order by beidcode, beintime, beichk) from bein) || (select string_agg("
                                          "concat_ws('|', beidcode, beouttime, beochk), ',' order by beidcode, "
                                          "beouttime, beochk) from beout)"))
        s += r[0].value_or("") + "\n";
    return s;
}

class DbImageFunctions : public ::testing::Test {
protected:
    void TearDown() override {
        pgExec("orvantik", "delete from orvlinkserver where linkname like '%:%' and linkname <> 'member:FIXB'");
        orvtest::Stack::get().reset();
    }
};

} // namespace

TEST_F(DbImageFunctions, UnlinkedCheckInTapBecomesARecordWithItsPhoto) {
    ASSERT_EQ(recordsOf("2401003", "20240502"), "");
    const int before = unlinkedTaps();

    EXPECT_EQ(call("porvpersonin", {"FIXA", "20240502", "RF000003", "B01", "20240502 090000"}), "t");

    EXPECT_EQ(recordsOf("2401003", "20240502"), "1 09:00:00~-\n");
    EXPECT_EQ(pgValue("orvmember", "select inidcode from ininout where inmid = 'FIXA' and inswno = '2401003' "
                                   "and innal = '20240502'"),
              "RF000003");
    EXPECT_EQ(joinedPhoto(true, "2401003", "20240502", "20240502 090000", ""), tapPhoto(true, "RF000003", "20240502 090000"));
    EXPECT_EQ(unlinkedTaps(), before - 1);
}

TEST_F(DbImageFunctions, LinkingTheSameTapTwiceChangesNothing) {
    ASSERT_EQ(call("porvpersonin", {"FIXA", "20240502", "RF000003", "B01", "20240502 090000"}), "t");
    const std::string after = snapshot();
    EXPECT_EQ(call("porvpersonin", {"FIXA", "20240502", "RF000003", "B01", "20240502 090000"}), "t");
    EXPECT_EQ(snapshot(), after);
}

// An earlier call that stopped after writing the record (the links commit step by step) is
// completed by the next call, not doubled.
TEST_F(DbImageFunctions, ARecordLeftByAnInterruptedCallIsCompletedNotDoubled) {
    pgExec("orvmember", "insert into ininout (inmid, inhcode, inswno, inidcode, innal, inintime) values "
                        "('FIXA', 'B01', '2401003', 'RF000003', '20240502', '2024-05-02 09:00:00')");
    EXPECT_EQ(call("porvpersonin", {"FIXA", "20240502", "RF000003", "B01", "20240502 090000"}), "t");
    EXPECT_EQ(recordsOf("2401003", "20240502"), "1 09:00:00~-\n");
    EXPECT_EQ(photosOf("2401003", "20240502"), "1 09:00:00~- in-photo/-\n");
}

TEST_F(DbImageFunctions, CheckOutTapCompletesTheOpenRecord) {
    ASSERT_EQ(recordsOf("2401001", "20240503"), "1 09:00:00~-\n");

    EXPECT_EQ(call("porvpersonout", {"FIXA", "20240503", "RF000001", "B01", "20240503 181000"}), "t");

    EXPECT_EQ(recordsOf("2401001", "20240503"), "1 09:00:00~18:10:00\n");
    // one photo row, now with both halves, joined by the record's two times
    EXPECT_EQ(photosOf("2401001", "20240503"), "1 09:00:00~18:10:00 in-photo/out-photo\n");
    EXPECT_EQ(joinedPhoto(false, "2401001", "20240503", "20240503 090000", "20240503 181000"),
              tapPhoto(false, "RF000001", "20240503 181000"));
}

TEST_F(DbImageFunctions, CheckOutTapWithoutAnOpenRecordStartsOne) {
    ASSERT_EQ(recordsOf("2401001", "20240501"), "1 08:55:10~18:02:15\n");
    EXPECT_EQ(call("porvpersonout", {"FIXA", "20240501", "RF000001", "B01", "20240501 180500"}), "t");
    EXPECT_EQ(recordsOf("2401001", "20240501"), "1 08:55:10~18:02:15\n2 -~18:05:00\n");
}

// A check-out before the open record's check-in cannot end that record.
TEST_F(DbImageFunctions, CheckOutTapBeforeTheOpenRecordsCheckInStartsItsOwnRecord) {
    pgExec("orvbe", "insert into beout (mid, beohcode, beonal, beidcode, beouttime, beoutpic) select 'FIXA', 'B01', "
                    "'20240503', 'RF000001', '2024-05-03 08:00:00', beoutpic from beout where beouttime = '2024-05-03 18:10:00'");
    EXPECT_EQ(call("porvpersonout", {"FIXA", "20240503", "RF000001", "B01", "20240503 080000"}), "t");
    EXPECT_EQ(recordsOf("2401001", "20240503"), "1 09:00:00~-\n2 -~08:00:00\n");
}

TEST_F(DbImageFunctions, TapsThatMatchNoEmployeeOrNoTapStayUnlinked) {
    struct Case {
        const char* what;
        const char* function;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"a card no employee holds", "porvpersonin", {"FIXA", "20240502", "RF000009", "B01", "20240502 085000"}},
        {"an unreadable card", "porvpersonin", {"FIXA", "20240502", "ZZZZZZZZ", "B01", "20240502 084000"}},
        {"an unreadable card, check-out", "porvpersonout", {"FIXA", "20240502", "ZZZZZZZZ", "B01", "20240502 180000"}},
        {"a card of another branch", "porvpersonin", {"FIXA", "20240502", "RF000011", "B01", "20240502 090000"}},
        {"no tap at that time", "porvpersonin", {"FIXA", "20240502", "RF000003", "B01", "20240502 091500"}},
        {"an empty card", "porvpersonin", {"FIXA", "20240502", "", "B01", "20240502 090000"}},
        {"an empty time", "porvpersonout", {"FIXA", "20240503", "RF000001", "B01", ""}},
    };
    const std::string before = snapshot();
    for (const Case& c : cases) EXPECT_EQ(call(c.function, c.args), "f") << c.what;
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DbImageFunctions, MalformedTimeIsRefusedWithAMessage) {
    try {
        call("porvpersonin", {"FIXA", "20240502", "RF000003", "B01", "2024-05-02 09:00"});
        FAIL() << "accepted a malformed time";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("yyyymmdd hhmmss"), std::string::npos) << e.what();
    }
}

TEST_F(DbImageFunctions, PicChangeInReplacesTheCheckInAndKeepsTheCheckOut) {
    EXPECT_EQ(call("porvpicchangein",
                   {"FIXA", "20240501", "RF000001", "B01", "20240501 085730", "20240501 085510", "20240501 180215"}),
              "t");

    EXPECT_EQ(recordsOf("2401001", "20240501"), "1 08:57:30~18:02:15\n");
    EXPECT_EQ(joinedPhoto(true, "2401001", "20240501", "20240501 085730", "20240501 180215"),
              tapPhoto(true, "RF000001", "20240501 085730"));
    EXPECT_EQ(joinedPhoto(false, "2401001", "20240501", "20240501 085730", "20240501 180215"),
              tapPhoto(false, "RF000001", "20240501 180215"));
    EXPECT_EQ(pgValue("orvbe", "select beichk from bein where beidcode = 'RF000001' and beintime = '2024-05-01 08:57:30'"), "1");
}

TEST_F(DbImageFunctions, PicChangeOutReplacesTheCheckOutAndKeepsTheCheckIn) {
    EXPECT_EQ(call("porvpicchangeout",
                   {"FIXA", "20240501", "RF000001", "B01", "20240501 180500", "20240501 180215", "20240501 085510"}),
              "t");
    EXPECT_EQ(recordsOf("2401001", "20240501"), "1 08:55:10~18:05:00\n");
    EXPECT_EQ(joinedPhoto(false, "2401001", "20240501", "20240501 085510", "20240501 180500"),
              tapPhoto(false, "RF000001", "20240501 180500"));
    EXPECT_EQ(joinedPhoto(true, "2401001", "20240501", "20240501 085510", "20240501 180500"),
              tapPhoto(true, "RF000001", "20240501 085510"));
}

TEST_F(DbImageFunctions, PicChangeThatMatchesNoRecordOrRepeatsATimeChangesNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"the new time is the record's own", {"FIXA", "20240501", "RF000001", "B01", "20240501 085510", "20240501 085510", "20240501 180215"}},
        {"the other half does not match", {"FIXA", "20240501", "RF000001", "B01", "20240501 085730", "20240501 085510", "20240501 190000"}},
        {"the card is not the employee's", {"FIXA", "20240501", "RF000002", "B01", "20240501 090000", "20240501 085510", "20240501 180215"}},
        {"no tap at the new time", {"FIXA", "20240501", "RF000001", "B01", "20240501 085900", "20240501 085510", "20240501 180215"}},
    };
    const std::string before = snapshot();
    for (const Case& c : cases) EXPECT_EQ(call("porvpicchangein", c.args), "f") << c.what;
    EXPECT_EQ(snapshot(), before);
}

// The replaced tap is free to be linked again; the chosen one is linked.
TEST_F(DbImageFunctions, PicChangeFreesTheReplacedTap) {
    ASSERT_EQ(call("porvpicchangeout",
                   {"FIXA", "20240501", "RF000001", "B01", "20240501 180500", "20240501 180215", "20240501 085510"}),
              "t");
    const auto mark = [](const char* time) {
        return pgValue("orvbe", std::string("select coalesce(beochk, '') from beout where beidcode = 'RF000001' and "
                                            "beouttime = '") + time + "'");
    };
    EXPECT_EQ(mark("2024-05-01 18:02:15"), "");
    EXPECT_EQ(mark("2024-05-01 18:05:00"), "1");
}

// A tap standing in another record (here a long shift of the day before, ending on this day)
// and a check-out before the record's check-in are refused, changing nothing.
TEST_F(DbImageFunctions, PicChangeRefusesATakenTapAndARecordOutOfOrder) {
    pgExec("orvmember", "insert into ininout (inmid, inhcode, inswno, inidcode, innal, inintime, inouttime) values "
                        "('FIXA', 'B01', '2401001', 'RF000001', '20240430', '2024-04-30 22:00:00', '2024-05-01 18:30:00')");
    pgExec("orvbe", "insert into beout (mid, beohcode, beonal, beidcode, beouttime, beoutpic) select 'FIXA', 'B01', "
                    "'20240501', 'RF000001', t, beoutpic from beout, (values (timestamp '2024-05-01 18:30:00'), "
                    "(timestamp '2024-05-01 08:00:00')) v(t) where beouttime = '2024-05-01 18:05:00'");
    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"a tap of another record", {"FIXA", "20240501", "RF000001", "B01", "20240501 183000", "20240501 180215", "20240501 085510"}},
        {"a check-out before the check-in", {"FIXA", "20240501", "RF000001", "B01", "20240501 080000", "20240501 180215", "20240501 085510"}},
    };
    const std::string before = snapshot();
    for (const Case& c : cases) EXPECT_EQ(call("porvpicchangeout", c.args), "f") << c.what;
    EXPECT_EQ(snapshot(), before);
    // A check-in after the check-out likewise.
    EXPECT_EQ(call("porvpicchangein",
                   {"FIXA", "20240501", "RF000001", "B01", "20240501 085730", "20240501 085510", "20240501 080000"}),
              "f");
}

// A change that fails at any step leaves the record, its photo row and the taps as they were,
// so calling again does the whole change (the client's duplicate check would refuse a retry
// once the record holds the new time).
TEST_F(DbImageFunctions, AChangeFailingMidwayLeavesRecordAndPhotoTogether) {
    const std::vector<std::string> args{"FIXA", "20240501", "RF000001", "B01", "20240501 180500", "20240501 180215",
                                        "20240501 085510"};
    const struct {
        const char* what;
        const char* db;
        const char* table;
    } failures[] = {
        {"the photo row", "orvantik", "ininoutpic"},
        {"the record", "orvmember", "ininout"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        pgExec(f.db, "create function fail_write() returns trigger language plpgsql as $$ begin "
                     "raise exception 'write refused'; end $$");
        pgExec(f.db, std::string("create trigger fail_write before update or insert on ") + f.table +
                         " for each row execute function fail_write()");
        const std::string before = snapshot();
        EXPECT_THROW(call("porvpicchangeout", args), std::runtime_error);
        EXPECT_EQ(snapshot(), before);
        pgExec(f.db, std::string("drop trigger fail_write on ") + f.table);
        pgExec(f.db, "drop function fail_write()");
    }
    EXPECT_EQ(call("porvpicchangeout", args), "t");
    EXPECT_EQ(recordsOf("2401001", "20240501"), "1 08:55:10~18:05:00\n");
    EXPECT_EQ(joinedPhoto(false, "2401001", "20240501", "20240501 085510", "20240501 180500"),
              tapPhoto(false, "RF000001", "20240501 180500"));
}

// The way the client calls it: from the member database through its link server, as the
// member's own role; the functions reach the member and device databases as that member too.
TEST_F(DbImageFunctions, CallThroughTheClientsDatabaseLink) {
    const auto& s = orvtest::Stack::get();
    const QString inner = QStringLiteral("select porvpersonin(%1, %2, %3, %4, %5)")
                              .arg(fsSqlQuote("FIXA"), fsSqlQuote("20240502"), fsSqlQuote("RF000003"), fsSqlQuote("B01"),
                                   fsSqlQuote("20240502 090000"));
    const QString outer = QStringLiteral("select outresult from dblink('orvlink_orvantik_127_0_0_1', %1) as t(outresult boolean)")
                              .arg(fsSqlQuote(inner));
    auto rows = orvtest::pgQueryOn(s.memberConninfo("orvmember", "FIXA"), outer.toStdString());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].value_or(""), "t");
    EXPECT_EQ(recordsOf("2401003", "20240502"), "1 09:00:00~-\n");
}

// Called by one member for another member's tap, a function sees nothing of it: the links run
// as the caller, and the other member's rows are out of its sight in every database.
TEST_F(DbImageFunctions, AMemberCannotLinkAnotherMembersTap) {
    const auto& s = orvtest::Stack::get();
    pgExec("orvbe", "update bein set beichk = null where mid = 'FIXB' and beidcode = 'RF000021'");
    pgExec("orvmember2", "delete from ininout where inmid = 'FIXB'");
    const std::string before = snapshot();
    const std::string tapB = "select outresult from porvpersonin('FIXB', '20240501', 'RF000021', 'B01', '20240501 090000')";
    EXPECT_EQ(orvtest::pgQueryOn(s.memberConninfo("orvantik", "FIXA"), tapB)[0][0].value_or(""), "f");
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(pgValue("orvmember2", "select count(*) from ininout where inmid = 'FIXB'"), "0");
    // FIXB itself links it, in its own member database (orvmember2, by its link row).
    EXPECT_EQ(orvtest::pgQueryOn(s.memberConninfo("orvantik", "FIXB"), tapB)[0][0].value_or(""), "t");
    EXPECT_EQ(pgValue("orvmember2", "select count(*) from ininout where inmid = 'FIXB'"), "1");
    EXPECT_EQ(pgValue("orvbe", "select beichk from bein where mid = 'FIXB' and beidcode = 'RF000021'"), "1");
}

// Ids with a quote and a backslash travel inside the functions' own link statements as data.
TEST_F(DbImageFunctions, IdsWithQuotesAndBackslashesAreLinkedAsData) {
    const std::string card = "Q'\\Z1234";
    pgExec("orvmember", "insert into inmast (inmid, inhcode, inswno, inname, inrfcard) values "
                        "('FIXA', 'B01', '2405901', '따옴표', " + q(card) + ")");
    pgExec("orvbe", "insert into bein (mid, beihcode, beinal, beidcode, beintime, beinpic) select 'FIXA', 'B01', "
                    "'20240502', " + q(card) + ", '2024-05-02 09:30:00', beinpic from bein where beidcode = 'RF000003'");

    EXPECT_EQ(call("porvpersonin", {"FIXA", "20240502", card, "B01", "20240502 093000"}), "t");
    EXPECT_EQ(recordsOf("2405901", "20240502"), "1 09:30:00~-\n");
    EXPECT_EQ(pgValue("orvmember", "select inidcode from ininout where inswno = '2405901'"), card);
    EXPECT_EQ(pgValue("orvbe", "select beichk from bein where beidcode = " + q(card)), "1");
}

// A member whose data lives elsewhere gets link rows of its own; the general rows serve the rest.
TEST_F(DbImageFunctions, AMembersOwnLinkRowWinsOverTheGeneralOne) {
    // FIXA's device row names the member database's server: its taps are looked for there.
    pgExec("orvantik", "insert into orvlinkserver values ('device:FIXA', 'orvlink_orvmember_127_0_0_1')");
    try {
        call("porvpersonin", {"FIXA", "20240502", "RF000003", "B01", "20240502 090000"});
        FAIL() << "the member's own link row was not used";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"bein\" does not exist"), std::string::npos) << e.what();
    }
    EXPECT_EQ(call("porvpersonin", {"FIXB", "20240501", "RF000021", "B01", "20240501 090000"}), "t"); // already linked
}

namespace {

// A tap as the batch procedure takes it: {kind, date, card, 'yyyymmdd hhmmss'}.
using Tap = std::array<std::string, 4>;

std::string tapRows(const std::vector<Tap>& taps) {
    if (taps.empty()) return "'{}'::text[]";
    std::string s = "array[";
    for (std::size_t i = 0; i < taps.size(); ++i)
        s += (i ? ", [" : "[") + q(taps[i][0]) + ", " + q(taps[i][1]) + ", " + q(taps[i][2]) + ", " + q(taps[i][3]) + "]";
    return s + "]::text[]";
}

std::string batchCall(const std::string& mid, const std::vector<Tap>& taps) {
    return "call porvpersonlink(" + q(mid) + ", 'B01', " + tapRows(taps) + ", null)";
}

// "{t,f}" as "tf".
std::string flags(const std::string& array) {
    std::string out;
    for (char c : array)
        if (c == 't' || c == 'f') out += c;
    return out;
}

// The batch procedure's results in the taps' order as "tf...", called as the administrators'
// login or on a connection of its own.
std::string linkBatch(const std::string& mid, const std::vector<Tap>& taps, const std::string& conninfo = "") {
    if (conninfo.empty()) return flags(pgValue("orvantik", batchCall(mid, taps)));
    return flags(orvtest::pgQueryOn(conninfo, batchCall(mid, taps)).at(0).at(0).value_or(""));
}

// The same taps one call each to porvpersonin/out.
std::string linkOneByOne(const std::string& mid, const std::vector<Tap>& taps) {
    std::string out;
    for (const Tap& t : taps)
        out += call(t[0] == "in" ? "porvpersonin" : "porvpersonout", {mid, t[1], t[2], "B01", t[3]});
    return out;
}

// The fixture's unlinked taps of May with one check-out added (2401003's of the 2nd), and taps
// whose result depends on the ones before them: a check-out ending the record a check-in of the
// same call started, a tap twice, a tap that is not there.
void addCheckOutOfThe2nd() {
    pgExec("orvbe", "insert into beout (mid, beohcode, beonal, beidcode, beouttime, beoutpic) select 'FIXA', 'B01', "
                    "'20240502', 'RF000003', '2024-05-02 18:30:00', beoutpic from beout where beouttime = '2024-05-03 18:10:00'");
}

const std::vector<Tap> kMonthTaps{
    {"in", "20240501", "RF000001", "20240501 085730"},   // a second record of the 1st
    {"in", "20240502", "ZZZZZZZZ", "20240502 084000"},   // no employee's card
    {"in", "20240502", "RF00001", "20240502 084500"},    // no employee's card
    {"in", "20240502", "RF000009", "20240502 085000"},   // no employee's card
    {"in", "20240502", "RF000003", "20240502 090000"},   // a new record
    {"out", "20240501", "RF000001", "20240501 180500"},  // ends the record the first tap started
    {"out", "20240502", "ZZZZZZZZ", "20240502 180000"},  // no employee's card
    {"out", "20240503", "RF000001", "20240503 181000"},  // ends the open record of the 3rd
    {"in", "20240502", "RF000003", "20240502 090000"},   // linked already, by this call
    {"out", "20240502", "RF000003", "20240502 183000"},  // ends the record the fifth tap started
    {"in", "20240502", "RF000003", "20240502 091500"},   // no such tap
};
const char* const kMonthResults = "tfffttftttf";

} // namespace

// Linking a month's taps in one call gives each tap the result, and the databases the rows, of
// linking them one call each.
TEST_F(DbImageFunctions, ABatchLinksAsTheOneByOneCallsDo) {
    addCheckOutOfThe2nd();
    const std::string before = snapshot();
    EXPECT_EQ(linkOneByOne("FIXA", kMonthTaps), kMonthResults);
    const std::string oneByOne = snapshot();
    ASSERT_NE(oneByOne, before);
    EXPECT_EQ(recordsOf("2401001", "20240501"), "1 08:55:10~18:02:15\n2 08:57:30~18:05:00\n");
    EXPECT_EQ(recordsOf("2401003", "20240502"), "1 09:00:00~18:30:00\n");
    EXPECT_EQ(photosOf("2401003", "20240502"), "1 09:00:00~18:30:00 in-photo/out-photo\n");

    orvtest::Stack::get().reset();
    addCheckOutOfThe2nd();
    ASSERT_EQ(snapshot(), before);
    EXPECT_EQ(linkBatch("FIXA", kMonthTaps), kMonthResults);
    EXPECT_EQ(snapshot(), oneByOne);

    // Again: every tap is linked or cannot be, and nothing changes.
    EXPECT_EQ(linkBatch("FIXA", kMonthTaps), kMonthResults);
    EXPECT_EQ(snapshot(), oneByOne);
    EXPECT_EQ(linkBatch("FIXA", {}), "");
}

// Each tap is committed before the next: a tap failing midway ends the call, and the taps before
// it keep their record, photo row and mark together (the links commit at once, so a photo row
// rolled back with a later tap would be lost for good). Called again, the call completes.
TEST_F(DbImageFunctions, ABatchFailingMidwayKeepsTheTapsBeforeItWhole) {
    const std::vector<Tap> taps{kMonthTaps[0], kMonthTaps[4], kMonthTaps[7]};
    pgExec("orvmember", "create function fail_write() returns trigger language plpgsql as $$ begin "
                        "if new.inswno = '2401003' then raise exception 'write refused'; end if; return new; end $$");
    pgExec("orvmember", "create trigger fail_write before insert on ininout for each row execute function fail_write()");
    try {
        linkBatch("FIXA", taps);
        ADD_FAILURE() << "the failing tap passed";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("write refused"), std::string::npos) << e.what();
    }
    EXPECT_EQ(recordsOf("2401001", "20240501"), "1 08:55:10~18:02:15\n2 08:57:30~-\n");
    EXPECT_EQ(joinedPhoto(true, "2401001", "20240501", "20240501 085730", ""), tapPhoto(true, "RF000001", "20240501 085730"));
    EXPECT_EQ(pgValue("orvbe", "select beichk from bein where beidcode = 'RF000001' and beintime = '2024-05-01 08:57:30'"), "1");
    EXPECT_EQ(recordsOf("2401003", "20240502"), "");
    EXPECT_EQ(recordsOf("2401001", "20240503"), "1 09:00:00~-\n"); // after the failing tap: not reached

    pgExec("orvmember", "drop trigger fail_write on ininout");
    pgExec("orvmember", "drop function fail_write()");
    EXPECT_EQ(linkBatch("FIXA", taps), "ttt");
    EXPECT_EQ(recordsOf("2401001", "20240501"), "1 08:55:10~18:02:15\n2 08:57:30~-\n");
    EXPECT_EQ(recordsOf("2401003", "20240502"), "1 09:00:00~-\n");
    EXPECT_EQ(recordsOf("2401001", "20240503"), "1 09:00:00~18:10:00\n");
}

TEST_F(DbImageFunctions, ABatchOfMalformedTapsIsRefusedWithAMessage) {
    const struct {
        const char* what;
        std::string taps;
        const char* message;
    } cases[] = {
        {"an unknown kind", "array[['both', '20240502', 'RF000003', '20240502 090000']]", "expected in or out"},
        {"no kind", "array[[null, '20240502', 'RF000003', '20240502 090000']]", "expected in or out"},
        {"a flat list", "array['in', '20240502', 'RF000003', '20240502 090000']", "rows of {kind, date, card, time}"},
        {"rows of three", "array[['in', '20240502', 'RF000003']]", "rows of {kind, date, card, time}"},
        {"a malformed time", "array[['in', '20240502', 'RF000003', '2024-05-02 09:00']]", "yyyymmdd hhmmss"},
    };
    const std::string before = snapshot();
    for (const auto& c : cases) {
        try {
            pgValue("orvantik", "call porvpersonlink('FIXA', 'B01', " + c.taps + "::text[], null)");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
    EXPECT_EQ(snapshot(), before);
}

// The way the client calls it: from the member database through its link server, as the
// member's own role. One member's batch sees nothing of another member's taps; that member's
// own batch links them.
TEST_F(DbImageFunctions, ABatchThroughTheClientsLinkLinksOnlyTheCallersTaps) {
    const auto& s = orvtest::Stack::get();
    pgExec("orvbe", "update bein set beichk = null where mid = 'FIXB' and beidcode = 'RF000021'");
    pgExec("orvmember2", "delete from ininout where inmid = 'FIXB'");
    const auto throughLink = [&](const std::string& member, const std::string& mid, const std::vector<Tap>& taps) {
        const std::string outer = "select u.outresult from dblink('orvlink_orvantik_127_0_0_1', " +
                                  q(batchCall(mid, taps)) +
                                  ") as t(outresults boolean[]) cross join lateral unnest(t.outresults) with ordinality"
                                  " as u(outresult, n) order by u.n";
        std::string out;
        for (const auto& r : orvtest::pgQueryOn(s.memberConninfo(member == "FIXB" ? "orvmember2" : "orvmember", member),
                                                outer))
            out += r[0].value_or("?");
        return out;
    };
    const std::vector<Tap> tapsB{{"in", "20240501", "RF000021", "20240501 090000"}};
    const std::string before = snapshot();
    EXPECT_EQ(throughLink("FIXA", "FIXB", tapsB), "f");
    EXPECT_EQ(linkBatch("FIXB", tapsB, s.memberConninfo("orvantik", "FIXA")), "f");
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(pgValue("orvmember2", "select count(*) from ininout where inmid = 'FIXB'"), "0");

    EXPECT_EQ(throughLink("FIXA", "FIXA", {kMonthTaps[4], kMonthTaps[7]}), "tt");
    EXPECT_EQ(recordsOf("2401003", "20240502"), "1 09:00:00~-\n");
    EXPECT_EQ(photosOf("2401003", "20240502"), "1 09:00:00~- in-photo/-\n");
    EXPECT_EQ(throughLink("FIXB", "FIXB", tapsB), "t");
    EXPECT_EQ(pgValue("orvmember2", "select count(*) from ininout where inmid = 'FIXB'"), "1");
    EXPECT_EQ(pgValue("orvbe", "select beichk from bein where mid = 'FIXB' and beidcode = 'RF000021'"), "1");
}
