/*
 * Formats and parses numbers by working on decimal digits rather than on binary doubles. toDecimal
 * writes a value with a fixed count of significant digits through snprintf and keeps digits and
 * exponent; roundDecimals and formatGrouped then round and group those digits, and generalText
 * lays them out in fixed or exponent form. fsNumbersep rounds to two decimals and groups,
 * fsKumkDisp2 groups a whole number, and fsFloattostr and fdPointCut use the 15-digit general
 * text.
 */
#include "numbers.h"

#include "econverterror.h"
#include "text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A finite value as decimal digits: value = 0.d1d2d3... x 10^exponent (digits without leading
// or trailing zeros; empty for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Decimal toDecimal(double v, int significant) {
    Decimal d;
    if (v == 0) return d;
    char buf[64];
    // Example: 1234.567 at 15 digits prints "1.23456700000000e+03", leaving digits "1234567" and
    // exponent 4, that is 0.1234567 x 10^4.
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, v);
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    const int e = std::atoi(p + 1);
    d.exponent = e + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Rounds to the given number of decimals, halves away from zero, on the decimal digits.
void roundDecimals(Decimal& d, int decimals) {
    // keep counts the digits before the cut: "1234567" with exponent 4 and 2 decimals keeps 6,
    // sees '7' and becomes "123457" (1234.57).
    const int keep = d.exponent + decimals;
    if (keep >= int(d.digits.size())) return;
    if (keep < 0) {
        // Every stored digit lies past the rounding position, so the value becomes zero: 0.0001
        // ("1", exponent -3) with 2 decimals gives keep -1.
        d.digits.clear();
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        // A carry through all nines adds a digit: 0.995 ("995", exponent 0) becomes "1" with
        // exponent 1.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// "#,##0" with up to maxDecimals decimals (no trailing zeros); no sign for a value that rounded
// to zero.
QString formatGrouped(const Decimal& d, int maxDecimals) {
    if (d.digits.empty()) return QStringLiteral("0");
    std::string intPart, fracPart;
    // Positions past the stored digits are zeros: "12" with exponent 4 gives "1200".
    for (int i = 0; i < d.exponent; ++i) intPart += i < int(d.digits.size()) ? d.digits[i] : '0';
    if (intPart.empty()) intPart.push_back('0');
    if (d.exponent < 0)
        fracPart = std::string(-d.exponent, '0') + d.digits;
    else if (d.exponent < int(d.digits.size()))
        fracPart = d.digits.substr(d.exponent);
    if (int(fracPart.size()) > maxDecimals) fracPart.resize(maxDecimals);
    while (!fracPart.empty() && fracPart.back() == '0') fracPart.pop_back();

    std::string out;
    if (d.negative) out += '-';
    const int n = int(intPart.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes where the digits left, this one included, number a multiple of three:
        // "1234567" becomes "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += intPart[i];
    }
    if (!fracPart.empty()) out += '.' + fracPart;
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

// The 15-digit general text of a finite value: fixed notation unless the decimal exponent is
// below -4 or above 14, then "1.5E-5" / "1E15".
std::string generalText(double v) {
    const Decimal d = toDecimal(v, 15);
    if (d.digits.empty()) return "0";
    std::string out = d.negative ? "-" : "";
    const int e = d.exponent - 1; // d1.d2d3... x 10^e
    // 1E15 has e = 15 and 0.000015 has e = -5, so both take exponent form; 0.3 ("3", exponent 0)
    // becomes "0.3".
    if (e < -4 || e > 14) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
        out += 'E' + std::to_string(e);
        return out;
    }
    if (d.exponent <= 0) {
        out += "0." + std::string(-d.exponent, '0') + d.digits;
    } else if (d.exponent >= int(d.digits.size())) {
        out += d.digits + std::string(d.exponent - d.digits.size(), '0');
    } else {
        out += d.digits.substr(0, d.exponent) + '.' + d.digits.substr(d.exponent);
    }
    return out;
}

bool isRemovable(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || u == u'#' || u == u',' || u == u'[' || u == u']' || u == u'{' || u == u'}' ||
           (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// Optional sign, digits, optional point and digits, at least one digit.
bool isDecimalText(const QString& s) {
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    int digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            ++digits;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits > 0;
}

} // namespace

double fdStrToFloat(const QString& ss) {
    if (fbEmpty(ss)) return 0;
    QString rest;
    rest.reserve(ss.size());
    for (QChar c : ss)
        if (!isRemovable(c)) rest += c;
    // Checked after removal, so "1,234.5" reads as 1234.5 while "1.2.3" or "5%" raises.
    if (!isDecimalText(rest))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(rest));
    return std::strtod(rest.toLatin1().constData(), nullptr);
}

double fdPointCut(double A_kab) {
    if (A_kab == 0 || !std::isfinite(A_kab)) return A_kab;
    std::string text;
    // Values at or below 0.0009, negatives included, go through ten fixed decimals: -2.7 gives
    // "-2.7000000000" and then -2.
    if (A_kab <= 0.0009) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.10f", A_kab);
        text = buf;
    } else {
        // At 15 digits 2.9999999999999996 prints as "3", which has no point, so the result is 3.
        text = generalText(A_kab);
        // From 10^15 on the text has an exponent; such values have no fraction left anyway.
        if (text.find('E') != std::string::npos) return std::trunc(A_kab);
    }
    const auto point = text.find('.');
    if (point != std::string::npos) text.resize(point);
    return std::strtod(text.c_str(), nullptr) + 0.0; // + 0.0 turns -0 into 0
}

QString fsNumbersep(double af_number) {
    if (af_number == 0) return QString();
    if (!std::isfinite(af_number)) return fsFloattostr(af_number);
    Decimal d = toDecimal(af_number, 15);
    // Rounding works on the 15-digit text, so 1.005, stored slightly below, still becomes "1.01".
    roundDecimals(d, 2);
    return formatGrouped(d, 2);
}

QString fsKumkDisp2(double dKumk, int iLength) {
    QString text;
    if (!std::isfinite(dKumk)) {
        text = QStringLiteral("0");
    } else {
        // 17 significant digits write every whole number below 10^17 exactly; 1234.5 rounds to
        // 1235 and shows as "1,235".
        Decimal d = toDecimal(std::round(dKumk), 17);
        text = formatGrouped(d, 0);
    }
    // Example: "1,235" with iLength 8 gets three blanks in front.
    if (text.size() < iLength) text = QString(iLength - text.size(), u' ') + text;
    return text;
}

QString fsKumkEnter(const QString& sKumk, const QString& sMask) {
    if (sKumk.isEmpty()) return QStringLiteral("0");
    // Example: "1,234 " with mask "," loses its comma and trailing blank, giving "1234".
    return fsTrim(fsStrReplace(sKumk, sMask, sMask.mid(1)));
}

QString fsFloattostr(double P_source) {
    if (!std::isfinite(P_source)) return QStringLiteral("0");
    const std::string text = generalText(P_source);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}
