// The image database's functions against the fixture (db/fixture): linking a device tap into an
// attendance record with its photo, and replacing one half of a record by another tap.
#include "sqlquote.h"
#include "teststack.h"

#include <gtest/gtest.h>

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
