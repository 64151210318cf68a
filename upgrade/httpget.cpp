#include "httpget.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

namespace {
// A download server that stops answering must not hang the window for good.
constexpr int kTransferTimeoutMs = 60000;
} // namespace

QString fsHttpGetToFile(const QString& url, const QString& path) {
    const QUrl u(url);
    if (!u.isValid() || u.scheme().isEmpty()) return QStringLiteral("잘못된 주소입니다: ") + url;

    QNetworkAccessManager manager;
    QNetworkRequest request(u);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();

    QString error;
    if (reply->error() != QNetworkReply::NoError) {
        error = reply->errorString();
    } else {
        // Written aside and moved into place, so a failed write leaves the old file whole.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(reply->readAll()) < 0 || !file.commit())
            error = file.errorString() + QStringLiteral(": ") + path;
    }
    reply->deleteLater();
    return error;
}
