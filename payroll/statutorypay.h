// What the Labour Standards Act adds to the expected pay: the ordinary hourly wage (통상시급), the
// overtime, night and holiday premiums, the weekly paid holiday (주휴수당), the pro-rating of a
// monthly salary and the minimum-wage check.
//
// Rounding: the ordinary hourly wage is kept as an exact fraction (2,500,000 / 209 won), never
// rounded on its way; each amount (a premium column, the weekly paid holiday, a pro-rated salary)
// is rounded half up to the won once, from its exact value. Only the stored and shown hourly
// wage is rounded, half up to 0.01 won.
#pragma once

#include "workhours.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

// The ordinary hourly wage num / den won.
struct TOrdinaryRate {
    qint64 num = 0, den = 1;
    // Rounded half up to hundredths of a won: 1196172 for 11,961.72.
    qint64 cents() const;
    // Below a minimum hourly wage (0: none known, never below).
    bool below(qint64 minWage) const { return minWage > 0 && num < minWage * den; }
};

// Hourly wage ("0"): the base amount; daily ("1"): the daily wage ÷ the scheduled hours of a day
// (8 when none are set); monthly ("2"): the salary ÷ monthHours (209 for a 40-hour week).
TOrdinaryRate foOrdinaryRate(const QString& inmgubun, qint64 inkum, qint64 dayScheduledMinutes, int monthHours);

// The premium multiples in tenths of the ordinary hourly wage, on top of what the pay type's base
// amount already pays (see foPremiums): 5 is ×0.5, 15 is ×1.5.
struct TPremiumFactors {
    int overDay = 0, overWeek = 0, night = 0, holiday = 0, holidayOver = 0;
};
TPremiumFactors foPremiumFactors(const QString& inmgubun);

struct TPremiums {
    qint64 overtime = 0, night = 0, holiday = 0;
    qint64 sum() const { return overtime + night + holiday; }
};

// The premiums on top of what the base amount already pays. The law pays overtime ×1.5, holiday
// work ×1.5 for its first 8 hours and ×2.0 beyond, night work another ×0.5. An hourly wage pays
// every worked hour once already; a daily wage pays the hours of each worked day up to 8 (weekly
// overtime inside those 8 and the first 8 holiday hours); a monthly salary only the scheduled
// hours. Below five regular employees the premiums do not apply (all 0).
TPremiums foPremiums(const THoursByKind& hours, const QString& inmgubun, const TOrdinaryRate& rate, bool fiveOrMore);

// Scheduled minutes of one day: the first ticked work period (in → out, across midnight when the
// out time is before the in time) less its ticked rests; 0 when no period is ticked or the
// period was never set (in = out).
struct TClockPeriod {
    int inHour = 0, inMin = 0, outHour = 0, outMin = 0;
};
using TClockPeriods = std::array<TClockPeriod, 5>;
qint64 fnScheduledDayMinutes(const QString& worktcnf, const TClockPeriods& works, const QString& inrestt,
                             const TRestPeriods& rests);

struct TWeeklyHolidayPay {
    int weeks = 0;
    qint64 minutes = 0; // paid minutes, rounded half up
    qint64 amount = 0;
};

// The weekly paid holiday of the weeks (Monday to Sunday) whose last scheduled day lies in
// start..end: a week earns it when every scheduled day of it inside the period has a record (or is
// a public holiday) and its scheduled hours are at least 15; it pays (scheduled hours ÷ 40) × 8 hours, at most 8, at the
// ordinary hourly wage. Scheduled hours are the day's scheduled minutes × the scheduled days;
// without a work period nothing is scheduled and no week earns it.
TWeeklyHolidayPay foWeeklyHolidayPay(const THoursResult& hours, const TWorkSchedule& schedule,
                                     qint64 dayScheduledMinutes, const QDate& start, const QDate& end,
                                     const TOrdinaryRate& rate, const TPublicHolidays& holidays = {});

// Days of start..end the employee was employed (hired ininal, left inonal as the last day; blank
// or not a date: no limit), and the salary pro-rated over the days of start's month, rounded
// half up. Nullopt when employed the whole period (no pro-rating).
struct TProRated {
    qint64 amount = 0;
    int days = 0, monthDays = 0;
};
std::optional<TProRated> foProRated(qint64 salary, const QDate& start, const QDate& end, const QString& ininal,
                                    const QString& inonal);

// The calculation notes a row carries.
QString fsProRatedNote(const TProRated& p);
// The pro-rating a note (of several, "; " between them) holds; nullopt when it holds none.
std::optional<TProRated> foProRatedOfNote(const QString& note);
QString fsMonthlyOffCycleNote();
QString fsMinWageNote(qint64 minWage);
// A note holds the minimum-wage warning (the row's hourly wage is drawn red).
bool fbMinWageNoted(const QString& note);
