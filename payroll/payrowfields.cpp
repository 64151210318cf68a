/*
 * Declares the computed columns of the pay row set and fills them from the record being
 * calculated. pAddPayCalcFields declares the columns. pCalcPayFields, run once per record, writes
 * the period texts, copies stored work values, and puts the results of foPayTotals into the amount
 * columns. foPayRowOf and foInsuChkOf read the record's amounts, flags and allowance tax kinds
 * into the structures that foPayTotals takes.
 */
#include "payrowfields.h"

#include "clientdataset.h"

namespace {

QString text(const TClientDataSet& ds, const char* field) {
    return ds.FieldByName(QLatin1String(field)).AsString();
}

void copyIfSet(TClientDataSet& ds, const char* from, const char* to) {
    const TField& src = ds.FieldByName(QLatin1String(from));
    // A NULL source leaves the computed column untouched instead of writing an empty string into
    // it.
    if (!src.IsNull()) ds.FieldByName(QLatin1String(to)).SetAsString(src.AsString());
}

} // namespace

void pAddPayCalcFields(TClientDataSet& ds) {
    // These six are text columns. calcwk below is decimal, and the amount columns are 64-bit
    // integers.
    for (const char* name : {"calcop1", "calcop2", "calchm1", "calcworkday", "calcweek", "calcpname"})
        ds.AddCalcField(QLatin1String(name), ftString);
    ds.AddCalcField(QStringLiteral("calcwk"), ftFMTBcd);
    for (const char* name : {"calckumk", "calcsil", "calcsiltax", "calcgong", "calctotkum"})
        ds.AddCalcField(QLatin1String(name), ftLargeint);
}

qint64 fnAmount(const TClientDataSet& ds, const QString& field) {
    return ds.FieldByName(field).AsLargeInt();
}

TPayRow foPayRowOf(const TClientDataSet& ds) {
    TPayRow r;
    r.inkumsum = fnAmount(ds, QStringLiteral("inkumsum"));
    for (int k = 1; k <= 5; ++k) {
        // Index k-1 maps insu1..insu5 and ingo1..ingo5 to array positions 0..4.
        r.insu[size_t(k - 1)] = fnAmount(ds, QStringLiteral("insu%1").arg(k));
        r.ingo[size_t(k - 1)] = fnAmount(ds, QStringLiteral("ingo%1").arg(k));
    }
    r.ininsh = fnAmount(ds, QStringLiteral("ininsh"));
    r.ininsnp = fnAmount(ds, QStringLiteral("ininsnp"));
    r.ininso = fnAmount(ds, QStringLiteral("ininso"));
    r.ininse = fnAmount(ds, QStringLiteral("ininse"));
    r.inintax = fnAmount(ds, QStringLiteral("inintax"));
    r.inintax1 = fnAmount(ds, QStringLiteral("inintax1"));
    r.insudangt = text(ds, "insudangt");
    r.ingongt = text(ds, "ingongt");
    r.ininsurt = text(ds, "ininsurt");
    r.intaxt = text(ds, "intaxt");
    return r;
}

TInsuChk foInsuChkOf(const TClientDataSet& ds) {
    TInsuChk chk;
    // insuchk1..insuchk5 go to positions 0..4, in the same order as the allowances.
    for (int k = 1; k <= 5; ++k) chk[size_t(k - 1)] = ds.FieldByName(QStringLiteral("insuchk%1").arg(k)).AsString();
    return chk;
}

void pCalcPayFields(TClientDataSet& ds, TPayCycle cycle) {
    const QString op1 = text(ds, "inpaynalop1"), op2 = text(ds, "inpaynalop2");
    // calcop1 is built from both dates plus a daily flag. Only non-daily cycles fill calcop2.
    ds.FieldByName(QStringLiteral("calcop1")).SetAsString(fsCalcOp1(op1, op2, cycle == TPayCycle::Daily));
    if (cycle != TPayCycle::Daily) ds.FieldByName(QStringLiteral("calcop2")).SetAsString(fsCalcOp2(op2));
    copyIfSet(ds, "inworktime", "calchm1");
    copyIfSet(ds, "inworkday", "calcworkday");
    copyIfSet(ds, "inworkckum", "calckumk");
    copyIfSet(ds, "inworkweek", "calcwk");
    // Only the weekly cycle fills calcweek; for other cycles it stays unset.
    if (cycle == TPayCycle::Weekly) ds.FieldByName(QStringLiteral("calcweek")).SetAsString(fsCalcWeek(text(ds, "inwksudang")));
    ds.FieldByName(QStringLiteral("calcpname")).SetAsString(fsCalcPname(text(ds, "inpaygubn")));

    // The totals are computed from the record's stored amounts and the branch's tax kinds, not
    // from the computed columns written above.
    const TPayTotals t = foPayTotals(foPayRowOf(ds), foInsuChkOf(ds));
    ds.FieldByName(QStringLiteral("calcsil")).SetAsInteger(t.calcsil);
    ds.FieldByName(QStringLiteral("calcsiltax")).SetAsInteger(t.calcsiltax);
    ds.FieldByName(QStringLiteral("calcgong")).SetAsInteger(t.calcgong);
    ds.FieldByName(QStringLiteral("calctotkum")).SetAsInteger(t.calctotkum);
}
