// The totals of one pay row (gross, taxable, deductions, net) and the other computed columns the
// pay screens show. Allowances, deductions, insurances and taxes count only where the employee's
// flags ask for them; an amount typed under a flag that is off is kept but not counted.
#pragma once

#include <QString>

#include <array>

struct TPayRow {
    qint64 inkumsum = 0;                 // amount paid
    std::array<qint64, 5> insu{};        // allowances 1-5
    std::array<qint64, 5> ingo{};        // other deductions 1-5
    qint64 ininsh = 0, ininsnp = 0, ininso = 0, ininse = 0;
    qint64 inintax = 0, inintax1 = 0;
    QString insudangt, ingongt, ininsurt, intaxt; // the employee's flag strings
};

// The branch's tax kind of each allowance (inpayconf insuchk1-5): "0" or empty taxable,
// "1" and "2" not taxable.
using TInsuChk = std::array<QString, 5>;

struct TPayTotals {
    qint64 taxableAllowances = 0, nonTaxableAllowances = 0;
    qint64 otherDeductions = 0, insurances = 0, taxes = 0;
    qint64 calcsil = 0;     // gross pay
    qint64 calcsiltax = 0;  // taxable pay
    qint64 calcgong = 0;    // total deductions
    qint64 calctotkum = 0;  // net pay
};

// Allowance k of the branch is not taxed when its insuchk is greater than "0" as text.
bool fbAllowanceNonTaxable(const QString& insuchk);

TPayTotals foPayTotals(const TPayRow& row, const TInsuChk& insuchk);
qint64 fnCalcSil(const TPayRow& row, const TInsuChk& insuchk);
qint64 fnCalcSilTax(const TPayRow& row, const TInsuChk& insuchk);
qint64 fnCalcGong(const TPayRow& row);
qint64 fnCalcTotKum(const TPayRow& row, const TInsuChk& insuchk);

// The work period shown: "2024-05-01 ~ 2024-05-31", or the work date alone on the daily screen.
QString fsCalcOp1(const QString& inpaynalop1, const QString& inpaynalop2, bool dailyScreen);
QString fsCalcOp2(const QString& inpaynalop2);
// "0" when the weekly paid-holiday count is at least 1, "X" when it is empty or below 1.
QString fsCalcWeek(const QString& inwksudang);
// "일급", "주급", "월급" for the pay cycle "0", "1", "2".
QString fsCalcPname(const QString& inpaygubn);
