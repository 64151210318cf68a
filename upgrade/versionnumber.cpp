/*
 * Drops blanks, Latin letters and #,[]{} from a version text, then reads the rest as a double.
 * "V1.25" gives 1.25, while "x" leaves "" and gives nothing.
 */
#include "versionnumber.h"

std::optional<double> foVersionNumber(const QString& text) {
    if (text.trimmed().isEmpty()) return 0.0;
    QString rest;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool latin = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (c.isSpace() || latin || QStringLiteral("#,[]{}").contains(c)) continue;
        rest += c;
    }
    bool ok = false;
    const double v = rest.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}
