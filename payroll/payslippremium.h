// The statutory pay parts of a saved pay row as paid items of its wage statement: overtime,
// night and holiday premiums and the weekly paid holiday, each with its hours, the ordinary
// hourly wage and the multiple the pay calculation used.
#pragma once

#include "payslip.h"

#include <QList>
#include <QString>

// The row's saved columns (NULL reads as 0).
struct TSavedPremiums {
    qint64 rateCents = 0; // instdrate × 100; 0 when the row was never calculated
    qint64 overMin = 0, nightMin = 0, holiMin = 0, holiOverMin = 0, juhuMin = 0;
    qint64 overKum = 0, nightKum = 0, holiKum = 0, juhuKum = 0;
};

// One item per non-zero amount, in the order 연장, 야간, 휴일, 주휴, each amount as saved. The
// holiday premium is one saved amount, so its first 8 hours and the hours beyond are two parts
// of one item's method rather than two items.
QList<TPayslipItem> foPremiumPays(const QString& inmgubun, const TSavedPremiums& saved);

// "11,961.72원"; a whole won without decimals, "10,000원".
QString fsRateWon(qint64 cents);
