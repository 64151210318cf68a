// The work-time calculation of the pay screens, fed with pivot rows shaped by the query's own
// column lists.
#include "pivotfixture.h"
#include "pivotsql.h"
#include "worktime.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

const QDate kMar4 = QDate(2024, 3, 4); // a Monday

TRestPeriods branchRests() {
    TRestPeriods r;
    r[0] = {12, 0, 13, 0};  // lunch
    r[1] = {15, 0, 15, 30}; // afternoon break
    r[2] = {0, 0, 1, 0};    // starts at 00:00: never deducted
    r[3] = {23, 0, 0, 0};   // ends at 00:00: never deducted
    r[4] = {23, 30, 0, 30}; // across midnight
    return r;
}

// A night branch: a rest after midnight, as the demo's night shift has it.
TRestPeriods nightRests() {
    TRestPeriods r;
    r[0] = {12, 0, 13, 0};
    r[3] = {2, 0, 3, 0};
    return r;
}

TWorkTimeInput input(TWorkVariant v, const QDate& start, const QDate& end) {
    TWorkTimeInput in;
    in.variant = v;
    in.start = start;
    in.end = end;
    in.worktcnf = QStringLiteral("10000");
    in.inrestt = QStringLiteral("00000");
    in.inmgubun = QStringLiteral("0");
    in.inkum = 10000;
    in.rests = branchRests();
    return in;
}

TPivotRow pivotFor(const TWorkTimeInput& in) {
    switch (in.variant) {
    case TWorkVariant::Monthly: return foEmptyPivot(fMonthinoutSql(in.start, in.end));
    case TWorkVariant::Weekly: return foEmptyPivot(fWeekinoutSql(in.start, in.end));
    case TWorkVariant::Daily: return foEmptyPivot(fdayinoutSql());
    }
    return {};
}

QStringList aliases(const QString& columnList) {
    QStringList out;
    static const QRegularExpression alias(QStringLiteral(" as (\\w+)"));
    for (auto it = alias.globalMatch(columnList); it.hasNext();) out << it.next().captured(1);
    return out;
}

QString at(const QString& day, const QString& hhmm) {
    return day + QLatin1Char(' ') + hhmm;
}

