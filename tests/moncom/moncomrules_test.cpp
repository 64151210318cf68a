// The day rules of the month matrix and its statements' shape, without a server.
#include "moncomrules.h"
#include "moncomsql.h"
#include "qtprint.h"

#include <gtest/gtest.h>

namespace {

// Turns a UTF-8 literal into a QString so the expected Korean words in the case tables can be
// plain char strings; an empty literal gives an empty QString, which the tables use for "no mark".
QString u(const char* s) { return QString::fromUtf8(s); }

// A weekday employee on shift 1 (09:00~18:00) in May 2024 (the 1st is a Wednesday).
TMonComRow weekdayRow() {
    TMonComRow r;
    r.inswno = QStringLiteral("E1");
    // The first flagged character picks the shift that times are checked against: with "10000"
    // that is shift 1, and in the late and early cases "01000" picks shift 2.
    r.inworkt = QStringLiteral("10000");
    // Work-day type "0" marks absent weekdays and leaves Saturday and Sunday blank, as the first
    // three absence cases show.
    r.indgubun = QStringLiteral("0");
    // There are 31 empty slots whatever the month, so any day can be indexed as day - 1 without a
    // bounds check.
    for (int i = 0; i < 31; ++i) {
        r.in << QString();
        r.out << QString();
    }
    // The hours are indexed by shift, so index 0 is shift 1 (9 to 18) and index 1 is shift 2 (13
    // to 22); the late and early cases compare against these.
    r.inhour[0] = 9;
    r.outhour[0] = 18;
    r.inhour[1] = 13;
    r.outhour[1] = 22;
    return r;
}

// Builds a work request for E1, the same number as weekdayRow. Dates are yyyymmdd and times hhmm,
// with "0000" as the default time. gubun is taken from fsWorkAppTypeName, so a marked name depends
// on that code table.
TWorkAppEntry request(const char* type, const char* from, const char* to, const char* t1 = "0000",
                      const char* t2 = "0000") {
    TWorkAppEntry e;
    e.inwswno = QStringLiteral("E1");
    e.inwgubn = QString::fromLatin1(type);
    e.gubun = fsWorkAppTypeName(e.inwgubn);
    e.inwdate1 = QString::fromLatin1(from);
    e.inwdate2 = QString::fromLatin1(to);
    e.inwtime1 = QString::fromLatin1(t1);
    e.inwtime2 = QString::fromLatin1(t2);
    return e;
}

// Type "1" marks only the weekend, "2" every day, and an empty or unknown type nothing. Type "3"
// reads indate as one flag per weekday from Monday: "0010000" marks Wednesday the 1st but not
// Thursday the 2nd, and "0000001" marks Sunday the 5th.
TEST(MonComMarks, AbsenceFollowsTheWorkDayType) {
    struct Case {
        const char* indgubun;
        const char* indate;
        int day;           // May 2024: 1 Wed, 4 Sat, 5 Sun
        const char* calc;
    } cases[] = {
        {"0", "", 1, "X"},  {"0", "", 4, ""},  {"0", "", 5, ""},
        {"1", "", 1, ""},   {"1", "", 4, "X"}, {"1", "", 5, "X"},
        {"2", "", 1, "X"},  {"2", "", 5, "X"},
        {"3", "0010000", 1, "X"}, {"3", "0010000", 2, ""}, {"3", "0000001", 5, "X"},
        {"", "", 1, ""},    {"9", "", 1, ""},
    };
    // Each case starts from a fresh row, so one case's type and indate never carry into the next.
    // The day is 1-based, while calc is 0-based.
    for (const Case& c : cases) {
        TMonComRow r = weekdayRow();
        r.indgubun = QString::fromLatin1(c.indgubun);
        r.indate = QString::fromLatin1(c.indate);
        EXPECT_EQ(foMonComMarks(r, {}, 2024, 5).calc[c.day - 1], u(c.calc)) << c.indgubun << " day " << c.day;
    }
}

TEST(MonComMarks, AbsenceMarkIsKeptOnDaysWithClockingsAndHiddenThere) {
    TMonComRow r = weekdayRow();
    r.in[0] = QStringLiteral("09:00");
    r.out[0] = QStringLiteral("18:00");
    // The 1st has clock times and no request, yet it still gets X and no status word: the mark is
    // kept in calc, and only the cell look decides whether it shows.
    const TMonComMarks m = foMonComMarks(r, {}, 2024, 5);
    EXPECT_EQ(m.calc[0], u("X"));
    EXPECT_EQ(m.calcgubn[0], QString());
    TMonComDayRow shown;
    shown.in = r.in;
    shown.out = r.out;
    shown.calc = m.calc;
    shown.calcgubn = m.calcgubn;
    // look takes a 1-based day. Day 1 has times, so its X is not drawn. Day 2 has none, so its X
    // is drawn over the cell.
    EXPECT_FALSE(shown.look(1).overlay);
    EXPECT_TRUE(shown.look(2).overlay);
    EXPECT_EQ(shown.look(2).overlayText, u("X"));
    // Only days with clock times count as worked, which here is just the 1st.
    EXPECT_EQ(fnWorkedDays(shown.in, shown.out, 31), 1);
    // Weekdays of May 2024 without the 1st: 22 in all.
    EXPECT_EQ(fnAbsentDays(shown.in, shown.out, shown.calc, 31), 22);
}

// A check-in after the flagged shift's start is late. A check-out before its end, or a missing
// check-out, is early. With no flagged shift ("00000" or empty) no word is given.
TEST(MonComMarks, LateAndEarlyAgainstTheFirstFlaggedShift) {
    struct Case {
        const char* inworkt;
        const char* in;
        const char* out;
        const char* word;
    } cases[] = {
        {"10000", "09:00", "18:00", ""},
        {"10000", "09:01", "18:00", "지각"},
        {"10000", "08:59", "17:59", "조퇴"},
        {"10000", "09:30", "17:00", "조퇴"}, // early wins over late
        {"10000", "09:00", "", "조퇴"},      // no check-out
        {"10000", "", "18:30", ""},          // no check-in is not late
        {"01000", "09:30", "18:00", "조퇴"}, // shift 2: 13:00~22:00
        {"01000", "13:00", "22:00", ""},
        {"00000", "11:00", "12:00", ""},     // no shift flagged
        {"", "11:00", "12:00", ""},
    };
    // The times go on index 1, the 2nd of May.
    for (const Case& c : cases) {
        TMonComRow r = weekdayRow();
        r.inworkt = QString::fromLatin1(c.inworkt);
        r.in[1] = QString::fromLatin1(c.in);
        r.out[1] = QString::fromLatin1(c.out);
        EXPECT_EQ(foMonComMarks(r, {}, 2024, 5).calcgubn[1], u(c.word)) << c.inworkt << ' ' << c.in << '~' << c.out;
    }
}

TEST(MonComMarks, RequestsMarkTheirDays) {
    TMonComRow r = weekdayRow();
    // Annual leave 3rd..5th: the name on the three days, no absence there.
    TMonComMarks m = foMonComMarks(r, {request("8", "20240503", "20240505")}, 2024, 5);
    // Index 1 (the 2nd) and index 5 (Monday the 6th) lie outside the leave and keep the weekday X.
    // The 4th and 5th, a weekend, still get the leave name because the range is marked day by day.
    EXPECT_EQ(m.calc[1], u("X"));
    EXPECT_EQ(m.calc[2], u("연차"));
    EXPECT_EQ(m.calc[3], u("연차"));
    EXPECT_EQ(m.calc[4], u("연차"));
    EXPECT_EQ(m.calc[5], u("X"));

    // A leave running into the next month stops at the month's end.
    m = foMonComMarks(r, {request("E", "20240229", "20240310")}, 2024, 2);
    EXPECT_EQ(m.calc[28], u("휴직"));
    EXPECT_EQ(m.calc[29], QString());

    // Change requests and a half day give a status word, and no overlay.
    r.in[9] = QStringLiteral("09:00");
    r.out[9] = QStringLiteral("18:00");
    // The same types with a real time on the 7th, 8th and 10th give words. With a "0000" time on
    // the 13th and 14th they give none.
    m = foMonComMarks(r,
                      {request("1", "20240507", "", "0900"), request("2", "20240508", "20240508", "0000", "1830"),
                       request("5", "20240510", "20240510", "1300", "1800"), request("1", "20240513", "", "0000"),
                       request("5", "20240514", "", "1300", "0000")},
                      2024, 5);
    EXPECT_EQ(m.calcgubn[6], u("변경"));
    EXPECT_EQ(m.calcgubn[7], u("변경"));
    EXPECT_EQ(m.calc[7], u("X")); // an end date on a change request marks no range
    EXPECT_EQ(m.calcgubn[9], u("반차"));
    EXPECT_EQ(m.calcgubn[12], QString());
    EXPECT_EQ(m.calcgubn[13], QString());

    // A late check-in overrides the change word.
    r.in[6] = QStringLiteral("09:10");
    r.out[6] = QStringLiteral("18:00");
    m = foMonComMarks(r, {request("1", "20240507", "", "0900")}, 2024, 5);
    EXPECT_EQ(m.calcgubn[6], u("지각"));
}

// The sick leave covers the 20th to 21st and the annual leave the 20th to 22nd. The 22nd, which
// only the annual leave covers, still shows X, so the second request leaves no mark here at all.
TEST(MonComMarks, OnlyTheFirstRequestOfADayCounts) {
    const TMonComRow r = weekdayRow();
    const TMonComMarks m =
        foMonComMarks(r, {request("D", "20240520", "20240521"), request("8", "20240520", "20240522")}, 2024, 5);
    EXPECT_EQ(m.calc[19], u("병가"));
    EXPECT_EQ(m.calc[20], u("병가"));
    EXPECT_EQ(m.calc[21], u("X"));
}

// " 7 " still finds a name, so spaces around a code do not matter; an unknown or empty code gives
// an empty name.
TEST(MonComMarks, TypeNamesAndUnknownCodes) {
    const struct {
        const char* code;
        const char* name;
    } cases[] = {{"A", "출장"}, {"C", "훈련("}, {"H", "유급휴가"}, {"8", "연차"}, {"5", "반차"},
                 {"4", "예비군"}, {"2", "퇴근변경"}, {" 7 ", "월차"}, {"Z", ""}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(fsWorkAppTypeName(QString::fromLatin1(c.code)), u(c.name)) << c.code;
}

// Days that do not exist in the month, such as 30 February 2024 or 29 February 2023, give an empty
// label. Sunday gets a red label and a pale red tint, Saturday blue ones, and every other day,
// including one past the month's end, white and black.
TEST(MonComHeader, LabelsAndColoursOfTheMonth) {
    EXPECT_EQ(fsDayHeaderText(2024, 5, 1), u("1 수"));
    EXPECT_EQ(fsDayHeaderText(2024, 5, 5), u("5 일"));
    EXPECT_EQ(fsDayHeaderText(2024, 2, 29), u("29 목"));
    EXPECT_EQ(fsDayHeaderText(2024, 2, 30), QString());
    EXPECT_EQ(fsDayHeaderText(2023, 2, 29), QString());
    EXPECT_EQ(foDayTint(2024, 5, 5), QColor(0xFC, 0xF5, 0xF5));
    EXPECT_EQ(foDayTint(2024, 5, 4), QColor(0xF4, 0xF7, 0xFB));
    EXPECT_EQ(foDayTint(2024, 5, 3), QColor(Qt::white));
    EXPECT_EQ(foDayLabelColor(2024, 5, 5), QColor(Qt::red));
    EXPECT_EQ(foDayLabelColor(2024, 5, 4), QColor(Qt::blue));
    EXPECT_EQ(foDayLabelColor(2024, 2, 31), QColor(Qt::black));
}

// A non-empty third argument flags the check-in as corrected. Because a check-in exists, the X is
// not overlaid, while the status word is still returned.
TEST(MonComCellLook, CorrectedTimesAreFlagged) {
    TMonComCellLook c = foCellLook(QStringLiteral("09:00"), QString(), QStringLiteral("1"), QString(), u("X"), u("조퇴"));
    EXPECT_FALSE(c.overlay);
    EXPECT_TRUE(c.inCorrected);
    EXPECT_FALSE(c.outCorrected);
    EXPECT_EQ(c.statusText, u("조퇴"));
    // With no times at all, the calc text becomes the overlay.
    c = foCellLook(QString(), QString(), QString(), QString(), u("연차"), QString());
    EXPECT_TRUE(c.overlay);
    EXPECT_EQ(c.overlayText, u("연차"));
}

TEST(MonComSql, ValuesAreQuotedAtEveryLevel) {
    const QString mid = QStringLiteral("A'B");
    // A single quote in a value appears doubled in the literal.
    EXPECT_TRUE(fsMonComRowsSql(mid, QStringLiteral("B01"), QStringLiteral("202405")).contains(QStringLiteral("'A''B'")));
    EXPECT_TRUE(fsWorkAppDetailSql(mid, QStringLiteral("B01"), QStringLiteral("20240501"), QStringLiteral("20240531"),
                                   QStringLiteral("x'y"))
                    .contains(QStringLiteral("'x''y'")));
    // Inside the link the inner statement is a literal itself: the quote is doubled twice.
    EXPECT_TRUE(fsUnlinkedCountSql(QStringLiteral("127.0.0.1"), mid, QStringLiteral("B01"), QStringLiteral("202405"))
                    .contains(QStringLiteral("''A''''B''")));
    // A batch of taps: every value quoted at both levels, and the kind picked from the two linking
    // functions' names only (anything but a check-out is linked as a check-in).
    const QList<TLinkTap> taps{
        {QStringLiteral("porvpersonout; drop table x"), QStringLiteral("20240503"), QStringLiteral("RF'1"),
         QDateTime(QDate(2024, 5, 3), QTime(18, 10, 5))},
        {QStringLiteral("porvpersonout"), QStringLiteral("20240503"), QStringLiteral("RF\\2"),
         QDateTime(QDate(2024, 5, 3), QTime(18, 11, 0))},
    };
    // The link name is built from the server address with its dots turned into underscores. The
    // first tap's kind carries extra text, so it is linked as "in". The backslash is passed
    // through unchanged, and the time is written as yyyyMMdd hhmmss.
    const QString link = fsLinkTapsSql(QStringLiteral("127.0.0.1"), mid, QStringLiteral("B'01"), taps);
    EXPECT_TRUE(link.contains(QStringLiteral("dblink('orvlink_orvantik_127_0_0_1', 'call porvpersonlink(''A''''B'', "
                                             "''B''''01'', array[[''in'', ''20240503'', ''RF''''1'', "
                                             "''20240503 181005''], [''out'', ''20240503'', ''RF\\2'', "
                                             "''20240503 181100'']]::text[], null)')")))
        << link.toStdString();
    EXPECT_FALSE(link.contains(QStringLiteral("drop table")));
    // An empty batch still gives a statement, with an empty array literal in place of the taps.
    EXPECT_TRUE(fsLinkTapsSql(QStringLiteral("127.0.0.1"), mid, QStringLiteral("B01"), {})
                    .contains(QStringLiteral("''{}''::text[]")))
        << "an empty batch";
    // The year is padded to four digits and the month to two: 987 and 3 give "098703".
    EXPECT_EQ(fsMonComMonth(987, 3), QStringLiteral("098703"));
}

} // namespace
