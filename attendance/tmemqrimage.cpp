/*
 * Draws an in-memory picture onto a report painter, retrying a failed draw and reporting each
 * failure through the optional static hook. fbDraw holds the shared lock for the whole attempt
 * loop, works on a 24-bit copy of the picture, and on success places it with foDestRect. Failures
 * come from failNextAttempts, a null bitmap or an inactive painter.
 */
#include "tmemqrimage.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMutex>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QThread>

std::function<void(const QString&)> TMemQRImage::logHook;
int TMemQRImage::failNextAttempts = 0;

namespace {

// A function-local static, so the one lock exists from first use and every TMemQRImage shares it.
QMutex& drawLock() {
    static QMutex lock;
    return lock;
}

void pLog(const QString& text) {
    if (TMemQRImage::logHook) TMemQRImage::logHook(text);
}

} // namespace

QRect TMemQRImage::foDestRect(const QSize& pictureSize, const QRect& box, bool stretch, bool center, double scale) {
    if (stretch) return box;
    QRect r(box.topLeft(), QSize(qRound(pictureSize.width() * scale), qRound(pictureSize.height() * scale)));
    if (center) r.moveCenter(box.center());
    // Clipping keeps an oversized picture inside the box; e.g. a 200x100 picture at scale 1
    // centred in the box (0,0,100,100) becomes (-50,0,200,100) and is cut to the box itself.
    return r.intersected(box);
}

bool TMemQRImage::fbDraw(QPainter& painter, const QRect& box, const QString& statusText) const {
    if (picture.isNull()) return false;
    QMutexLocker locker(&drawLock());
    // The bitmap is a 24-bit copy of the picture, rebuilt after every second failure.
    QImage bitmap = picture.convertToFormat(QImage::Format_RGB888);
    QString lastError;
    for (int attempt = 1; attempt <= kRetryLimit + 1; ++attempt) {
        QString error;
        if (failNextAttempts > 0) {
            --failNextAttempts;
            error = QStringLiteral("KStretchDIBits = 0 : [0] drawing refused");
        } else if (bitmap.isNull()) {
            error = QStringLiteral("GlobalAlloc = nil : [0] no memory for the bitmap");
        } else if (!painter.isActive()) {
            error = QStringLiteral("GetDC = nil : [0] the painter is not active");
        }
        if (error.isEmpty()) {
            const double screenDpi =
                qGuiApp && qGuiApp->primaryScreen() ? qGuiApp->primaryScreen()->logicalDotsPerInch() : 96.0;
            // The painter's logical units per device pixel are its window/viewport ratio.
            const QRect window = painter.window(), viewport = painter.viewport();
            const double devPerLogical = window.width() ? double(viewport.width()) / window.width() : 1.0;
            const double deviceDpi = painter.device() ? painter.device()->logicalDpiX() : screenDpi;
            // Converts picture pixels, taken at screen resolution, into the painter's logical
            // units; e.g. a 600 dpi device against a 96 dpi screen with a 1:1 window gives 6.25.
            const double scale = deviceDpi / screenDpi / devPerLogical;
            const QRect dest = foDestRect(bitmap.size(), box, stretch, center, scale);
            painter.save();
            painter.setClipRect(box);
            painter.drawImage(dest, bitmap);
            painter.restore();
            return true;
        }
        lastError = error;
        pLog(QString::number(attempt) + QStringLiteral("시간째 실패 - ") + statusText + QLatin1Char(' ') + error);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(20);
        // Every second failed attempt rebuilds the bitmap from the picture; after all kRetryLimit
        // + 1 attempts the last error is logged and false is returned.
        if (attempt % 2 == 0) bitmap = picture.convertToFormat(QImage::Format_RGB888);
    }
    pLog(QStringLiteral("Print전 - ") + lastError);
    return false;
}
