/*
 * Computes one row of the daily working-time screen. It gives the first flagged work period as
 * HH:MM text, and two worked-minute totals, each less the rest deduction. One total uses the
 * device times; the other lets corrected times stand in for the device ones. foDailyWork gathers
 * them and formats a total only when it is above zero.
 */
#include "dailywork.h"

namespace {

QString two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Flags 1..5 of inworkt map onto works[0..4]; 0 means no period is flagged, and the callers then
// return "".
int firstWorkPeriod(const QString& inworkt) {
    for (int k = 1; k <= 5; ++k)
        if (fbFlagOn(inworkt, k)) return k;
    return 0;
}

} // namespace

// 485 minutes gives "8시 05분": the hours unpadded and the minutes padded to two digits.
QString fsDailyHmText(qint64 minutes) {
    return QString::number(minutes / 60) + QStringLiteral("시 ") + two(int(minutes % 60)) +
           QStringLiteral("분");
}

QString fsCalcIn(const QString& inworkt, const TWorkPeriods& works) {
    const int k = firstWorkPeriod(inworkt);
    if (k == 0) return {};
    return two(works[k - 1].inHour) + QLatin1Char(':') + two(works[k - 1].inMin);
}

QString fsCalcOut(const QString& inworkt, const TWorkPeriods& works) {
    const int k = firstWorkPeriod(inworkt);
    if (k == 0) return {};
    return two(works[k - 1].outHour) + QLatin1Char(':') + two(works[k - 1].outMin);
}

std::optional<qint64> fnDeviceWorkMinutes(const TDailyWorkInput& in) {
    if (!in.in1.isValid() || !in.out1.isValid()) return std::nullopt;
    const qint64 rest = fnRestDeduction(in.in1, in.out1, in.inrestt, in.rests);
    // fnClockMinutes values are subtracted here, whereas fnCorrectedWorkMinutes uses fnSpanMinutes
    // over the two moments. A total of zero or below leaves calchm empty, though deviceMinutes
    // still holds the number.
    return fnClockMinutes(in.out1) - fnClockMinutes(in.in1) - rest;
}

std::optional<qint64> fnCorrectedWorkMinutes(const TDailyWorkInput& in) {
    if (!in.inintimew.isValid() && !in.inouttimew.isValid()) return std::nullopt;
    // A missing corrected half falls back to the device time of that half. Correcting only the
    // check-out therefore still gives a total when the device check-in exists.
    const QDateTime s = in.inintimew.isValid() ? in.inintimew : in.in1;
    const QDateTime e = in.inouttimew.isValid() ? in.inouttimew : in.out1;
    if (!s.isValid() || !e.isValid()) return std::nullopt;
    return fnSpanMinutes(s, e) - fnRestDeduction(s, e, in.inrestt, in.rests);
}

TDailyWork foDailyWork(const TDailyWorkInput& in) {
    TDailyWork out;
    out.calcin = fsCalcIn(in.inworkt, in.works);
    out.calcout = fsCalcOut(in.inworkt, in.works);
    out.deviceMinutes = fnDeviceWorkMinutes(in);
    out.correctedMinutes = fnCorrectedWorkMinutes(in);
    if (out.deviceMinutes && *out.deviceMinutes > 0) out.calchm = fsDailyHmText(*out.deviceMinutes);
    // calchmw is formatted only for a total of one minute or more; correctedMinutes keeps any
    // non-positive value.
    if (out.correctedMinutes && *out.correctedMinutes >= 1)
        out.calchmw = fsDailyHmText(*out.correctedMinutes);
    return out;
}
