/*
 * Sums one pay row in foPayTotals by the employee's flag strings and the branch's allowance tax
 * kinds; each fnCalc function reruns that sum and returns one of its fields. The fsCalc functions
 * only format text: the period dates, the weekly paid-holiday mark and the pay cycle name.
 */
#include "paytotals.h"

#include "workminutes.h"

bool fbAllowanceNonTaxable(const QString& insuchk) {
    // A plain text comparison: empty sorts below "0" and stays taxable, while "1" and "2" sort
    // above it.
    return insuchk.compare(QLatin1String("0")) > 0;
}

TPayTotals foPayTotals(const TPayRow& row, const TInsuChk& insuchk) {
    TPayTotals t;
    for (int k = 1; k <= 5; ++k) {
        if (fbFlagOn(row.insudangt, k)) {
            // insuchk and the amount arrays are 0-based, while the flag positions run from 1 to 5.
            if (fbAllowanceNonTaxable(insuchk[k - 1])) t.nonTaxableAllowances += row.insu[k - 1];
            else t.taxableAllowances += row.insu[k - 1];
        }
        if (fbFlagOn(row.ingongt, k)) t.otherDeductions += row.ingo[k - 1];
    }
    if (fbFlagOn(row.ininsurt, 1)) t.insurances += row.ininsh;
    if (fbFlagOn(row.ininsurt, 2)) t.insurances += row.ininsnp;
    if (fbFlagOn(row.ininsurt, 3)) t.insurances += row.ininso;
    if (fbFlagOn(row.ininsurt, 4)) t.insurances += row.ininse;
    // Both income tax amounts count together, and only under flag 1 of intaxt.
    if (fbFlagOn(row.intaxt, 1)) t.taxes = row.inintax + row.inintax1;
    // For example, 2,000,000 paid, 100,000 taxable and 200,000 non-taxable allowances, 150,000
    // insurances and 50,000 taxes give gross 2,300,000, taxable 2,100,000, deductions 200,000 and
    // net 2,100,000.
    t.calcsil = row.inkumsum + t.taxableAllowances + t.nonTaxableAllowances;
    t.calcsiltax = row.inkumsum + t.taxableAllowances;
    t.calcgong = t.taxes + t.otherDeductions + t.insurances;
    t.calctotkum = t.calcsil - t.calcgong;
    return t;
}

qint64 fnCalcSil(const TPayRow& row, const TInsuChk& insuchk) {
    return foPayTotals(row, insuchk).calcsil;
}

qint64 fnCalcSilTax(const TPayRow& row, const TInsuChk& insuchk) {
    return foPayTotals(row, insuchk).calcsiltax;
}

qint64 fnCalcGong(const TPayRow& row) {
    // Deductions never read the tax kinds, so empty ones are passed.
    return foPayTotals(row, TInsuChk{}).calcgong;
}

qint64 fnCalcTotKum(const TPayRow& row, const TInsuChk& insuchk) {
    return foPayTotals(row, insuchk).calctotkum;
}

namespace {
// Cuts YYYYMMDD into YYYY-MM-DD by position without checking it; a shorter string gives shorter
// pieces.
QString dashed(const QString& yyyymmdd) {
    return yyyymmdd.mid(0, 4) + QLatin1Char('-') + yyyymmdd.mid(4, 2) + QLatin1Char('-') +
           yyyymmdd.mid(6, 2);
}
} // namespace

QString fsCalcOp1(const QString& inpaynalop1, const QString& inpaynalop2, bool dailyScreen) {
    if (dailyScreen) return dashed(inpaynalop1);
    return dashed(inpaynalop1) + QStringLiteral(" ~ ") + dashed(inpaynalop2);
}

QString fsCalcOp2(const QString& inpaynalop2) {
    return dashed(inpaynalop2);
}

QString fsCalcWeek(const QString& inwksudang) {
    bool ok = false;
    const int n = inwksudang.trimmed().toInt(&ok);
    // Anything that is not an integer after trimming, including empty text, gives "X".
    return ok && n >= 1 ? QStringLiteral("0") : QStringLiteral("X");
}

QString fsCalcPname(const QString& inpaygubn) {
    if (inpaygubn == QLatin1String("0")) return QStringLiteral("일급");
    if (inpaygubn == QLatin1String("1")) return QStringLiteral("주급");
    if (inpaygubn == QLatin1String("2")) return QStringLiteral("월급");
    return {};
}
