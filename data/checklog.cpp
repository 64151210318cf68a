#include "checklog.h"

#include "dmbase1.h"
#include "mainlinks.h"
#include "session.h"
#include "sqlquote.h"
#include "tableopen.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

// The resolver directly: it blocks like every call here and needs no Qt thread pool.
QString fsGetNetLocalIP() {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) return QString();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (::getaddrinfo(host, nullptr, &hints, &list) != 0) return QString();
    QString last;
    for (addrinfo* a = list; a; a = a->ai_next) {
        char text[INET_ADDRSTRLEN];
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) last = QString::fromLatin1(text);
    }
    ::freeaddrinfo(list);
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
