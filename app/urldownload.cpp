#include "urldownload.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

namespace {
// A download server that stops answering must not hold the main window for long.
constexpr int kTransferTimeoutMs = 30000;
} // namespace

bool fbDownloadUrlToFile(const QString& url, const QString& path) {
    const QUrl u(url);
    if (!u.isValid() || u.scheme().isEmpty()) return false;

    QNetworkAccessManager manager;
    QNetworkRequest request(u);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();

    bool ok = reply->error() == QNetworkReply::NoError;
    if (ok) {
        // Written aside and moved into place: a failed write leaves no half file behind.
        QSaveFile file(path);
        ok = file.open(QIODevice::WriteOnly) && file.write(reply->readAll()) >= 0 && file.commit();
    }
    reply->deleteLater();
    return ok;
}
