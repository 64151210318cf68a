/*
 * Turns the employee's working-day type into a weekly schedule, then splits check-in records
 * minute by minute into regular, overtime, night and holiday minutes. foHoursByKind sorts the
 * records by check-in and drops rest minutes. It then walks each remaining minute, keeping
 * per-work-day, per-week and per-holiday-date counters that carry over from record to record.
 * Because those counters fill up in time order, the order of the records decides which minutes are
 * regular and which are overtime. Each minute is added both to its week's entry and to the total.
 */
#include "workhours.h"

#include <QHash>

#include <algorithm>

namespace {

constexpr qint64 kDayMinutes = 1440;
constexpr qint64 kDayLimit = 8 * 60;
constexpr qint64 kWeekLimit = 40 * 60;
constexpr qint64 kNightStart = 22 * 60, kNightEnd = 6 * 60;

// dayOfWeek is 1 for Monday, so a Wednesday (3) goes back two days.
QDate weekMonday(const QDate& d) { return d.addDays(1 - d.dayOfWeek()); }

// Treats the whole days in the wall-minute count as a Julian day number.
QDate minuteDate(qint64 wallMinute) { return QDate::fromJulianDay(wallMinute / kDayMinutes); }

} // namespace

int TWorkSchedule::scheduledDays() const {
    return int(std::count(scheduled.begin(), scheduled.end(), true));
}

TWorkSchedule foWorkSchedule(const QString& indgubun, const QString& indate) {
    TWorkSchedule s;
    const QString type = indgubun.trimmed();
    for (int d = 0; d < 7; ++d) {
        // Type "1" schedules indices 5 and 6 (Saturday and Sunday), "2" every day, and "3" reads
        // flag d + 1 of indate. Anything else, blank included, gives Monday to Friday.
        if (type == QLatin1String("1")) s.scheduled[size_t(d)] = d >= 5;
        else if (type == QLatin1String("2")) s.scheduled[size_t(d)] = true;
        else if (type == QLatin1String("3")) s.scheduled[size_t(d)] = fbFlagOn(indate, d + 1);
        else s.scheduled[size_t(d)] = d < 5;
    }
    // Sunday is the weekly holiday only when it is not scheduled. Otherwise the value is 0, which
    // dayOfWeek never returns, so only public holidays then count as holidays.
    s.weeklyHoliday = s.scheduled[6] ? 0 : 7;
    return s;
}

THoursByKind& THoursByKind::operator+=(const THoursByKind& o) {
    regular += o.regular;
    overDay += o.overDay;
    overWeek += o.overWeek;
    night += o.night;
    holiday += o.holiday;
    holidayOver += o.holidayOver;
    return *this;
}

THoursResult foHoursByKind(QList<TWorkSpan> records, const QString& inrestt, const TRestPeriods& rests,
                           const TWorkSchedule& schedule, const TPublicHolidays& holidays) {
    // The stable sort keeps records with equal check-ins in their given order; order matters
    // because the day and week counters fill up record by record.
    std::stable_sort(records.begin(), records.end(),
                     [](const TWorkSpan& a, const TWorkSpan& b) { return fnWallSecs(a.in) < fnWallSecs(b.in); });
    THoursResult r;
    QHash<QDate, qint64> dayMinutes;     // non-holiday minutes of a work day
    QHash<QDate, qint64> weekRegular;    // regular minutes of a week
    QHash<QDate, qint64> holidayMinutes; // minutes on a holiday's calendar date
    QHash<QDate, bool> isHoliday;
    // Memoised per calendar date, so the weekly-holiday and public-holiday check runs once for
    // each date.
    const auto holidayDate = [&](const QDate& d) {
        auto it = isHoliday.constFind(d);
        if (it != isHoliday.cend()) return it.value();
        const bool h = d.dayOfWeek() == schedule.weeklyHoliday || holidays.contains(d);
        isHoliday.insert(d, h);
        return h;
    };

    for (const TWorkSpan& rec : records) {
        // A record missing either end counts nothing and does not mark a worked day.
        if (!rec.in.isValid() || !rec.out.isValid()) continue;
        const QDate workDay = rec.in.date();
        // Minutes as the worked time takes them: each end to the minute, seconds dropped.
        const qint64 first = fnWallSecs(rec.in) / 60, last = fnWallSecs(rec.out) / 60;
        // A zero or negative span counts no minutes but still marks the check-in date as worked.
        if (last <= first) {
            r.workedDays.insert(workDay);
            continue;
        }
        QList<QPair<qint64, qint64>> restMinutes;
        for (const auto& [from, until] : foRestIntervals(rec.in, rec.out, inrestt, rests))
            restMinutes.append({from / 60, until / 60});
        const QDate monday = weekMonday(workDay);
        THoursByKind& week = r.weeks[monday];
        r.workedDays.insert(workDay);
        // The counters a minute moves, looked up once per record and once per calendar day.
        qint64& day = dayMinutes[workDay];
        qint64& regular = weekRegular[monday];
        qint64 dateOf = -1;
        bool onHoliday = false;
        qint64* holidaySoFar = nullptr;
        for (qint64 m = first; m < last; ++m) {
            if (std::any_of(restMinutes.cbegin(), restMinutes.cend(),
                            [m](const QPair<qint64, qint64>& p) { return m >= p.first && m < p.second; }))
                continue;
            // The holiday flag and that date's holiday counter are looked up again only when a
            // minute crosses into a new calendar date.
            if (m / kDayMinutes != dateOf) {
                dateOf = m / kDayMinutes;
                const QDate date = minuteDate(m);
                onHoliday = holidayDate(date);
                holidaySoFar = onHoliday ? &holidayMinutes[date] : nullptr;
            }
            THoursByKind one;
            const qint64 clock = m % kDayMinutes;
            // Night is marked in addition to whichever kind follows, so 23:30 on a workday also
            // counts as regular or overtime.
            if (clock >= kNightStart || clock < kNightEnd) one.night = 1;
            if (onHoliday) {
                (*holidaySoFar < kDayLimit ? one.holiday : one.holidayOver) = 1;
                ++*holidaySoFar;
            } else {
                // Daily overtime comes first: once the work day has 480 minutes, further minutes
                // are overDay even when the week is also past 40 hours. Only regular minutes fill
                // the week's 2400. Example: after five 8-hour days the week's regular count is
                // 2400, so all 480 minutes of a sixth 8-hour day are overWeek.
                if (day >= kDayLimit) one.overDay = 1;
                else if (regular >= kWeekLimit) one.overWeek = 1;
                else {
                    one.regular = 1;
                    ++regular;
                }
                ++day;
            }
            week += one;
            r.total += one;
        }
    }
    return r;
}
