/*
 * Checks a typed administrator password by posting it as compact JSON to the server's "verify"
 * call and reading the HTTP status: 200 accepts, 403 is a plain wrong password, and any other
 * answer or a raised EOrvError becomes a refusal text.
 */
#include "adminpassword.h"

#include "dataerror.h"
#include "mainlinks.h"
#include "serverauth.h"

#include <QJsonDocument>
#include <QJsonObject>

bool fbAdminPassword(const QString& asTyped, QString* refusal) {
    if (refusal) refusal->clear();
    if (asTyped.isEmpty()) return false;
    QString why;
    try {
        TSQLConnection& conn = frmMainLinks().SQLConnection1;
        conn.Open();
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("password"), asTyped}}).toJson(QJsonDocument::Compact);
        const THttpClient::Response r = conn.Call("POST", QStringLiteral("verify"), body.toStdString(), false);
        if (r.status == 200) return true;
        if (r.status == 403) return false;
        // A 429 without a positive Retry-After is reported as 60 seconds.
        if (r.status == 429) why = fsThrottledText(r.retryAfter > 0 ? r.retryAfter : 60);
        else if (r.status == 401) why = fsLoginExpiredText();
        else why = QStringLiteral("비밀번호를 확인할 수 없습니다. (HTTP %1)").arg(r.status);
    } catch (const EOrvError& e) {
        why = QStringLiteral("비밀번호를 확인할 수 없습니다. ") + QString::fromUtf8(e.what());
    }
    if (refusal) *refusal = why;
    return false;
}
