// Display formats in the pattern language the screens are written in.
//
// Numbers ("#,##0", "###,###,###,###", "#,##0.00", "0.0"): '0' a digit always shown, '#' a
// digit shown when significant, ',' anywhere in the integer part groups thousands, '.' the
// decimal point; up to three sections "positive;negative;zero". With no '0' in the integer
// part a zero shows as nothing, which is how amount columns leave zero cells empty. Values are
// rounded half away from zero. Text before the first and after the last placeholder is kept
// (quoted or not).
//
// Dates ("yyyy-mm-dd", "hh:nn", "yyyymmdd"): yyyy yy mm m dd d hh h nn n ss s zzz; "mm" right
// after an hour means minutes; '/' is the date separator "-"; quoted text is literal.
#pragma once

#include "tdecimal.h"

#include <QDateTime>
#include <QString>

namespace DisplayFormat {

QString formatFloat(const QString& pattern, double value);
QString formatDecimal(const QString& pattern, const TDecimal& value);
QString formatDateTime(const QString& pattern, const QDateTime& value);

} // namespace DisplayFormat
