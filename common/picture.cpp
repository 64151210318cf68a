/*
 * Decodes photo blobs, trying JPEG first and then PNG, writing the image only on success.
 */
#include "picture.h"

bool fbDecodePicture(const QByteArray& blob, QImage& image) {
    if (blob.isEmpty()) return false;
    QImage decoded;
    if (!decoded.loadFromData(blob, "JPEG") && !decoded.loadFromData(blob, "PNG")) return false;
    image = decoded;
    return true;
}
