// The computed fields of the daily attendance status list: working days in words, the first
// flagged work period, and the late and absent marks. Widget-free; the screen fills its dataset's
// calculated fields from here and the tests use the same functions.
#pragma once

#include "dailywork.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// The mark the late and absent columns show.
extern const QString kStatusMark;

// Day number of a date: Monday 1 .. Saturday 6, Sunday 7.
int fnDayNumber(const QDate& date);

// calcwork: "0" 평일, "1" 주말, "2" 매일, "3" 지정일; anything else "".
QString fsWorkDaysText(const QString& indgubun);
// calcworkday: for designated days ("3"), the days flagged in indate, Monday to Sunday, as
// "월,수,금"; otherwise "".
QString fsDesignatedDaysText(const QString& indgubun, const QString& indate);

// HHMM of a moment; a missing one reads "0000".
QString fsHhmm(const QDateTime& t);

struct TDailyStatusInput {
    QString indgubun, indate, inworkt;
    QDateTime in1, out1; // the day's latest device record
    TWorkPeriods works;
};

struct TDailyStatus {
    QString calcwork, calcworkday, calcin, calcout;
    QString calcgb1; // late
    QString calcgb2; // absent
};

// Late: the check-in as HHMM is later than the first flagged period's start as HHMM (compared
// as text); never without a flagged period. Absent: neither a check-in nor a check-out.
TDailyStatus foDailyStatus(const TDailyStatusInput& in);
