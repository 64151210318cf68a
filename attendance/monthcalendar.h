// The month calendar of the monthly screens: 7 columns Sunday first, up to 6 week rows. Columns
// and rows count from 1, as the cells' names do.
#pragma once

#include <QDate>
#include <QString>

// Weekday of the 1st of the month, Sunday = 1 .. Saturday = 7.
int fiFirstWeekday(int year, int month);

// Week rows the month takes: (days + first weekday - 1) / 7, rounded up.
int fiCalendarRows(int year, int month);

// The date a cell shows, or an invalid date for a cell that stays hidden (before the 1st, after
// the last day, or in a row past the month's last).
QDate foCalendarCellDate(int year, int month, int col, int row);

// "MM/DD", the caption and hint of a day cell.
QString fsCalendarCaption(const QDate& date);

// Column titles, Sunday first.
QString fsCalendarWeekday(int col);
