// A provider connection (sckiTotal: server class TServerMethods2 on the member's server,
// sckiBase: TServerMethods1 on the central server): the server operations datasets use.
// Every operation opens the SQL connection first when a screen has closed it.
#pragma once

#include "datapacket.h"
#include "sqlconnection.h"
#include "wirejson.h"

#include <QString>

#include <functional>

class TDSProviderConnection {
public:
    TDSProviderConnection(const QString& name, const QString& serverClassName, TSQLConnection* connection);

    const QString& Name() const { return m_name; }
    const QString& ServerClassName() const { return m_serverClassName; }
    TSQLConnection* SQLConnection() const { return m_connection; }
    void setSQLConnection(TSQLConnection* c) { m_connection = c; }

    // Opening a provider connection opens its SQL connection.
    void Open();
    void Close();
    bool Connected() const { return m_connection && m_connection->Connected(); }

    // The provider "dstpServerDate" has its query on the server: it takes no SQL text.
    static bool isServerDateProvider(const QString& provider);

    // known: the shape of the caller's last packet, whose columns need no decoding when repeated.
    TDataPacket OpenQuery(const QString& provider, const QString& sql, const TPacketShape* known = nullptr);
    qint64 Execute(const QString& provider, const QString& sql);
    // body: {"provider":...,"table":...,"rows":[...]} as the dataset built it.
    WireJson::ApplyResult Apply(const std::string& body);

    // Told of every request before it is sent (op: "open", "execute", "apply", "serverdate";
    // text: the SQL, or the apply body), so a benchmark can replay what a screen sent. Unset
    // normally.
    static inline std::function<void(const TDSProviderConnection& connection, const QString& op, const QString& provider,
                                     const QString& text)>
        onRequest;

private:
    THttpClient::Response call(const char* method, const QString& op, const std::string& body, bool idempotent);

    QString m_name;
    QString m_serverClassName;
    TSQLConnection* m_connection;
};
