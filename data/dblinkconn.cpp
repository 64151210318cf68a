#include "dblinkconn.h"

#include "installsettings.h"
#include "sqlquote.h"

namespace {

// A libpq connection value: plain when it can be, else in single quotes with \ and ' escaped.
QString connValue(const QString& v) {
    bool plain = !v.isEmpty();
    for (QChar c : v)
        if (c.isSpace() || c == QLatin1Char('\'') || c == QLatin1Char('\\') || c == QLatin1Char('=')) plain = false;
    if (plain) return v;
    QString out = QStringLiteral("'");
    for (QChar c : v) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('\\')) out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('\'');
}

} // namespace

QString fsDbLinkConn(const QString& host, const QString& dbname) {
    return QStringLiteral("hostaddr=") + connValue(host) + QStringLiteral(" port=") +
           connValue(InstallSettings::value(QStringLiteral("DbLinkPort"))) + QStringLiteral(" dbname=") +
           connValue(dbname) + QStringLiteral(" user=") + connValue(InstallSettings::value(QStringLiteral("DbLinkUser"))) +
           QStringLiteral(" password=") + connValue(InstallSettings::value(QStringLiteral("DbLinkPassword")));
}

QString fsDbLink(const QString& connText, const QString& innerSql) {
    return QStringLiteral("dblink(") + fsSqlQuote(connText) + QStringLiteral(", ") + fsSqlQuote(innerSql) +
           QStringLiteral(")");
}

QString fsDbLinkExec(const QString& connText, const QString& innerSql) {
    return QStringLiteral("dblink_exec(") + fsSqlQuote(connText) + QStringLiteral(", ") + fsSqlQuote(innerSql) +
           QStringLiteral(")");
}
