// The computed fields of the daily attendance status: working days in words, the first flagged
// work period, and the late and absent marks at their edges.
#include "dailystatus.h"

#include <gtest/gtest.h>

namespace {

// Converts a UTF-8 literal. The expected words and the check mark are non-ASCII, and the Latin-1
// conversions used below for ASCII fields would garble them.
QString u(const char* s) { return QString::fromUtf8(s); }

// A null or empty text gives a null QDateTime, which is how a case says there is no check-in or no
// check-out. Any other text must match "yyyy-MM-dd HH:mm:ss".
QDateTime at(const char* text) {
    return text && *text ? QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                         : QDateTime();
}

// Position i of a case's inworkt flags selects w[i]. "01100" expects 13:00 from w[1], its first
// flagged entry, and "00010" expects 24:00 to 08:05 from w[3].
TWorkPeriods branchPeriods() {
    TWorkPeriods w;
    w[0] = {9, 0, 18, 0};
    w[1] = {13, 0, 22, 0};
    // The end hour is below the start, so the period runs past midnight; its case expects calcout
    // "06:00" as written.
    w[2] = {22, 0, 6, 0};
    // An hour of 24 is kept as written: calcin reads "24:00", and a 23:59 check-in against it is
    // not late.
    w[3] = {24, 0, 8, 5};
    return w;
}

} // namespace

TEST(DailyStatus, WorkingDaysInWords) {
    // Only indgubun "3" reads indate. A '1' at position i names the i-th day from Monday, so
    // "1010100" gives 월,수,금. An unknown or empty code gives empty words.
    const struct {
        const char *indgubun, *indate, *calcwork, *calcworkday;
    } cases[] = {
        {"0", "", "평일", ""},
        {"1", "", "주말", ""},
        {"2", "", "매일", ""},
        {"3", "1010100", "지정일", "월,수,금"},
        {"3", "0000011", "지정일", "토,일"},
        {"3", "11", "지정일", "월,화"},  // a short flag string: the missing days are not chosen
        {"3", "0000000", "지정일", ""},
        {"0", "1111111", "평일", ""},    // designated flags count only for "3"
        {"", "", "", ""},
        {"9", "", "", ""},
    };
    for (const auto& c : cases) {
        // Labels any failure with the code and flags, because every case runs through the same two
        // expectations.
        SCOPED_TRACE(std::string(c.indgubun) + "/" + c.indate);
        EXPECT_EQ(fsWorkDaysText(u(c.indgubun)), u(c.calcwork));
        EXPECT_EQ(fsDesignatedDaysText(u(c.indgubun), u(c.indate)), u(c.calcworkday));
    }
}

TEST(DailyStatus, DayNumbersRunMondayToSunday) {
    // One weekend checks where the numbering wraps: Monday is 1, Saturday 6 and Sunday 7.
    EXPECT_EQ(fnDayNumber(QDate(2024, 5, 6)), 1);  // Monday
    EXPECT_EQ(fnDayNumber(QDate(2024, 5, 4)), 6);  // Saturday
    EXPECT_EQ(fnDayNumber(QDate(2024, 5, 5)), 7);  // Sunday
}

TEST(DailyStatus, LateAndAbsentMarks) {
    // Each case feeds one check-in and check-out pair against branchPeriods and expects the start,
    // the end and both marks.
    const struct {
        const char* what;
        const char* inworkt;
        const char *in1, *out1;
        const char *calcin, *calcout;
        bool late, absent;
    } cases[] = {
        {"check-in at the start", "10000", "2024-05-01 09:00:00", "2024-05-01 18:00:00", "09:00", "18:00", false, false},
        {"seconds past the start do not count", "10000", "2024-05-01 09:00:59", "", "09:00", "18:00", false, false},
        {"one minute late", "10000", "2024-05-01 09:01:00", "2024-05-01 18:00:00", "09:00", "18:00", true, false},
        {"early", "10000", "2024-05-01 08:55:10", "2024-05-01 18:02:15", "09:00", "18:00", false, false},
        {"no record: absent, not late", "10000", "", "", "09:00", "18:00", false, true},
        {"check-out only: neither", "10000", "", "2024-05-01 18:00:00", "09:00", "18:00", false, false},
        {"the first flagged period counts", "01100", "2024-05-01 13:05:00", "", "13:00", "22:00", true, false},
        {"night period", "00100", "2024-05-01 21:59:00", "2024-05-02 06:00:00", "22:00", "06:00", false, false},
        {"no flagged period: no start, never late", "00000", "2024-05-01 23:59:00", "", "", "", false, false},
        {"no flagged period and no record", "", "", "", "", "", false, true},
        {"start at 24:00", "00010", "2024-05-01 23:59:00", "", "24:00", "08:05", false, false},
        {"a clocking at midnight is no absence", "10000", "2024-05-01 00:00:10", "2024-05-02 00:00:20", "09:00", "18:00",
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TDailyStatusInput in;
        // indgubun is fixed at "0", so every case expects the same calcwork.
        in.indgubun = QStringLiteral("0");
        in.inworkt = QString::fromLatin1(c.inworkt);
        in.in1 = at(c.in1);
        in.out1 = at(c.out1);
        in.works = branchPeriods();
        // Lateness is judged to the minute: 09:00:59 against a 09:00 start is on time, 09:01:00 is
        // late. A day with neither clocking is absent, a check-out alone is neither, and with no
        // flagged period there is no start, hence no lateness.
        const TDailyStatus s = foDailyStatus(in);
        EXPECT_EQ(s.calcin, QString::fromLatin1(c.calcin));
        EXPECT_EQ(s.calcout, QString::fromLatin1(c.calcout));
        // Each mark is either the check mark or an empty QString, never any other text.
        EXPECT_EQ(s.calcgb1, c.late ? u("√") : QString());
        EXPECT_EQ(s.calcgb2, c.absent ? u("√") : QString());
        EXPECT_EQ(s.calcwork, u("평일"));
    }
}
