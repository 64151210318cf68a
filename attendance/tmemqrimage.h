// A report image held in memory and drawn onto the report's painter: stretched to its box, or
// at its own size (taken at screen resolution) clipped to the box and centred when asked. One
// lock serialises the drawing of every such image; a failing draw is retried a few times and
// then left out, so the report goes on.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;

class TMemQRImage {
public:
    static constexpr int kRetryLimit = 10; // attempts = kRetryLimit + 1

    QImage picture;
    bool stretch = false;
    bool center = false;

    // Draws into box (painter's logical units); false when every attempt failed or there is no
    // picture to draw. statusText names the pass in the diagnostics ("[Preview]", "[Print]").
    bool fbDraw(QPainter& painter, const QRect& box, const QString& statusText = QStringLiteral("[Print]")) const;

    // Where the diagnostics of failed attempts go; by default nowhere.
    static std::function<void(const QString&)> logHook;
    // Tests make the next n drawing attempts fail.
    static int failNextAttempts;

    // The rectangle the picture takes inside box: the whole box when stretched, else its own
    // size scaled from screenDpi to the painter device's resolution, clipped, centred if asked.
    static QRect foDestRect(const QSize& pictureSize, const QRect& box, bool stretch, bool center, double scale);
};
