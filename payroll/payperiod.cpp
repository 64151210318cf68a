/*
 * Checks and corrects a pay row's work period and gives month bounds for the calendar's starting
 * range.
 */
#include "payperiod.h"

#include "dates.h"

bool fbPeriodOk(const QDate& start, const QDate& end) {
    // An invalid date is always refused. From January 1, an end of February 1 (31 days) passes and
    // February 2 is refused.
    return start.isValid() && end.isValid() && end >= start && start.daysTo(end) <= 31;
}

QDate fdCorrectedEnd(const QDate& start) {
    // From January 1 this gives January 31; from January 15 it gives February 14.
    return start.day() == 1 ? fdMonthEnd(start) : start.addDays(30);
}

QDate fdMonthStart(const QDate& d) { return QDate(d.year(), d.month(), 1); }

QDate fdMonthEnd(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

TPeriod foCalendarRange(const QString& inpaynalop1, const QString& inpaynalop2, const QDate& payDate) {
    const auto start = foStrToDate(inpaynalop1.trimmed());
    const auto end = foStrToDate(inpaynalop2.trimmed());
    // Each side falls back on its own, so a row with only a start keeps it and ends at the month
    // end.
    return {start ? *start : fdMonthStart(payDate), end ? *end : fdMonthEnd(payDate)};
}
