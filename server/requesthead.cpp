/*
 * Reads a request head in one pass, if it has the plain form, into views of the scanned bytes. A
 * compile-time table gives each byte a bitmask of classes, and all() checks a whole field against
 * one class. scanRequestHead first looks for the blank line within kRequestHeadLimit bytes and
 * refuses any bare LF. It then checks the request line and each header line. The only headers it
 * acts on are Content-Length, Transfer-Encoding, Connection and Authorization. Every other shape
 * returns Unusual, and the caller sends those heads to the general parser.
 */
#include "requesthead.h"

#include "asciicase.h"

#include <array>

namespace {

// What each byte may be: a token character of RFC 9110 (methods, header names), a byte a
// header value may hold (visible characters, blanks, tabs and anything above 0x7f), a byte of
// a request target (visible ASCII).
enum : unsigned char { kToken = 1, kValue = 2, kTarget = 4 };

// Each entry ORs the classes its byte belongs to. 'a' is a token, value and target byte, so it
// gets 7; a space or tab is a value byte only (2); 0x80 and above are value bytes only; 0x7f gets
// 0.
constexpr std::array<unsigned char, 256> makeClasses() {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        const bool token = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           std::string_view("!#$%&'*+-.^_`|~").find(char(c)) != std::string_view::npos;
        const bool value = (c >= 0x20 && c != 0x7f) || c == '\t';
        const bool target = c > 0x20 && c < 0x7f;
        t[c] = (token ? kToken : 0) | (value ? kValue : 0) | (target ? kTarget : 0);
    }
    return t;
}
constexpr auto kClasses = makeClasses();

// Empty input passes; the request line rules out an empty method or target with its sp == 0
// checks.
bool all(std::string_view v, unsigned char cls) {
    for (unsigned char c : v)
        if (!(kClasses[c] & cls)) return false;
    return true;
}

std::string_view trimmed(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    return v;
}

// The comma-separated options of a Connection header.
void connectionOptions(std::string_view v, bool& close, bool& keepAlive) {
    while (!v.empty()) {
        const size_t comma = v.find(',');
        const std::string_view item = trimmed(v.substr(0, comma));
        if (equalsNoCase(item, "close")) close = true;
        else if (equalsNoCase(item, "keep-alive")) keepAlive = true;
        if (comma == std::string_view::npos) break;
        v.remove_prefix(comma + 1);
    }
}

// Every LF must follow a CR; an LF at index 0 has nothing before it and counts as bare.
bool hasBareLf(std::string_view v) {
    for (size_t i = v.find('\n'); i != std::string_view::npos; i = v.find('\n', i + 1))
        if (i == 0 || v[i - 1] != '\r') return true;
    return false;
}

} // namespace

HeadScan scanRequestHead(std::string_view bytes, PlainRequestHead& out) {
    // The blank line is looked for only within the limit. The bare-LF check covers the head
    // through its final CRLFCRLF, or the whole window when no blank line is there yet.
    const size_t end = bytes.substr(0, kRequestHeadLimit).find("\r\n\r\n");
    if (hasBareLf(bytes.substr(0, end == std::string_view::npos ? kRequestHeadLimit : end + 4)))
        return HeadScan::Malformed;
    // Fewer bytes than the limit may still grow into a head. A full window with no blank line is
    // left to the general parser, which enforces its own limit.
    if (end == std::string_view::npos)
        return bytes.size() < kRequestHeadLimit ? HeadScan::Incomplete : HeadScan::Unusual;
    out = PlainRequestHead();
    out.headLength = end + 4;
    // Stopping after the last header's CRLF means the header loop's find always succeeds, and pos
    // lands exactly on head.size() after the last line.
    const std::string_view head = bytes.substr(0, end + 2); // every line with its CRLF

    // Request line: METHOD SP target SP HTTP/1.x
    size_t eol = head.find("\r\n");
    std::string_view line = head.substr(0, eol);
    size_t sp = line.find(' ');
    if (sp == 0 || sp == std::string_view::npos) return HeadScan::Unusual;
    out.method = line.substr(0, sp);
    if (!all(out.method, kToken)) return HeadScan::Unusual;
    line.remove_prefix(sp + 1);
    sp = line.find(' ');
    if (sp == 0 || sp == std::string_view::npos) return HeadScan::Unusual;
    out.target = line.substr(0, sp);
    if (!all(out.target, kTarget)) return HeadScan::Unusual;
    const std::string_view version = line.substr(sp + 1);
    if (version == "HTTP/1.1") out.version = 11;
    else if (version == "HTTP/1.0") out.version = 10;
    else return HeadScan::Unusual;

    bool close = false, keepAlive = false, haveLength = false;
    for (size_t pos = eol + 2; pos < head.size(); pos = eol + 2) {
        eol = head.find("\r\n", pos);
        line = head.substr(pos, eol - pos);
        const size_t colon = line.find(':');
        // A line without a colon, or one starting with one, is not a plain header. A folded line
        // that holds a colon still fails the token check, because its name starts with a blank.
        if (colon == 0 || colon == std::string_view::npos) return HeadScan::Unusual; // also folded lines
        const std::string_view name = line.substr(0, colon);
        if (!all(name, kToken)) return HeadScan::Unusual;
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (!all(value, kValue)) return HeadScan::Unusual;
        if (equalsNoCase(name, "content-length")) {
            // A second Content-Length is Unusual. With at most 18 digits, n stays below 10^18, so
            // a 64-bit size_t cannot wrap.
            if (haveLength || value.empty() || value.size() > 18) return HeadScan::Unusual;
            size_t n = 0;
            for (char c : value) {
                if (c < '0' || c > '9') return HeadScan::Unusual;
                n = n * 10 + size_t(c - '0');
            }
            out.bodyLength = n;
            haveLength = true;
        } else if (equalsNoCase(name, "transfer-encoding")) {
            // Any Transfer-Encoding, chunked included, is left to the general parser.
            return HeadScan::Unusual;
        } else if (equalsNoCase(name, "connection")) {
            connectionOptions(value, close, keepAlive);
        } else if (equalsNoCase(name, "authorization")) {
            if (!out.authorization.empty()) return HeadScan::Unusual; // two credentials: the general parser refuses
            out.authorization = value;
        }
    }
    // HTTP/1.1 keeps the connection unless told to close it; HTTP/1.0 closes it unless told to
    // keep it.
    out.keepAlive = out.version == 11 ? !close : keepAlive;
    return HeadScan::Plain;
}
