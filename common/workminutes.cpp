#include "workminutes.h"

#include <algorithm>

namespace {
constexpr qint64 kDaySecs = 86400;
}

bool fbFlagOn(const QString& flags, int k) {
    return k >= 1 && k <= flags.size() && flags.at(k - 1) == QLatin1Char('1');
}

bool fbAnyFlagOn(const QString& flags, int n) {
    for (int k = 1; k <= n; ++k)
        if (fbFlagOn(flags, k)) return true;
    return false;
}

qint64 fnWallSecs(const QDateTime& t) {
    return t.date().toJulianDay() * kDaySecs + t.time().msecsSinceStartOfDay() / 1000;
}

qint64 fnWallSecs(const QDate& d, int hour, int minute) {
    // Hour 24 is a valid setting: it is midnight at the end of the day.
    return d.toJulianDay() * kDaySecs + hour * 3600 + minute * 60;
}

qint64 fnSpanMinutes(const QDateTime& a, const QDateTime& b) {
    return fnWallSecs(b) / 60 - fnWallSecs(a) / 60;
}

int fnClockMinutes(const QDateTime& t) {
    return t.time().hour() * 60 + t.time().minute();
}

bool fbRestApplies(const QString& restFlags, int k, const TRestPeriod& r) {
    if (!fbFlagOn(restFlags, k)) return false;
    const bool startIsMidnight = r.startHour == 0 && r.startMin == 0;
    const bool endIsMidnight = r.endHour == 0 && r.endMin == 0;
    return !startIsMidnight && !endIsMidnight;
}

qint64 fnRestOverlapMinutes(qint64 workStart, qint64 workEnd, qint64 restStart, qint64 restEnd) {
    if (workStart > restStart || restStart >= workEnd) return 0;
    const qint64 until = std::min(workEnd, restEnd);
    return until > restStart ? (until - restStart) / 60 : 0;
}

qint64 fnRestDeduction(const QDateTime& workStart, const QDateTime& workEnd,
                       const QString& restFlags, const TRestPeriods& rests) {
    if (!workStart.isValid() || !workEnd.isValid()) return 0;
    const qint64 s = fnWallSecs(workStart), e = fnWallSecs(workEnd);
    const QDate day = workStart.date();
    qint64 total = 0;
    for (int k = 1; k <= 5; ++k) {
        const TRestPeriod& r = rests[k - 1];
        if (!fbRestApplies(restFlags, k, r)) continue;
        const qint64 rs = fnWallSecs(day, r.startHour, r.startMin);
        qint64 re = fnWallSecs(day, r.endHour, r.endMin);
        // A rest such as 23:30~00:30 ends the next day; dated on its start day it would end
        // before it began and add time instead of taking it off.
        if (re < rs) re += kDaySecs;
        total += fnRestOverlapMinutes(s, e, rs, re);
    }
    return total;
}
