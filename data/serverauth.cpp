/*
 * Performs the login request against the member server and keeps the returned bearer token
 * process-wide through THttpClient::setSessionToken. Also builds the Korean messages for a
 * throttled login and an expired token.
 */
#include "serverauth.h"

#include "dataerror.h"
#include "httpclient.h"
#include "wirejson.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::string jsonBody(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString(); }

QJsonObject jsonOf(const std::string& body) {
    return QJsonDocument::fromJson(QByteArray::fromRawData(body.data(), qsizetype(body.size()))).object();
}

// The message comes from the server's error body when it parses, else it is just the status.
[[noreturn]] void unexpected(const THttpClient::Response& r) {
    QString message, sqlState;
    if (!WireJson::parseError(r.body, message, sqlState)) message = QStringLiteral("HTTP %1").arg(r.status);
    throw EOrvError(message, EOrvError::Server, r.status, sqlState);
}

} // namespace

QString fsThrottledText(int retryAfterS) {
    // Rounds up to whole minutes, at least 1: 61 s gives 2, 120 gives 2, 0 gives 1.
    const int minutes = std::max(1, (retryAfterS + 59) / 60);
    return QStringLiteral("비밀번호를 여러 번 잘못 입력하여 잠시 사용할 수 없습니다. %1분 후 다시 시도하십시오.").arg(minutes);
}

QString fsLoginExpiredText() {
    return QStringLiteral("로그인 시간이 지났습니다. 프로그램을 다시 시작하여 로그인 하십시오.");
}

TServerLogin foServerLogin(TSQLConnection& conn, const QString& mid, const QString& hcode, const QString& password) {
    // The old token is cleared first, so the login request carries no Authorization header.
    pServerLogout();
    conn.Open();
    const THttpClient::Response r = conn.Call(
        "POST", QStringLiteral("login"),
        jsonBody({{QStringLiteral("member"), mid}, {QStringLiteral("branch"), hcode}, {QStringLiteral("password"), password}}),
        false);
    TServerLogin out;
    if (r.status == 200) {
        const QString token = jsonOf(r.body).value(QStringLiteral("token")).toString();
        // A 200 without a token raises rather than leaving the session without one.
        if (token.isEmpty()) unexpected(r);
        THttpClient::setSessionToken(token.toStdString());
        return out;
    }
    if (r.status == 429) {
        out.result = TServerLogin::Throttled;
        // A missing or non-positive Retry-After falls back to 60 seconds.
        out.retryAfterS = r.retryAfter > 0 ? r.retryAfter : 60;
        return out;
    }
    // Any status other than 200, 429 and 401 raises.
    if (r.status != 401) unexpected(r);
    const QString reason = jsonOf(r.body).value(QStringLiteral("reason")).toString();
    // Any other reason, including none, counts as Branch.
    if (reason == QLatin1String("member")) out.result = TServerLogin::Member;
    else if (reason == QLatin1String("stopped")) out.result = TServerLogin::Stopped;
    else if (reason == QLatin1String("password")) out.result = TServerLogin::Password;
    else out.result = TServerLogin::Branch;
    return out;
}

void pServerLogout() { THttpClient::setSessionToken({}); }
