/*
 * Computes the statutory parts of expected pay: the ordinary hourly rate of a pay type, overtime,
 * night and holiday premiums, weekly paid-holiday pay, and a pro-rated salary for a partial month,
 * plus the notes that record them. Rates stay as a numerator and denominator until one rounded
 * division per column. fsProRatedNote writes the pro-rating note and foProRatedOfNote reads it
 * back, so the two formats must stay in step.
 */
#include "statutorypay.h"

#include "wonmath.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr qint64 kDefaultDayMinutes = 8 * 60;
constexpr qint64 kWeekMinutes = 40 * 60;
constexpr qint64 kMinWeeklyScheduled = 15 * 60;
constexpr qint64 kDaySecs = 86400;

// Groups digits by the Korean locale; foProRatedOfNote's pattern accepts the grouping commas and
// strips them.
QString won(qint64 v) { return QLocale(QLocale::Korean).toString(v); }

} // namespace

TPremiumFactors foPremiumFactors(const QString& inmgubun) {
    // Hourly, daily, monthly.
    if (inmgubun == QLatin1String("0")) return {5, 5, 5, 5, 10};
    if (inmgubun == QLatin1String("1")) return {15, 5, 5, 5, 20};
    // Any code other than "0" and "1" gets the monthly factors.
    return {15, 15, 5, 15, 20};
}

// Rate in cents per hour. A daily pay of 80,000 over 480 minutes is num 4,800,000 and den 480,
// giving 1,000,000 cents.
qint64 TOrdinaryRate::cents() const { return den > 0 ? fnRoundDiv(num * 100, den) : 0; }


TOrdinaryRate foOrdinaryRate(const QString& inmgubun, qint64 inkum, qint64 dayScheduledMinutes, int monthHours) {
    // Daily pay over scheduled minutes, with num scaled by 60 so the fraction is per hour; 8 hours
    // are used when no schedule is known.
    if (inmgubun == QLatin1String("1"))
        return {inkum * 60, dayScheduledMinutes > 0 ? dayScheduledMinutes : kDefaultDayMinutes};
    // Monthly pay over monthHours, or 209 when monthHours is not positive.
    if (inmgubun == QLatin1String("2")) return {inkum, monthHours > 0 ? monthHours : 209};
    // Hourly pay, and any other code, uses the amount itself.
    return {inkum, 1};
}

TPremiums foPremiums(const THoursByKind& h, const QString& inmgubun, const TOrdinaryRate& rate, bool fiveOrMore) {
    TPremiums p;
    // With fiveOrMore off, all premiums stay 0.
    if (!fiveOrMore) return p;
    const TPremiumFactors f = foPremiumFactors(inmgubun);
    // Each column from its exact value: the two overtime parts, and the two holiday parts, are
    // summed before the one rounding.
    const auto exact = [&rate](qint64 minutesTimesTenths) {
        // Minutes × factor × num ÷ (den × 600). At 10,000 an hour, 120 night minutes with factor 5
        // give 6,000,000 ÷ 600 = 10,000.
        return rate.den > 0 ? fnRoundDiv(minutesTimesTenths * rate.num, rate.den * 600) : 0;
    };
    p.overtime = exact(h.overDay * f.overDay + h.overWeek * f.overWeek);
    p.night = exact(h.night * f.night);
    p.holiday = exact(h.holiday * f.holiday + h.holidayOver * f.holidayOver);
    return p;
}

qint64 fnScheduledDayMinutes(const QString& worktcnf, const TClockPeriods& works, const QString& inrestt,
                             const TRestPeriods& rests) {
    for (int k = 1; k <= 5; ++k) {
        // Only the first flagged work period counts.
        if (!fbFlagOn(worktcnf, k)) continue;
        const TClockPeriod& w = works[size_t(k - 1)];
        // Any fixed day: only the clock times matter.
        const QDate day(2024, 1, 1);
        const QDateTime in(day, QTime(0, 0), Qt::UTC);
        qint64 from = w.inHour * 3600 + w.inMin * 60, to = w.outHour * 3600 + w.outMin * 60;
        if (to == from) return 0; // a period never set reads as 00:00~00:00
        // An out time before the in time crosses midnight: 22:00~06:00 becomes 79,200 to 108,000
        // seconds, which is 480 minutes before rests.
        if (to < from) to += kDaySecs;
        const QDateTime start = in.addSecs(from), end = in.addSecs(to);
        // Rests are deducted, and the result never falls below 0.
        return std::max<qint64>(fnSpanMinutes(start, end) - fnRestDeduction(start, end, inrestt, rests), 0);
    }
    return 0;
}

