/*
 * Gives each date of a work period its pivot column names and the record key that selects its
 * values, so the SQL builders and the calculation agree. foPivotDays walks the dates once, giving
 * each one a stem by variant and a date suffix when the stem repeats. TPivotDay builds the names
 * and keys from these.
 */
#include "pivotcolumns.h"

#include <QSet>

namespace {
QString two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
} // namespace

int fnWeekOfMonth(const QDate& d) {
    // Days 1 to 7 are week 1, day 15 is week 3, and days 29 to 31 are week 5.
    return (d.day() - 1) / 7 + 1;
}

QString fsDayAbbrev(const QDate& d) {
    static const char* const names[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Sun"};
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so Sunday is the last entry.
    return QString::fromLatin1(names[d.dayOfWeek() - 1]);
}

QString TPivotDay::inColumn(int slot) const {
    // Monthly slot 3 of day 5 gives "inmon053"; a repeated stem adds its date suffix after the
    // slot.
    return QStringLiteral("in") + stem + QString::number(slot) + suffix;
}

QString TPivotDay::outColumn(int slot) const {
    return QStringLiteral("out") + stem + QString::number(slot) + suffix;
}

QString TPivotDay::key(int slot) const {
    const QString ymd = date.toString(QStringLiteral("yyyyMMdd"));
    switch (variant) {
    case TWorkVariant::Monthly:
        // Rank, "_mon" and the date, as the monthly SQL key builds it.
        return QString::number(slot) + QStringLiteral("_mon") + ymd;
    case TWorkVariant::Weekly:
        // The date closes the key: weeks of different months can share a week number.
        return QString::number(fnWeekOfMonth(weekMonday)) + QLatin1Char('_') + QString::number(slot) +
               QLatin1Char('_') + fsDayAbbrev(date) + QLatin1Char('_') + ymd;
    case TWorkVariant::Daily:
        // The daily key is the rank alone, since the period is one date.
        return QString::number(slot);
    }
    return {};
}

QList<TPivotDay> foPivotDays(TWorkVariant variant, const QDate& start, const QDate& end) {
    QList<TPivotDay> days;
    QSet<QString> stems;
    const QDate last = variant == TWorkVariant::Daily ? start : end;
    int position = 0;
    // An invalid start gives an empty list.
    for (QDate d = start; d.isValid() && d <= last; d = d.addDays(1)) {
        TPivotDay day;
        day.variant = variant;
        day.date = d;
        day.position = ++position;
        day.weekMonday = d.addDays(1 - d.dayOfWeek());
        if (variant == TWorkVariant::Monthly) day.stem = QStringLiteral("mon") + two(d.day());
        else if (variant == TWorkVariant::Weekly)
            day.stem = fsDayAbbrev(d) + QString::number(fnWeekOfMonth(day.weekMonday));
        // The first date with a stem keeps the plain name; only later dates with that stem get the
        // suffix.
        if (stems.contains(day.stem)) day.suffix = QLatin1Char('_') + d.toString(QStringLiteral("yyyyMMdd"));
        stems.insert(day.stem);
        days << day;
    }
    return days;
}
