/*
 * Implements a fixed-point decimal held as a 128-bit count of units plus a number of decimal
 * places, so 12.50 is units 1250 at scale 2. Parsing, double conversion and arithmetic keep
 * magnitudes below 10^38 and scales at most 38, raising EOrvError through overflow() when a result
 * would pass that bound. Addition first aligns both operands to the larger scale, while rounding
 * and truncation only ever lower the scale.
 */
#include "tdecimal.h"

#include "dataerror.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kMaxDigits = 38;

__int128 pow10(int n) {
    __int128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

const __int128 kLimit = pow10(kMaxDigits); // magnitudes stay below 10^38

[[noreturn]] void overflow() {
    throw EOrvError(QStringLiteral("Decimal overflow"));
}

__int128 checked(__int128 v) {
    if (v >= kLimit || v <= -kLimit) overflow();
    return v;
}

struct Parts { __int128 units; int scale; };

template <class Char>
std::optional<Parts> parseChars(const Char* s, int n) {
    int i = 0;
    while (i < n && s[i] == ' ') ++i;
    while (n > i && s[n - 1] == ' ') --n;
    bool neg = false;
    if (i < n && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    __int128 units = 0;
    int scale = 0, digits = 0;
    bool point = false, any = false;
    for (; i < n; ++i) {
        const Char c = s[i];
        // A second point falls through to the digit test and rejects the text, so "1.2.3" gives
        // nullopt.
        if (c == '.' && !point) { point = true; continue; }
        if (c < '0' || c > '9') return std::nullopt;
        any = true;
        // Zeros after the point are counted even while units is still zero: "0.05" ends as units
        // 5, scale 2.
        if (units == 0 && c == '0' && !point) continue; // leading zeros carry no digits
        if (++digits > kMaxDigits) return std::nullopt;
        units = units * 10 + (c - '0');
        if (point) ++scale;
    }
    if (!any) return std::nullopt;
    return Parts{neg ? -units : units, scale};
}

} // namespace

std::optional<TDecimal> TDecimal::parse(QStringView text) {
    const auto p = parseChars(text.utf16(), int(text.size()));
    if (!p) return std::nullopt;
    return TDecimal(p->units, p->scale);
}

std::optional<TDecimal> TDecimal::parse(const char* text, int length) {
    const auto p = parseChars(text, length);
    if (!p) return std::nullopt;
    return TDecimal(p->units, p->scale);
}

TDecimal TDecimal::fromString(const QString& text) {
    if (auto d = parse(QStringView(text))) return *d;
    throw EOrvError(QStringLiteral("'%1' is not a valid decimal value").arg(text));
}

TDecimal TDecimal::fromDouble(double value) {
    if (!std::isfinite(value)) throw EOrvError(QStringLiteral("'%1' is not a valid decimal value").arg(value));
    char buf[64];
    // %.15g never needs more than 15 significant digits; expand an exponent by hand.
    std::snprintf(buf, sizeof buf, "%.15g", value);
    QString s = QString::fromLatin1(buf);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e < 0) return fromString(s);
    const int exp = s.mid(e + 1).toInt();
    TDecimal m = fromString(s.left(e));
    if (exp >= 0) {
        if (exp > kMaxDigits) overflow();
        TDecimal r = m;
        const int shift = exp - r.m_scale;
        // A positive exponent moves the point right: "1.5e+20" is units 15 at scale 1, multiplied
        // by 10^19 to units 15×10^19 at scale 0.
        if (shift >= 0) { r.m_units = checked(r.m_units * pow10(shift)); r.m_scale = 0; }
        else r.m_scale = -shift;
        return r;
    }
    // A negative exponent only raises the scale: "1.5e-05" becomes units 15 at scale 6, that is
    // 0.000015.
    int scale = m.m_scale - exp;
    if (scale > kMaxDigits) { // digits below the finest step are rounded away
        const int drop = scale - kMaxDigits;
        // When even the mantissa's leading digit lies below 10^-38 the result is zero; otherwise
        // the extra places are rounded off the mantissa.
        if (drop > m.m_scale) return TDecimal();
        m = m.rounded(m.m_scale - drop);
        scale = kMaxDigits;
    }
    m.m_scale = scale;
    return m;
}

