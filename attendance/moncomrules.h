// The month matrix of "월별 출/퇴근 관리": the approved requests of the month, and the words of
// each day cell (overlay word and status word) computed from one employee's month row. Widget-
// free; the screen and the printed list both paint from what these functions give.
#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// One approved request of the month.
struct TWorkAppEntry {
    QString inwswno, inwidcode, inwgubn, gubun;
    int inwseq = 0;
    QString inwdate, inwtime1, inwtime2, inwdate1, inwdate2;
};

// Rows: employees with at least one approved request starting in the month, each row's entries
// in the order the server returned them (start date). grrswcnt/grrcnt are the last row/column
// indexes, -1 when empty.
extern QList<QList<TWorkAppEntry>> grrWorkApp;
extern int grrswcnt;
extern int grrcnt;

// Empties the month's requests (before every query).
void pClearWorkApp();
// Sets the month's requests from one list of every employee's, grouped by employee in the
// order given (consecutive entries of one inwswno form a row), with grrswcnt/grrcnt.
void pSetWorkApp(const QList<TWorkAppEntry>& entries);

// The request type's name as listed in the month query; "" for an unknown code.
QString fsWorkAppTypeName(const QString& inwgubn);

// What the day rules read of one month row. Index 0 is day 1.
struct TMonComRow {
    QString inswno, inworkt, indgubun, indate;
    QStringList in, out; // HH:MM or "", 31 each
    int inhour[5] = {}, inmin[5] = {}, outhour[5] = {}, outmin[5] = {};
};

struct TMonComMarks {
    QStringList calc;     // overlay word per day, 31
    QStringList calcgubn; // status word per day, 31
};

// True when day (1..7, Monday first) is a scheduled work day for the work-day type.
bool fbScheduledDay(const QString& indgubun, const QString& indate, int dayOfWeek);

// The overlay and status words of every day of year/month for the row, with the requests of
// the row's employee taken from `requests` (its grrWorkApp row; empty when it has none).
TMonComMarks foMonComMarks(const TMonComRow& row, const QList<TWorkAppEntry>& requests, int year, int month);

// The grrWorkApp row of an employee; an empty list when the employee has no approved request.
QList<TWorkAppEntry> foWorkAppOf(const QString& inswno);

// A day shows its overlay word (and hides its times) when it has neither time.
bool fbOverlayDay(const QString& in, const QString& out);

// The day's weekday letter: "일", "월" .. "토".
QString fsWeekdayLetter(const QDate& date);
// The month header label of day d: "5 수"; "" for a day after the month's end.
QString fsDayHeaderText(int year, int month, int day);

// The printed list's "출근일수": days with a check-in or check-out time; "결근일수": days that
// show the overlay word "X".
int fnWorkedDays(const QStringList& in, const QStringList& out, int lastDay);
int fnAbsentDays(const QStringList& in, const QStringList& out, const QStringList& calc, int lastDay);

// How one day cell looks (both on screen and in print): an overlay day shows only its overlay
// word; any other day its check-in (blue, black when corrected), check-out (red, black when
// corrected) and status word.
struct TMonComCellLook {
    bool overlay = false;
    QString overlayText;
    QString inText, outText, statusText;
    bool inCorrected = false, outCorrected = false;
};
TMonComCellLook foCellLook(const QString& in, const QString& out, const QString& inchg, const QString& outchg,
                           const QString& calc, const QString& calcgubn);

// One employee's month as the matrix and the printed list show it; lists of 31, index 0 = day 1.
struct TMonComDayRow {
    QString inname, inswno;
    QStringList in, out, inchg, outchg, calc, calcgubn;
    TMonComCellLook look(int day) const;
};

// The tint of a day's header cell and overlay cell: Sundays #FCF5F5, Saturdays #F4F7FB, other
// days (and days after the month's end) white; and the colour of its header label: red on
// Sundays, blue on Saturdays, else black.
QColor foDayTint(int year, int month, int day);
QColor foDayLabelColor(int year, int month, int day);
