// The dates of a work period as the work-time pivot sees them: for each date, the pivot's column
// names and the key its records carry. The SQL builders and the calculation walk the same list,
// so a column the query names is the column the calculation reads.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

// Which pay screen's variant: they differ in how days and records are keyed and counted.
enum class TWorkVariant { Monthly, Weekly, Daily };

struct TPivotDay {
    TWorkVariant variant = TWorkVariant::Monthly;
    QDate date;
    int position = 0;  // 1 for the period's first date
    QDate weekMonday;  // the Monday that starts the date's week
    QString stem;      // monthly "mon" + DD, weekly day + week of the month ("Mo41"), daily empty
    // A date whose stem an earlier date of the period already has (the same day of the month a
    // month later, or the same weekday and week-of-month number in another month) gets its own
    // columns, "_" + YYYYMMDD appended, instead of reading the earlier date's.
    QString suffix;

    QString inColumn(int slot) const;
    QString outColumn(int slot) const;
    // The key that rows of this date and slot (rank) carry in the inner selection.
    QString key(int slot) const;
};

// Number of record positions (ranks) per day the pivot keeps.
inline constexpr int kPivotSlots = 5;

// Week of the month: (day − 1) div 7 + 1.
int fnWeekOfMonth(const QDate& d);
// The day abbreviation of the weekly columns: "Sun", "Mo", "Tu", "We", "Th", "Fr", "Sa".
QString fsDayAbbrev(const QDate& d);

// Every date from start to end, one day at a time; the daily variant has start only.
QList<TPivotDay> foPivotDays(TWorkVariant variant, const QDate& start, const QDate& end);
