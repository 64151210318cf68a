/*
 * Picks the boyuntax row in force for a kind and pay date, and computes each contribution from
 * such a row. Each contribution function prepares its base, applies byrate1 with fnApplyRate and
 * cuts the result with fnTruncTens. Long-term care takes the health contribution as its input, so
 * fnHealthInsurance must run first.
 */
#include "insurance.h"

std::optional<TBoyuntaxRow> foRateRow(const QList<TBoyuntaxRow>& rows, const QString& kind,
                                      const QString& payDate) {
    const TBoyuntaxRow* inForce = nullptr;
    const TBoyuntaxRow* oldest = nullptr;
    auto before = [](const TBoyuntaxRow& a, const TBoyuntaxRow& b) {
        // Equal dates rank the greater bycode as earlier, so the smallest bycode wins. With "02"
        // held and "01" arriving, "02" counts as before "01" and is replaced.
        return a.bydate != b.bydate ? a.bydate < b.bydate : a.bycode > b.bycode;
    };
    for (const TBoyuntaxRow& r : rows) {
        if (r.bygubn != kind) continue;
        if (!oldest || r.bydate < oldest->bydate ||
            (r.bydate == oldest->bydate && r.bycode < oldest->bycode))
            oldest = &r;
        // bydate and payDate are compared as strings, which orders dates correctly only when both
        // are YYYYMMDD.
        if (r.bydate <= payDate && (!inForce || before(*inForce, r))) inForce = &r;
    }
    if (inForce) return *inForce;
    if (oldest) return *oldest;
    return std::nullopt;
}

namespace {

// A limit of 0 is no limit: the health and employment rows carry none, and holding an amount
// to an upper limit of 0 would make every contribution 0.
qint64 withinLimits(qint64 base, const TBoyuntaxRow& r) {
    // The lower limit is tested first, so a base at or below it is raised to it: with a lower
    // limit of 280000, 200000 becomes 280000.
    if (r.bygkumk > 0 && base <= r.bygkumk) return r.bygkumk;
    if (r.byhkumk > 0 && base >= r.byhkumk) return r.byhkumk;
    return base;
}

} // namespace

qint64 fnHealthInsurance(qint64 amount, const TBoyuntaxRow& health) {
    if (amount < 1) return 0;
    return fnTruncTens(fnApplyRate(withinLimits(amount, health), health.byrate1));
}

qint64 fnLongTermCare(qint64 healthContribution, const TBoyuntaxRow& health) {
    // A health contribution of 0, when health is not asked for, gives no care amount.
    if (healthContribution < 1) return 0;
    return fnTruncTens(fnApplyRate(healthContribution, health.byrate3));
}

qint64 fnNationalPension(qint64 amount, const TBoyuntaxRow& pension) {
    if (amount < 1) return 0;
    const bool atLimit = (pension.bygkumk > 0 && amount <= pension.bygkumk) ||
                         (pension.byhkumk > 0 && amount >= pension.byhkumk);
    // A limit is used as it is. Any other amount is floored to whole thousands, so 2,345,678
    // becomes 2,345,000.
    const qint64 base = atLimit ? withinLimits(amount, pension) : amount / 1000 * 1000;
    return fnTruncTens(fnApplyRate(base, pension.byrate1));
}

qint64 fnEmploymentInsurance(qint64 amount, const TBoyuntaxRow& employment) {
    if (amount < 1) return 0;
    return fnTruncTens(fnApplyRate(amount, employment.byrate1));
}

QString fsBoyuntaxSql() {
    // coalesce gives the same 0 and "" values that the struct's defaults hold.
    return QStringLiteral(
        "select bygubn, bydate, coalesce(bycode, '') bycode, coalesce(bygkumk, 0) bygkumk, "
        "coalesce(byhkumk, 0) byhkumk, coalesce(bypkumk, 0) bypkumk, coalesce(bybkumk, 0) bybkumk, "
        "coalesce(byekumk, 0) byekumk, coalesce(byrate1, 0) byrate1, coalesce(byrate2, 0) byrate2, "
        "coalesce(byrate3, 0) byrate3 from boyuntax order by bygubn, bydate, bycode");
}
