// Monthly income tax from the simplified withholding table (intax) and the local income tax.
#pragma once

#include "wonmath.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// One bracket of one version of the table; null columns read as 0.
struct TIntaxRow {
    QString tdate;             // version: the date from which it applies, YYYYMMDD
    int tseq = 0;
    qint64 tgkumk = 0;         // lower bound of the monthly pay bracket
    qint64 thkumk = 0;         // upper bound
    std::array<qint64, 11> tkumk{}; // tax for 1..11 dependants (above the table: for 10,000,000)
    qint64 tkkumk = 0;         // fixed addition of a bracket above the table
    TRateMilli tkrate1 = 0;    // share of the excess over tgkumk that is taxed
    TRateMilli tkrate2 = 0;    // rate applied to that share
    QString tkijun;
};

// The printed table ends here; brackets whose upper bound is above it are computed by formula.
inline constexpr qint64 kTaxTableTop = 10000000;

// The version in force on a pay date (YYYYMMDD): the greatest version on or before it. A pay date
// before every version takes the oldest, so a pay run is never left without a table; empty only
// when there is no version at all. Versions and dates compare as text.
QString fsVersionInForce(const QStringList& versions, const QString& payDate);

// The rows of the intax version in force on the pay date, in tseq order.
QList<TIntaxRow> foIntaxVersion(const QList<TIntaxRow>& allRows, const QString& payDate);

// Dependants from inbuinwon: empty, "0" or anything not a positive number counts as 1.
int fnDependants(const QString& inbuinwon);

// The bracket of an amount within one version, or nullptr. The printed table's brackets are
// tgkumk <= amount < thkumk, those above it tgkumk < amount <= thkumk, so a shared bound belongs
// to exactly one bracket; exactly 10,000,000 falls in no bracket and is handled by fnIncomeTax.
const TIntaxRow* foIntaxBracket(const QList<TIntaxRow>& versionRows, qint64 amount);

// Monthly income tax of a taxable monthly amount (whole won) for n dependants, cut below ten won.
// Below the table (770,000) or matching no bracket: 0. Exactly 10,000,000: the table's
// "10,000천원" amount without any addition. Above 11 dependants: the eleven-dependant tax less the
// step between ten and eleven for each one more, not below 0.
qint64 fnIncomeTax(const QList<TIntaxRow>& versionRows, qint64 amount, int dependants);
qint64 fnIncomeTax(const QList<TIntaxRow>& versionRows, qint64 amount, const QString& inbuinwon);

// 10 % of the income tax, cut to whole tens of won.
qint64 fnLocalIncomeTax(qint64 incomeTax);

// Reads the rows of the intax version in force on the pay date, in tseq order, nulls as 0;
// the columns are those of TIntaxRow.
QString fsIntaxVersionSql(const QString& payDate);
