// The computed fields of the personal pay inquiry's rows (pay date and period for display, the
// totals of each row) and the year's sums shown below the grid.
#pragma once

#include <QString>

class TClientDataSet;

// "2024.05.10"; empty for an empty pay date.
QString fsPayPerPayNal(const QString& inpaynal);
// The period shown: the first day, and for the weekly and monthly cycles (any inpaygubn but "0")
// " ~ " and the last day, each as YYYY-MM-DD. An empty day shows as nothing.
QString fsPayPerOp1(const QString& inpaynalop1, const QString& inpaynalop2, const QString& inpaygubn);
// The last day (weekly, monthly) or the first day (daily) as YYYY-MM-DD.
QString fsPayPerOp2(const QString& inpaynalop1, const QString& inpaynalop2, const QString& inpaygubn);

// Adds calcpaynal, calcop1, calcop2, calcsil, calcsiltax, calcgong and calctotkum; before Open.
void pAddPayPerCalcFields(TClientDataSet& ds);
// Fills them for the record being calculated (the set's OnCalcFields).
void pCalcPayPerFields(TClientDataSet& ds);

struct TPayPerSums {
    qint64 aggsil = 0, agggong = 0, aggtotkumk = 0;
};
// Sums of calcsil, calcgong and calctotkum over every row; zero for a closed set.
TPayPerSums foPayPerSums(const TClientDataSet& ds);
