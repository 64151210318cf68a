/*
 * Formats a tap time as date, a space, then 24-hour time.
 */
#include "takentap.h"

QString fsTapTimeText(const QDateTime& t) { return t.toString(QStringLiteral("yyyyMMdd HHmmss")); }
