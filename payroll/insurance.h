// Employee's social-insurance contributions from the rate table (boyuntax): health insurance,
// long-term care, national pension and employment insurance. Every contribution is cut below
// ten won; an amount below 1 won owes nothing.
#pragma once

#include "wonmath.h"

#include <QList>
#include <QString>

#include <optional>

// One rate row; null columns read as 0.
struct TBoyuntaxRow {
    QString bygubn;            // "B" health, "Y" national pension, "K" employment insurance
    QString bydate;            // version: the date from which the row applies, YYYYMMDD
    QString bycode;
    qint64 bygkumk = 0;        // lower limit of the contribution base; 0 = none
    qint64 byhkumk = 0;        // upper limit of the contribution base; 0 = none
    qint64 bypkumk = 0, bybkumk = 0, byekumk = 0;
    TRateMilli byrate1 = 0;    // employee's rate
    TRateMilli byrate2 = 0;    // company's rate (shown only)
    TRateMilli byrate3 = 0;    // "B": long-term care as a percentage of the health contribution
};

// The row of a kind in force on a pay date: the greatest bydate on or before it (the first by
// bycode among equal dates); a pay date before every row takes the oldest; nullopt when the kind
// has no row.
std::optional<TBoyuntaxRow> foRateRow(const QList<TBoyuntaxRow>& rows, const QString& kind,
                                      const QString& payDate);

// Health insurance: the amount held within the row's limits, × byrate1.
qint64 fnHealthInsurance(qint64 amount, const TBoyuntaxRow& health);
// Long-term care: the health contribution × byrate3 of the same "B" row.
qint64 fnLongTermCare(qint64 healthContribution, const TBoyuntaxRow& health);
// National pension: the amount floored to whole thousands and held within the limits, × byrate1.
qint64 fnNationalPension(qint64 amount, const TBoyuntaxRow& pension);
// Employment insurance: amount × byrate1, no limits.
qint64 fnEmploymentInsurance(qint64 amount, const TBoyuntaxRow& employment);

// Reads every boyuntax row, nulls as 0 (the table holds a few rows per year); pick with foRateRow.
QString fsBoyuntaxSql();
