#include "resultencoder.h"

#include "codec.h"
#include "jsonstring.h"

#include <cctype>
#include <string_view>

namespace {

enum class Kind { Text, Integer, Bigint, Numeric, Float, Boolean, Date, Time, Timestamp, TimestampTz, Bytea };

// Type OIDs are fixed for the built-in types.
Kind kindOf(Oid type) {
    switch (type) {
    case 16: return Kind::Boolean;
    case 17: return Kind::Bytea;
    case 20: return Kind::Bigint;
    case 21:
    case 23: return Kind::Integer;
    case 700:
    case 701: return Kind::Float;
    case 1082: return Kind::Date;
    case 1083: return Kind::Time;
    case 1114: return Kind::Timestamp;
    case 1184: return Kind::TimestampTz;
    case 1700: return Kind::Numeric;
    default: return Kind::Text;
    }
}

const char* nameOf(Kind k) {
    switch (k) {
    case Kind::Integer: return "integer";
    case Kind::Bigint: return "bigint";
    case Kind::Numeric: return "numeric";
    case Kind::Float: return "float";
    case Kind::Boolean: return "boolean";
    case Kind::Date: return "date";
    case Kind::Time: return "time";
    case Kind::Timestamp:
    case Kind::TimestampTz: return "timestamp";
    case Kind::Bytea: return "bytea";
    case Kind::Text: break;
    }
    return "text";
}

// "2024-03-01 09:00:00+09" (or "+05:30", "+09:00:00", " BC" after it) without the offset: the
// session runs in the server's time zone, so the clock time is already the local one.
std::string_view withoutOffset(std::string_view v, std::string& scratch) {
    auto space = v.find(' ');
    if (space == std::string_view::npos) return v; // infinity
    auto sign = v.find_first_of("+-", space);
    if (sign == std::string_view::npos) return v;
    auto end = v.find(' ', sign);
    if (end == std::string_view::npos) return v.substr(0, sign);
    scratch.assign(v.substr(0, sign));
    scratch.append(v.substr(end));
    return scratch;
}

// The dataset's JSON, appended straight to the reply body: a result of a few rows costs a
// fraction of what a general JSON writer spends on its set-up.
class JsonOut {
public:
    explicit JsonOut(size_t reserve) { s_.reserve(reserve); }
    void raw(const char* p, size_t n) { s_.append(p, n); }
    void raw(std::string_view v) { s_.append(v.data(), v.size()); }
    void raw(char c) { s_.push_back(c); }
    // Quoted and escaped as the wire's JSON strings are.
    void string(std::string_view v) { wire::appendJsonString(s_, v); }
    // Quoted, for text that needs no escaping (base64, type names).
    void plain(std::string_view v) {
        s_.push_back('"');
        raw(v);
        s_.push_back('"');
    }
    std::string& text() { return s_; }

private:
    std::string s_;
};

void writeValue(JsonOut& out, Kind kind, const char* v, int len, std::string& scratch) {
    std::string_view text(v, static_cast<size_t>(len));
    switch (kind) {
    case Kind::Integer: out.raw(text); return;
    case Kind::Float:
        // JSON has no NaN or infinity.
        if (std::isalpha(static_cast<unsigned char>(v[len - 1]))) out.raw("null", 4);
        else out.raw(text);
        return;
    case Kind::Boolean:
        if (v[0] == 't') out.raw("true", 4);
        else out.raw("false", 5);
        return;
    case Kind::TimestampTz: out.string(withoutOffset(text, scratch)); return;
    case Kind::Bytea: {
        out.raw('"');
        // PostgreSQL's hex output goes straight to base64 at the end of the body.
        if (!byteaHexAppendBase64(out.text(), text)) {
            // The escape format, should a statement have switched bytea_output.
            size_t raw = 0;
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &raw);
            if (bytes) base64Append(out.text(), std::string_view(reinterpret_cast<char*>(bytes), raw));
            PQfreemem(bytes);
        }
        out.raw('"');
        return;
    }
    default: out.string(text); return;
    }
}

} // namespace

std::string encodeDataset(const PGresult* r, const std::vector<std::optional<ColumnOrigin>>* origins) {
    int nf = r ? PQnfields(r) : 0, nt = r ? PQntuples(r) : 0;
    std::vector<Kind> kinds(nf);
    for (int j = 0; j < nf; ++j) kinds[j] = kindOf(PQftype(r, j));
    // A first guess at the size; the text grows if the values are longer.
    JsonOut out(64 + static_cast<size_t>(nf) * 48 + static_cast<size_t>(nt) * nf * 12);
    std::string scratch;
    out.raw("{\"columns\":[", 12);
    for (int j = 0; j < nf; ++j) {
        if (j) out.raw(',');
        out.raw("{\"name\":", 8);
        out.string(PQfname(r, j));
        out.raw(",\"type\":", 8);
        out.plain(nameOf(kinds[j]));
        if (origins && (*origins)[j]) {
            const auto& o = *(*origins)[j];
            out.raw(",\"table\":", 9);
            out.string(o.table);
            out.raw(",\"base\":", 8);
            out.string(o.base);
        }
        out.raw('}');
    }
    out.raw("],\"rows\":[", 10);
    for (int i = 0; i < nt; ++i) {
        out.raw(i ? ",[" : "[", i ? 2 : 1);
        for (int j = 0; j < nf; ++j) {
            if (j) out.raw(',');
            int len = PQgetlength(r, i, j);
            // Only an empty value can be NULL: spares a call per value on large results.
            if (len == 0 && PQgetisnull(r, i, j)) out.raw("null", 4);
            else if (len == 0 && kinds[j] != Kind::Text && kinds[j] != Kind::Bytea) out.raw("\"\"", 2);
            else writeValue(out, kinds[j], PQgetvalue(r, i, j), len, scratch);
        }
        out.raw(']');
    }
    out.raw("]}", 2);
    return std::move(out.text());
}
