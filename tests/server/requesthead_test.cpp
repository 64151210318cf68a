// The hand-read request head: what it takes as plain, and what it leaves to the general parser.
#include "requesthead.h"

#include <gtest/gtest.h>

#include <span>

#include <string>

namespace {

// Each plain head is scanned twice, once alone and once followed by its body and the start of a
// pipelined request; both must give the same fields, and headLength must equal the head's own
// size, so the scanner stops at the blank line and takes the body length from the head alone.
TEST(RequestHead, PlainHeadsAndTheirFraming) {
    const std::string body = R"({"provider":"dstpFind1","sql":"select 1"})";
    const std::string len = "Content-Length: " + std::to_string(body.size()) + "\r\n";
    // The version is read as major times ten plus minor: 11 for HTTP/1.1 and 10 for HTTP/1.0.
    // keepAlive defaults to true on 1.1 unless a Connection list holds close, in any case and
    // anywhere in the list ("TE, close"). On 1.0 it defaults to false unless keep-alive is given,
    // spaces around the value allowed. bodyLength is 0 when there is no Content-Length.
    const struct {
        std::string head;
        const char* method;
        const char* target;
        unsigned version;
        bool keepAlive;
        size_t bodyLength;
    } cases[] = {
        {"POST /datasnap/open HTTP/1.1\r\nHost: x\r\n" + len + "\r\n", "POST", "/datasnap/open", 11, true, body.size()},
        {"GET /datasnap/serverdate HTTP/1.1\r\nHost: x\r\n\r\n", "GET", "/datasnap/serverdate", 11, true, 0},
        {"POST /a HTTP/1.1\r\nconnection: Close\r\n" + len + "\r\n", "POST", "/a", 11, false, body.size()},
        {"POST /a HTTP/1.1\r\nConnection: TE, close\r\ncontent-length:5\r\n\r\n", "POST", "/a", 11, false, 5},
        {"POST /a HTTP/1.0\r\n" + len + "\r\n", "POST", "/a", 10, false, body.size()},
        {"POST /a HTTP/1.0\r\nConnection:  Keep-Alive \r\n" + len + "\r\n", "POST", "/a", 10, true, body.size()},
        {"GET /a?b=%20c HTTP/1.1\r\nX-Name: 홍길동\tand tab\r\n\r\n", "GET", "/a?b=%20c", 11, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        // The empty tail checks a head that ends exactly at the buffer's end; the second tail
        // checks that later bytes are neither read as headers nor counted into headLength.
        for (const std::string& tail : {std::string(), body + "GET /next HTTP/1.1\r\n"}) {
            const std::string bytes = c.head + tail;
            PlainRequestHead h;
            ASSERT_EQ(scanRequestHead(bytes, h), HeadScan::Plain);
            EXPECT_EQ(h.method, c.method);
            EXPECT_EQ(h.target, c.target);
            EXPECT_EQ(h.version, c.version);
            EXPECT_EQ(h.keepAlive, c.keepAlive);
            // headLength counts through the closing CRLF CRLF, so the body starts at that offset.
            EXPECT_EQ(h.headLength, c.head.size());
            EXPECT_EQ(h.bodyLength, c.bodyLength);
        }
        // Cut anywhere before the blank line's end, the head is not complete yet.
        for (size_t cut : {size_t(0), size_t(1), c.head.size() / 2, c.head.size() - 1}) {
            PlainRequestHead h;
            // The largest cut, size minus one, drops only the final LF, so even a head missing its
            // last byte must give Incomplete rather than Unusual or Malformed.
            EXPECT_EQ(scanRequestHead(std::string_view(c.head).substr(0, cut), h), HeadScan::Incomplete) << cut;
        }
    }
}

// Unusual means the bytes may still be valid HTTP that the plain scanner does not handle: chunked
// bodies, repeated or odd Content-Length, folded lines, bad header names or bytes, other versions
// and request-line spacing. Malformed is kept for bare LF line endings.
TEST(RequestHead, AnythingElseGoesToTheGeneralParser) {
    const char* unusual[] = {
        "POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n",
        "POST /a HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 5\r\n\r\n",
        "POST /a HTTP/1.1\r\nContent-Length: -1\r\n\r\n",
        "POST /a HTTP/1.1\r\nContent-Length: 1 2\r\n\r\n",
        "POST /a HTTP/1.1\r\nContent-Length: \r\n\r\n",
        "POST /a HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n",
        "POST /a HTTP/1.1\r\nX-A: b\r\n folded\r\n\r\n",
        "POST /a HTTP/1.1\r\nBad Name: b\r\n\r\n",
        "POST /a HTTP/1.1\r\nNoColon\r\n\r\n",
        "POST /a HTTP/1.1\r\n: empty name\r\n\r\n",
        "POST /a HTTP/1.1\r\nX-A: b\x01\r\n\r\n",
        "POST /a HTTP/1.1\r\nX-A: b\x7f\r\n\r\n",
        "POST /a\x7f HTTP/1.1\r\n\r\n",
        "POST /a HTTP/2.0\r\n\r\n",
        "POST /a\r\n\r\n",
        "POST  /a HTTP/1.1\r\n\r\n",
        "PO(ST /a HTTP/1.1\r\n\r\n",
        "POST /a b HTTP/1.1\r\n\r\n",
        "POST /\xed\x99\x8d HTTP/1.1\r\n\r\n",
        " POST /a HTTP/1.1\r\n\r\n",
        "\r\n\r\n",
    };
    // A line ending in a bare LF is refused at once, complete or not: a CRLF blank line may
    // never come, and the connection would wait for the idle limit.
    const char* bareLf[] = {
        "GET /a HTTP/1.1\n\n",
        "GET /a HTTP/1.1\nHost: x\n",
        "GET /a HTTP/1.1\r\nHost: x\n\r\n",
        "\n",
        "POST /a HTTP/1.1\r\nX-A: b\nContent-Length: 0\r\n\r\n",
    };
    // Pairing each list with its expected result lets one loop check both; std::span turns the two
    // arrays of different lengths into the same type.
    for (const auto& [heads, expected] : {std::pair{std::span<const char* const>(unusual), HeadScan::Unusual},
                                          std::pair{std::span<const char* const>(bareLf), HeadScan::Malformed}})
        for (const char* head : heads) {
            PlainRequestHead h;
            EXPECT_EQ(scanRequestHead(head, h), expected) << head;
        }
    {
        // A body's line feeds are the body's.
        PlainRequestHead h;
        // The body "a\nb" is exactly the 3 bytes announced, and it follows the blank line, so its
        // bare LF is not checked as a head line ending.
        EXPECT_EQ(scanRequestHead("POST /a HTTP/1.1\r\nContent-Length: 3\r\n\r\na\nb", h), HeadScan::Plain);
    }
    // A head with no end within the limit is the general parser's to refuse.
    const std::string longHead = "GET /a HTTP/1.1\r\nX-Long: " + std::string(kRequestHeadLimit, 'x');
    PlainRequestHead h;
    // The header value alone is kRequestHeadLimit bytes, so the whole string is past the limit
    // with no blank line, and the scanner gives up with Unusual instead of waiting.
    EXPECT_EQ(scanRequestHead(longHead, h), HeadScan::Unusual);
    // One byte short of the limit and still without an end, the same head is only Incomplete, so
    // the limit decides between waiting for more bytes and handing the head over.
    EXPECT_EQ(scanRequestHead(std::string_view(longHead).substr(0, kRequestHeadLimit - 1), h), HeadScan::Incomplete);
}

} // namespace