TWeeklyHolidayPay foWeeklyHolidayPay(const THoursResult& hours, const TWorkSchedule& schedule,
                                     qint64 dayScheduledMinutes, const QDate& start, const QDate& end,
                                     const TOrdinaryRate& rate, const TPublicHolidays& holidays) {
    TWeeklyHolidayPay pay;
    qint64 fifths = 0; // paid minutes × 5: (scheduled ÷ 40 h) × 8 h is scheduled ÷ 5
    // Steps from the Monday of start's week through every week that begins by end.
    for (QDate monday = start.addDays(1 - start.dayOfWeek()); monday <= end; monday = monday.addDays(7)) {
        // A week is paid in the period that holds its last scheduled day, checked on its
        // scheduled days inside the period up to that day.
        QDate last;
        for (int d = 6; d >= 0 && !last.isValid(); --d)
            if (schedule.scheduled[size_t(d)]) last = monday.addDays(d);
        // A week is skipped when it has no scheduled day, there are no scheduled minutes, or its
        // last scheduled day falls outside the period.
        if (!last.isValid() || dayScheduledMinutes <= 0 || last < start || last > end) continue;
        bool allWorked = true;
        for (QDate d = std::max(monday, start); d <= last && allWorked; d = d.addDays(1))
            // A public holiday is a paid day off, not an absence.
            if (schedule.scheduled[size_t(d.dayOfWeek() - 1)] && !hours.workedDays.contains(d) && !holidays.contains(d))
                allWorked = false;
        if (!allWorked) continue;
        // The daily figure times the week's scheduled days. Five days of 480 minutes is 2,400,
        // capped at 40 hours, and adds 480 paid minutes. Three days of 300 minutes is 900, just
        // reaching 15 hours, and adds 180.
        const qint64 scheduled = dayScheduledMinutes * schedule.scheduledDays();
        if (scheduled < kMinWeeklyScheduled) continue;
        ++pay.weeks;
        fifths += std::min(scheduled, kWeekMinutes);
    }
    pay.minutes = fnRoundDiv(fifths, 5);
    // fifths × num ÷ (den × 300): 60 per hour, times the 5 of the fifths.
    pay.amount = rate.den > 0 ? fnRoundDiv(fifths * rate.num, rate.den * 60 * 5) : 0;
    return pay;
}

std::optional<TProRated> foProRated(qint64 salary, const QDate& start, const QDate& end, const QString& ininal,
                                    const QString& inonal) {
    const QDate hired = QDate::fromString(ininal.trimmed(), QStringLiteral("yyyyMMdd"));
    const QDate left = QDate::fromString(inonal.trimmed(), QStringLiteral("yyyyMMdd"));
    const QDate from = hired.isValid() ? std::max(start, hired) : start;
    const QDate to = left.isValid() ? std::min(end, left) : end;
    // When neither date falls inside the period, there is no pro-rating.
    if (from == start && to == end) return std::nullopt;
    TProRated p;
    // Days from the later start to the earlier end, inclusive, never below 0. In a 30-day month,
    // hiring on day 11 gives 20 days, so 3,000,000 becomes 2,000,000.
    p.days = int(std::max<qint64>(from.daysTo(to) + 1, 0));
    // The month length is taken from the period's start.
    p.monthDays = start.daysInMonth();
    p.amount = fnRoundDiv(salary * p.days, p.monthDays);
    return p;
}

QString fsProRatedNote(const TProRated& p) {
    return QStringLiteral("일할계산 %1/%2일 %3원").arg(p.days).arg(p.monthDays).arg(won(p.amount));
}

std::optional<TProRated> foProRatedOfNote(const QString& note) {
    static const QRegularExpression re(QStringLiteral("일할계산 (\\d+)/(\\d+)일 ([\\d,]+)원"));
    const QRegularExpressionMatch m = re.match(note);
    if (!m.hasMatch()) return std::nullopt;
    TProRated p;
    p.days = m.captured(1).toInt();
    p.monthDays = m.captured(2).toInt();
    // Grouping commas are removed before the number is read.
    p.amount = m.captured(3).remove(QLatin1Char(',')).toLongLong();
    return p;
}

QString fsMonthlyOffCycleNote() { return QStringLiteral("월급 직원: 월별 급여에서 계산"); }

QString fsMinWageNote(qint64 minWage) {
    return QStringLiteral("최저임금 미달(시간당 %1원)").arg(won(minWage));
}

// Matches the fixed part of fsMinWageNote, so a note with any amount counts.
bool fbMinWageNoted(const QString& note) { return note.contains(QStringLiteral("최저임금 미달")); }
