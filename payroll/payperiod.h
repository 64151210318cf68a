// The work periods of the pay screens: the check of a chosen period, its correction, and the
// dates the calendar and the panels start on.
#pragma once

#include <QDate>
#include <QString>

// A period is accepted when its end is not before its start and the two are at most 31 days
// apart.
bool fbPeriodOk(const QDate& start, const QDate& end);
// The end a refused period is given: the start + 30 days, or the last day of the start's month
// when the start is the 1st.
QDate fdCorrectedEnd(const QDate& start);

QDate fdMonthStart(const QDate& d);
QDate fdMonthEnd(const QDate& d);

struct TPeriod {
    QDate start, end;
};
// The calendar's first range for a row: its period; an empty (or unreadable) start is the first
// day of the pay date's month, an empty end its last day.
TPeriod foCalendarRange(const QString& inpaynalop1, const QString& inpaynalop2, const QDate& payDate);
