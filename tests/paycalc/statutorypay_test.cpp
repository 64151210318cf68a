// Pay as the Labour Standards Act counts it: worked minutes by kind, the ordinary hourly wage, the
// premiums, the weekly paid holiday, pro-rating and the minimum wage, and how the work-time
// calculation puts them into the expected pay.
#include "pivotfixture.h"
#include "pivotsql.h"
#include "statutorypay.h"
#include "worktime.h"

#include <gtest/gtest.h>

namespace {

// Week of Monday 2024-03-04; Friday 2024-03-01 (삼일절) is a public holiday of the week before.
QDateTime at(const char* text) { return stamp(QString::fromLatin1(text)); }

// Rest periods by slot: 12:00-13:00 lunch and 02:00-03:00 night rest. An inrestt string chooses
// which apply: "10000" is lunch only, "01000" the night rest only.
TRestPeriods rests() {
    TRestPeriods r;
    r[0] = {12, 0, 13, 0};
    r[1] = {2, 0, 3, 0};
    return r;
}

// Holidays of fixed dates only, which include 1 March as the cases below expect.
TPublicHolidays fixedHolidays() { return TPublicHolidays(TPublicHolidays::fixedDates()); }

// One 09:00-18:00 day with lunch on each given date.
QList<TWorkSpan> dayShifts(const QList<QDate>& days) {
    QList<TWorkSpan> out;
    for (const QDate& d : days)
        out << TWorkSpan{QDateTime(d, QTime(9, 0), Qt::UTC), QDateTime(d, QTime(18, 0), Qt::UTC)};
    return out;
}

QList<QDate> weekdays(const QDate& monday) {
    QList<QDate> out;
    for (int i = 0; i < 5; ++i) out << monday.addDays(i);
    return out;
}

// Scheduled clock periods by slot; WeeklyPaidHoliday picks one by setting its character of
// worktcnf.
TClockPeriods nineToSix() {
    TClockPeriods w;
    w[0] = {9, 0, 18, 0};
    w[1] = {13, 0, 17, 0}; // four hours after lunch
    w[2] = {13, 0, 20, 0}; // seven hours
    return w;
}

} // namespace

