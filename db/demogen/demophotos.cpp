/*
 * Draws each portrait pixel by pixel from the shared random source and encodes it into an
 * in-memory byte array: even indices as JPEG and odd ones as PNG, which is the rule isJpeg
 * reports. tableSql then writes every photo as a base64 literal that is decoded into a temporary
 * table dropped at commit, so each SQL file that includes it carries its own copy.
 */
#include "demophotos.h"

#include "demorandom.h"

#include <QBuffer>
#include <QImage>
#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 64;

// Adds delta to each channel and clamps to 0..255. For example, red 130 with delta -40 gives 90,
// and with delta -140 gives 0.
QRgb shade(QRgb c, int delta) {
    auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    return qRgb(clamp(qRed(c) + delta), clamp(qGreen(c) + delta), clamp(qBlue(c) + delta));
}

QImage portrait(DemoRandom& random) {
    // The four colours and then the three offsets are drawn in a fixed order, so one seed always
    // yields the same pictures.
    const QRgb background = qRgb(random.between(120, 230), random.between(120, 230), random.between(120, 230));
    const QRgb skin = qRgb(random.between(200, 240), random.between(160, 200), random.between(120, 160));
    const QRgb hair = qRgb(random.between(10, 80), random.between(10, 60), random.between(10, 50));
    const QRgb shirt = qRgb(random.between(20, 200), random.between(20, 200), random.between(20, 200));
    // The head ellipse's centre moves up to 3 pixels sideways and 2 vertically, with radii of
    // 11..13 by 14..16.
    const int cx = kWidth / 2 + random.between(-3, 3);
    const int cy = 24 + random.between(-2, 2);
    const int rx = 11 + random.between(0, 2), ry = 14 + random.between(0, 2);

    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double dx = double(x - cx) / rx, dy = double(y - cy) / ry;
            const double head = dx * dx + dy * dy;
            // The background darkens by one step for every two rows, so row 63 is 31 darker than
            // row 0.
            QRgb c = shade(background, -y / 2);
            // The shirt starts just under the chin and widens downwards: at y=63 it covers |x-cx|
            // < 20, and at y=40 it covers under 14.
            if (y > cy + ry - 2 && std::abs(x - cx) < 20 - (kHeight - y) / 4) c = shirt;
            // The head is tested last so it covers the shirt. Inside it, the top band (dy < -0.45)
            // and the upper outer sides are hair, and the rest is skin.
            if (head <= 1.0) c = (dy < -0.45 || (dy < 0 && std::abs(dx) > 0.85)) ? hair : skin;
            img.setPixel(x, y, c);
        }
    }
    return img;
}

QByteArray encode(const QImage& img, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save throws, so an empty photo is never returned.
    if (!img.save(&buffer, format, 80)) throw std::runtime_error(std::string("cannot encode a ") + format + " photo");
    return bytes;
}

} // namespace

DemoPhotos::DemoPhotos(DemoRandom& random, int count) {
    for (int i = 0; i < count; ++i) m_photos << encode(portrait(random), i % 2 == 0 ? "JPG" : "PNG");
}

QString DemoPhotos::tableSql() const {
    QStringList rows;
    for (int i = 0; i < m_photos.size(); ++i)
        rows << QStringLiteral("  (%1, decode('%2', 'base64'))").arg(i).arg(QString::fromLatin1(m_photos.at(i).toBase64()));
    return QStringLiteral("create temp table demo_photo (id int primary key, pic bytea) on commit drop;\n"
                          "insert into demo_photo (id, pic) values\n") +
           rows.join(QStringLiteral(",\n")) + QStringLiteral(";\n");
}
