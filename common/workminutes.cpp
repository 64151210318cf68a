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

QList<QPair<qint64, qint64>> foRestIntervals(const QDateTime& workStart, const QDateTime& workEnd,
                                              const QString& restFlags, const TRestPeriods& rests) {
    QList<QPair<qint64, qint64>> out;
    if (!workStart.isValid() || !workEnd.isValid()) return out;
    const qint64 s = fnWallSecs(workStart), e = fnWallSecs(workEnd);
    for (int k = 1; k <= 5; ++k) {
        const TRestPeriod& r = rests[k - 1];
        if (!fbRestApplies(restFlags, k, r)) continue;
        // A rest recurs every day: a night shift takes its 02:00 rest on the day after the
        // check-in, so the rest is placed on each day the work touches, the day before included
        // for a rest that crosses midnight into the work.
        for (QDate day = workStart.date().addDays(-1); day <= workEnd.date(); day = day.addDays(1)) {
            const qint64 rs = fnWallSecs(day, r.startHour, r.startMin);
            qint64 re = fnWallSecs(day, r.endHour, r.endMin);
            // A rest such as 23:30~00:30 ends the next day; dated on its start day it would end
            // before it began and add time instead of taking it off.
            if (re < rs) re += kDaySecs;
            if (fnRestOverlapMinutes(s, e, rs, re) > 0) out.append({rs, std::min(e, re)});
        }
    }
    return out;
}

qint64 fnRestDeduction(const QDateTime& workStart, const QDateTime& workEnd,
                       const QString& restFlags, const TRestPeriods& rests) {
    qint64 total = 0;
    for (const auto& [from, until] : foRestIntervals(workStart, workEnd, restFlags, rests))
        total += (until - from) / 60;
    return total;
}
