// The request list statement and the return statement, run straight on the member database of
// the test stack: which requests each state lists, the computed texts, the order, and a reason
// with quotes written exactly as typed.
#include "workapprovesql.h"

#include "teststack.h"

#include <gtest/gtest.h>

using orvtest::pgExec;
using orvtest::pgQuery;
using orvtest::pgValue;

namespace {

// Converts a Qt string for the std::string-based query helpers.
std::string s(const QString& q) { return q.toStdString(); }

// Resetting the stack before and after the suite gives every test the same seeded rows and keeps
// this suite's writes out of later suites.
class RequestSql : public ::testing::Test {
protected:
    static void SetUpTestSuite() { orvtest::Stack::get().reset(); }
    static void TearDownTestSuite() { orvtest::Stack::get().reset(); }

    // "swno/seq" of every listed request, in the statement's order.
    static std::vector<std::string> listed(TRequestState state, const QDate& from, const QDate& to,
                                           TRequestOrder order = TRequestOrder::Name, const QString& hcode = "B01") {
        // Each row is wrapped as a subquery and reduced to "swno/seq". A NULL result shows up as
        // "NULL" instead of being lost.
        std::vector<std::string> out;
        const std::string sql = "select inwswno || '/' || inwseq from (" +
                                s(fsRequestListSql("fixa", hcode, state, from, to, order)) + ") l";
        for (const orvtest::Row& r : pgQuery("orvmember", sql)) out.push_back(r[0].value_or("NULL"));
        return out;
    }
    // One listed column of a request.
    static std::string column(const std::string& swno, int seq, const std::string& name) {
        // Uses the All state over 2000 to 2099 so that any seeded request of branch B01 can be
        // read by employee number and sequence.
        return pgValue("orvmember", "select " + name + " from (" +
                                        s(fsRequestListSql("FIXA", "B01", TRequestState::All, QDate(2000, 1, 1),
                                                           QDate(2099, 12, 31), TRequestOrder::Name)) +
                                        ") l where inwswno = '" + swno + "' and inwseq = " + std::to_string(seq));
    }
};

using V = std::vector<std::string>;

// Waiting requests are listed by state alone: a 2030 period still returns May requests. Returned
// and approved requests are filtered by decision date; all others by request date.
TEST_F(RequestSql, EachStateListsItsRequestsOfTheSessionBranch) {
    const QDate may1(2024, 5, 1), may31(2024, 5, 31), apr1(2024, 4, 1), apr30(2024, 4, 30);
    const struct {
        const char* what;
        TRequestState state;
        QDate from, to;
        V rows;
    } cases[] = {
        // "0", "" and NULL all wait; the period does not apply; B02's waiting request is not B01's.
        {"waiting, any date", TRequestState::Waiting, QDate(2030, 1, 1), QDate(2030, 1, 31),
         {"2401001/1", "2401001/3", "2401002/1"}},
        {"all of May by request date", TRequestState::All, may1, may31,
         {"2401001/1", "2401001/2", "2401001/3", "2401002/1", "2402001/1"}},
        {"all of April", TRequestState::All, apr1, apr30, {"2401003/1", "2401002/2"}},
        {"returned in April", TRequestState::Returned, apr1, apr30, {"2401002/2"}},
        {"returned in May", TRequestState::Returned, may1, may31, {}},
        {"approved in May by decision date", TRequestState::Approved, may1, may31, {"2401001/2", "2402001/1"}},
        {"approved in April", TRequestState::Approved, apr1, apr30, {"2401003/1"}},
        {"both ends inclusive", TRequestState::Approved, QDate(2024, 5, 2), QDate(2024, 5, 3),
         {"2401001/2", "2402001/1"}},
        {"a day short", TRequestState::Approved, QDate(2024, 5, 3), QDate(2024, 5, 3), {"2401001/2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(listed(c.state, c.from, c.to), c.rows);
    }
    // Branch B02 has its own waiting request under the same number and sequence, and it is the
    // only one listed for that branch.
    EXPECT_EQ(listed(TRequestState::Waiting, may1, may31, TRequestOrder::Name, "B02"), V{"2401001/1"});
}

// Time-change kinds show the device time as the period and the requested HH:mm as times. A half
// day shows one dotted date and a time range. Leave kinds show a date range and no time. inwedate
// stays empty while a request waits.
TEST_F(RequestSql, ComputedTextsOfEachKind) {
    const struct {
        const char* swno;
        int seq;
        const char *gubun, *period, *times, *state, *inwdate, *inwedate;
    } cases[] = {
        {"2401001", 1, "퇴근변경", "2024-05-01 18:02:15", "18:30", "대기", "2024.05.02", ""},
        {"2401002", 1, "출근변경", "2024-05-02 09:10:00", "09:00", "대기", "2024.05.02", ""},
        {"2401001", 3, "반차", "2024.05.10", "13:00~18:00", "대기", "2024.05.03", ""},
        {"2401001", 2, "연차", "2024.05.06~2024.05.08", "", "승인", "2024.05.03", "2024.05.03"},
        {"2401002", 2, "병가", "2024.04.22~2024.04.23", "", "반려", "2024.04.20", "2024.04.21"},
        {"2402001", 1, "출장", "2024.05.13~2024.05.14", "", "승인", "2024.05.01", "2024.05.02"},
        {"2401003", 1, "유급휴가", "2024.04.30~2024.05.02", "", "승인", "2024.04.25", "2024.04.26"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.swno) + "/" + std::to_string(c.seq));
        EXPECT_EQ(column(c.swno, c.seq, "gubun"), c.gubun);
        EXPECT_EQ(column(c.swno, c.seq, "inwdate12"), c.period);
        EXPECT_EQ(column(c.swno, c.seq, "inwtime12"), c.times);
        EXPECT_EQ(column(c.swno, c.seq, "inwstate"), c.state);
        EXPECT_EQ(column(c.swno, c.seq, "inwdate"), c.inwdate);
        EXPECT_EQ(column(c.swno, c.seq, "inwedate"), c.inwedate);
    }
    // The key columns keep the undotted yyyyMMdd form for sorting and searching, while the shown
    // dates carry dots.
    EXPECT_EQ(column("2401001", 1, "inwdatekey"), "20240502");
    EXPECT_EQ(column("2401001", 1, "inwdate1key"), "20240501");
    // Every named kind, and one without a name.
    const char* const kinds[][2] = {{"B", "파견"}, {"C", "훈련("}, {"E", "휴직"}, {"F", "생리휴가"}, {"G", "무급휴가"},
                                    {"7", "월차"}, {"6", "주차"}, {"4", "예비군"}, {"Z", ""}};
    // Sequences from 10 up stay clear of the seeded requests, and the delete below removes exactly
    // these rows.
    int seq = 10;
    for (const auto& k : kinds) {
        pgExec("orvmember", "insert into inworkapprove (inwmid, inwhcode, inwswno, inwseq, inwdate, inwgubn, inwgubn1,"
                            " inwdate1, inwdate2) values ('FIXA', 'B01', '2401003', " + std::to_string(seq) +
                                ", '20240601', '" + k[0] + "', '0', '20240601', '20240601')");
        // Kind "Z" has no name and is expected to show an empty text, not NULL.
        EXPECT_EQ(column("2401003", seq, "gubun"), k[1]) << k[0];
        ++seq;
    }
    pgExec("orvmember", "delete from inworkapprove where inwswno = '2401003' and inwseq >= 10");
}

// Each order breaks ties with the remaining keys. For example, by request date, 2402001/1,
// 2401001/1 and 2401002/1 come in name order among their dates.
TEST_F(RequestSql, OrderedByTheChosenKeys) {
    const QDate from(2024, 4, 1), to(2024, 5, 31);
    // Names: 김민준 2401001, 박지호 2401003, 이서연 2401002, 최수아 2402001.
    EXPECT_EQ(listed(TRequestState::All, from, to, TRequestOrder::Name),
              (V{"2401001/1", "2401001/2", "2401001/3", "2401003/1", "2401002/2", "2401002/1", "2402001/1"}));
    EXPECT_EQ(listed(TRequestState::All, from, to, TRequestOrder::Number),
              (V{"2401001/1", "2401001/2", "2401001/3", "2401002/2", "2401002/1", "2401003/1", "2402001/1"}));
    EXPECT_EQ(listed(TRequestState::All, from, to, TRequestOrder::RequestDate),
              (V{"2401002/2", "2401003/1", "2402001/1", "2401001/1", "2401002/1", "2401001/2", "2401001/3"}));
    // The order fields come as a semicolon-separated list, primary key first, matching the orders
    // checked above.
    EXPECT_EQ(fsRequestOrderFields(TRequestOrder::Name), QStringLiteral("inname;inswno;inwdate"));
    EXPECT_EQ(fsRequestOrderFields(TRequestOrder::Number), QStringLiteral("inswno;inname;inwdate"));
    EXPECT_EQ(fsRequestOrderFields(TRequestOrder::RequestDate), QStringLiteral("inwdate;inname;inswno"));
}

TEST_F(RequestSql, AReturnReasonIsStoredAsTyped) {
    // Quotes, a comment dash, a statement terminator and a backslash must all be stored exactly as
    // typed.
    const QString reason = QStringLiteral("O'Neil's 사유 -- '); drop table ininout; \\");
    const TRequestKey key{"FIXA", "B01", "2401001", "3", "20240503"};
    // A digest of every attendance row, taken before and after, shows whether the return changed
    // any of them.
    const std::string records = "select md5(string_agg(t::text, ',' order by t::text)) from ininout t";
    const std::string before = pgValue("orvmember", records);
    // A return sets state "1", stamps the decision date and deciding user, and sets a decision
    // time.
    pgExec("orvmember", s(fsRequestReturnSql(key, "20240515", reason, "B01")));
    EXPECT_EQ(pgValue("orvmember", "select inwgubn1 || '|' || inwedate || '|' || inwreuser || '|' || "
                                   "(inwredate is not null) from inworkapprove where inwmid = 'FIXA' and "
                                   "inwswno = '2401001' and inwseq = 3"),
              "1|20240515|B01|true");
    EXPECT_EQ(pgValue("orvmember", "select inwreturntext from inworkapprove where inwswno = '2401001' and inwseq = 3 "
                                   "and inwhcode = 'B01'"),
              s(reason));
    EXPECT_EQ(pgValue("orvmember", records), before); // a return touches no attendance record
    // Reset because the seeded request was changed and later tests expect it waiting.
    orvtest::Stack::get().reset();
}

TEST_F(RequestSql, AnApprovalWritesItsCorrectionOnlyWithTheRequest) {
    // An employee number with a quote in it, to show every value of both statements is quoted.
    const std::string swno = "Q'1";
    // The same number as a SQL literal with the quote doubled, for the test's own statements.
    const std::string q = "'Q''1'";
    pgExec("orvmember", "insert into inworkapprove (inwmid, inwhcode, inwswno, inwseq, inwdate, inwgubn, inwgubn1,"
                        " inwdate1, inwdate2, inwtime1, inwchangetime) values ('FIXA', 'B01', " + q +
                            ", 1, '20240602', '2', '0', '20240601', '20240601', '1830', '2024-06-01 18:02:15')");
    // A check-out change of 18:30 for the record whose device check-out is 2024-06-01 18:02:15. It
    // is built once and reused in every case.
    const TApprovalCorrection correction = foApprovalCorrection(
        "2", "20240601", "1830", QDateTime(QDate(2024, 6, 1), QTime(18, 2, 15)));
    const struct {
        const char* what;
        const char* deviceOut;   // the record's device check-out
        const char* requestDate; // the request date the statement names
        const char *state, *corrected;
    } cases[] = {
        {"the request and its record", "2024-06-01 18:02:15", "20240602", "2", "2024-06-01 18:30:00"},
        {"a record a second apart", "2024-06-01 18:02:16", "20240602", "2", "NULL"},
        {"no such request: no correction either", "2024-06-01 18:02:15", "20240603", "0", "NULL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a waiting request and a single fresh attendance record, so earlier
        // cases cannot leak their effects.
        pgExec("orvmember", "update inworkapprove set inwgubn1 = '0' where inwswno = " + q);
        pgExec("orvmember", "delete from ininout where inswno = " + q);
        pgExec("orvmember", std::string("insert into ininout (inmid, inhcode, inswno, innal, inintime, inouttime) values"
                                        " ('FIXA', 'B01', ") + q + ", '20240601', '2024-06-01 09:00:00', '" +
                                c.deviceOut + "')");
        // The key's lower-case "fixa" still finds the row inserted as 'FIXA', since the first case
        // expects it approved.
        const TRequestKey key{"fixa", "B01", QString::fromStdString(swno), "1", c.requestDate};
        pgExec("orvmember", s(fsRequestApproveSql(key, "20240615", "B01", correction)));
        // A device time one second off leaves the record uncorrected while the request is still
        // approved. A request date that names no request changes neither, so the correction is
        // tied to the request actually being updated.
        EXPECT_EQ(pgValue("orvmember", "select inwgubn1 from inworkapprove where inwswno = " + q), c.state);
        EXPECT_EQ(pgValue("orvmember", "select concat_ws('|', coalesce(inouttimew::text, 'NULL'), inouttime) from ininout"
                                       " where inswno = " + q),
                  std::string(c.corrected) + "|" + c.deviceOut);
    }
    // Removes the quoted-number rows, which the suite reset does not reach until the suite ends.
    pgExec("orvmember", "delete from ininout where inswno = " + q);
    pgExec("orvmember", "delete from inworkapprove where inwswno = " + q);
}

} // namespace
