/*
 * Builds JSON error replies and turns a statement's outcome into one. A broken connection gives
 * 503, and a server refusal or a failed result gives 422.
 */
#include "reply.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

Reply errorReply(int status, const std::string& message, const std::string& sqlstate) {
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.StartObject();
    w.Key("error");
    w.String(message.c_str(), static_cast<rapidjson::SizeType>(message.size()));
    // With an empty sqlstate the body is only {"error":...}.
    if (!sqlstate.empty()) {
        w.Key("sqlstate");
        w.String(sqlstate.c_str(), static_cast<rapidjson::SizeType>(sqlstate.size()));
    }
    w.EndObject();
    Reply r;
    r.status = status;
    r.body.assign(buf.GetString(), buf.GetSize());
    r.sqlstate = sqlstate;
    // Only 503 sets retryAfter. That covers busyReply and a lost connection.
    r.retryAfter = status == 503;
    return r;
}

Reply busyReply() { return errorReply(503, "no free database connection; try again"); }

std::optional<Reply> failureReply(const PgOutcome& out) {
    if (out.broken) {
        const PGresult* f = out.failed();
        return errorReply(503, "database connection lost: " + out.brokenReason, f ? pgSqlState(f) : "");
    }
    // The refusal is checked before the failed results, so the reason and state of a stopped text
    // win over the first failed result.
    if (!out.refusal.empty()) return errorReply(422, out.refusal, out.refusalState);
    if (const PGresult* f = out.failed()) return errorReply(422, pgPrimaryMessage(f), pgSqlState(f));
    return std::nullopt;
}
