/*
 * Fills the personal pay inquiry's calculated fields and sums them. pAddPayPerCalcFields declares
 * the fields, and pCalcPayPerFields fills them for the current record. The date fields come from
 * the period columns, and the amount fields come from foPayTotals over what foPayRowOf and
 * foInsuChkOf read from the set. foPayPerSums then adds up the stored amounts over every record,
 * so it relies on the calculated values already being filled.
 */
#include "payperfields.h"

#include "clientdataset.h"
#include "payrowfields.h"
#include "paytotals.h"

namespace {

QString dashed(const QString& yyyymmdd) {
    // Blank input gives nothing. Anything else is sliced without a check: "20240510" gives
    // "2024-05-10".
    if (yyyymmdd.trimmed().isEmpty()) return {};
    return yyyymmdd.mid(0, 4) + QLatin1Char('-') + yyyymmdd.mid(4, 2) + QLatin1Char('-') + yyyymmdd.mid(6, 2);
}

// Only "0" counts as daily; any other value, empty included, is treated as a ranged cycle.
bool daily(const QString& inpaygubn) { return inpaygubn == QLatin1String("0"); }

QString text(const TClientDataSet& ds, const char* field) { return ds.FieldByName(QLatin1String(field)).AsString(); }

} // namespace

QString fsPayPerPayNal(const QString& inpaynal) {
    // The pay date uses dots, while the period uses dashes.
    if (inpaynal.trimmed().isEmpty()) return {};
    return inpaynal.mid(0, 4) + QLatin1Char('.') + inpaynal.mid(4, 2) + QLatin1Char('.') + inpaynal.mid(6, 2);
}

QString fsPayPerOp1(const QString& inpaynalop1, const QString& inpaynalop2, const QString& inpaygubn) {
    // Daily shows one day even when inpaynalop2 holds a date.
    if (daily(inpaygubn)) return dashed(inpaynalop1);
    if (inpaynalop1.trimmed().isEmpty() && inpaynalop2.trimmed().isEmpty()) return {};
    // If only one side is blank it shows as nothing beside the " ~ ": "2024-05-01 ~ ".
    return dashed(inpaynalop1) + QStringLiteral(" ~ ") + dashed(inpaynalop2);
}

QString fsPayPerOp2(const QString& inpaynalop1, const QString& inpaynalop2, const QString& inpaygubn) {
    // For daily rows both columns show the first day.
    return dashed(daily(inpaygubn) ? inpaynalop1 : inpaynalop2);
}

void pAddPayPerCalcFields(TClientDataSet& ds) {
    // Display texts are string fields, and amounts are large integers.
    for (const char* name : {"calcpaynal", "calcop1", "calcop2"}) ds.AddCalcField(QLatin1String(name), ftString);
    for (const char* name : {"calcsil", "calcsiltax", "calcgong", "calctotkum"})
        ds.AddCalcField(QLatin1String(name), ftLargeint);
}

void pCalcPayPerFields(TClientDataSet& ds) {
    // The source columns are read before any calculated field is set.
    const QString op1 = text(ds, "inpaynalop1"), op2 = text(ds, "inpaynalop2"), cycle = text(ds, "inpaygubn");
    ds.FieldByName(QStringLiteral("calcpaynal")).SetAsString(fsPayPerPayNal(text(ds, "inpaynal")));
    ds.FieldByName(QStringLiteral("calcop1")).SetAsString(fsPayPerOp1(op1, op2, cycle));
    ds.FieldByName(QStringLiteral("calcop2")).SetAsString(fsPayPerOp2(op1, op2, cycle));

    // The same rule as the pay screens: only what the employee's flags ask for counts.
    const TPayTotals t = foPayTotals(foPayRowOf(ds), foInsuChkOf(ds));
    ds.FieldByName(QStringLiteral("calcsil")).SetAsInteger(t.calcsil);
    ds.FieldByName(QStringLiteral("calcsiltax")).SetAsInteger(t.calcsiltax);
    ds.FieldByName(QStringLiteral("calcgong")).SetAsInteger(t.calcgong);
    ds.FieldByName(QStringLiteral("calctotkum")).SetAsInteger(t.calctotkum);
}

TPayPerSums foPayPerSums(const TClientDataSet& ds) {
    TPayPerSums s;
    if (!ds.Active()) return s;
    // The indices are looked up once. valueAt reads by position without moving the cursor.
    const int fSil = ds.FieldByName(QStringLiteral("calcsil")).Index();
    const int fGong = ds.FieldByName(QStringLiteral("calcgong")).Index();
    const int fTot = ds.FieldByName(QStringLiteral("calctotkum")).Index();
    for (int p = 0; p < ds.RecordCount(); ++p) {
        s.aggsil += ds.valueAt(p, fSil).AsLargeInt();
        s.agggong += ds.valueAt(p, fGong).AsLargeInt();
        s.aggtotkumk += ds.valueAt(p, fTot).AsLargeInt();
    }
    return s;
}
