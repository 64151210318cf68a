/*
 * Checks fbDecodePicture, which decodes an image blob into a QImage and reports success as a bool,
 * writing the target only when decoding works. The two helpers build a solid 40x30 image and
 * encode it in memory in a named Qt image format.
 */
#include "picture.h"

#include <QBuffer>
#include <QColor>
#include <gtest/gtest.h>

namespace {
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

QImage sample(QColor colour) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}
} // namespace

TEST(Picture, JpegAndPngDecode) {
    for (const char* format : {"JPEG", "PNG"}) {
        QImage shown;
        ASSERT_TRUE(fbDecodePicture(encoded(sample(Qt::red), format), shown)) << format;
        EXPECT_EQ(shown.size(), QSize(40, 30));
        // JPEG is lossy, so the red channel is checked against a threshold rather than for 255.
        EXPECT_GT(qRed(shown.pixel(20, 15)), 200) << format;
    }
}

TEST(Picture, NullOrUnreadableBlobLeavesThePictureAlone) {
    QImage shown = sample(Qt::blue);
    EXPECT_FALSE(fbDecodePicture(QByteArray(), shown));
    EXPECT_FALSE(fbDecodePicture(QByteArray(""), shown));
    EXPECT_FALSE(fbDecodePicture(QByteArray("GIF89a not a photo at all"), shown));
    // A real PNG cut to its first 20 bytes must fail as well, and after all four failures the blue
    // 40x30 image is still in place.
    QByteArray truncated = encoded(sample(Qt::red), "PNG");
    truncated.truncate(20);
    EXPECT_FALSE(fbDecodePicture(truncated, shown));
    EXPECT_EQ(shown.size(), QSize(40, 30));
    EXPECT_GT(qBlue(shown.pixel(1, 1)), 200);
}
