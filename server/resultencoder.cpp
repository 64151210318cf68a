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

const char* wireTypeName(Oid type) { return nameOf(kindOf(type)); }

std::string encodeDataset(const PGresult* r, const std::vector<std::optional<ColumnOrigin>>* origins) {
    int nf = r ? PQnfields(r) : 0, nt = r ? PQntuples(r) : 0;
    size_t estimate = 64;
    std::vector<Kind> kinds(nf);
    for (int j = 0; j < nf; ++j) {
        kinds[j] = kindOf(PQftype(r, j));
        estimate += 48 + std::strlen(PQfname(r, j));
    }
    for (int i = 0; i < nt; ++i) {
        estimate += 4;
        for (int j = 0; j < nf; ++j) estimate += static_cast<size_t>(PQgetlength(r, i, j)) + 8;
    }
    rapidjson::StringBuffer buf(nullptr, estimate);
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
            w.Key("table");
            w.String((*origins)[j]->table.c_str(), static_cast<rapidjson::SizeType>((*origins)[j]->table.size()));
            w.Key("base");
            w.String((*origins)[j]->base.c_str(), static_cast<rapidjson::SizeType>((*origins)[j]->base.size()));
        }
        w.EndObject();
    }
    w.EndArray();
    w.Key("rows");
    w.StartArray();
    for (int i = 0; i < nt; ++i) {
        w.StartArray();
        for (int j = 0; j < nf; ++j) {
            if (PQgetisnull(r, i, j)) w.Null();
            else writeValue(w, kinds[j], PQgetvalue(r, i, j), PQgetlength(r, i, j), scratch);
        }
        w.EndArray();
    }
    w.EndArray();
    w.EndObject();
    return std::string(buf.GetString(), buf.GetSize());
}
