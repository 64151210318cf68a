#include "requestbody.h"

#include "jsonstring.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>

#include <cstdint>
#include <cstring>

namespace {

// A cursor over the body that understands only whitespace, single characters and strings. Any
// other JSON value makes the flat read fail.
class Reader {
public:
    explicit Reader(std::string_view s) : p_(s.data()), end_(s.data() + s.size()) {}

    void skipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }
    bool take(char c) {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    bool atEnd() const { return p_ == end_; }

    // A string at the reader's position (its opening quote next), unescaped into out.
    bool string(std::string& out) {
        if (!take('"')) return false;
        out.clear();
        for (;;) {
            // Plain text up to the next quote or backslash, copied in one go.
            const char* stop = p_;
            // Whole eight-byte words that wire::needsEscape passes are skipped. The byte loop
            // below then finds the exact stop and checks the bytes left over.
            for (uint64_t w; end_ - stop >= 8 && (std::memcpy(&w, stop, 8), !wire::needsEscape(w));) stop += 8;
            while (stop < end_ && *stop != '"' && *stop != '\\') {
                // A raw control character inside a string is not valid JSON, so the flat read
                // fails.
                if (static_cast<unsigned char>(*stop) < 0x20) return false;
                ++stop;
            }
            // The closing quote never came.
            if (stop == end_) return false;
            out.append(p_, size_t(stop - p_));
            // p_ moves past the quote or backslash. After a backslash, the escape letter is read
            // next.
            p_ = stop + 1;
            if (*stop == '"') return true;
            if (p_ == end_) return false;
            switch (*p_++) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            default: return false; // \u and anything invalid
            }
        }
    }

private:
    const char* p_;
    const char* end_;
};

} // namespace

bool readFlatRequestBody(std::string_view body, FlatRequestBody& out) {
    // Reset first, so a failed read leaves no field from an earlier call.
    out = FlatRequestBody();
    Reader r(body);
    r.skipSpace();
    if (!r.take('{')) return false;
    r.skipSpace();
    std::string name, value;
    if (!r.take('}')) {
        for (;;) {
            if (!r.string(name)) return false;
            r.skipSpace();
            if (!r.take(':')) return false;
            r.skipSpace();
            if (!r.string(value)) return false;
            // The first occurrence wins and later duplicates are ignored. Fields with other names
            // are read and dropped.
            if (name == "provider" && !out.provider) out.provider = std::move(value);
            else if (name == "sql" && !out.sql) out.sql = std::move(value);
            r.skipSpace();
            if (r.take('}')) break;
            if (!r.take(',')) return false;
            r.skipSpace();
        }
    }
    r.skipSpace();
    // Any text after the closing brace, other than whitespace, fails the read.
    return r.atEnd();
}

bool isValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // ASCII runs, eight bytes at a time.
        for (uint64_t w; end - p >= 8 && (std::memcpy(&w, p, 8), (w & 0x8080808080808080ull) == 0);) p += 8;
        if (p == end) break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int n;
        // Worked example: for E2 82 AC, c=0xe2 gives n=2 with the second byte in 80..bf. 0x82
        // passes, 0xAC is a continuation byte, and p advances by 3.
        unsigned char lo = 0x80, hi = 0xbf; // the allowed range of the second byte
        if (c >= 0xc2 && c <= 0xdf) n = 1;
        else if (c == 0xe0) n = 2, lo = 0xa0;
        else if (c == 0xed) n = 2, hi = 0x9f; // no surrogates
        else if (c >= 0xe1 && c <= 0xef) n = 2;
        else if (c == 0xf0) n = 3, lo = 0x90;
        else if (c == 0xf4) n = 3, hi = 0x8f; // nothing past U+10FFFF
        else if (c >= 0xf1 && c <= 0xf3) n = 3;
        else return false;
        // end - p <= n means fewer than n bytes follow the lead byte.
        if (end - p <= n || p[1] < lo || p[1] > hi) return false;
        for (int k = 2; k <= n; ++k)
            if ((p[k] & 0xc0) != 0x80) return false;
        p += n + 1;
    }
    return true;
}

bool isPrintableAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x7f) return false;
    return true;
}

