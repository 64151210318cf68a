#include "worktime.h"

#include "wonmath.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

QDate fdPeriodDate(const QString& yyyymmdd) {
    const QDate d = QDate::fromString(yyyymmdd.trimmed(), QStringLiteral("yyyyMMdd"));
    if (!d.isValid())
        throw std::invalid_argument("'" + yyyymmdd.toStdString() + "' is not a valid date");
    return d;
}

int fnWorkWeek100(TWorkVariant variant, const QDate& start, const QDate& end) {
    if (variant == TWorkVariant::Daily) return 14;
    const qint64 days = start.daysTo(end) + 1;
    return days > 0 ? int(days * 100 / 7) : 0;
}

QString fsWorkTimeText(qint64 minutes) {
    if (minutes < 1) return {};
    return QString::number(minutes / 60) + QStringLiteral("시") + QString::number(minutes % 60) +
           QStringLiteral("분");
}

qint64 fnHourlyPay(qint64 inkum, qint64 minutes) {
    // inkum × h + inkum / 60 × m is inkum × minutes / 60 exactly.
    return fnRoundDiv(inkum * minutes, 60);
}

qint64 fnRecordMinutes(const QDateTime& in, const QDateTime& out, const QString& inrestt,
                       const TRestPeriods& rests) {
    // Taken to the minute with their dates, the span of a same-day record is its clock span, and
    // a night shift counts its real length rather than a negative one.
    const qint64 net = fnSpanMinutes(in, out) - fnRestDeduction(in, out, inrestt, rests);
    return std::max<qint64>(net, 0);
}

namespace {

class PivotReader {
public:
    explicit PivotReader(const TPivotRow& row) {
        for (auto it = row.cbegin(); it != row.cend(); ++it) m_row.insert(it.key().toLower(), it.value());
    }
    QDateTime at(const QString& column) const {
        auto it = m_row.constFind(column.toLower());
        if (it == m_row.cend()) throw std::runtime_error("Field '" + column.toStdString() + "' not found");
        return it.value();
    }

private:
    QHash<QString, QDateTime> m_row;
};

bool weekEarnsHoliday(const QSet<int>& marked, const QString& indgubun) {
    auto all = [&](std::initializer_list<int> days) {
        for (int d : days)
            if (!marked.contains(d)) return false;
        return true;
    };
    if (indgubun == QLatin1String("2")) return all({1, 2, 3, 4, 5, 6, 7});
    if (indgubun == QLatin1String("0")) return all({1, 2, 3, 4, 5});
    if (indgubun == QLatin1String("1")) return all({6, 7});
    return false; // designated days never earn it
}

} // namespace

TWorkTimeResult pCalcWorkTime(const TWorkTimeInput& in, const TPivotRow& pivot) {
    TWorkTimeResult r;
    r.inworkweek100 = fnWorkWeek100(in.variant, in.start, in.end);

    const PivotReader reader(pivot);
    const bool counts = fbAnyFlagOn(in.worktcnf, 5);
    // Monthly counts only the day's latest record; weekly and daily every position.
    const int slotCount = in.variant == TWorkVariant::Monthly ? 1 : kPivotSlots;
    QSet<QDate> workedDates;
    QList<TWorkSpan> counted; // the records whose time counts, for the hours by kind
    QMap<QDate, QSet<int>> weekMarks; // Monday of the week → weekdays worked (1 Monday .. 7 Sunday)

    for (const TPivotDay& day : foPivotDays(in.variant, in.start, in.end)) {
        for (int k = 1; k <= slotCount; ++k) {
            const QDateTime tin = reader.at(day.inColumn(k));
            const QDateTime tout = reader.at(day.outColumn(k));
            if (!tin.isValid() || !tout.isValid()) continue;
            // Work periods say whether time counts, not how often: ticking two counts it once.
            if (counts) {
                r.totalMinutes += fnRecordMinutes(tin, tout, in.inrestt, in.rests);
                counted.append({tin, tout});
            }
            workedDates.insert(day.date);
            weekMarks[day.weekMonday].insert(day.date.dayOfWeek());
        }
    }

    r.workedDays = int(workedDates.size());
    r.inworkday = QString::number(r.workedDays) + QStringLiteral("일");
    r.inworktime = fsWorkTimeText(r.totalMinutes);

    const TWorkSchedule schedule = foWorkSchedule(in.indgubun, in.indate);
    const THoursResult byKind = foHoursByKind(counted, in.inrestt, in.rests, schedule, in.law.holidays);
    r.hours = byKind.total;
    const qint64 dayMinutes = fnScheduledDayMinutes(in.worktcnf, in.works, in.inrestt, in.rests);
    r.rate = foOrdinaryRate(in.inmgubun, in.inkum, dayMinutes, in.law.monthHours);
    QStringList notes;

    std::optional<qint64> base;
    if (in.inmgubun == QLatin1String("0"))
        base = r.totalMinutes < 1 ? 0 : fnHourlyPay(in.inkum, r.totalMinutes);
    else if (in.inmgubun == QLatin1String("1"))
        base = in.inkum * r.workedDays;
    else if (in.inmgubun == QLatin1String("2")) {
        base = in.inkum;
        if (in.variant != TWorkVariant::Monthly) {
            // A salary is a month's pay: a week's or a day's row expects none of it.
            base = 0;
            notes << fsMonthlyOffCycleNote();
        } else if (in.law.prorate) {
            if (const auto part = foProRated(in.inkum, in.start, in.end, in.ininal, in.inonal)) {
                base = part->amount;
                notes << fsProRatedNote(*part);
            }
        }
    }
    if (base) {
        r.premiums = foPremiums(r.hours, in.inmgubun, r.rate, in.law.fiveOrMore);
        const bool byTheHourOrDay = in.inmgubun == QLatin1String("0") || in.inmgubun == QLatin1String("1");
        if (byTheHourOrDay && in.variant != TWorkVariant::Daily)
            r.weeklyHoliday = foWeeklyHolidayPay(byKind, schedule, dayMinutes, in.start, in.end, r.rate, in.law.holidays);
        r.inworkckum = *base + r.premiums.sum() + r.weeklyHoliday.amount;
        r.belowMinWage = in.inkum > 0 && r.rate.below(in.law.minWage);
        if (r.belowMinWage) notes << fsMinWageNote(in.law.minWage);
    }
    r.note = notes.join(QStringLiteral("; "));

    if (in.variant == TWorkVariant::Weekly) {
        int weeks = 0;
        // More than 15 hours over the whole period, not per week.
        if (r.totalMinutes > 900)
            for (const QSet<int>& marked : weekMarks)
                if (weekEarnsHoliday(marked, in.indgubun)) ++weeks;
        r.inwksudang = QString::number(weeks);
    }
    return r;
}
