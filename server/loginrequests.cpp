/*
 * Answers the login and verify requests. Each reads the JSON body's string members, asks the
 * throttle first, then checks the password with one statement on a gate connection, whose single
 * value decides the reply. A failed check counts against a key made of the request kind and the
 * member (and the branch, for login). A key past its limit gets 429 before any statement runs. A
 * passed login prepares the member in the database, clears the key's count and issues a token with
 * its expiry as UTC text.
 */
#include "loginrequests.h"

#include "authenticator.h"
#include "connectionpool.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cctype>
#include <ctime>
#include <map>

namespace {

// The string members of a JSON object body; the 400 reply when the body is not one or a wanted
// member is missing, not a string or holds a NUL (libpq would cut it there).
std::optional<Reply> readStrings(const std::string& body, std::map<std::string, std::string>& wanted) {
    rapidjson::Document d;
    // The iterative parser keeps deep nesting off the call stack, and the explicit length lets a
    // body with an embedded NUL parse in full.
    d.Parse<rapidjson::kParseIterativeFlag>(body.c_str(), body.size());
    if (d.HasParseError() || !d.IsObject()) return errorReply(400, "the request body must be a JSON object");
    // Values are filled in place. The first bad member ends the loop with its reply and leaves the
    // later values empty.
    for (auto& [name, value] : wanted) {
        auto it = d.FindMember(name.c_str());
        if (it == d.MemberEnd() || !it->value.IsString())
            return errorReply(400, "field \"" + name + "\" must be a string");
        value.assign(it->value.GetString(), it->value.GetStringLength());
        // GetStringLength keeps an embedded NUL in the copy, so it is caught here instead of
        // silently shortening the value.
        if (value.find('\0') != std::string::npos) return errorReply(400, "field \"" + name + "\" holds a NUL");
    }
    return std::nullopt;
}

// The throttle's wait in seconds becomes Retry-After, e.g. 30 gives a 429 that asks for 30 s.
Reply tooManyFailures(int seconds) {
    Reply r = errorReply(429, "too many failed attempts; try again later");
    r.retryAfterS = seconds;
    return r;
}

// The body goes through the rapidjson writer, so quotes or control characters in the reason come
// out escaped.
Reply refused(int status, const std::string& error, const std::string& reason) {
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.StartObject();
    w.Key("error");
    w.String(error.c_str());
    w.Key("reason");
    w.String(reason.c_str());
    w.EndObject();
    Reply r;
    r.status = status;
    r.body.assign(buf.GetString(), buf.GetSize());
    return r;
}

// Seconds since the epoch as ISO text in UTC, e.g. 0 gives "1970-01-01T00:00:00Z", 20 characters
// within the 32 of out.
std::string utcText(std::int64_t t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return out;
}

std::string upper(std::string s) {
    // Cast through unsigned char because toupper is undefined for negative values other than EOF.
    // Both "ab12" and "AB12" give one member and one throttle key.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Runs one statement on the gate connection; its single value, or the failure reply.
boost::asio::awaitable<std::optional<Reply>> gateValue(ConnectionPool& gate, const std::string& sql,
                                                       const PgParams& params, std::string& value) {
    auto lease = co_await gate.acquire();
    // With no gate connection free, no statement runs and the busy reply is returned.
    if (!lease) co_return busyReply();
    PgOutcome out = co_await lease->queryParams(sql, params);
    if (auto failure = failureReply(out)) co_return failure;
    // Only the last result is read, and it must hold exactly one row; otherwise 500 naming the
    // statement text, which holds no parameter values.
    if (out.results.empty() || PQntuples(out.results.back().get()) != 1) co_return errorReply(500, "no answer from " + sql);
    const PGresult* r = out.results.back().get();
    // An SQL NULL reads as "", the same as an empty text value.
    value = PQgetisnull(r, 0, 0) ? "" : PQgetvalue(r, 0, 0);
    co_return std::nullopt;
}

} // namespace

boost::asio::awaitable<Reply> loginRequest(const std::string& body, Authenticator& auth, ConnectionPool& gate) {
    std::map<std::string, std::string> in{{"member", {}}, {"branch", {}}, {"password", {}}};
    if (auto bad = readStrings(body, in)) co_return *bad;
    const std::string mid = upper(in["member"]), hcode = in["branch"];
    const std::string key = "login\n" + mid + "\n" + hcode;
    // The throttle is asked before the password is looked at, so a refused key gets 429 whatever
    // it sends.
    if (int wait = auth.throttle().refusedFor(key)) co_return tooManyFailures(wait);

    // An id that isMemberId rejects fails with reason "member" without a database round trip.
    // Otherwise the gate function's value replaces it, and empty (or NULL) means accepted.
    std::string reason = "member";
    if (isMemberId(mid)) {
        PgParams p;
        p.add(0, mid);
        p.add(0, hcode);
        p.add(0, in["password"]);
        if (auto failure = co_await gateValue(gate, "select orv_login_check($1, $2, $3)", p, reason)) co_return *failure;
    }
    if (!reason.empty()) {
        auth.throttle().failed(key);
        co_return refused(401, "login failed", reason);
    }
    // The member's role and its links are made sure of before its first request needs them.
    PgParams p;
    p.add(0, mid);
    std::string ignored;
    // Only the failure matters. If this fails, the key's failures are not cleared and no token is
    // issued.
    if (auto failure = co_await gateValue(gate, "select orv_prepare_member($1)::text", p, ignored)) co_return *failure;
    auth.throttle().succeeded(key);

    std::int64_t expires = 0;
    const std::string token = auth.issue(mid, hcode, expires);
    Reply r;
    r.body = "{\"token\":\"" + token + "\",\"expires\":\"" + utcText(expires) + "\"}";
    co_return r;
}

boost::asio::awaitable<Reply> verifyRequest(const std::string& body, const Caller& who, Authenticator& auth,
                                            ConnectionPool& gate) {
    std::map<std::string, std::string> in{{"password", {}}};
    if (auto bad = readStrings(body, in)) co_return *bad;
    const std::string key = "verify\n" + who.mid;
    if (int wait = auth.throttle().refusedFor(key)) co_return tooManyFailures(wait);
    PgParams p;
    p.add(0, who.mid);
    p.add(0, in["password"]);
    std::string ok;
    if (auto failure = co_await gateValue(gate, "select orv_admin_check($1, $2)", p, ok)) co_return *failure;
    // "t" is PostgreSQL's text form of boolean true. Anything else, including NULL read as "",
    // counts as a mismatch.
    if (ok != "t") {
        auth.throttle().failed(key);
        co_return refused(403, "password mismatch", "password");
    }
    auth.throttle().succeeded(key);
    Reply r;
    r.body = "{\"ok\":true}";
    co_return r;
}
