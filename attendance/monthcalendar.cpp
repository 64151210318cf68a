/*
 * Maps a month onto a Sunday-first grid of 7 columns: fiFirstWeekday gives the column of the 1st,
 * and the row count and each cell's date follow from it.
 */
#include "monthcalendar.h"

#include "dates.h"

#include <QStringList>

int fiFirstWeekday(int year, int month) {
    // Qt counts Monday = 1 .. Sunday = 7.
    return QDate(year, month, 1).dayOfWeek() % 7 + 1;
}

int fiCalendarRows(int year, int month) {
    // Adding 6 before the integer division rounds up: 31 days starting on a Saturday (7) give (31
    // + 7 - 1 + 6) / 7 = 6 rows.
    return (fnLastDay(year, month) + fiFirstWeekday(year, month) - 1 + 6) / 7;
}

QDate foCalendarCellDate(int year, int month, int col, int row) {
    if (col < 1 || col > 7 || row < 1 || row > 6) return {};
    // Cell (col, row) holds day (row - 1) * 7 + col - first + 1, so a month starting on a Saturday
    // puts day 1 at column 7 of row 1.
    const int day = (row - 1) * 7 + col - fiFirstWeekday(year, month) + 1;
    if (day < 1 || day > fnLastDay(year, month)) return {};
    return QDate(year, month, day);
}

QString fsCalendarCaption(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd")) : QString();
}

QString fsCalendarWeekday(int col) {
    static const QStringList names{QStringLiteral("일"), QStringLiteral("월"), QStringLiteral("화"),
                                   QStringLiteral("수"), QStringLiteral("목"), QStringLiteral("금"),
                                   QStringLiteral("토")};
    return col >= 1 && col <= 7 ? names[col - 1] : QString();
}
