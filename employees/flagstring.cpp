/*
 * Converts check states to and from flag texts.
 */
#include "flagstring.h"

QString fsFlagString(const QList<bool>& checked) {
    QString s;
    s.reserve(checked.size());
    for (bool on : checked) s += on ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

QList<bool> foFlagList(const QString& flags, int count) {
    QList<bool> out;
    out.reserve(count);
    // Characters past count are ignored, and any character other than '1' reads as unchecked.
    for (int i = 0; i < count; ++i) out << (i < flags.size() && flags.at(i) == QLatin1Char('1'));
    return out;
}
