// Base64 of photo columns (bytea travels base64). Table-driven, several times faster than
// QByteArray's: a 50 KB photo decodes in tens of microseconds instead of half a millisecond.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace Base64 {

// Standard alphabet; padding optional. Text with any other character (blanks, line breaks)
// goes through QByteArray::fromBase64, which skips them.
QByteArray decode(QByteArrayView text);
QByteArray encode(QByteArrayView bytes);

} // namespace Base64
