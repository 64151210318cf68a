// The work-time calculation of a pay row: worked minutes and days of the period from the pivot
// row (pivotsql.h), the period's length in weeks, the expected pay by pay type and, on the weekly
// screen, the weeks that earn the weekly paid holiday. The screen copies the result into its row.
#pragma once

#include "pivotcolumns.h"
#include "publicholidays.h"
#include "statutorypay.h"
#include "workminutes.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

// The pivot row: column name → timestamp; a null QDateTime is an empty column. Names are matched
// without regard to case (PostgreSQL gives them in lower case).
using TPivotRow = QHash<QString, QDateTime>;

// The branch's Labour Standards Act settings and what is in force on the pay date.
struct TPayLaw {
    bool fiveOrMore = false; // five or more regular employees: the premiums apply
    bool prorate = true;     // a monthly salary is pro-rated for a hire or leave inside the period
    int monthHours = 209;    // a monthly salary ÷ these hours is its ordinary hourly wage
    TPublicHolidays holidays;
    qint64 minWage = 0;      // minimum hourly wage on the pay date; 0 when none is known
};

struct TWorkTimeInput {
    TWorkVariant variant = TWorkVariant::Monthly;
    QDate start, end;   // the work period; daily: the work date in start
    QString worktcnf;   // the employee's work-period flags
    QString inrestt;    // the employee's rest-period flags
    QString inmgubun;   // pay type: "0" hourly, "1" daily, "2" monthly
    QString indgubun;   // weekly: working days "0" weekdays, "1" weekend, "2" every day, "3" designated
    qint64 inkum = 0;   // base amount: hourly wage, daily wage or monthly salary
    TRestPeriods rests; // the branch's rest periods
    TClockPeriods works; // the branch's work periods
    QString indate;     // designated working days, Monday first (indgubun "3")
    QString ininal, inonal; // hire and leaving dates (YYYYMMDD, blank when none)
    TPayLaw law;
};

struct TWorkTimeResult {
    int inworkweek100 = 0;  // inworkweek × 100: 4.42 weeks is 442
    qint64 totalMinutes = 0;
    int workedDays = 0;
    QString inworktime;     // "160시5분", empty below one minute
    QString inworkday;      // "21일"
    // The expected pay; nullopt for a pay type other than "0", "1", "2": the row keeps its own.
    std::optional<qint64> inworkckum;
    QString inwksudang;     // weekly only: weeks earning the weekly paid holiday, as text

    // The statutory parts, all included in inworkckum.
    THoursByKind hours;
    TOrdinaryRate rate;
    TPremiums premiums;
    TWeeklyHolidayPay weeklyHoliday;
    QString note;           // pro-rating and warnings, "; " between them
    bool belowMinWage = false;

    double inworkweek() const { return inworkweek100 / 100.0; }
};

// A period date from its YYYYMMDD text; throws std::invalid_argument for an empty or wrong text
// (a row without a work period cannot be calculated).
QDate fdPeriodDate(const QString& yyyymmdd);

// Length in weeks × 100, truncated: (days of the period) / 7; the daily screen always 14.
int fnWorkWeek100(TWorkVariant variant, const QDate& start, const QDate& end);

// "160시5분" form: hours, "시", minutes, "분", unpadded; empty below one minute.
QString fsWorkTimeText(qint64 minutes);

// Hourly expected pay: inkum × hours + inkum / 60 × minutes, rounded to the nearest won
// (half up), so 9,860 won for 160 h 5 min is 1,578,422.
qint64 fnHourlyPay(qint64 inkum, qint64 minutes);

// Net minutes of one record: from the in to the out time, each taken to the minute, less the
// rest periods; never below 0.
qint64 fnRecordMinutes(const QDateTime& in, const QDateTime& out, const QString& inrestt,
                       const TRestPeriods& rests);

// Expected pay: by pay type as before (hourly: worked time × wage; daily: wage × worked days;
// monthly: the salary, pro-rated for a hire or leave inside the period, and nothing on the weekly
// and daily cycles but a note), plus the premiums and, for hourly and daily wages on the monthly
// and weekly cycles, the weekly paid holiday.
// Throws std::runtime_error when the pivot row lacks a column the period needs (the pivot query
// failed or was built for another period).
TWorkTimeResult pCalcWorkTime(const TWorkTimeInput& in, const TPivotRow& pivot);
