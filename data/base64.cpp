#include "base64.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<quint8, 256> makeTable() {
    std::array<quint8, 256> t{};
    for (auto& v : t) v = 0xff;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = quint8(i);
    return t;
}

constexpr std::array<quint8, 256> kTable = makeTable();

} // namespace

namespace Base64 {

QByteArray decode(QByteArrayView text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == '=') --n;
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    QByteArray out(n / 4 * 3 + (n % 4 ? n % 4 - 1 : 0), Qt::Uninitialized);
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        const quint32 a = kTable[in[i]], b = kTable[in[i + 1]], c = kTable[in[i + 2]], d = kTable[in[i + 3]];
        if ((a | b | c | d) & 0x80) return QByteArray::fromBase64(text.toByteArray());
        const quint32 v = a << 18 | b << 12 | c << 6 | d;
        *o++ = static_cast<unsigned char>(v >> 16);
        *o++ = static_cast<unsigned char>(v >> 8);
        *o++ = static_cast<unsigned char>(v);
    }
    const qsizetype rest = n - i;
    if (rest == 1) return QByteArray::fromBase64(text.toByteArray()); // not base64
    if (rest >= 2) {
        const quint32 a = kTable[in[i]], b = kTable[in[i + 1]], c = rest == 3 ? kTable[in[i + 2]] : 0;
        if ((a | b | c) & 0x80) return QByteArray::fromBase64(text.toByteArray());
        const quint32 v = a << 18 | b << 12 | c << 6;
        *o++ = static_cast<unsigned char>(v >> 16);
        if (rest == 3) *o++ = static_cast<unsigned char>(v >> 8);
    }
    return out;
}

QByteArray encode(QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    QByteArray out((n + 2) / 3 * 4, Qt::Uninitialized);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* o = out.data();
    qsizetype i = 0;
    for (; i + 3 <= n; i += 3) {
        const quint32 v = quint32(in[i]) << 16 | quint32(in[i + 1]) << 8 | in[i + 2];
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = kAlphabet[v & 63];
    }
    if (n - i == 1) {
        const quint32 v = quint32(in[i]) << 16;
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = '=';
        *o++ = '=';
    } else if (n - i == 2) {
        const quint32 v = quint32(in[i]) << 16 | quint32(in[i + 1]) << 8;
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = '=';
    }
    return out;
}

} // namespace Base64