void padForInPlaceParse(std::string& body) {
    // Reallocates only when capacity is short of size plus kInPlaceParsePadding.
    if (body.capacity() < body.size() + kInPlaceParsePadding) body.reserve(body.size() + kInPlaceParsePadding);
}

namespace {

// Passes RapidJSON's parse events to the document, the numbers read from their own text:
// std::from_chars rounds exactly as RapidJSON's full-precision mode would, without that mode's
// zero handed to __builtin_clzll for some numbers of very many digits.
struct ExactNumbers {
    rapidjson::Document& d;
    bool Null() { return d.Null(); }
    bool Bool(bool b) { return d.Bool(b); }
    bool Int(int i) { return d.Int(i); }
    bool Uint(unsigned u) { return d.Uint(u); }
    bool Int64(int64_t i) { return d.Int64(i); }
    bool Uint64(uint64_t u) { return d.Uint64(u); }
    bool Double(double v) { return d.Double(v); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return d.String(s, n, copy); }
    bool StartObject() { return d.StartObject(); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return d.Key(s, n, copy); }
    bool EndObject(rapidjson::SizeType n) { return d.EndObject(n); }
    bool StartArray() { return d.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { return d.EndArray(n); }
    // Every number arrives here as text because of kParseNumbersAsStringsFlag. An integer is tried
    // as int64, then as uint64: 18446744073709551615 becomes Uint64, while 18446744073709551616
    // fails both and is read as a double.
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
        const char* end = s + n;
        if (std::find_if(s, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end) {
            int64_t i;
            if (std::from_chars(s, end, i).ec == std::errc()) return d.Int64(i);
            uint64_t u;
            if (std::from_chars(s, end, u).ec == std::errc()) return d.Uint64(u);
        }
        double v;
        const auto [p, ec] = std::from_chars(s, end, v);
        // Beyond a double (too large or too small): refused, as RapidJSON refuses a number too big.
        return ec == std::errc() && p == end && d.Double(v);
    }
};

} // namespace

std::optional<std::string> BodyDocument::parse(std::string& body, std::string& provider) {
    padForInPlaceParse(body);
    rapidjson::ParseResult result;
    // Populate calls this with the document as the handler. result is captured so the error can be
    // reported afterwards.
    auto generate = [&](rapidjson::Document& handler) {
        ExactNumbers numbers{handler};
        rapidjson::Reader reader;
        rapidjson::InsituStringStream in(body.data());
        // Iterative: a deeply nested body must not exhaust the stack.
        result = reader.Parse<rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag |
                              rapidjson::kParseNumbersAsStringsFlag>(in, numbers);
        return !result.IsError();
    };
    doc.Populate(generate);
    // The offset counts bytes from the start of the body.
    if (result.IsError())
        return std::string("malformed JSON: ") + rapidjson::GetParseError_En(result.Code()) + " at offset " +
               std::to_string(result.Offset());
    if (!doc.IsObject()) return "the request body must be a JSON object";
    auto it = doc.FindMember("provider");
    if (it == doc.MemberEnd()) return "missing field \"provider\"";
    if (!it->value.IsString()) return "field \"provider\" must be a string";
    provider.assign(it->value.GetString(), it->value.GetStringLength());
    return std::nullopt;
}

std::optional<std::string> readCall(std::string& body, Call& call) {
    FlatRequestBody flat;
    // The scanner runs first. It also fails on a valid body that has a non-string value, and then
    // the full parse decides.
    if (readFlatRequestBody(body, flat)) {
        // A flat body without provider is refused without a second parse.
        if (!flat.provider) return "missing field \"provider\"";
        call.provider = std::move(*flat.provider);
        call.sql = std::move(flat.sql);
        return std::nullopt;
    }
    BodyDocument parsed;
    if (auto bad = parsed.parse(body, call.provider)) return bad;
    auto it = parsed.doc.FindMember("sql");
    if (it != parsed.doc.MemberEnd()) {
        // A non-string sql is flagged here, not refused, so the caller chooses the reply.
        if (it->value.IsString()) call.sql.emplace(it->value.GetString(), it->value.GetStringLength());
        else call.sqlNotString = true;
    }
    return std::nullopt;
}
