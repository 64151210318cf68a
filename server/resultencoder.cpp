#include "resultencoder.h"

#include "codec.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cctype>
#include <cstring>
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

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void writeValue(Writer& w, Kind kind, const char* v, int len, std::string& scratch) {
    auto n = static_cast<rapidjson::SizeType>(len);
    switch (kind) {
    case Kind::Integer: w.RawValue(v, n, rapidjson::kNumberType); return;
    case Kind::Float:
        // JSON has no NaN or infinity.
        if (std::isalpha(static_cast<unsigned char>(v[len - 1]))) w.Null();
        else w.RawValue(v, n, rapidjson::kNumberType);
        return;
    case Kind::Boolean: w.Bool(v[0] == 't'); return;
    case Kind::TimestampTz: {
        auto s = withoutOffset(std::string_view(v, n), scratch);
        w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
        return;
    }
    case Kind::Bytea: {
        if (auto b64 = byteaHexToBase64(std::string_view(v, n))) {
            w.String(b64->data(), static_cast<rapidjson::SizeType>(b64->size()));
            return;
        }
        // The escape format, should a statement have switched bytea_output.
        size_t raw = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &raw);
        scratch.clear();
        if (bytes) base64Append(scratch, std::string_view(reinterpret_cast<char*>(bytes), raw));
        PQfreemem(bytes);
        w.String(scratch.data(), static_cast<rapidjson::SizeType>(scratch.size()));
        return;
    }
    default: w.String(v, n); return;
    }
}

} // namespace

std::string encodeDataset(const PGresult* r, const std::vector<std::optional<ColumnOrigin>>* origins) {
    int nf = r ? PQnfields(r) : 0, nt = r ? PQntuples(r) : 0;
    std::vector<Kind> kinds(nf);
    for (int j = 0; j < nf; ++j) kinds[j] = kindOf(PQftype(r, j));
    // A first guess at the size; the buffer grows if the values are longer.
    rapidjson::StringBuffer buf(nullptr, 256 + static_cast<size_t>(nf) * 64 + static_cast<size_t>(nt) * nf * 12);
    Writer w(buf);
    std::string scratch;
    w.StartObject();
    w.Key("columns");
    w.StartArray();
    for (int j = 0; j < nf; ++j) {
        w.StartObject();
        w.Key("name");
        w.String(PQfname(r, j));
        w.Key("type");
        w.String(nameOf(kinds[j]));
        if (origins && (*origins)[j]) {
            const auto& o = *(*origins)[j];
            w.Key("table");
            w.String(o.table.c_str(), static_cast<rapidjson::SizeType>(o.table.size()));
            w.Key("base");
            w.String(o.base.c_str(), static_cast<rapidjson::SizeType>(o.base.size()));
        }
        w.EndObject();
    }
    w.EndArray();
    w.Key("rows");
    w.StartArray();
    for (int i = 0; i < nt; ++i) {
        w.StartArray();
        for (int j = 0; j < nf; ++j) {
            int len = PQgetlength(r, i, j);
            // Only an empty value can be NULL: spares a call per value on large results.
            if (len == 0 && PQgetisnull(r, i, j)) w.Null();
            else if (len == 0 && kinds[j] != Kind::Text && kinds[j] != Kind::Bytea) w.String("", 0);
            else writeValue(w, kinds[j], PQgetvalue(r, i, j), len, scratch);
        }
        w.EndArray();
    }
    w.EndArray();
    w.EndObject();
    return std::string(buf.GetString(), buf.GetSize());
}
