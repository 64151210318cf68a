// Worked-minute arithmetic that the daily working-time screen and the pay calculation share:
// wall-clock seconds of stored timestamps, the rest periods and their deduction, flag strings.
// What the two differ in (clock-only spans, text forms, which records count) stays with each.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <array>

// Character k (1-based) of a flag string is "1"; a missing character counts as not chosen.
bool fbFlagOn(const QString& flags, int k);
// At least one of the first n characters is "1".
bool fbAnyFlagOn(const QString& flags, int n);

// One of the branch's rest periods (intimeconf rshour/rsmin .. rehour/remin); hours run 0 to 24.
struct TRestPeriod {
    int startHour = 0, startMin = 0, endHour = 0, endMin = 0;
};
using TRestPeriods = std::array<TRestPeriod, 5>;

// Timestamps are stored without a time zone: all arithmetic is on the wall clock, in seconds
// from a fixed day, so no daylight-saving rule of the machine can shift a difference.
qint64 fnWallSecs(const QDateTime& t);
qint64 fnWallSecs(const QDate& d, int hour, int minute);

// Minutes from a to b with each taken to the minute (seconds dropped), dates included.
qint64 fnSpanMinutes(const QDateTime& a, const QDateTime& b);
// Hours × 60 + minutes of the clock time; seconds and the date are dropped.
int fnClockMinutes(const QDateTime& t);

// Rest period k (1-based) applies when its flag is "1" and neither its start nor its end
// is 00:00 (an unset period reads as zeros).
bool fbRestApplies(const QString& restFlags, int k, const TRestPeriod& r);

// Whole minutes of one rest (restStart..restEnd, wall seconds) taken off a piece of work: the rest
// counts only when the work began at or before the rest's start and was still going on then; it
// runs to its own end or to the end of the work, whichever comes first.
qint64 fnRestOverlapMinutes(qint64 workStart, qint64 workEnd, qint64 restStart, qint64 restEnd);

// The rests taken off work between two moments, as wall-second intervals from the rest's start to
// its end or the work's end (see fnRestDeduction); the hours-by-kind split skips these.
QList<QPair<qint64, qint64>> foRestIntervals(const QDateTime& workStart, const QDateTime& workEnd,
                                              const QString& restFlags, const TRestPeriods& rests);

// The rest deducted from work between two moments: every applying rest period is placed on each
// calendar day the work touches (ending at its end time next after its start, the following day
// when it crosses midnight), so a night shift's rest after midnight is taken off too; the
// contributions add up.
qint64 fnRestDeduction(const QDateTime& workStart, const QDateTime& workEnd,
                       const QString& restFlags, const TRestPeriods& rests);
