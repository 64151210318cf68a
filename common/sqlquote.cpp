/*
 * Turns a value into an SQL string literal: wrapped in single quotes, each quote doubled, NUL
 * characters dropped.
 */
#include "sqlquote.h"

QString fsSqlQuote(const QString& value) {
    QString out;
    out.reserve(value.size() + 8);
    out += QLatin1Char('\'');
    for (QChar c : value) {
        // The extra quote goes in before the character itself, so O'NEIL becomes 'O''NEIL'.
        if (c == QLatin1Char('\'')) out += QLatin1Char('\'');
        if (c.unicode() == 0) continue; // PostgreSQL text cannot hold NUL
        out += c;
    }
    out += QLatin1Char('\'');
    return out;
}
