/*
 * Parses decimal rate text into exact thousandths of a percent and does the won arithmetic with
 * integers only, truncating or rounding as each caller needs.
 */
#include "wonmath.h"

#include <stdexcept>

TRateMilli fnRateMilli(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    int i = 0;
    bool negative = false;
    if (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+')) {
        negative = t.at(0) == QLatin1Char('-');
        ++i;
    }
    qint64 whole = 0, milli = 0;
    int decimals = 0, digits = 0;
    bool roundUp = false, point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // Only the first point is taken as the separator; a second point falls through to the
        // digit check and throws.
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (!c.isDigit()) throw std::invalid_argument("not a rate: " + text.toStdString());
        const int d = c.digitValue();
        ++digits;
        if (!point) {
            whole = whole * 10 + d;
            // Checked digit by digit, so that whole × 1000 further down stays well inside qint64.
            if (whole > 1000000000) throw std::invalid_argument("rate out of range: " + text.toStdString());
        } else if (decimals < 3) {
            milli = milli * 10 + d;
            ++decimals;
        } else if (decimals == 3) {
            roundUp = d >= 5;
            ++decimals;
        }
    }
    if (digits == 0) throw std::invalid_argument("not a rate: " + text.toStdString());
    // Pads a short fraction to thousandths: "0.9" has milli 9 after its one decimal, which becomes
    // 900.
    for (; decimals < 3; ++decimals) milli *= 10;
    qint64 value = whole * 1000 + milli + (roundUp ? 1 : 0);
    return negative ? -value : value;
}

qint64 fnApplyRate(qint64 amount, TRateMilli rate) {
    // 100 % is 100,000 thousandths; __int128 keeps numeric(15,0) amounts exact.
    const __int128 product = static_cast<__int128>(amount) * rate;
    // Division truncates toward zero. Example: 1,000,001 won at 3545 gives 3,545,003,545 / 100000
    // = 35,450.
    return static_cast<qint64>(product / 100000);
}

qint64 fnTruncTens(qint64 won) {
    // Integer division truncates toward zero, so -15 gives -10 and 19 gives 10.
    return won / 10 * 10;
}

qint64 fnRoundDiv(qint64 numerator, qint64 denominator) {
    const qint64 half = denominator / 2;
    // Rounds half away from zero by adding half the denominator to the magnitude: 7 / 2 gives 4
    // and -7 / 2 gives -4.
    return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}
