#include "requestbody.h"

#include "jsonstring.h"

#include <cstdint>
#include <cstring>

namespace {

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
            for (uint64_t w; end_ - stop >= 8 && (std::memcpy(&w, stop, 8), !wire::needsEscape(w));) stop += 8;
            while (stop < end_ && *stop != '"' && *stop != '\\') {
                if (static_cast<unsigned char>(*stop) < 0x20) return false;
                ++stop;
            }
            if (stop == end_) return false;
            out.append(p_, size_t(stop - p_));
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
            if (name == "provider" && !out.provider) out.provider = std::move(value);
            else if (name == "sql" && !out.sql) out.sql = std::move(value);
            r.skipSpace();
            if (r.take('}')) break;
            if (!r.take(',')) return false;
            r.skipSpace();
        }
    }
    r.skipSpace();
    return r.atEnd();
}
