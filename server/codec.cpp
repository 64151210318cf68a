/*
 * Converts bytea between the wire's base64 and PostgreSQL's text form. Incoming base64 is decoded
 * with blanks and line breaks skipped but is otherwise strict. Hex output is re-encoded straight
 * into the caller's string as base64, each three bytes becoming four characters.
 */
#include "codec.h"

#include "base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Maps every byte to its hex-digit value and everything other than 0-9, a-f and A-F to -1; the
// table is built at compile time.
constexpr std::array<int8_t, 256> kHexValues = [] {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 10; ++i) t['0' + i] = static_cast<int8_t>(i);
    for (int i = 0; i < 6; ++i) {
        t['a' + i] = static_cast<int8_t>(10 + i);
        t['A' + i] = static_cast<int8_t>(10 + i);
    }
    return t;
}();

bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

} // namespace

void base64Append(std::string& out, std::string_view bytes) {
    const size_t start = out.size();
    out.resize(start + wire::base64Length(bytes.size()));
    wire::base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out.data() + start);
}

std::optional<std::string> base64Decode(std::string_view text) {
    // Wrapped base64 has line breaks: read it without them.
    std::string unwrapped;
    if (std::find_if(text.begin(), text.end(), isBlank) != text.end()) {
        unwrapped.reserve(text.size());
        for (char c : text)
            if (!isBlank(c)) unwrapped.push_back(c);
        text = unwrapped;
    }
    // An upper bound on the decoded size, trimmed to the real count afterwards: 8 characters get 8
    // bytes of room for at most 6 decoded.
    std::string out(text.size() / 4 * 3 + 2, '\0');
    const ptrdiff_t n = wire::base64DecodeStrict(text.data(), text.size(), reinterpret_cast<uint8_t*>(out.data()));
    if (n < 0) return std::nullopt;
    out.resize(static_cast<size_t>(n));
    return out;
}

bool byteaHexAppendBase64(std::string& out, std::string_view text) {
    // Needs the \x prefix and an even length, so each remaining pair of digits is one byte:
    // \x0a1b2c3d holds 4 bytes.
    if (text.size() < 2 || text[0] != '\\' || text[1] != 'x' || text.size() % 2) return false;
    const auto* h = reinterpret_cast<const uint8_t*>(text.data()) + 2;
    size_t n = (text.size() - 2) / 2, start = out.size();
    out.resize(start + wire::base64Length(n));
    char* o = out.data() + start;
    // A non-hex digit sets ok to false instead of stopping; encoding runs to the end and the
    // output is thrown away afterwards.
    auto byteAt = [&](size_t k, bool& ok) {
        int hi = kHexValues[h[2 * k]], lo = kHexValues[h[2 * k + 1]];
        if (hi < 0 || lo < 0) ok = false;
        return static_cast<uint8_t>(hi << 4 | (lo & 15));
    };
    bool ok = true;
    size_t i = 0;
    // Each full three-byte group becomes four characters; the 4-byte example gives one group and
    // then a 1-byte tail.
    for (; i + 3 <= n; i += 3, o += 4)
        wire::base64Group(uint32_t(byteAt(i, ok)) << 16 | uint32_t(byteAt(i + 1, ok)) << 8 | byteAt(i + 2, ok), o);
    if (i < n) {
        uint8_t tail[2] = {byteAt(i, ok), i + 1 < n ? byteAt(i + 1, ok) : uint8_t(0)};
        wire::base64Tail(tail, n - i, o);
    }
    // Dropping the partial output leaves out exactly as it was when false is returned.
    if (!ok) out.resize(start);
    return ok;
}
