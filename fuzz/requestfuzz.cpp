// One input is the bytes a client sends on a fresh connection. They go the server's way: the
// head scanned by hand, or by Beast's parser when unusual; the body checked for UTF-8 and read
// by hand, or parsed in place by RapidJSON; the statement text through the session lexer.
// Beyond the sanitizers, the hand reader must agree with RapidJSON wherever it accepts a body.
#include "requestbody.h"
#include "requesthead.h"
#include "statelesstext.h"

#include <boost/beast/http.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace http = boost::beast::http;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// The body as the session would take it, or false when no whole request is there.
bool takeBody(std::string_view bytes, std::string& body) {
    PlainRequestHead head;
    switch (scanRequestHead(bytes, head)) {
    case HeadScan::Plain:
        if (bytes.size() < head.headLength + head.bodyLength) return false;
        body.assign(bytes.substr(head.headLength, head.bodyLength));
        return true;
    case HeadScan::Unusual: {
        http::request_parser<http::string_body> parser;
        parser.body_limit(1 << 20);
        parser.eager(true);
        boost::system::error_code ec;
        size_t used = 0;
        while (used < bytes.size() && !parser.is_done()) {
            const size_t n = parser.put(boost::asio::buffer(bytes.data() + used, bytes.size() - used), ec);
            if (ec || n == 0) return false;
            used += n;
        }
        if (!parser.is_done()) return false;
        body = parser.release().body();
        return true;
    }
    case HeadScan::Incomplete:
    case HeadScan::Malformed: return false;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string body;
    if (!takeBody(bytes, body)) return 0;
    // An exact-size copy: what the parse reads past its end must be the padding it asked for.
    body.shrink_to_fit();
    if (!isValidUtf8(body)) return 0;

    FlatRequestBody flat;
    if (readFlatRequestBody(body, flat)) {
        std::string copy(body);
        copy.shrink_to_fit();
        BodyDocument parsed;
        std::string provider;
        const auto refusal = parsed.parse(copy, provider);
        // What the hand reader accepts is JSON, read the same way.
        check(parsed.doc.IsObject());
        if (flat.provider) check(!refusal && provider == *flat.provider);
        if (flat.sql) {
            auto it = parsed.doc.FindMember("sql");
            check(!(it == parsed.doc.MemberEnd()) && it->value.IsString() &&
                  std::string_view(it->value.GetString(), it->value.GetStringLength()) == *flat.sql);
        }
    }
    Call call;
    if (!readCall(body, call) && call.sql) leavesNoSessionState(*call.sql);
    return 0;
}
