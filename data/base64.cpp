/*
 * Converts photo column bytes to and from base64, decoding strictly first and leniently when the
 * strict decoder rejects the text.
 */
#include "base64.h"

#include "wire/base64.h"

namespace Base64 {

QByteArray decode(QByteArrayView text) {
    // Room for each full group of four characters plus two bytes; six characters give 6/4*3+2 = 5,
    // which holds the 4 they decode to.
    QByteArray out(text.size() / 4 * 3 + 2, Qt::Uninitialized);
    const ptrdiff_t n = wire::base64DecodeStrict(text.data(), size_t(text.size()), reinterpret_cast<uint8_t*>(out.data()));
    if (n < 0) return QByteArray::fromBase64(text.toByteArray());
    out.truncate(n);
    return out;
}

QByteArray encode(QByteArrayView bytes) {
    QByteArray out(qsizetype(wire::base64Length(size_t(bytes.size()))), Qt::Uninitialized);
    wire::base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), size_t(bytes.size()), out.data());
    return out;
}

} // namespace Base64
