// A JSON string as both ends of the wire write it (the client's requests, the server's
// datasets): quoted, with '"', '\\' and control characters escaped as RapidJSON escapes them,
// everything else, UTF-8 included, as it is. Plain text is copied in runs, eight bytes checked
// at a time: SQL texts and values rarely need an escape.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace wire {

// Whether any of the 8 bytes in w is below 0x20, a '"' or a '\\'.
inline bool needsEscape(uint64_t w) {
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    auto zeroByte = [](uint64_t x) { return (x - ones) & ~x & highs; };
    const uint64_t below20 = (w - ones * 0x20) & ~w & highs;
    return (below20 | zeroByte(w ^ (ones * '"')) | zeroByte(w ^ (ones * '\\'))) != 0;
}

inline void appendJsonString(std::string& out, std::string_view v) {
    static const char hex[] = "0123456789ABCDEF";
    out.push_back('"');
    const char* p = v.data();
    const size_t n = v.size();
    size_t i = 0, run = 0;
    while (i < n) {
        if (i + 8 <= n) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            if (!needsEscape(w)) {
                i += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(p[i]);
        if (c >= 0x20 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        out.append(p + run, i - run);
        out.push_back('\\');
        switch (c) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '\b': out.push_back('b'); break;
        case '\f': out.push_back('f'); break;
        case '\n': out.push_back('n'); break;
        case '\r': out.push_back('r'); break;
        case '\t': out.push_back('t'); break;
        default: {
            const char u[5] = {'u', '0', '0', hex[c >> 4], hex[c & 15]};
            out.append(u, 5);
        }
        }
        run = ++i;
    }
    out.append(p + run, n - run);
    out.push_back('"');
}

} // namespace wire
