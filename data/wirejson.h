// The JSON of the server protocol other than datasets (datapacket.h): request bodies, error
// answers, command and apply results.
#pragma once

#include <QString>
#include <QVector>
#include <string>

namespace WireJson {

// {"provider":"...","sql":"..."}
std::string providerRequest(const QString& provider, const QString& sql);

// {"error":"...","sqlstate":"..."}; false when the body is not such an object.
bool parseError(const std::string& body, QString& message, QString& sqlState);

// {"rowsAffected":n}; raises EOrvError when missing.
qint64 parseRowsAffected(const std::string& body);

struct ApplyResult {
    int applied = 0;
    QVector<QPair<int, QString>> errors; // index of the sent row, error text
};
// {"applied":n,"errors":[{"row":i,"error":"text"}]}; raises EOrvError when malformed.
ApplyResult parseApplyResult(const std::string& body);

} // namespace WireJson