TEST(HoursByKind, SplitOfOneWeeksRecords) {
    struct Case {
        const char* what;
        QList<TWorkSpan> records;
        const char* inrestt; // lunch 12-13 first, the 02-03 night rest second
        const char* indgubun;
        const char* indate;
        THoursByKind want; // regular, overDay, overWeek, night, holiday, holidayOver
    };
    const QDate mon(2024, 3, 4);
    QList<TWorkSpan> fullWeekAndSaturday = dayShifts(weekdays(mon));
    fullWeekAndSaturday << TWorkSpan{at("2024-03-09 13:00"), at("2024-03-09 17:00")};
    // 09:00-20:00 less lunch is 600 = 480 + 120. 22:00-07:00 less the 02:00 rest is 480, of which
    // 22:00-06:00 less the rest is 420 night. 14:00-01:00 is 660 = 480 + 180 with 180 night, so
    // night minutes are counted alongside the other kinds. Saturday 13:00-17:00 comes after 2,400
    // weekday minutes, so all 240 are week overtime.
    const Case cases[] = {
        {"day over 8 hours", {{at("2024-03-04 09:00"), at("2024-03-04 20:00")}}, "10000", "0", "", {480, 120, 0, 0, 0, 0}},
        {"night inside regular hours", {{at("2024-03-04 16:00"), at("2024-03-05 00:00")}}, "00000", "0", "",
         {480, 0, 0, 120, 0, 0}},
        {"night shift across midnight with its rest", {{at("2024-03-04 22:00"), at("2024-03-05 07:00")}}, "01000", "0", "",
         {480, 0, 0, 420, 0, 0}},
        {"night overtime", {{at("2024-03-04 14:00"), at("2024-03-05 01:00")}}, "00000", "0", "", {480, 180, 0, 180, 0, 0}},
        {"week over 40 hours, the Saturday off counts toward it", fullWeekAndSaturday, "10000", "0", "",
         {2400, 0, 240, 0, 0, 0}},
        {"paid holiday under 8 hours", {{at("2024-03-10 09:00"), at("2024-03-10 15:00")}}, "00000", "0", "",
         {0, 0, 0, 0, 360, 0}},
        {"paid holiday over 8 hours", {{at("2024-03-10 08:00"), at("2024-03-10 20:00")}}, "00000", "0", "",
         {0, 0, 0, 0, 480, 240}},
        {"public holiday", dayShifts({QDate(2024, 3, 1)}), "10000", "0", "", {0, 0, 0, 0, 480, 0}},
        {"Saturday night into the paid holiday by the clock", {{at("2024-03-09 22:00"), at("2024-03-10 06:00")}}, "01000",
         "0", "", {120, 0, 0, 420, 300, 0}},
        {"Sunday is a working day of a weekend employee", {{at("2024-03-10 09:00"), at("2024-03-10 18:00")}}, "10000", "1",
         "", {480, 0, 0, 0, 0, 0}},
        {"designated days without Sunday keep Sunday as the holiday", {{at("2024-03-10 09:00"), at("2024-03-10 18:00")}},
         "10000", "3", "1010100", {0, 0, 0, 0, 480, 0}},
        {"out before in counts nothing", {{at("2024-03-04 18:00"), at("2024-03-04 09:00")}}, "00000", "0", "", {}},
    };
    // The Saturday night case splits at midnight: 22:00-24:00 is 120 regular, 00:00-06:00 less the
    // rest is 300 holiday, and 420 is night in all. indgubun "1" makes Sunday a regular day, while
    // designated days "1010100" (Monday, Wednesday, Friday) leave it the holiday.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const THoursResult r = foHoursByKind(c.records, QString::fromLatin1(c.inrestt), rests(),
                                             foWorkSchedule(QString::fromLatin1(c.indgubun), QString::fromLatin1(c.indate)),
                                             fixedHolidays());
        EXPECT_EQ(r.total.regular, c.want.regular);
        EXPECT_EQ(r.total.overDay, c.want.overDay);
        EXPECT_EQ(r.total.overWeek, c.want.overWeek);
        EXPECT_EQ(r.total.night, c.want.night);
        EXPECT_EQ(r.total.holiday, c.want.holiday);
        EXPECT_EQ(r.total.holidayOver, c.want.holidayOver);
    }
}

// The kinds add up to the worked time the pay run shows, rests and midnight included.
TEST(HoursByKind, KindsAddUpToTheWorkedTime) {
    TWorkTimeInput in;
    in.variant = TWorkVariant::Daily;
    in.start = in.end = QDate(2024, 3, 4);
    in.worktcnf = QStringLiteral("10000");
    // "11000" deducts both rests. 21:39-07:00 is 561 minutes less the 02:00 rest, giving 501;
    // 10:00-14:30 is 270 less lunch, giving 210.
    in.inrestt = QStringLiteral("11000");
    in.inmgubun = QStringLiteral("0");
    in.inkum = 10000;
    in.rests = rests();
    // Columns come from the daily query's own list, whose slots are named by the digit alone.
    TPivotRow row = foEmptyPivot(fdayinoutSql());
    pSetRecord(row, QStringLiteral("1"), QStringLiteral("2024-03-04 21:39"), QStringLiteral("2024-03-05 07:00"));
    pSetRecord(row, QStringLiteral("2"), QStringLiteral("2024-03-04 10:00"), QStringLiteral("2024-03-04 14:30"));
    const TWorkTimeResult r = pCalcWorkTime(in, row);
    // The overnight record counts in full on the day it began.
    EXPECT_EQ(r.totalMinutes, 501 + 210);
    EXPECT_EQ(r.hours.worked(), r.totalMinutes);
    // Both records share the day's 8 hours: 711 − 480 = 231 minutes over.
    EXPECT_EQ(r.hours.overDay, 501 + 210 - 480);
}

