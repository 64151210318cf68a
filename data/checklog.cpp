#include "checklog.h"

#include "dmbase1.h"
#include "mainlinks.h"
#include "session.h"
#include "sqlquote.h"
#include "tableopen.h"

#include <QHostAddress>
#include <QHostInfo>

// The last IPv4 address the machine's own name resolves to. QHostInfo::fromName blocks like
// every call here and needs no event loop.
QString fsGetNetLocalIP() {
    QString last;
    for (const QHostAddress& a : QHostInfo::fromName(QHostInfo::localHostName()).addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) last = a.toString();
    return last;
}

void pCheckLog() {
    TMainLinks& m = frmMainLinks();
    const QString ip = fsGetNetLocalIP();
    const QString today = fsServerDate();
    // Looked up by the day being written, so a run that lasts past midnight logs the new day.
    const QString sql = QStringLiteral("select * from logdata where logdate = ") + fsSqlQuote(today) +
                        QStringLiteral(" and logmid = ") + fsSqlQuote(gsMId) + QStringLiteral(" and loguid = ") +
                        fsSqlQuote(gsUser);
    if (!fbTableOpen(m.sckiBase, m.cdstSqlbase, QStringLiteral("dstpFind1"), sql)) return;
    if (m.cdstSqlbase.IsEmpty()) {
        pExecSql(m.sckiBase, QStringLiteral("dstpFind1"),
                 QStringLiteral("insert into logdata (logdate, logmid, loguid, logip, logtime) values (") +
                     fsSqlQuote(today) + QStringLiteral(", ") + fsSqlQuote(gsMId) + QStringLiteral(", ") +
                     fsSqlQuote(gsUser) + QStringLiteral(", ") + fsSqlQuote(ip) + QStringLiteral(", ") +
                     fsSqlQuote(fsServerTime()) + QStringLiteral(")"));
        pExecSql(m.sckiBase, QStringLiteral("dstpFind1"), QStringLiteral("commit"));
    }
    m.cdstSqlbase.Close();
}
