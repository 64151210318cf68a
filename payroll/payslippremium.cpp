/*
 * Turns the saved premium amounts and minutes of a pay row into wage statement items whose method
 * text reads "rate × hours × multiple = amount". The multiples come from foPremiumFactors for the
 * row's inmgubun as tenths and are written through multiple. The amounts are the saved ones and
 * are never recomputed, so the method text shows the calculation without checking it.
 */
#include "payslippremium.h"

#include "statutorypay.h"

namespace {

QString won(qint64 amount) {
    return fsWon(amount) + QStringLiteral("원");
}

QString hoursText(qint64 minutes) {
    // 125 minutes gives "2시간 05분"; the minutes are padded to two digits.
    return QString::number(minutes / 60) + QStringLiteral("시간 ") +
           QString::number(minutes % 60).rightJustified(2, QLatin1Char('0')) + QStringLiteral("분");
}

// Tenths as a multiple: 5 → "0.5", 20 → "2.0".
QString multiple(int tenths) {
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

QString rateText(qint64 cents) {
    // A rate of 0 means the row was never calculated, so the word for the ordinary hourly wage
    // stands in for "0원".
    return cents > 0 ? fsRateWon(cents) : QStringLiteral("통상시급");
}

struct Part {
    qint64 minutes;
    QString factor;
};

QString term(const Part& p) {
    // An empty factor, as for the weekly paid holiday, leaves out the " × " part.
    return hoursText(p.minutes) + (p.factor.isEmpty() ? QString() : QStringLiteral(" × ") + p.factor);
}

// "rate × h × f = amount", or with two parts "rate × (h1 × f1 + h2 × f2) = amount"; parts without
// minutes are left out.
QString method(qint64 cents, const QList<Part>& parts, qint64 amount) {
    QStringList terms;
    for (const Part& p : parts)
        if (p.minutes > 0) terms << term(p);
    // When every part has 0 minutes but the amount is not 0, the first part is still shown so the
    // method always names hours; parts must not be empty, and every caller passes at least one.
    if (terms.isEmpty()) terms << term(parts.first());
    const QString hours = terms.size() == 1
                              ? terms.first()
                              : QLatin1Char('(') + terms.join(QStringLiteral(" + ")) + QLatin1Char(')');
    return rateText(cents) + QStringLiteral(" × ") + hours + QStringLiteral(" = ") + won(amount);
}

} // namespace

QString fsRateWon(qint64 cents) {
    // 1196172 cents gives "11,961" then ".72원"; 1000000 gives "10,000원"; 5 leftover cents are
    // padded to ".05".
    const QString whole = fsWon(cents / 100);
    if (cents % 100 == 0) return whole + QStringLiteral("원");
    return whole + QLatin1Char('.') + QString::number(cents % 100).rightJustified(2, QLatin1Char('0')) +
           QStringLiteral("원");
}

QList<TPayslipItem> foPremiumPays(const QString& inmgubun, const TSavedPremiums& s) {
    const TPremiumFactors f = foPremiumFactors(inmgubun);
    const QString taxable = QStringLiteral("과세");
    QList<TPayslipItem> items;
    if (s.overKum != 0) {
        // A daily wage pays the day's overtime beyond 8 hours ×1.5 but the week's beyond 40 only
        // ×0.5; the saved minutes are one sum, so both multiples are named.
        const QString factor = f.overDay == f.overWeek
                                   ? multiple(f.overDay)
                                   : QStringLiteral("(1일 8시간 초과분 %1, 주 40시간 초과분 %2)")
                                         .arg(multiple(f.overDay), multiple(f.overWeek));
        items << TPayslipItem{QStringLiteral("연장근로수당"), s.overKum, taxable,
                              method(s.rateCents, {{s.overMin, factor}}, s.overKum)};
    }
    if (s.nightKum != 0)
        items << TPayslipItem{QStringLiteral("야간근로수당"), s.nightKum, taxable,
                              method(s.rateCents, {{s.nightMin, multiple(f.night)}}, s.nightKum)};
    // Two parts, the holiday hours and the holiday hours beyond, each with its own multiple.
    if (s.holiKum != 0)
        items << TPayslipItem{
            QStringLiteral("휴일근로수당"), s.holiKum, taxable,
            method(s.rateCents, {{s.holiMin, multiple(f.holiday)}, {s.holiOverMin, multiple(f.holidayOver)}},
                   s.holiKum)};
    // No multiple: the weekly paid holiday is rate × hours.
    if (s.juhuKum != 0)
        items << TPayslipItem{QStringLiteral("주휴수당"), s.juhuKum, taxable,
                              method(s.rateCents, {{s.juhuMin, QString()}}, s.juhuKum)};
    return items;
}