TEST(StatutoryPay, OrdinaryHourlyWage) {
    struct Case {
        const char* what;
        const char* inmgubun;
        qint64 inkum, dayMinutes;
        int monthHours;
        qint64 num, den, cents;
    };
    // The rate is a fraction num/den per hour. For a daily wage it is the wage times 60 over the
    // scheduled day's minutes, with 0 minutes taken as 480; for a salary it is the salary over the
    // month's hours.
    const Case cases[] = {
        {"hourly", "0", 10000, 480, 209, 10000, 1, 1000000},
        {"daily over 8 scheduled hours", "1", 80000, 480, 209, 80000 * 60, 480, 1000000},
        {"daily over 7 scheduled hours", "1", 80000, 420, 209, 80000 * 60, 420, 1142857},
        {"daily without a schedule counts 8 hours", "1", 80000, 0, 209, 80000 * 60, 480, 1000000},
        // 2,500,000 ÷ 209 = 11,961.722..., kept exact; shown as 11,961.72.
        {"monthly over 209 hours", "2", 2500000, 480, 209, 2500000, 209, 1196172},
        {"monthly over another month's hours", "2", 2500000, 480, 226, 2500000, 226, 1106195},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TOrdinaryRate r = foOrdinaryRate(QString::fromLatin1(c.inmgubun), c.inkum, c.dayMinutes, c.monthHours);
        EXPECT_EQ(r.num, c.num);
        EXPECT_EQ(r.den, c.den);
        // cents() rounds: 2,500,000 ÷ 226 = 11,061.9469 won, or 1,106,194.69 cents, and 1,106,195
        // is expected.
        EXPECT_EQ(r.cents(), c.cents);
    }
}

