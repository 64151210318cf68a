/*
 * Implements a named server connection whose settings live as "name= value" text in its parameter
 * list. Open reads host and port from that list, connects the HTTP client under the installed TLS
 * policy and caches the context path, which Call then puts in front of each operation. Close only
 * clears m_connected; a link failure in Call clears it too, so the next Open connects again.
 */
#include "sqlconnection.h"

#include "dataerror.h"
#include "installsettings.h"
#include "neterror.h"

#include <QFileInfo>

TTlsPolicy foInstalledTlsPolicy() {
    return TTlsPolicy::fromSettings(InstallSettings::value(QStringLiteral("ServerTls")),
                                    InstallSettings::value(QStringLiteral("CaFile")),
                                    QFileInfo(InstallSettings::filePath()).absolutePath());
}

TSQLConnection::TSQLConnection(const QString& name) : m_name(name) {}

QString TSQLConnection::ParamValue(const QString& name) const {
    for (const QString& p : m_params) {
        // Only the first '=' splits key from value, so "a= b=c" yields "b=c"; entries without '='
        // are skipped and the first matching key wins.
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        if (QStringView(p).left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return p.mid(eq + 1).trimmed();
    }
    return QString();
}

QString TSQLConnection::ContextPath() const {
    QString ctx = ParamValue(QStringLiteral("DatasnapContext"));
    // An absent or empty context falls back to the default, and "api" becomes "/api/".
    if (ctx.isEmpty()) ctx = QStringLiteral("datasnap/");
    if (!ctx.startsWith(QLatin1Char('/'))) ctx.prepend(QLatin1Char('/'));
    if (!ctx.endsWith(QLatin1Char('/'))) ctx.append(QLatin1Char('/'));
    return ctx;
}

void TSQLConnection::Open() {
    if (m_connected) return;
    const QString host = HostName();
    const int port = Port();
    if (host.isEmpty() || port <= 0)
        throw EOrvError(QStringLiteral("%1: 서버 주소가 설정되지 않았습니다").arg(m_name), EOrvError::Connection);
    m_http.setTarget(host, port);
    m_http.setTlsPolicy(foInstalledTlsPolicy());
    try {
        m_http.connect();
    } catch (const ENetError& e) {
        throw EOrvError(e.message(), EOrvError::Connection);
    }
    m_contextPath = ContextPath();
    m_connected = true;
}

void TSQLConnection::Close() { m_connected = false; }

THttpClient::Response TSQLConnection::Call(const char* method, const QString& op, const std::string& body,
                                           bool idempotent) {
    try {
        return m_http.request(method, (m_contextPath.isEmpty() ? ContextPath() : m_contextPath) + op, body, idempotent);
    } catch (const ENetError& e) {
        m_connected = false;
        throw EOrvError(e.message(), EOrvError::Connection);
    }
}
