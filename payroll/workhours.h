// Worked minutes split by the kinds the Labour Standards Act pays differently: regular, overtime
// beyond 8 hours a day or 40 a week, night work (22:00-06:00, also inside the others) and work on
// a holiday (first 8 hours and beyond). Built from the same records and rest placement as the
// worked time (workminutes.h), so the kinds add up to the worked total.
#pragma once

#include "publicholidays.h"
#include "workminutes.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <array>

// One check-in/check-out record (corrected times already taken over).
struct TWorkSpan {
    QDateTime in, out;
};

// Which weekdays the employee is scheduled on (index 0 Monday .. 6 Sunday) and the weekly paid
// holiday (1 Monday .. 7 Sunday, 0 when none can be named).
struct TWorkSchedule {
    std::array<bool, 7> scheduled{};
    int weeklyHoliday = 7;
    int scheduledDays() const;
};

// From the working-day type (indgubun "0" weekdays, "1" weekend, "2" every day, "3" designated
// days in indate, Monday first). Sunday is the weekly holiday unless it is a scheduled day; an
// empty type counts as weekdays.
TWorkSchedule foWorkSchedule(const QString& indgubun, const QString& indate);

// Minutes of each kind. Night minutes lie inside the others as well.
struct THoursByKind {
    qint64 regular = 0;
    qint64 overDay = 0;     // beyond 8 hours of the work day
    qint64 overWeek = 0;    // beyond 40 regular hours of the week
    qint64 night = 0;
    qint64 holiday = 0;     // first 8 hours of a holiday
    qint64 holidayOver = 0; // beyond 8 hours of a holiday
    qint64 overtime() const { return overDay + overWeek; }
    qint64 worked() const { return regular + overDay + overWeek + holiday + holidayOver; }
    THoursByKind& operator+=(const THoursByKind& o);
};

struct THoursResult {
    THoursByKind total;
    QMap<QDate, THoursByKind> weeks;  // by the Monday of the week of the work day
    QSet<QDate> workedDays;           // work days (the check-in's date) with a record
};

// A minute belongs to the work day of its record (the check-in's date) for the 8-hour day and the
// 40-hour week (weeks run Monday to Sunday), and to its own calendar date for holiday and night
// work, so a shift across midnight counts by the real clock. Holiday minutes (the weekly holiday
// or a public holiday) count toward neither 8 nor 40 hours; work on another unscheduled day does.
// Records are taken in time order; a record ending before it starts counts nothing.
THoursResult foHoursByKind(QList<TWorkSpan> records, const QString& inrestt, const TRestPeriods& rests,
                           const TWorkSchedule& schedule, const TPublicHolidays& holidays);
