// Photos kept in blob columns (employee photos, clock-in and clock-out photos): JPEG, or PNG.
#pragma once

#include <QByteArray>
#include <QImage>

// Decodes the bytes as JPEG, else as PNG. False (and image untouched) for a null or empty blob
// and for bytes that are neither.
bool fbDecodePicture(const QByteArray& blob, QImage& image);
