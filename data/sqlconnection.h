// A connection to one application server (SQLConnection1: the member's server,
// SQLConnection2: the central server).
//
// Its parameter list holds "name= value" entries; HostName, port and DatasnapContext say where
// requests go. Open establishes (or reuses) the keep-alive connection (TLS as the installation settings say); Close is a logical
// close that keeps an idle socket for the next Open to the same host and port. The next Open
// checks that kept socket and connects afresh when the server closed it, so an Open after the
// server went down raises.
#pragma once

#include "httpclient.h"

#include <QString>
#include <QStringList>

// The transport's policy as the installation settings give it (ServerTls, CaFile; see
// tlspolicy.h). Every link of the client, downloads included, follows it.
TTlsPolicy foInstalledTlsPolicy();

class TSQLConnection {
public:
    explicit TSQLConnection(const QString& name = QString());

    const QString& Name() const { return m_name; }

    QStringList& Params() { return m_params; }
    const QStringList& Params() const { return m_params; }
    // The value of "name= value" in Params (name without regard to case, value trimmed).
    QString ParamValue(const QString& name) const;

    QString HostName() const { return ParamValue(QStringLiteral("HostName")); }
    int Port() const { return ParamValue(QStringLiteral("port")).toInt(); }
    // Request path prefix: "/" + DatasnapContext ("/datasnap/").
    QString ContextPath() const;

    // Raises EOrvError(Connection) naming host, port and reason.
    void Open();
    void Close();
    bool Connected() const { return m_connected; }
    void setConnected(bool on) { on ? Open() : Close(); }

    // Sends one request to ContextPath() + op. The caller has opened the connection; a
    // failure of the link raises EOrvError(Connection) and leaves the connection closed.
    THttpClient::Response Call(const char* method, const QString& op, const std::string& body, bool idempotent);

    // Timeouts of the link (tests shorten them).
    THttpClient& http() { return m_http; }

private:
    QString m_name;
    QStringList m_params;
    THttpClient m_http;
    QString m_contextPath; // ContextPath() as it was when the connection opened
    bool m_connected = false;
};