QString TDecimal::toString() const {
    __int128 v = m_units < 0 ? -m_units : m_units;
    char buf[48];
    int p = sizeof buf;
    buf[--p] = 0;
    int written = 0;
    do {
        buf[--p] = char('0' + int(v % 10));
        v /= 10;
        // The point goes in after exactly m_scale digits, and the loop writes zeros until then:
        // units 5 at scale 2 writes "5", "0", "." and becomes "0.05".
        if (++written == m_scale) buf[--p] = '.';
    } while (v != 0 || written < m_scale);
    if (buf[p] == '.') buf[--p] = '0';
    if (m_units < 0) buf[--p] = '-';
    return QString::fromLatin1(buf + p);
}

double TDecimal::toDouble() const {
    // strtod of the exact text rounds correctly, which dividing two doubles would not.
    return std::strtod(toString().toLatin1().constData(), nullptr);
}

qint64 TDecimal::toInt64() const {
    const __int128 v = rounded(0).m_units;
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min()) overflow();
    return qint64(v);
}

TDecimal TDecimal::rounded(int decimals) const {
    if (decimals < 0) decimals = 0;
    if (decimals >= m_scale) return *this;
    const __int128 p = pow10(m_scale - decimals);
    // Division truncates toward zero and the remainder keeps the sign of m_units, so halves round
    // away from zero. 12.345 to 2 places gives q 1234, r 5, p 10, hence 12.35; -12.345 gives
    // -12.35.
    __int128 q = m_units / p;
    const __int128 r = m_units % p;
    if (2 * (r < 0 ? -r : r) >= p) q += m_units < 0 ? -1 : 1;
    TDecimal d = *this;
    d.m_units = q;
    d.m_scale = decimals;
    return d;
}

TDecimal TDecimal::truncated(int decimals) const {
    if (decimals < 0) decimals = 0;
    if (decimals >= m_scale) return *this;
    TDecimal d = *this;
    d.m_units = m_units / pow10(m_scale - decimals);
    d.m_scale = decimals;
    return d;
}

TDecimal TDecimal::aligned(const TDecimal& d, int scale) {
    TDecimal r = d;
    r.m_units = checked(d.m_units * pow10(scale - d.m_scale));
    r.m_scale = scale;
    return r;
}

TDecimal TDecimal::operator+(const TDecimal& o) const {
    const int s = std::max(m_scale, o.m_scale);
    TDecimal a = aligned(*this, s), b = aligned(o, s);
    a.m_units = checked(a.m_units + b.m_units);
    return a;
}

TDecimal TDecimal::operator-(const TDecimal& o) const { return *this + (-o); }

TDecimal TDecimal::operator-() const {
    TDecimal d = *this;
    d.m_units = -m_units;
    return d;
}

TDecimal TDecimal::operator*(const TDecimal& o) const {
    const __int128 a = m_units < 0 ? -m_units : m_units;
    const __int128 b = o.m_units < 0 ? -o.m_units : o.m_units;
    // The magnitude test keeps the product below 10^38 before multiplying, so the 128-bit product
    // cannot overflow.
    if (a != 0 && b > (kLimit - 1) / a) overflow();
    TDecimal d;
    d.m_units = m_units * o.m_units;
    d.m_scale = m_scale + o.m_scale;
    // Scales add, so 1.5 × 0.25 is 375 at scale 3, that is 0.375. Past 38 places the product is
    // rounded back to 38.
    if (d.m_scale > kMaxDigits) d = d.rounded(kMaxDigits);
    return d;
}

int TDecimal::compare(const TDecimal& o) const {
    const int s = std::max(m_scale, o.m_scale);
    // Aligning may overflow for extreme pairs; compare by sign and magnitude then.
    const __int128 lim = kLimit;
    auto scaledFits = [&](const TDecimal& d) {
        const __int128 m = d.m_units < 0 ? -d.m_units : d.m_units;
        // True when units times 10^(s - scale) stays within the limit, so the exact comparison
        // below stays inside 128 bits.
        return m == 0 || m < lim / pow10(s - d.m_scale) + 1;
    };
    if (!scaledFits(*this) || !scaledFits(o)) {
        const double a = toDouble(), b = o.toDouble();
        return a < b ? -1 : a > b ? 1 : 0;
    }
    const __int128 a = m_units * pow10(s - m_scale), b = o.m_units * pow10(s - o.m_scale);
    return a < b ? -1 : a > b ? 1 : 0;
}
