// Number helpers. Amounts are shown with thousands separators and stored as text built here.
#pragma once

#include <QString>

// 0 for an empty or blank text. Otherwise blanks, "#", ",", the letters A-Z and a-z and the
// brackets "[", "]", "{", "}" are removed and the rest is read as a decimal number
// (optional sign, digits, optional "." and digits). Anything else left over, Hangul included,
// raises EConvertError naming the text.
double fdStrToFloat(const QString& ss);

// The value without its fraction (toward zero), decided on the value written with at most 15
// significant digits, so 2.9999999999999996 gives 3. Negative values and values not above
// 0.0009 are written with ten decimals instead.
double fdPointCut(double A_kab);

// "" for 0; otherwise the value, taken at 15 significant digits, as "#,##0.##"
// (1234.567 -> "1,234.57"; halves round away from zero).
QString fsNumbersep(double af_number);

// The value rounded to a whole number (halves away from zero) as "#,##0", blank-padded on the
// left to iLength characters when shorter.
QString fsKumkDisp2(double dKumk, int iLength);

// "0" for an empty text; otherwise every occurrence of sMask loses its first character
// (with "," every comma goes) and the result is trimmed.
QString fsKumkEnter(const QString& sKumk, const QString& sMask);

// The value at 15 significant digits without trailing zeros ("0.3", "1234.5", "1E15",
// "1.5E-5"); "0" for infinities and NaN.
QString fsFloattostr(double P_source);
