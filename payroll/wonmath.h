// Whole-won arithmetic of the pay calculation. Amounts are whole won in qint64; rates are
// percentages with up to three decimals (3.545 %), held exactly as thousandths of a percent
// (3545), so no amount passes through a double on its way to the won.
#pragma once

#include <QString>

using TRateMilli = qint64; // a percentage × 1000: 98 % = 98000, 0.9 % = 900

// PostgreSQL's decimal text of a rate ("3.545", "98", "0.9", "12.81"); empty or NULL reads as 0.
// A fourth decimal is rounded half up. Throws std::invalid_argument for anything else.
TRateMilli fnRateMilli(const QString& text);

// amount × rate / 100, cut to whole won toward zero.
qint64 fnApplyRate(qint64 amount, TRateMilli rate);

// Cut below ten won (toward zero), as every contribution and withheld tax is.
qint64 fnTruncTens(qint64 won);

// numerator / denominator rounded half away from zero; denominator > 0.
qint64 fnRoundDiv(qint64 numerator, qint64 denominator);
