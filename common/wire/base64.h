// Base64 as both ends of the wire use it (bytea columns, photos among them, travel so): the
// standard alphabet with '=' padding, table-driven. The functions work on raw memory; the
// server wraps them for std::string, the client for QByteArray.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace wire {

inline constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of each alphabet character; -1 for every other byte.
inline constexpr std::array<int8_t, 256> kBase64Values = [] {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<int8_t>(i);
    return t;
}();

inline constexpr size_t base64Length(size_t bytes) { return (bytes + 2) / 3 * 4; }

// The four characters of the 24 bits in v.
inline void base64Group(uint32_t v, char* out) {
    out[0] = kBase64Alphabet[(v >> 18) & 63];
    out[1] = kBase64Alphabet[(v >> 12) & 63];
    out[2] = kBase64Alphabet[(v >> 6) & 63];
    out[3] = kBase64Alphabet[v & 63];
}

// The last one or two bytes (n) as a padded group.
inline void base64Tail(const uint8_t* b, size_t n, char* out) {
    base64Group(static_cast<uint32_t>(b[0]) << 16 | (n > 1 ? static_cast<uint32_t>(b[1]) << 8 : 0), out);
    out[3] = '=';
    if (n == 1) out[2] = '=';
}

// Writes base64Length(n) characters at out.
inline void base64Encode(const uint8_t* in, size_t n, char* out) {
    size_t i = 0;
    for (; i + 3 <= n; i += 3, out += 4)
        base64Group(uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2], out);
    if (i < n) base64Tail(in + i, n - i, out);
}

// Decodes text of alphabet characters only, padded or not (at most two '=' at the end, as many
// as the last group lacks), whose last group leaves no bits set unused. Writes at most
// n / 4 * 3 + 2 bytes at out; returns how many, or -1 for any other text.
inline ptrdiff_t base64DecodeStrict(const char* in, size_t n, uint8_t* out) {
    size_t pad = 0;
    while (pad < n && pad < 3 && in[n - 1 - pad] == '=') ++pad;
    const size_t m = n - pad, rest = m % 4;
    if (pad > 2 || rest == 1 || (pad && pad != 4 - rest)) return -1;
    const auto* s = reinterpret_cast<const unsigned char*>(in);
    uint8_t* o = out;
    size_t i = 0;
    for (; i + 4 <= m; i += 4) {
        const int a = kBase64Values[s[i]], b = kBase64Values[s[i + 1]], c = kBase64Values[s[i + 2]],
                  d = kBase64Values[s[i + 3]];
        if ((a | b | c | d) < 0) return -1;
        const uint32_t v = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6 | uint32_t(d);
        *o++ = static_cast<uint8_t>(v >> 16);
        *o++ = static_cast<uint8_t>(v >> 8);
        *o++ = static_cast<uint8_t>(v);
    }
    if (rest) {
        const int a = kBase64Values[s[i]], b = kBase64Values[s[i + 1]], c = rest == 3 ? kBase64Values[s[i + 2]] : 0;
        if ((a | b | c) < 0) return -1;
        const uint32_t v = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6;
        if ((rest == 2 ? v & 0xffff : v & 0xff) != 0) return -1; // bits set past the last byte
        *o++ = static_cast<uint8_t>(v >> 16);
        if (rest == 3) *o++ = static_cast<uint8_t>(v >> 8);
    }
    return o - out;
}

} // namespace wire
