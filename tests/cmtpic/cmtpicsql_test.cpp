// The statements and texts of the daily photo screen, without a server: which half a delete
// clears, its question, how records are identified, and what reaches the image database.
#include "cmtpicsql.h"

#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
QDateTime at(const char* s) { return QDateTime::fromString(QString::fromLatin1(s), QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

TPicCmtRecord record(const char* in, const char* out) {
    return TPicCmtRecord{u("2401001"), u("ID0001"), u("RF000001"), u("20240501"), at(in), at(out)};
}

// fsPicTimeKey formats with a 24-hour clock as yyyyMMdd HHmmss, so midnight gives 000000 rather
// than 12. An invalid QDateTime gives an empty QString, the same text the SQL compares an absent
// time against.
TEST(CmtPicSql, TimeKeyIsTheTwentyFourHourTextOrEmpty) {
    EXPECT_EQ(fsPicTimeKey(at("2024-05-01 18:02:15")), u("20240501 180215"));
    EXPECT_EQ(fsPicTimeKey(at("2024-05-03 00:00:00")), u("20240503 000000"));
    EXPECT_EQ(fsPicTimeKey(QDateTime()), QString());
}

// Each row says which half is deleted (abIn true means the check-in half). When the other half has
// a device time, only this half's time and photo are set to null and its update stamp is
// refreshed. When the other half is empty, the whole row goes from both tables.
TEST(CmtPicSql, DeleteClearsAHalfOnlyWhileTheOtherHalfHasADeviceTime) {
    const struct {
        const char* in;
        const char* out;
        bool abIn;
        bool partial;
        const char* caption;
        const char* memberStart;
        const char* photoPart;
    } cases[] = {
        {"2024-05-01 08:55:10", "2024-05-01 18:02:15", true, true, "출근삭제", "update ininout set inintime = null",
         "update ininoutpic set inintime = null, ininpic = null, ininupdate = localtimestamp"},
        {"2024-05-01 08:55:10", "2024-05-01 18:02:15", false, true, "퇴근삭제", "update ininout set inouttime = null",
         "update ininoutpic set inouttime = null, inoutpic = null, inoutupdate = localtimestamp"},
        {"2024-05-01 08:55:10", "", true, false, "출근삭제", "delete from ininout", "delete from ininoutpic"},
        {"", "2024-05-01 18:02:15", false, false, "퇴근삭제", "delete from ininout", "delete from ininoutpic"},
    };
    // Every case uses the same fixed employee, so only the two times and the chosen half change
    // the outcome.
    for (const auto& c : cases) {
        const TPicCmtRecord r = record(c.in, c.out);
        SCOPED_TRACE(std::string(c.caption) + " in=" + c.in + " out=" + c.out);
        EXPECT_EQ(fbPicDeleteIsPartial(r, c.abIn), c.partial);
        EXPECT_EQ(fsPicDeleteCaption(c.abIn), u(c.caption));
        // Only the start of the member-table statement is checked. The photo statement is checked
        // with contains because it is wrapped in text sent to the image database host.
        EXPECT_TRUE(fsPicDeleteRecordSql(u("FIXA"), u("B01"), r, c.abIn).startsWith(u(c.memberStart)));
        EXPECT_TRUE(fsPicDeletePhotoSql(u("127.0.0.1"), u("FIXA"), u("B01"), r, c.abIn).contains(u(c.photoPart)));
    }
}

// The second call, with both arguments false, yields a longer text that adds a second sentence
// after two carriage returns. The duplicate texts differ only in the half they name.
TEST(CmtPicSql, DeleteQuestions) {
    EXPECT_EQ(fsPicDeleteQuestion(true, true), u("출근사진과 시간을 삭제 하시겠습니까? "));
    EXPECT_EQ(fsPicDeleteQuestion(false, false),
              u("퇴근사진과 시간을 삭제 하시겠습니까? \r\r 해당 라인이 삭제됩니다.(출/퇴근시간(정정)도 같이 삭제 됩니다.)"));
    EXPECT_EQ(fsPicDuplicateMessage(true), u("같은 출근시간이 존재합니다.변경 할 수 없습니다."));
    EXPECT_EQ(fsPicDuplicateMessage(false), u("같은 퇴근시간이 존재합니다.변경 할 수 없습니다."));
}

// Each device time is turned into text with coalesce(..., ''), so an absent time matches ''. In
// SQL, NULL never equals anything, so comparing the NULL directly would match no row.
TEST(CmtPicSql, RecordIsFoundByBothDeviceTimesWithAnAbsentOneAsEmptyText) {
    const QString sql = fsPicDeleteRecordSql(u("FIXA"), u("B01"), record("2024-05-01 08:55:10", ""), true);
    EXPECT_TRUE(sql.contains(u("coalesce(to_char(inintime, 'YYYYMMDD HH24MISS'), '') = '20240501 085510'")));
    EXPECT_TRUE(sql.contains(u("coalesce(to_char(inouttime, 'YYYYMMDD HH24MISS'), '') = ''")));
    EXPECT_TRUE(sql.contains(u("innal = '20240501'")));
}

// A value written straight into a statement has its quote doubled once ('a''b'). Inside the remote
// query, the whole statement is itself a string literal, so the quotes are doubled again
// (''a''''b''). fsPicCmtSql carries both forms: inmid in the linked part and i.inmid in the local
// part.
TEST(CmtPicSql, ValuesAreQuotedOnceOutsideAndTwiceInsideTheLink) {
    TPicCmtRecord r = record("2024-05-01 08:55:10", "2024-05-01 18:02:15");
    r.swno = u("a'b");
    EXPECT_TRUE(fsPicDeleteRecordSql(u("FIXA"), u("B01"), r, true).contains(u("inswno = 'a''b'")));
    EXPECT_TRUE(fsPicDeletePhotoSql(u("h"), u("FIXA"), u("B01"), r, true).contains(u("inswno = ''a''''b''")));
    EXPECT_TRUE(fsPicCmtSql(u("h"), u("M'X"), u("B01"), u("20240501")).contains(u("inmid = ''M''''X''")));
    EXPECT_TRUE(fsPicCmtSql(u("h"), u("M'X"), u("B01"), u("20240501")).contains(u("i.inmid = 'M''X'")));
}

// The tap filter lists only the codes that are not blank: both codes joined with or, or a single
// one. A blank-only pair (" ") becomes "and false", so no tap matches instead of every tap.
TEST(CmtPicSql, TapsMatchOnlyTheNonEmptyCodesOfTheEmployee) {
    const struct {
        const char* rfcard;
        const char* idcode;
        const char* condition;
    } cases[] = {
        {"RF000001", "ID0001", "and (beidcode = ''RF000001'' or beidcode = ''ID0001'')"},
        {"RF000001", "", "and (beidcode = ''RF000001'')"},
        {"", "ID0001", "and (beidcode = ''ID0001'')"},
        {"", " ", "and false"},
    };
    for (const auto& c : cases) {
        TPicCmtRecord r = record("2024-05-01 08:55:10", "");
        r.rfcard = u(c.rfcard);
        r.idcode = u(c.idcode);
        EXPECT_TRUE(fsPicTapsSql(u("h"), u("FIXA"), u("B01"), r, true).contains(u(c.condition))) << c.condition;
    }
    // The check-out half reads the beout table filtered by mid, beohcode and the record's day,
    // sorted by gubun and then beintime.
    const QString out = fsPicTapsSql(u("h"), u("FIXA"), u("B01"), record("", "2024-05-01 18:02:15"), false);
    EXPECT_TRUE(out.contains(u("from beout where mid = ''FIXA'' and beohcode = ''B01'' and beonal = ''20240501''")));
    EXPECT_TRUE(out.endsWith(u("order by gubun, beintime")));
}

// The argument order is mid, day, card, code, the new time, this half's current time, and the
// other half's time. The other half is sent as an empty literal ('''') when absent. In the second
// case the new time is 180500, the current check-out is 180215 and the check-in is 085510.
TEST(CmtPicSql, ChangeSendsTheNewTimeThenThisHalfThenTheOtherHalf) {
    const TPicCmtRecord r = record("2024-05-01 08:55:10", "");
    const QString in = fsPicChangeSql(u("h"), u("FIXA"), u("B01"), r, true, u("20240501"), u("RF000001"),
                                      at("2024-05-01 08:57:30"));
    EXPECT_TRUE(in.contains(u("select porvpicchangein(''FIXA'', ''20240501'', ''RF000001'', ''B01'', "
                              "''20240501 085730'', ''20240501 085510'', '''')")))
        << in.toStdString();
    const QString out = fsPicChangeSql(u("h"), u("FIXA"), u("B01"), record("2024-05-01 08:55:10", "2024-05-01 18:02:15"),
                                       false, u("20240501"), u("RF000001"), at("2024-05-01 18:05:00"));
    EXPECT_TRUE(out.contains(u("select porvpicchangeout(''FIXA'', ''20240501'', ''RF000001'', ''B01'', "
                               "''20240501 180500'', ''20240501 180215'', ''20240501 085510'')")));
    EXPECT_TRUE(out.endsWith(u("as t(outresult boolean)")));
}

// The duplicate check compares the new time against the half being changed, here inouttime. It
// matches the employee by either swno or idcode.
TEST(CmtPicSql, DuplicateCheckComparesTheHalfBeingChanged) {
    const QString sql =
        fsPicDuplicateSql(u("FIXA"), u("B01"), u("2401001"), u("RF000001"), false, at("2024-05-01 18:02:15"));
    EXPECT_TRUE(sql.contains(u("coalesce(to_char(inouttime, 'YYYYMMDD HH24MISS'), '') = '20240501 180215'")));
    EXPECT_TRUE(sql.contains(u("(inswno = '2401001' or inidcode = 'RF000001')")));
    EXPECT_FALSE(sql.contains(u("innal"))); // a night shift's check-out lies on the day after its record's
}

// An empty refusal means the change is allowed. Times are compared as full date-times, so a
// check-out on the next day passes. A missing other half cannot conflict, and a time equal to the
// other half down to the second is accepted.
TEST(CmtPicSql, ANewTimeMustKeepTheRecordInOrder) {
    const struct {
        const char* what;
        const char *in, *out;
        bool abIn;
        const char* at;
        const char* refusal;
    } cases[] = {
        {"check-out before the check-in", "2024-05-01 08:55:10", "2024-05-01 18:02:15", false, "2024-05-01 07:50:00",
         "퇴근시간이 출근시간보다 빠릅니다.변경 할 수 없습니다."},
        {"check-in after the check-out", "2024-05-01 08:55:10", "2024-05-01 18:02:15", true, "2024-05-01 18:30:00",
         "출근시간이 퇴근시간보다 늦습니다.변경 할 수 없습니다."},
        {"a night shift's check-out on the next day", "2024-05-03 22:00:00", "2024-05-04 06:00:00", false,
         "2024-05-04 06:30:00", ""},
        {"a check-in without check-out", "2024-05-01 08:55:10", "", true, "2024-05-01 23:00:00", ""},
        {"a check-out without check-in", "", "2024-05-01 18:02:15", false, "2024-05-01 01:00:00", ""},
        {"the same second as the check-in", "2024-05-01 08:55:10", "2024-05-01 18:02:15", false,
         "2024-05-01 08:55:10", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fsPicOrderRefusal(record(c.in, c.out), c.abIn, at(c.at)), u(c.refusal));
    }
}

} // namespace
