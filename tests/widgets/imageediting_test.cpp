/*
 * Checks pImageEditing with pictures encoded in memory: JPEG and PNG bytes replace the label's
 * picture and return true, while empty bytes, non-image bytes and a BMP return false and leave the
 * previous picture showing, as does a null label.
 */
#include "imageediting.h"

#include <QBuffer>
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {
// Encodes one filled colour at a known size, so the size and a pixel colour identify which picture
// the label shows.
QByteArray photo(const char* format, QColor colour, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
} // namespace

TEST(ImageEditing, ShowsJpegOrPngAndIgnoresTheRest) {
    QLabel box;
    EXPECT_TRUE(pImageEditing(photo("JPEG", Qt::red, {30, 20}), &box));
    EXPECT_EQ(box.pixmap().size(), QSize(30, 20));
    EXPECT_TRUE(pImageEditing(photo("PNG", Qt::green, {12, 10}), &box, true));
    EXPECT_EQ(box.pixmap().size(), QSize(12, 10));

    // Null field, garbage, a format other than JPEG and PNG: the picture stays.
    EXPECT_FALSE(pImageEditing(QByteArray(), &box));
    EXPECT_FALSE(pImageEditing(QByteArray("not a picture"), &box));
    EXPECT_FALSE(pImageEditing(photo("BMP", Qt::blue, {5, 5}), &box));
    EXPECT_EQ(box.pixmap().size(), QSize(12, 10));
    EXPECT_EQ(QColor(box.pixmap().toImage().pixel(3, 3)), QColor(Qt::green));
    EXPECT_FALSE(pImageEditing(photo("PNG", Qt::green, {12, 10}), nullptr));
}
