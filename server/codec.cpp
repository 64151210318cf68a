#include "codec.h"

#include <array>
#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeTable(bool hex) {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = -1;
    if (hex) {
        for (int i = 0; i < 10; ++i) t['0' + i] = static_cast<int8_t>(i);
        for (int i = 0; i < 6; ++i) {
            t['a' + i] = static_cast<int8_t>(10 + i);
            t['A' + i] = static_cast<int8_t>(10 + i);
        }
    } else {
        for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return t;
}
constexpr auto kBase64Values = makeTable(false);
constexpr auto kHexValues = makeTable(true);

void put3(char* o, uint32_t v) {
    o[0] = kAlphabet[(v >> 18) & 63];
    o[1] = kAlphabet[(v >> 12) & 63];
    o[2] = kAlphabet[(v >> 6) & 63];
    o[3] = kAlphabet[v & 63];
}

// Encodes n (1 or 2) trailing bytes with padding.
void putTail(char* o, const uint8_t* b, size_t n) {
    uint32_t v = static_cast<uint32_t>(b[0]) << 16 | (n > 1 ? static_cast<uint32_t>(b[1]) << 8 : 0);
    put3(o, v);
    o[3] = '=';
    if (n == 1) o[2] = '=';
}

} // namespace

void base64Append(std::string& out, std::string_view bytes) {
    size_t start = out.size();
    out.resize(start + (bytes.size() + 2) / 3 * 4);
    char* o = out.data() + start;
    auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t i = 0, n = bytes.size();
    for (; i + 3 <= n; i += 3, o += 4) put3(o, uint32_t(b[i]) << 16 | uint32_t(b[i + 1]) << 8 | b[i + 2]);
    if (i < n) putTail(o, b + i, n - i);
}

std::optional<std::string> base64Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0, pad = 0;
    for (unsigned char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            ++pad;
            continue;
        }
        int v = kBase64Values[c];
        if (v < 0 || pad) return std::nullopt;
        acc = acc << 6 | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xff));
        }
    }
    // What is left must be the zero fill of a padded final group.
    if (pad > 2 || bits >= 6 || (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    if (pad && (bits / 2) != pad) return std::nullopt;
    return out;
}

bool byteaHexAppendBase64(std::string& out, std::string_view text) {
    if (text.size() < 2 || text[0] != '\\' || text[1] != 'x' || text.size() % 2) return false;
    const auto* h = reinterpret_cast<const uint8_t*>(text.data()) + 2;
    size_t n = (text.size() - 2) / 2, start = out.size();
    out.resize(start + (n + 2) / 3 * 4);
    char* o = out.data() + start;
    auto byteAt = [&](size_t k, bool& ok) {
        int hi = kHexValues[h[2 * k]], lo = kHexValues[h[2 * k + 1]];
        if (hi < 0 || lo < 0) ok = false;
        return static_cast<uint8_t>(hi << 4 | (lo & 15));
    };
    bool ok = true;
    size_t i = 0;
    for (; i + 3 <= n; i += 3, o += 4)
        put3(o, uint32_t(byteAt(i, ok)) << 16 | uint32_t(byteAt(i + 1, ok)) << 8 | byteAt(i + 2, ok));
    if (i < n) {
        uint8_t tail[2] = {byteAt(i, ok), i + 1 < n ? byteAt(i + 1, ok) : uint8_t(0)};
        putTail(o, tail, n - i);
    }
    if (!ok) out.resize(start);
    return ok;
}
