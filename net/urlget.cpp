/*
 * Downloads one URL into a file using a client of its own that sends no token. Each hop checks the
 * scheme again, takes TLS from it, sends a GET and follows up to kMaxRedirects redirects. The
 * result is "" on success or the error's text.
 */
#include "urlget.h"

#include "httpclient.h"
#include "neterror.h"

#include <QSaveFile>
#include <QUrl>

#include <algorithm>

namespace {
constexpr int kMaxRedirects = 5;
} // namespace

QString fsHttpGetToFile(const QString& url, const QString& path, const TTlsPolicy& policy, int ioTimeoutMs) {
    QUrl u(url);
    THttpClient client;
    client.setSendsSessionToken(false);
    // The connect wait is capped at 10 s even when the I/O timeout is longer.
    client.setConnectTimeoutMs(std::min(ioTimeoutMs, 10000));
    client.setIoTimeoutMs(ioTimeoutMs);
    // A redirect is followed only while hop < 5, so a sixth 3xx is reported as an error with its
    // status.
    for (int hop = 0;; ++hop) {
        const QString scheme = u.scheme().toLower();
        if (!u.isValid() || u.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
            return QStringLiteral("잘못된 주소입니다: ") + u.toString();
        TTlsPolicy p = policy;
        // The scheme decides TLS for each hop while CaFile is kept, so a redirect from https to
        // http becomes a plain link, subject to the loopback rule.
        p.tls = scheme == QLatin1String("https");
        client.setTlsPolicy(p);
        // Without an explicit port, 443 is used for https and 80 for http.
        client.setTarget(u.host(), u.port(p.tls ? 443 : 80));
        QString target = u.path(QUrl::FullyEncoded);
        if (target.isEmpty()) target = QStringLiteral("/");
        if (u.hasQuery()) target += QLatin1Char('?') + u.query(QUrl::FullyEncoded);

        THttpClient::Response r;
        try {
            // idempotent: a GET may be sent again once, after a kept connection closes silently.
            r = client.request("GET", target, std::string(), true);
        } catch (const ENetError& e) {
            return e.message();
        }
        if (r.status >= 300 && r.status < 400 && hop < kMaxRedirects) {
            // The body of a redirect names where to go only in its Location header.
            const QString location = QString::fromStdString(r.location);
            if (!location.isEmpty()) {
                // A relative Location resolves against the current URL.
                u = u.resolved(QUrl(location));
                continue;
            }
        }
        // A 3xx without a Location, or one past the redirect limit, falls through to here as an
        // error.
        if (r.status != 200)
            return QStringLiteral("다운로드 서버가 HTTP %1 %2(으)로 답했습니다: %3")
                .arg(r.status)
                .arg(QString::fromLatin1(r.reason.data(), qsizetype(r.reason.size())), u.toString());
        // Written aside and moved into place, so a failed write leaves the old file whole.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(r.body.data(), qint64(r.body.size())) != qint64(r.body.size()) ||
            !file.commit())
            return file.errorString() + QStringLiteral(": ") + path;
        return QString();
    }
}
