#include "urldownload.h"

#include "sqlconnection.h"
#include "urlget.h"

#include <QDebug>

namespace {
// A download server that stops answering must not hold the main window for long.
constexpr int kTransferTimeoutMs = 30000;
} // namespace

bool fbDownloadUrlToFile(const QString& url, const QString& path) {
    const QString error = fsHttpGetToFile(url, path, foInstalledTlsPolicy(), kTransferTimeoutMs);
    if (!error.isEmpty()) qWarning().noquote() << "download of" << url << "failed:" << error;
    return error.isEmpty();
}
