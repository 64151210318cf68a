// The measured operations, once through the client data layer and once directly through libpq
// with the same SQL text. Each touches every value it got and returns how many it saw, so the
// two paths can be checked against each other.
#pragma once

#include "clientdataset.h"
#include "providerconnection.h"

#include <libpq-fe.h>
#include <string>

namespace workloads {

constexpr int kLookupRows = 10000;
constexpr int kPhotos = 20;

// bench_one (10,000 rows of 5 columns), bench_wide (1,000 x 30) and bench_photo (20 x 50 KB)
// in the member database.
void createTables(const std::string& conninfo);
void dropTables(const std::string& conninfo);

QString oneRowSql(int key);
QString wideSql();
QString photoSql(int key);

class ClientPath {
public:
    explicit ClientPath(int port);
    // Logs in as the fixture's FIXA at B01: every client of the process then sends its token.
    static void login(int port);
    long oneRow(int key);
    long wide();
    long wideAsStrings();
    long photo(int key);

private:
    long open(const QString& provider, const QString& sql);
    TSQLConnection m_conn{QStringLiteral("SQLConnection1")};
    TDSProviderConnection m_provider{QStringLiteral("sckiTotal"), QStringLiteral("TServerMethods2"), &m_conn};
    TClientDataSet m_cds{nullptr, QStringLiteral("cdstBench")};
};

class DirectPath {
public:
    explicit DirectPath(const std::string& conninfo);
    ~DirectPath();
    DirectPath(const DirectPath&) = delete;
    DirectPath& operator=(const DirectPath&) = delete;
    long oneRow(int key);
    long wide();
    long wideAsStrings();
    long photo(int key);
    int backendPid() const { return PQbackendPID(m_conn); }

private:
    PGresult* exec(const QString& sql);
    PGconn* m_conn;
};

} // namespace workloads
