/*
 * Builds and reads the JSON bodies exchanged with the server: one request shape, plus readers for
 * error, command and apply answers. Each reader parses the whole body with RapidJSON and looks
 * members up by name. parseError signals a mismatch by returning false, while the other two raise
 * through malformed().
 */
#include "wirejson.h"

#include "dataerror.h"
#include "jsonstring.h"

#include <rapidjson/document.h>

namespace {

[[noreturn]] void malformed() {
    throw EOrvError(QStringLiteral("서버가 보낸 응답을 읽을 수 없습니다"));
}

QString str(const rapidjson::Value& v) {
    return QString::fromUtf8(v.GetString(), qsizetype(v.GetStringLength()));
}

} // namespace

namespace WireJson {

std::string providerRequest(const QString& provider, const QString& sql) {
    const QByteArray p = provider.toUtf8(), s = sql.toUtf8();
    std::string out;
    // The capacity guesses the final size: both strings, an eighth of the SQL for escaped
    // characters, and 32 bytes for the fixed keys and punctuation.
    out.reserve(size_t(p.size() + s.size()) + s.size() / 8 + 32);
    out += "{\"provider\":";
    wire::appendJsonString(out, std::string_view(p.constData(), size_t(p.size())));
    out += ",\"sql\":";
    wire::appendJsonString(out, std::string_view(s.constData(), size_t(s.size())));
    out += '}';
    return out;
}

bool parseError(const std::string& body, QString& message, QString& sqlState) {
    rapidjson::Document d;
    d.Parse(body.data(), body.size());
    // message and sqlState are left untouched whenever false is returned.
    if (d.HasParseError() || !d.IsObject()) return false;
    const auto e = d.FindMember("error");
    if (e == d.MemberEnd() || !e->value.IsString()) return false;
    message = str(e->value);
    const auto s = d.FindMember("sqlstate");
    // A missing or non-string sqlstate yields an empty string rather than a failure.
    sqlState = s != d.MemberEnd() && s->value.IsString() ? str(s->value) : QString();
    return true;
}

qint64 parseRowsAffected(const std::string& body) {
    rapidjson::Document d;
    d.Parse(body.data(), body.size());
    if (d.HasParseError() || !d.IsObject()) malformed();
    const auto r = d.FindMember("rowsAffected");
    if (r == d.MemberEnd() || !r->value.IsInt64()) malformed();
    return r->value.GetInt64();
}

ApplyResult parseApplyResult(const std::string& body) {
    rapidjson::Document d;
    d.Parse(body.data(), body.size());
    if (d.HasParseError() || !d.IsObject()) malformed();
    ApplyResult out;
    const auto a = d.FindMember("applied");
    if (a == d.MemberEnd() || !a->value.IsInt()) malformed();
    out.applied = a->value.GetInt();
    const auto e = d.FindMember("errors");
    // A missing or non-array errors member means no failed rows. Each entry present must be an
    // object with an integer row, though its error text may be absent.
    if (e != d.MemberEnd() && e->value.IsArray()) {
        for (const auto& item : e->value.GetArray()) {
            if (!item.IsObject()) malformed();
            const auto row = item.FindMember("row");
            const auto text = item.FindMember("error");
            if (row == item.MemberEnd() || !row->value.IsInt()) malformed();
            out.errors.push_back({row->value.GetInt(),
                                  text != item.MemberEnd() && text->value.IsString() ? str(text->value) : QString()});
        }
    }
    return out;
}

} // namespace WireJson