TEST(StatutoryPay, PremiumsOnTopOfWhatTheBaseAlreadyPays) {
    struct Case {
        const char* what;
        const char* inmgubun;
        qint64 inkum;
        bool five;
        THoursByKind h;
        TPremiums want;
    };
    // Hourly at 10,000: (120 + 60) min × 0.5 = 15,000 overtime, night 2 h × 0.5 = 10,000, and
    // holiday 6 h × 0.5 = 30,000. In the second case, 8 h × 0.5 + 2 h × 1.0 = 60,000.
    const Case cases[] = {
        {"hourly: every hour paid once already, ×0.5 on top", "0", 10000, true,
         {2400, 120, 60, 120, 360, 0}, {15000, 10000, 30000}},
        {"hourly: holiday beyond 8 hours ×1.0 on top", "0", 10000, true, {0, 0, 0, 0, 480, 120}, {0, 0, 60000}},
        {"daily: day overtime unpaid by the wage ×1.5, week overtime ×0.5", "1", 80000, true,
         {480, 60, 60, 0, 0, 0}, {20000, 0, 0}},
        {"daily: holiday's first 8 hours in the day's wage, beyond ×2.0", "1", 80000, true,
         {0, 0, 0, 0, 480, 60}, {0, 0, 60000}},
        // 2,500,000 ÷ 209 × 1.5 = 17,942.58 for one hour; 30 night minutes ×0.5 = 2,990.43.
        {"monthly: one hour's overtime at ×1.5", "2", 2500000, true, {0, 60, 0, 30, 0, 0}, {17943, 2990, 0}},
        {"monthly: holiday ×1.5 and ×2.0", "2", 2500000, true, {0, 0, 0, 0, 480, 60}, {0, 0, 167464}},
        {"under five employees: no premium", "0", 10000, false, {2400, 600, 600, 600, 600, 600}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case builds the rate over a 480-minute day and 209 hours.
        const TOrdinaryRate rate = foOrdinaryRate(QString::fromLatin1(c.inmgubun), c.inkum, 480, 209);
        // Daily 80,000 ÷ 8 h = 10,000 an hour: 1 h × 1.5 + 1 h × 0.5 = 20,000, and holiday 8 h ×
        // 0.5 + 1 h × 2.0 = 60,000. Monthly holiday: (8 × 1.5 + 1 × 2.0) × 11,961.72 = 167,464.
        const TPremiums p = foPremiums(c.h, QString::fromLatin1(c.inmgubun), rate, c.five);
        EXPECT_EQ(p.overtime, c.want.overtime);
        EXPECT_EQ(p.night, c.want.night);
        EXPECT_EQ(p.holiday, c.want.holiday);
    }
}

TEST(StatutoryPay, WeeklyPaidHoliday) {
    struct Case {
        const char* what;
        int period;           // index into nineToSix(): 0 eight hours, 1 four, 2 seven
        const char* indgubun; // "0" weekdays, "3" designated
        const char* indate;
        QList<QDate> worked;
        int weeks;
        qint64 minutes, amount;
    };
    const QDate mon(2024, 3, 4);
    QList<QDate> missingWednesday = weekdays(mon);
    missingWednesday.removeAt(2);
    // Minutes follow the scheduled week, not the worked one. Three 420-minute days make 21 h, so
    // 21 ÷ 40 × 480 = 252 minutes, or 42,000 at 10,000 an hour; 20 h gives 240. The 8-hour worked
    // spans do not change this, and two scheduled 7-hour days (14 h) earn nothing.
    const Case cases[] = {
        {"40-hour week: 8 hours", 0, "0", "", weekdays(mon), 1, 480, 80000},
        {"20-hour week: 4 hours", 1, "0", "", weekdays(mon), 1, 240, 40000},
        {"14-hour week: none", 2, "3", "1100000", {mon, mon.addDays(1)}, 0, 0, 0},
        {"21-hour week on designated days", 2, "3", "1010100", {mon, mon.addDays(2), mon.addDays(4)}, 1, 252, 42000},
        {"a scheduled day absent: none", 0, "0", "", missingWednesday, 0, 0, 0},
    };
    // A public holiday on a scheduled day is a paid day off, not an absence: the week of Friday
    // 1 March 2024 (삼일절) worked Monday to Thursday still earns it.
    const QDate feb26(2024, 2, 26);
    const QList<QDate> beforeHoliday{feb26, feb26.addDays(1), feb26.addDays(2), feb26.addDays(3)};
    const TWorkSchedule weekdays0 = foWorkSchedule(QStringLiteral("0"), QString());
    // Period 0 less lunch: 09:00-18:00 is 480 minutes.
    const qint64 eight = fnScheduledDayMinutes(QStringLiteral("10000"), nineToSix(), QStringLiteral("10000"), rests());
    const THoursResult worked = foHoursByKind(dayShifts(beforeHoliday), QStringLiteral("10000"), rests(), weekdays0, {});
    // Friday 1 March counts as a day off when it is a holiday; with the empty holiday list it is
    // an absent scheduled day and the week earns nothing.
    EXPECT_EQ(foWeeklyHolidayPay(worked, weekdays0, eight, feb26, feb26.addDays(6), {10000, 1}, fixedHolidays()).amount, 80000);
    EXPECT_EQ(foWeeklyHolidayPay(worked, weekdays0, eight, feb26, feb26.addDays(6), {10000, 1}, {}).amount, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TClockPeriods works = nineToSix();
        // A single '1' in worktcnf selects the clock period of the case.
        QString worktcnf(5, QLatin1Char('0'));
        worktcnf[c.period] = QLatin1Char('1');
        const TWorkSchedule schedule = foWorkSchedule(QString::fromLatin1(c.indgubun), QString::fromLatin1(c.indate));
        const qint64 day = fnScheduledDayMinutes(worktcnf, works, QStringLiteral("10000"), rests());
        const THoursResult hours = foHoursByKind(dayShifts(c.worked), QStringLiteral("10000"), rests(), schedule, {});
        const TOrdinaryRate rate{10000, 1};
        // Checked over Monday 4 March to Sunday 10 March.
        const TWeeklyHolidayPay p = foWeeklyHolidayPay(hours, schedule, day, mon, mon.addDays(6), rate);
        EXPECT_EQ(p.weeks, c.weeks);
        EXPECT_EQ(p.minutes, c.minutes);
        EXPECT_EQ(p.amount, c.amount);
    }
}

// A week is paid in the period that holds its last scheduled day, checked on its days inside the
// period.
TEST(StatutoryPay, WeeklyPaidHolidayOfWeeksCutByThePeriod) {
    const TWorkSchedule schedule = foWorkSchedule(QStringLiteral("0"), QString());
    const qint64 day = fnScheduledDayMinutes(QStringLiteral("10000"), nineToSix(), QStringLiteral("10000"), rests());
    QList<QDate> worked;
    for (QDate d(2024, 2, 26); d <= QDate(2024, 3, 31); d = d.addDays(1))
        if (d.dayOfWeek() <= 5) worked << d;
    // Every weekday from 26 February to 31 March is worked, 1 March included.
    const THoursResult hours = foHoursByKind(dayShifts(worked), QStringLiteral("10000"), rests(), schedule, {});
    // March 2024: Fridays 1, 8, 15, 22, 29; the week of Friday the 1st is checked on the 1st.
    const TWeeklyHolidayPay march = foWeeklyHolidayPay(hours, schedule, day, QDate(2024, 3, 1), QDate(2024, 3, 31), {10000, 1});
    // All five Fridays fall inside March, so five weeks of 480 minutes at 10,000 an hour.
    EXPECT_EQ(march.weeks, 5);
    EXPECT_EQ(march.amount, 5 * 80000);
    // A period ending on a Thursday leaves that week to the next period; one ending on a Saturday
    // has its Friday.
    EXPECT_EQ(foWeeklyHolidayPay(hours, schedule, day, QDate(2024, 3, 4), QDate(2024, 3, 14), {10000, 1}).weeks, 1);
    // 4 to 14 March holds only Friday the 8th; the period to the 16th also holds the 15th.
    EXPECT_EQ(foWeeklyHolidayPay(hours, schedule, day, QDate(2024, 3, 4), QDate(2024, 3, 16), {10000, 1}).weeks, 2);
    // The next period, from a Friday, pays the week whose Monday to Thursday lay before it.
    EXPECT_EQ(foWeeklyHolidayPay(hours, schedule, day, QDate(2024, 3, 15), QDate(2024, 3, 21), {10000, 1}).weeks, 1);
}

TEST(StatutoryPay, ProRatingOfAMonthlySalary) {
    struct Case {
        const char* what;
        const char* ininal;
        const char* inonal;
        bool prorated;
        qint64 amount;
        int days;
    };
    // Days run from the hire date, or up to the leaving date, both included: 2,500,000 × 10 ÷ 31 =
    // 806,451.6, rounded to 806,452. A hire before the period, or no dates at all, gives no
    // pro-rating.
    const Case cases[] = {
        // 2,500,000 × 15 ÷ 31 = 1,209,677.42
        {"hired on the 17th of a 31-day month", "20250117", "", true, 1209677, 15},
        {"left on the 10th", "20200101", "20250110", true, 806452, 10},
        {"hired and left inside", "20250105", "20250114", true, 806452, 10},
        {"hired before the period", "20241201", "", false, 2500000, 31},
        {"no dates", "", "", false, 2500000, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = foProRated(2500000, QDate(2025, 1, 1), QDate(2025, 1, 31), QString::fromLatin1(c.ininal),
                                  QString::fromLatin1(c.inonal));
        // nullopt means no pro-rating, and the loop then skips the amounts.
        ASSERT_EQ(p.has_value(), c.prorated);
        if (!p) continue;
        EXPECT_EQ(p->amount, c.amount);
        EXPECT_EQ(p->days, c.days);
        EXPECT_EQ(p->monthDays, 31);
    }
}

TEST(StatutoryPay, TheProRatingReadBackFromARowsNote) {
    const TProRated p{1209677, 15, 31};
    // The pro-rating is found wherever it sits in a note joined with "; ".
    for (const QString& note : {fsProRatedNote(p), fsProRatedNote(p) + QStringLiteral("; ") + fsMinWageNote(9860),
                                fsMinWageNote(9860) + QStringLiteral("; ") + fsProRatedNote(p)}) {
        const auto back = foProRatedOfNote(note);
        ASSERT_TRUE(back.has_value()) << note.toStdString();
        EXPECT_EQ(back->amount, 1209677);
        EXPECT_EQ(back->days, 15);
        EXPECT_EQ(back->monthDays, 31);
    }
    // Notes without a pro-rating part, and the empty note, give nothing back.
    EXPECT_FALSE(foProRatedOfNote(fsMinWageNote(9860)).has_value());
    EXPECT_FALSE(foProRatedOfNote(fsMonthlyOffCycleNote()).has_value());
    EXPECT_FALSE(foProRatedOfNote(QString()).has_value());
}

TEST(StatutoryPay, MinimumWage) {
    struct Case {
        const char* what;
        const char* inmgubun;
        qint64 inkum, minWage;
        bool below;
    };
    // Monthly: 209 × 10,320 = 2,156,880 is exactly the minimum. Daily: 80,000 over 480 minutes is
    // 10,000 an hour. A minimum of 0 is never undershot.
    const Case cases[] = {
        {"2026 hourly 10,000 won", "0", 10000, 10320, true},
        {"2026 hourly at the minimum", "0", 10320, 10320, false},
        {"2025 hourly 10,000 won", "0", 10000, 10030, true},
        {"monthly at 209 × minimum", "2", 2156880, 10320, false},
        {"monthly one won short", "2", 2156879, 10320, true},
        {"daily 80,000 over 8 hours", "1", 80000, 10320, true},
        {"no minimum known", "0", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(foOrdinaryRate(QString::fromLatin1(c.inmgubun), c.inkum, 480, 209).below(c.minWage), c.below);
    }
}

namespace {

// March 2024 on the monthly cycle with weekdays scheduled, the 09:00-18:00 period with lunch, five
// or more employees, fixed holidays and a minimum wage of 9,860.
TWorkTimeInput monthInput(const char* inmgubun, qint64 inkum) {
    TWorkTimeInput in;
    in.variant = TWorkVariant::Monthly;
    in.start = QDate(2024, 3, 1);
    in.end = QDate(2024, 3, 31);
    in.worktcnf = QStringLiteral("10000");
    in.inrestt = QStringLiteral("10000");
    in.inmgubun = QString::fromLatin1(inmgubun);
    in.indgubun = QStringLiteral("0");
    in.inkum = inkum;
    in.rests = rests();
    in.works = nineToSix();
    in.law.fiveOrMore = true;
    in.law.holidays = fixedHolidays();
    in.law.minWage = 9860;
    return in;
}

// Weekdays of March 2024 09:00-18:00, with 20:00 on the 4th and Sunday the 10th worked.
TPivotRow marchPivot(const TWorkTimeInput& in) {
    TPivotRow row = foEmptyPivot(fMonthinoutSql(in.start, in.end));
    for (QDate d = in.start; d <= in.end; d = d.addDays(1)) {
        // Weekends are skipped except Sunday the 10th; 1 March, a Friday and a holiday, is worked.
        if (d.dayOfWeek() > 5 && d.day() != 10) continue;
        const QString day = d.toString(QStringLiteral("yyyy-MM-dd"));
        // Slot 1 of the monthly query, e.g. column "inmon041" for the 4th.
        pSetRecord(row, QStringLiteral("mon%1").arg(d.day(), 2, 10, QLatin1Char('0')) + QLatin1Char('1'),
                   day + QStringLiteral(" 09:00"), day + (d.day() == 4 ? QStringLiteral(" 20:00") : QStringLiteral(" 18:00")));
    }
    return row;
}

} // namespace

// The parts in the expected pay: 21 weekdays (the 1st is 삼일절) + 2 overtime hours + Sunday.
TEST(StatutoryPay, ExpectedPayOfAMonth) {
    struct Case {
        const char* what;
        const char* inmgubun;
        qint64 inkum;
        bool five;
        qint64 base, overtime, holiday, weeklyHoliday;
    };
    // Hourly: 2 h × 0.5 × 10,000 = 10,000 overtime, and 16 holiday hours (the 1st and the 10th) ×
    // 0.5 × 10,000 = 80,000 on top of the base that paid them once.
    const Case cases[] = {
        // 21 weekdays × 8 h + 2 h + 8 h on the 10th = 178 h × 10,000; 4 full weeks and the week
        // of Friday the 1st (checked on the 1st only) earn the weekly holiday: 5 × 80,000.
        {"hourly", "0", 10000, true, 1780000, 10000, 80000, 400000},
        {"hourly under five employees", "0", 10000, false, 1780000, 0, 0, 400000},
        // 2,500,000 ÷ 209 × 1.5 × 2 h = 35,885.17; × 1.5 × 16 h = 287,081.34.
        {"monthly salary", "2", 2500000, true, 2500000, 35885, 287081, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TWorkTimeInput in = monthInput(c.inmgubun, c.inkum);
        // Under five employees the premiums drop to 0, but the weekly paid holiday stays, as the
        // second case expects.
        in.law.fiveOrMore = c.five;
        const TWorkTimeResult r = pCalcWorkTime(in, marchPivot(in));
        // The 4th runs to 20:00, which is 600 minutes less lunch; the holidays are the 1st and the
        // 10th at 480 each.
        EXPECT_EQ(r.hours.overDay, 120);
        EXPECT_EQ(r.hours.holiday, 960);
        EXPECT_EQ(r.premiums.overtime, c.overtime);
        EXPECT_EQ(r.premiums.holiday, c.holiday);
        EXPECT_EQ(r.premiums.night, 0);
        EXPECT_EQ(r.weeklyHoliday.amount, c.weeklyHoliday);
        // The expected pay is the sum of the four parts; a monthly salary gets no separate weekly
        // holiday pay.
        EXPECT_EQ(r.inworkckum, c.base + c.overtime + c.holiday + c.weeklyHoliday);
        // 9,860 lies below both 10,000 an hour and 2,500,000 ÷ 209.
        EXPECT_FALSE(r.belowMinWage);
    }
}

TEST(StatutoryPay, NotesOfTheCalculation) {
    {
        SCOPED_TRACE("a hire inside the month is pro-rated and says so");
        TWorkTimeInput in = monthInput("2", 2500000);
        in.law.fiveOrMore = false;
        // Hired 17 March: the 17th to the 31st is 15 of 31 days, and 2,500,000 × 15 ÷ 31 =
        // 1,209,677.
        in.ininal = QStringLiteral("20240317");
        // An empty pivot works no minutes, so the amount is the pro-rated salary alone.
        const TWorkTimeResult r = pCalcWorkTime(in, foEmptyPivot(fMonthinoutSql(in.start, in.end)));
        EXPECT_EQ(r.inworkckum, 1209677);
        EXPECT_EQ(r.note, QStringLiteral("일할계산 15/31일 1,209,677원"));
    }
    {
        SCOPED_TRACE("pro-rating switched off");
        TWorkTimeInput in = monthInput("2", 2500000);
        // With prorate off, the full salary is expected despite the mid-month hire.
        in.law.prorate = false;
        in.ininal = QStringLiteral("20240317");
        EXPECT_EQ(pCalcWorkTime(in, foEmptyPivot(fMonthinoutSql(in.start, in.end))).inworkckum, 2500000);
    }
    {
        SCOPED_TRACE("a salary on the weekly cycle expects none of it");
        TWorkTimeInput in = monthInput("2", 2500000);
        in.variant = TWorkVariant::Weekly;
        in.end = QDate(2024, 3, 7);
        const TWorkTimeResult r = pCalcWorkTime(in, foEmptyPivot(fWeekinoutSql(in.start, in.end)));
        // A monthly salary on the weekly variant expects nothing, and the note points to the
        // monthly pay.
        EXPECT_EQ(r.inworkckum, 0);
        EXPECT_EQ(r.note, QStringLiteral("월급 직원: 월별 급여에서 계산"));
    }
    {
        SCOPED_TRACE("an hourly wage under the minimum of 2026");
        TWorkTimeInput in = monthInput("0", 10000);
        // 10,000 an hour is under 10,320, which sets the flag and the note; fbMinWageNoted
        // recognises that note text.
        in.law.minWage = 10320;
        const TWorkTimeResult r = pCalcWorkTime(in, foEmptyPivot(fMonthinoutSql(in.start, in.end)));
        EXPECT_TRUE(r.belowMinWage);
        EXPECT_EQ(r.note, QStringLiteral("최저임금 미달(시간당 10,320원)"));
        EXPECT_TRUE(fbMinWageNoted(r.note));
    }
}
