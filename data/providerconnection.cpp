/*
 * Carries out a provider connection's dataset operations over its SQL connection. OpenQuery,
 * Execute and Apply each report the request to onRequest when it is set, then go through call,
 * which opens the connection, sends the request and turns any non-2xx answer into an EOrvError.
 * The answer body is decoded by decodeDataPacket or WireJson.
 */
#include "providerconnection.h"

#include "dataerror.h"
#include "serverauth.h"

TDSProviderConnection::TDSProviderConnection(const QString& name, const QString& serverClassName,
                                             TSQLConnection* connection)
    : m_name(name), m_serverClassName(serverClassName), m_connection(connection) {}

void TDSProviderConnection::Open() {
    // Without an SQL connection, Open raises; Close does nothing in that case.
    if (!m_connection) throw EOrvError(QStringLiteral("%1: SQLConnection property not set").arg(m_name));
    m_connection->Open();
}

void TDSProviderConnection::Close() {
    if (m_connection) m_connection->Close();
}

bool TDSProviderConnection::isServerDateProvider(const QString& provider) {
    return provider.compare(QLatin1String("dstpServerDate"), Qt::CaseInsensitive) == 0;
}

THttpClient::Response TDSProviderConnection::call(const char* method, const QString& op, const std::string& body,
                                                  bool idempotent) {
    Open();
    THttpClient::Response r = m_connection->Call(method, op, body, idempotent);
    // Any 2xx status counts as success.
    if (r.status >= 200 && r.status < 300) return r;
    QString message, sqlState;
    // When the body is not an error the server formatted, the message holds the status and at most
    // 200 bytes of the body.
    if (!WireJson::parseError(r.body, message, sqlState))
        message = QStringLiteral("HTTP %1: %2").arg(r.status).arg(QString::fromUtf8(r.body.data(), qsizetype(std::min<size_t>(r.body.size(), 200))));
    // The session's token ran out (or there was none where one is needed).
    if (r.status == 401) message = fsLoginExpiredText() + QStringLiteral(" (") + message + QLatin1Char(')');
    // A 401 gets the login-expired sentence ahead of the server's message; the HTTP status and SQL
    // state travel in the exception.
    throw EOrvError(message, EOrvError::Server, r.status, sqlState);
}

TDataPacket TDSProviderConnection::OpenQuery(const QString& provider, const QString& sql, const TPacketShape* known) {
    if (onRequest) onRequest(*this, isServerDateProvider(provider) ? QStringLiteral("serverdate") : QStringLiteral("open"),
                             provider, sql);
    // The server-date provider ignores sql and is sent as an idempotent GET, so it may be resent
    // when a kept connection turns out closed.
    THttpClient::Response r = isServerDateProvider(provider)
                                  ? call("GET", QStringLiteral("serverdate"), std::string(), true)
                                  // not idempotent: an opened statement may call a function that writes
                                  : call("POST", QStringLiteral("open"), WireJson::providerRequest(provider, sql), false);
    return decodeDataPacket(std::move(r.body), known);
}

qint64 TDSProviderConnection::Execute(const QString& provider, const QString& sql) {
    if (onRequest) onRequest(*this, QStringLiteral("execute"), provider, sql);
    const THttpClient::Response r =
        call("POST", QStringLiteral("execute"), WireJson::providerRequest(provider, sql), false);
    return WireJson::parseRowsAffected(r.body);
}

WireJson::ApplyResult TDSProviderConnection::Apply(const std::string& body) {
    if (onRequest) onRequest(*this, QStringLiteral("apply"), QString(), QString::fromStdString(body));
    const THttpClient::Response r = call("POST", QStringLiteral("apply"), body, false);
    return WireJson::parseApplyResult(r.body);
}
