// The worked time of one attendance record on the daily working-time screen: from the device
// times (calchm) and with the corrections in place (calchmw), after the rest periods; and the
// employee's first work period (calcin, calcout). Widget-free, so the screen and the tests share it.
#pragma once

#include "workminutes.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

// One of the branch's work periods (intimeconf inhour/inmin .. outhour/outmin).
struct TWorkPeriod {
    int inHour = 0, inMin = 0, outHour = 0, outMin = 0;
};
using TWorkPeriods = std::array<TWorkPeriod, 5>;

// One row of the day's list; a null QDateTime is a time that is not set.
struct TDailyWorkInput {
    QDateTime in1, out1;              // device check-in and check-out
    QDateTime inintimew, inouttimew;  // corrected times
    QString inworkt, inrestt;         // the employee's work and rest period flags
    TWorkPeriods works;
    TRestPeriods rests;
};

struct TDailyWork {
    QString calcin, calcout, calchm, calchmw;
    // The minutes behind calchm and calchmw; empty when that worked time is not computed.
    std::optional<qint64> deviceMinutes, correctedMinutes;
};

// "8시 05분": hours, "시 ", two-digit minutes, "분".
QString fsDailyHmText(qint64 minutes);

// Start and end of the first flagged work period as HH:MM; empty without one.
QString fsCalcIn(const QString& inworkt, const TWorkPeriods& works);
QString fsCalcOut(const QString& inworkt, const TWorkPeriods& works);

// Device worked time: clock times only, so a shift across midnight gives nothing here.
std::optional<qint64> fnDeviceWorkMinutes(const TDailyWorkInput& in);
// Worked time with corrections, over full dates; only when a corrected time is set.
std::optional<qint64> fnCorrectedWorkMinutes(const TDailyWorkInput& in);

TDailyWork foDailyWork(const TDailyWorkInput& in);
