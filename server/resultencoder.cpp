#include "resultencoder.h"

#include "codec.h"
#include "jsonstring.h"

#include <algorithm>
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
    explicit JsonOut(std::string&& s) : s_(std::move(s)) {}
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


// One row of a result as a JSON array.
void writeRow(JsonOut& out, const PGresult* r, int i, const std::vector<int>& kinds, std::string& scratch) {
    const int nf = static_cast<int>(kinds.size());
    out.raw('[');
    for (int j = 0; j < nf; ++j) {
        if (j) out.raw(',');
        const auto kind = static_cast<Kind>(kinds[j]);
        int len = PQgetlength(r, i, j);
        // Only an empty value can be NULL: spares a call per value on large results.
        if (len == 0 && PQgetisnull(r, i, j)) out.raw("null", 4);
        else if (len == 0 && kind != Kind::Text && kind != Kind::Bytea) out.raw("\"\"", 2);
        else writeValue(out, kind, PQgetvalue(r, i, j), len, scratch);
    }
    out.raw(']');
}

// The Kind of each column, as int (the header does not know the enumeration).
std::vector<int> kindsOf(const PGresult* r) {
    int nf = r ? PQnfields(r) : 0;
    std::vector<int> kinds(nf);
    for (int j = 0; j < nf; ++j) kinds[j] = static_cast<int>(kindOf(PQftype(r, j)));
    return kinds;
}

// {"columns":[...],"rows":[ -- the rows and "]}" follow.
void writeHead(JsonOut& out, const PGresult* r, const std::vector<int>& kinds,
               const std::vector<std::optional<ColumnOrigin>>* origins) {
    out.raw("{\"columns\":[", 12);
    for (size_t j = 0; j < kinds.size(); ++j) {
        if (j) out.raw(',');
        out.raw("{\"name\":", 8);
        out.string(PQfname(r, static_cast<int>(j)));
        out.raw(",\"type\":", 8);
        out.plain(nameOf(static_cast<Kind>(kinds[j])));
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
}

} // namespace

std::string encodeDataset(const PGresult* r, const std::vector<std::optional<ColumnOrigin>>* origins) {
    int nt = r ? PQntuples(r) : 0;
    const std::vector<int> kinds = kindsOf(r);
    // A first guess at the size; the text grows if the values are longer.
    JsonOut out(64 + kinds.size() * 48 + static_cast<size_t>(nt) * kinds.size() * 12);
    std::string scratch;
    writeHead(out, r, kinds, origins);
    for (int i = 0; i < nt; ++i) {
        if (i) out.raw(',');
        writeRow(out, r, i, kinds, scratch);
    }
    out.raw("]}", 2);
    return std::move(out.text());
}

bool DatasetWriter::row(const PGresult* r) {
    if (++rows_ > maxRows_) {
        overRows_ = true;
        return false;
    }
    if (!keepRows_) return true;
    if (currentRows_++ == 0) {
        kinds_ = kindsOf(r);
        current_.clear();
    } else {
        current_.push_back(',');
    }
    JsonOut out(std::move(current_));
    std::string scratch;
    writeRow(out, r, 0, kinds_, scratch);
    current_ = std::move(out.text());
    peak_ = std::max(peak_, current_.capacity() + kept_.capacity());
    return current_.size() + kept_.size() <= maxBytes_;
}

void DatasetWriter::statementEnd(const PGresult*) {
    // The dataset is the last statement that returned rows, even none.
    kept_.swap(current_);
    if (currentRows_ == 0) kept_.clear();
    keptRows_ = currentRows_;
    currentRows_ = 0;
    current_.clear();
}

std::string DatasetWriter::limitError() const {
    if (overRows_) return "the result is over the limit of " + std::to_string(maxRows_) + " rows";
    return "the result is over the limit of " + std::to_string(maxBytes_) + " bytes";
}

std::string DatasetWriter::finish(const PGresult* res, const std::vector<std::optional<ColumnOrigin>>* origins) {
    const std::vector<int> kinds = kindsOf(res);
    JsonOut out(64 + kinds.size() * 48 + kept_.size());
    writeHead(out, res, kinds, origins);
    out.raw(kept_);
    out.raw("]}", 2);
    std::string().swap(kept_);
    return std::move(out.text());
}
