// The head of an HTTP/1.x request in its plain form, as every client of ours writes it: a
// request line, header lines ending in CRLF, a body of Content-Length bytes or none. Such a head
// is read here in one pass; anything else (chunked bodies, folded or odd lines, a head over the
// size limit) goes to the general parser, which answers it as the protocol requires.
#pragma once

#include <cstddef>
#include <string_view>

struct PlainRequestHead {
    std::string_view method, target; // into the bytes scanned
    std::string_view authorization;  // the Authorization header's value, "" when none
    unsigned version = 11;           // 10 or 11
    bool keepAlive = true;
    size_t headLength = 0; // through the blank line
    size_t bodyLength = 0;
};

enum class HeadScan {
    Incomplete, // no blank line yet: read on
    Plain,      // out holds the head
    Unusual,    // for the general parser
    Malformed,  // a line ends in a bare LF: refused at once, rather than waiting for a blank
                // line in CRLF form that may never come
};

// The general parser's limit on a request head.
constexpr size_t kRequestHeadLimit = 8192;

HeadScan scanRequestHead(std::string_view bytes, PlainRequestHead& out);
