/*
 * Builds dblink names and call text. namepart reduces a value to lowercase ASCII letters, digits
 * and underscores, and the call builders pass both the connection text and the inner statement
 * through fsSqlQuote, so the inner statement nests as a single literal.
 */
#include "dblinkconn.h"

#include "sqlquote.h"

namespace {

// Works on the lowered text, so "Orv-BE" gives "orv_be"; non-ASCII letters also become '_'.
QString namepart(const QString& v) {
    QString out;
    for (QChar c : v.toLower()) {
        const bool keep = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        out += keep ? c : QLatin1Char('_');
    }
    return out;
}

} // namespace

// The host is trimmed first but the database name is not, so its surrounding spaces become
// underscores.
QString fsDbLinkConn(const QString& host, const QString& dbname) {
    return QStringLiteral("orvlink_") + namepart(dbname) + QLatin1Char('_') + namepart(host.trimmed());
}

QString fsDbLink(const QString& connText, const QString& innerSql) {
    return QStringLiteral("dblink(") + fsSqlQuote(connText) + QStringLiteral(", ") + fsSqlQuote(innerSql) +
           QStringLiteral(")");
}

QString fsDbLinkExec(const QString& connText, const QString& innerSql) {
    return QStringLiteral("dblink_exec(") + fsSqlQuote(connText) + QStringLiteral(", ") + fsSqlQuote(innerSql) +
           QStringLiteral(")");
}