// A record from 09:00 lasting the given minutes on a day.
void record(TPivotRow& row, const QString& stemSlot, const QString& day, int minutes) {
    const QDateTime in = stamp(at(day, QStringLiteral("09:00")));
    pSetRecord(row, stemSlot, in.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
               in.addSecs(minutes * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

} // namespace

// Net minutes of one record: the span to the minute less the flagged rest periods.
TEST(WorkTimeRecord, NetMinutesOfOneRecord) {
    struct Case {
        const char* what;
        const char* in;
        const char* out;
        const char* inrestt;
        qint64 minutes;
        TRestPeriods (*rests)() = branchRests;
    };
    const Case cases[] = {
        {"rest taken whole", "2024-03-04 09:00", "2024-03-04 18:00", "10000", 480},
        {"work began after the rest began", "2024-03-04 12:30", "2024-03-04 18:00", "10000", 330},
        {"work ended inside the rest", "2024-03-04 09:00", "2024-03-04 12:20", "10000", 180},
        {"work began exactly at the rest", "2024-03-04 12:00", "2024-03-04 18:00", "10000", 300},
        {"two rests", "2024-03-04 09:00", "2024-03-04 18:00", "11000", 450},
        {"rest not ticked", "2024-03-04 09:00", "2024-03-04 18:00", "00000", 540},
        {"rest starting 00:00 never deducted", "2024-03-04 00:00", "2024-03-04 09:00", "00100", 540},
        {"rest ending 00:00 never deducted", "2024-03-04 18:00", "2024-03-04 23:59", "00010", 359},
        {"seconds ignored in the span", "2024-03-04 09:00:59", "2024-03-04 18:00:00", "00000", 540},
        {"rest cut in whole seconds", "2024-03-04 09:00:30", "2024-03-04 12:20:45", "10000", 180},
        {"night shift counts its length", "2024-03-04 22:00", "2024-03-05 06:00", "10000", 480},
        {"rest across midnight", "2024-03-04 18:00", "2024-03-05 02:00", "00001", 420},
        {"out before in counts nothing", "2024-03-04 18:00", "2024-03-04 09:00", "10000", 0},
        {"rest across midnight begun the evening before", "2024-03-05 00:00", "2024-03-05 06:00", "00001", 360},
        {"day shift skips the next day's rest", "2024-03-04 09:00", "2024-03-05 00:10", "10000", 850},
        // A rest after midnight is taken off the night shift that covers it, on the day after the
        // check-in (the demo's 21:39 to 07:00 shift with a 02:00~03:00 rest pays 8시21분, not 9시21분).
        {"the demo's night shift", "2024-03-04 21:39", "2024-03-05 07:00", "00010", 501, nightRests},
        {"night shift ending inside the rest", "2024-03-04 22:00", "2024-03-05 02:30", "00010", 240, nightRests},
        {"night shift begun after the rest began", "2024-03-05 02:30", "2024-03-05 07:00", "00010", 270, nightRests},
        {"lunch and the night rest both ticked", "2024-03-04 10:00", "2024-03-05 04:00", "10010", 960, nightRests},
        {"night rest not ticked", "2024-03-04 22:00", "2024-03-05 07:00", "10000", 540, nightRests},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TWorkTimeInput in = input(TWorkVariant::Daily, kMar4, kMar4);
        in.inrestt = QString::fromLatin1(c.inrestt);
        in.rests = c.rests();
        TPivotRow row = pivotFor(in);
        pSetRecord(row, QStringLiteral("1"), QString::fromLatin1(c.in), QString::fromLatin1(c.out));
        EXPECT_EQ(pCalcWorkTime(in, row).totalMinutes, c.minutes);
    }
}

// A month of night shifts: each one loses its hour of rest (the demo's twenty shifts of November
// were paid twenty hours too many).
TEST(WorkTimeMonthly, NightShiftsOfAMonthLoseTheirRest) {
    TWorkTimeInput in = input(TWorkVariant::Monthly, QDate(2026, 11, 1), QDate(2026, 11, 30));
    in.inrestt = QStringLiteral("00010");
    in.rests = nightRests();
    TPivotRow row = pivotFor(in);
    for (int d = 2; d <= 21; ++d) {
        const QDate day(2026, 11, d);
        pSetRecord(row, QStringLiteral("mon%1").arg(d, 2, 10, QLatin1Char('0')) + QLatin1Char('1'),
                   day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 22:00"),
                   day.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 07:00"));
    }
    const TWorkTimeResult r = pCalcWorkTime(in, row);
    EXPECT_EQ(r.totalMinutes, 20 * 480);
    EXPECT_EQ(r.inworktime, QStringLiteral("160시0분"));
}

// 9,605 minutes over 21 days and what each pay type expects of them.
TEST(WorkTimeTotals, WorkedTimeDaysAndExpectedPayByPayType) {
    struct Case {
        const char* inmgubun;
        std::optional<qint64> pay;
    };
    const Case cases[] = {
        {"0", 1578422},       // 9,860 × 160 + 9,860 / 60 × 5 = 1,578,421.67, nearest won
        {"1", 9860 * 21},     // daily wage × worked days
        {"2", 9860},          // the monthly salary itself
        {"", std::nullopt},   // any other pay type keeps the row's amount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inmgubun);
        TWorkTimeInput in = input(TWorkVariant::Monthly, QDate(2024, 1, 1), QDate(2024, 1, 31));
        in.inmgubun = QString::fromLatin1(c.inmgubun);
        in.inkum = 9860;
        TPivotRow row = pivotFor(in);
        for (int d = 1; d <= 20; ++d)
            record(row, QStringLiteral("mon%1").arg(d, 2, 10, QLatin1Char('0')) + QLatin1Char('1'),
                   QStringLiteral("2024-01-%1").arg(d, 2, 10, QLatin1Char('0')), 480);
        record(row, QStringLiteral("mon211"), QStringLiteral("2024-01-21"), 5);
        const TWorkTimeResult r = pCalcWorkTime(in, row);
        EXPECT_EQ(r.totalMinutes, 9605);
        EXPECT_EQ(r.inworktime, QStringLiteral("160시5분"));
        EXPECT_EQ(r.inworkday, QStringLiteral("21일"));
        EXPECT_EQ(r.inworkckum, c.pay);
    }
}

TEST(WorkTimeTotals, NoRecordsGiveNoTimeNoDaysAndTheSalaryOnly) {
    for (const char* type : {"0", "1", "2"}) {
        SCOPED_TRACE(type);
        TWorkTimeInput in = input(TWorkVariant::Monthly, QDate(2024, 1, 1), QDate(2024, 1, 31));
        in.inmgubun = QString::fromLatin1(type);
        in.inkum = 2500000;
        const TWorkTimeResult r = pCalcWorkTime(in, pivotFor(in));
        EXPECT_EQ(r.inworktime, QString());
        EXPECT_EQ(r.inworkday, QStringLiteral("0일"));
        EXPECT_EQ(r.inworkckum, type[0] == '2' ? 2500000 : 0);
    }
}

// Work periods decide whether minutes count, never how often.
TEST(WorkTimeTotals, WorkPeriodFlags) {
    struct Case {
        const char* worktcnf;
        qint64 minutes;
        const char* time;
    };
    const Case cases[] = {{"10000", 540, "9시0분"}, {"11000", 540, "9시0분"}, {"00000", 0, ""}, {"", 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worktcnf);
        TWorkTimeInput in = input(TWorkVariant::Daily, kMar4, kMar4);
        in.worktcnf = QString::fromLatin1(c.worktcnf);
        TPivotRow row = pivotFor(in);
        pSetRecord(row, QStringLiteral("1"), QStringLiteral("2024-03-04 09:00"), QStringLiteral("2024-03-04 18:00"));
        const TWorkTimeResult r = pCalcWorkTime(in, row);
        EXPECT_EQ(r.totalMinutes, c.minutes);
        EXPECT_EQ(r.inworktime, QString::fromUtf8(c.time));
        EXPECT_EQ(r.inworkday, QStringLiteral("1일")); // the day is worked either way
        EXPECT_EQ(r.inworkckum, c.minutes == 0 ? 0 : 90000); // hourly 10,000 won
    }
}

// Two records on one day: the monthly screen counts the day's latest (slot 1), the others both.
TEST(WorkTimeVariants, TwoRecordsOnOneDay) {
    struct Case {
        TWorkVariant variant;
        const char* stem; // 2024-01-20 is a Saturday in the week of Monday 15 January (week 3)
        qint64 minutes;
    };
    const Case cases[] = {{TWorkVariant::Monthly, "mon20", 240},
                          {TWorkVariant::Weekly, "Sa3", 360},
                          {TWorkVariant::Daily, "", 360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        const QDate day(2024, 1, 20);
        TWorkTimeInput in = c.variant == TWorkVariant::Daily ? input(c.variant, day, day)
                                                             : input(c.variant, QDate(2024, 1, 15), QDate(2024, 1, 21));
        TPivotRow row = pivotFor(in);
        const QString stem = QString::fromLatin1(c.stem);
        pSetRecord(row, stem + QLatin1Char('1'), QStringLiteral("2024-01-20 13:00"), QStringLiteral("2024-01-20 17:00"));
        pSetRecord(row, stem + QLatin1Char('2'), QStringLiteral("2024-01-20 08:00"), QStringLiteral("2024-01-20 10:00"));
        const TWorkTimeResult r = pCalcWorkTime(in, row);
        EXPECT_EQ(r.totalMinutes, c.minutes);
        EXPECT_EQ(r.workedDays, 1);
    }
}

TEST(WorkTimeVariants, HalfARecordCountsNothing) {
    TWorkTimeInput in = input(TWorkVariant::Daily, kMar4, kMar4);
    TPivotRow row = pivotFor(in);
    pSetRecord(row, QStringLiteral("1"), QStringLiteral("2024-03-04 09:00"), QString());
    const TWorkTimeResult r = pCalcWorkTime(in, row);
    EXPECT_EQ(r.totalMinutes, 0);
    EXPECT_EQ(r.workedDays, 0);
}

TEST(WorkTimeWeeks, PeriodLengthTruncatedToTwoDecimals) {
    struct Case {
        TWorkVariant variant;
        QDate start, end;
        int week100;
    };
    const Case cases[] = {
        {TWorkVariant::Monthly, QDate(2024, 1, 1), QDate(2024, 1, 31), 442},
        {TWorkVariant::Monthly, QDate(2024, 1, 15), QDate(2024, 2, 14), 442},
        {TWorkVariant::Monthly, QDate(2024, 4, 1), QDate(2024, 4, 30), 428}, // 4.2857 is cut, not rounded
        {TWorkVariant::Weekly, QDate(2024, 3, 4), QDate(2024, 3, 10), 100},
        {TWorkVariant::Daily, kMar4, kMar4, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toString().toStdString());
        EXPECT_EQ(pCalcWorkTime(input(c.variant, c.start, c.end), pivotFor(input(c.variant, c.start, c.end))).inworkweek100,
                  c.week100);
    }
}

// From the 15th to the 14th: the 15th to the month's end, then the 1st to the 14th.
TEST(WorkTimeMonthly, PeriodAcrossAMonthReadsBothMonths) {
    const QString cols = fMonthinoutSql(QDate(2024, 1, 15), QDate(2024, 2, 14));
    const QStringList names = aliases(cols);
    EXPECT_EQ(names.size(), 31 * 5 * 2); // every day of the month, five positions, in and out
    EXPECT_EQ(names.first(), QStringLiteral("inmon151"));
    EXPECT_EQ(names.at(names.indexOf(QStringLiteral("outmon315")) + 1), QStringLiteral("inmon011"));
    EXPECT_EQ(names.last(), QStringLiteral("outmon145"));
    EXPECT_FALSE(cols.contains(QStringLiteral("(null)"))); // all 31 days are in the period

    TWorkTimeInput in = input(TWorkVariant::Monthly, QDate(2024, 1, 15), QDate(2024, 2, 14));
    TPivotRow row = pivotFor(in);
    record(row, QStringLiteral("mon201"), QStringLiteral("2024-01-20"), 480);
    record(row, QStringLiteral("mon031"), QStringLiteral("2024-02-03"), 60);
    const TWorkTimeResult r = pCalcWorkTime(in, row);
    EXPECT_EQ(r.totalMinutes, 540);
    EXPECT_EQ(r.inworkday, QStringLiteral("2일"));
}

TEST(WorkTimeMonthly, ShortMonthStillHasAll31Days) {
    const QString cols = fMonthinoutSql(QDate(2024, 2, 1), QDate(2024, 2, 29));
    const QStringList names = aliases(cols);
    EXPECT_EQ(names.size(), 31 * 5 * 2);
    EXPECT_TRUE(cols.contains(QStringLiteral("(null)::timestamp as inmon301")));
    EXPECT_TRUE(cols.contains(QStringLiteral("(null)::timestamp as outmon315")));
    EXPECT_FALSE(cols.contains(QStringLiteral("(null)::timestamp as inmon291")));
}

// 31 January to 1 March 2024 crosses all of February; the 1st of March must not read (or hide)
// the 1st of February.
TEST(WorkTimeMonthly, PeriodOverThreeMonthsCountsEveryDateOnce) {
    TWorkTimeInput in = input(TWorkVariant::Monthly, QDate(2024, 1, 31), QDate(2024, 3, 1));
    TPivotRow row = pivotFor(in);
    record(row, QStringLiteral("mon311"), QStringLiteral("2024-01-31"), 60);
    record(row, QStringLiteral("mon011"), QStringLiteral("2024-02-01"), 60);
    record(row, QStringLiteral("mon151"), QStringLiteral("2024-02-15"), 60);
    record(row, QStringLiteral("mon011_20240301"), QStringLiteral("2024-03-01"), 120);
    const TWorkTimeResult r = pCalcWorkTime(in, row);
    EXPECT_EQ(r.totalMinutes, 300);
    EXPECT_EQ(r.workedDays, 4);
}

TEST(WorkTimeWeekly, WeeklyPaidHoliday) {
    struct Rec {
        const char* stem;
        const char* day;
        int minutes;
    };
    // Week of Monday 4 March 2024: week 1 of the month, Sunday the 10th included.
    const Rec mo{"Mo1", "2024-03-04", 180}, tu{"Tu1", "2024-03-05", 180}, we{"We1", "2024-03-06", 180},
        th{"Th1", "2024-03-07", 180}, fr{"Fr1", "2024-03-08", 180};
    const Rec moPlus{"Mo1", "2024-03-04", 181};
    const Rec sa{"Sa1", "2024-03-09", 451}, su{"Sun1", "2024-03-10", 451};
    const Rec sa901{"Sa1", "2024-03-09", 901};
    struct Case {
        const char* what;
        const char* indgubun;
        std::vector<Rec> recs;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"weekdays, 901 minutes", "0", {moPlus, tu, we, th, fr}, "1"},
        {"weekdays, 900 minutes", "0", {mo, tu, we, th, fr}, "0"},
        {"weekdays, Friday missing", "0", {moPlus, tu, we, {"Th1", "2024-03-07", 400}}, "0"},
        {"weekend, Saturday and Sunday", "1", {sa, su}, "1"},
        {"weekend, Saturday only", "1", {sa901}, "0"},
        {"every day, all seven", "2", {moPlus, tu, we, th, fr, sa, su}, "1"},
        {"every day, Sunday missing", "2", {moPlus, tu, we, th, fr, sa901}, "0"},
        {"designated days never", "3", {moPlus, tu, we, th, fr, sa, su}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TWorkTimeInput in = input(TWorkVariant::Weekly, kMar4, QDate(2024, 3, 10));
        in.indgubun = QString::fromLatin1(c.indgubun);
        TPivotRow row = pivotFor(in);
        for (const Rec& r : c.recs)
            record(row, QString::fromLatin1(r.stem) + QLatin1Char('1'), QString::fromLatin1(r.day), r.minutes);
        EXPECT_EQ(pCalcWorkTime(in, row).inwksudang, QString::fromLatin1(c.expected));
    }
}

// A Sunday belongs to the week of the Monday before it, across a month's end too.
TEST(WorkTimeWeekly, SundayBelongsToThePreviousMondaysWeek) {
    TWorkTimeInput in = input(TWorkVariant::Weekly, QDate(2024, 3, 3), QDate(2024, 3, 9));
    in.indgubun = QStringLiteral("2");
    TPivotRow row = pivotFor(in);
    record(row, QStringLiteral("Sun41"), QStringLiteral("2024-03-03"), 200); // Monday 26 Feb: week 4
    const char* days[] = {"Mo1", "Tu1", "We1", "Th1", "Fr1", "Sa1"};
    for (int i = 0; i < 6; ++i)
        record(row, QString::fromLatin1(days[i]) + QLatin1Char('1'), QStringLiteral("2024-03-0%1").arg(4 + i), 200);
    const TWorkTimeResult r = pCalcWorkTime(in, row);
    EXPECT_EQ(r.workedDays, 7);
    EXPECT_EQ(r.inwksudang, QStringLiteral("0")); // seven days, but split over two weeks
}

// 19 February and 18 March 2024 are both Mondays of a "week 3": a long weekly period must keep
// them apart, in the worked days and in the paid-holiday weeks.
TEST(WorkTimeWeekly, WeeksOfDifferentMonthsWithOneNumberStayApart) {
    TWorkTimeInput in = input(TWorkVariant::Weekly, QDate(2024, 2, 19), QDate(2024, 3, 24));
    in.indgubun = QStringLiteral("0");
    TPivotRow row = pivotFor(in);
    const char* days[] = {"Mo3", "Tu3", "We3", "Th3", "Fr3"};
    for (int i = 0; i < 5; ++i) {
        record(row, QString::fromLatin1(days[i]) + QLatin1Char('1'), QStringLiteral("2024-02-%1").arg(19 + i), 100);
        record(row, QString::fromLatin1(days[i]) + QStringLiteral("1_202403%1").arg(18 + i),
               QStringLiteral("2024-03-%1").arg(18 + i), 100);
    }
    const TWorkTimeResult r = pCalcWorkTime(in, row);
    EXPECT_EQ(r.totalMinutes, 1000);
    EXPECT_EQ(r.workedDays, 10);
    EXPECT_EQ(r.inwksudang, QStringLiteral("2"));
}

TEST(WorkTimeErrors, MissingPivotColumnOrPeriodDate) {
    TWorkTimeInput in = input(TWorkVariant::Monthly, QDate(2024, 1, 1), QDate(2024, 1, 31));
    TPivotRow row = pivotFor(in);
    row.remove(QStringLiteral("outmon171"));
    EXPECT_THROW(pCalcWorkTime(in, row), std::runtime_error);
    // Names are matched without regard to case, as the database returns them lower-cased.
    TWorkTimeInput wk = input(TWorkVariant::Weekly, kMar4, kMar4);
    TPivotRow lower;
    for (int k = 1; k <= 5; ++k) {
        lower.insert(QStringLiteral("inmo1%1").arg(k), QDateTime());
        lower.insert(QStringLiteral("outmo1%1").arg(k), QDateTime());
    }
    lower[QStringLiteral("inmo11")] = stamp(QStringLiteral("2024-03-04 09:00"));
    lower[QStringLiteral("outmo11")] = stamp(QStringLiteral("2024-03-04 10:00"));
    EXPECT_EQ(pCalcWorkTime(wk, lower).totalMinutes, 60);

    EXPECT_THROW(fdPeriodDate(QString()), std::invalid_argument);
    EXPECT_THROW(fdPeriodDate(QStringLiteral("20230229")), std::invalid_argument);
    EXPECT_EQ(fdPeriodDate(QStringLiteral("20240229")), QDate(2024, 2, 29));
}
