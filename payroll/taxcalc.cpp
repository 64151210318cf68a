/*
 * Withholds monthly income tax from a versioned simplified table. fsVersionInForce picks the
 * version in force on a pay date, and foIntaxVersion keeps that version's rows in tseq order.
 * fnIncomeTax finds the amount's bracket and reads the dependants' column, adding the formula part
 * for brackets above kTaxTableTop. fsIntaxVersionSql applies the same version rule on the server,
 * so the rows arrive already filtered.
 */
#include "taxcalc.h"

#include "sqlquote.h"

#include <algorithm>

QString fsVersionInForce(const QStringList& versions, const QString& payDate) {
    QString inForce, oldest;
    for (const QString& v : versions) {
        // The oldest version is tracked in the same pass as the fallback: with versions 20230101
        // and 20240101 and pay date 20221231, none is on or before the date, so 20230101 is
        // returned.
        if (oldest.isEmpty() || v < oldest) oldest = v;
        if (v <= payDate && v > inForce) inForce = v;
    }
    return inForce.isEmpty() ? oldest : inForce;
}

QList<TIntaxRow> foIntaxVersion(const QList<TIntaxRow>& allRows, const QString& payDate) {
    QStringList versions;
    for (const TIntaxRow& r : allRows) versions << r.tdate;
    const QString version = fsVersionInForce(versions, payDate);
    QList<TIntaxRow> rows;
    for (const TIntaxRow& r : allRows)
        if (r.tdate == version) rows << r;
    // Rows with equal tseq keep their input order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TIntaxRow& a, const TIntaxRow& b) { return a.tseq < b.tseq; });
    return rows;
}

int fnDependants(const QString& inbuinwon) {
    bool ok = false;
    const int n = inbuinwon.trimmed().toInt(&ok);
    // A failed parse and a count of zero or below both give 1: " 3 " gives 3, "abc" gives 1.
    return ok && n >= 1 ? n : 1;
}

const TIntaxRow* foIntaxBracket(const QList<TIntaxRow>& versionRows, qint64 amount) {
    for (const TIntaxRow& r : versionRows) {
        // A row whose upper bound is at most the table top is a printed bracket, closed below;
        // above the top, brackets are open below and closed above.
        const bool printed = r.thkumk <= kTaxTableTop;
        const bool inside = printed ? (r.tgkumk <= amount && amount < r.thkumk)
                                    : (r.tgkumk < amount && amount <= r.thkumk);
        if (inside) return &r;
    }
    return nullptr;
}

namespace {

qint64 taxOfColumn(const QList<TIntaxRow>& rows, qint64 amount, int column) {
    if (const TIntaxRow* r = foIntaxBracket(rows, amount)) {
        // Column is the 1-based dependant count, so index 0 holds the tax for one dependant.
        const qint64 base = r->tkumk[column - 1];
        if (r->thkumk <= kTaxTableTop) return fnTruncTens(base);
        // tkumk + tkkumk + (amount - tgkumk) × tkrate1/100 × tkrate2/100, cut to the won.
        const __int128 excess = amount - r->tgkumk;
        // Excess times both rates is held in 128 bits so it cannot overflow before the single
        // division, which truncates toward zero.
        const __int128 formula = excess * r->tkrate1 * r->tkrate2 / (__int128(100000) * 100000);
        return fnTruncTens(base + r->tkkumk + static_cast<qint64>(formula));
    }
    // The top of the printed table is the formula brackets' starting point: its tax is the
    // "10,000천원" amount, which every formula row carries, with nothing added.
    for (const TIntaxRow& r : rows)
        if (r.thkumk > kTaxTableTop && r.tgkumk == amount) return fnTruncTens(r.tkumk[column - 1]);
    return 0;
}

} // namespace

qint64 fnIncomeTax(const QList<TIntaxRow>& versionRows, qint64 amount, int dependants) {
    const int n = std::max(dependants, 1);
    // Columns 1 to 11 are read directly, and the max above sends zero or negative counts to column
    // 1.
    if (n <= 11) return taxOfColumn(versionRows, amount, n);
    const qint64 t11 = taxOfColumn(versionRows, amount, 11);
    const qint64 t10 = taxOfColumn(versionRows, amount, 10);
    // With t11 = 100,000, t10 = 120,000 and 13 dependants: 100,000 − 20,000 × 2 = 60,000, and the
    // result is clamped at 0.
    return std::max<qint64>(0, fnTruncTens(t11 - (t10 - t11) * (n - 11)));
}

qint64 fnIncomeTax(const QList<TIntaxRow>& versionRows, qint64 amount, const QString& inbuinwon) {
    return fnIncomeTax(versionRows, amount, fnDependants(inbuinwon));
}

qint64 fnLocalIncomeTax(qint64 incomeTax) {
    // Dividing first cuts the won: 12,345 gives 1,234, and the cut to tens then gives 1,230.
    return fnTruncTens(incomeTax / 10);
}

QString fsIntaxVersionSql(const QString& payDate) {
    QString cols = QStringLiteral("tdate, tseq, coalesce(tgkumk, 0) tgkumk, coalesce(thkumk, 0) thkumk");
    // Each column is coalesced so nulls read as 0, matching TIntaxRow's defaults.
    for (int n = 1; n <= 11; ++n) cols += QStringLiteral(", coalesce(tkumk%1, 0) tkumk%1").arg(n);
    cols += QStringLiteral(", coalesce(tkkumk, 0) tkkumk, coalesce(tkrate1, 0) tkrate1, "
                           "coalesce(tkrate2, 0) tkrate2, coalesce(tkijun, '') tkijun");
    const QString d = fsSqlQuote(payDate);
    // The subquery takes the greatest tdate on or before the quoted date, or the oldest when none
    // is, which is the rule fsVersionInForce applies.
    return QStringLiteral("select ") + cols +
           QStringLiteral(" from intax where tdate = coalesce((select max(tdate) from intax where tdate <= ") +
           d + QStringLiteral("), (select min(tdate) from intax)) order by tseq");
}
