// What a request answers, and what its log line tells about it.
#pragma once

#include "pgconnection.h"

#include <optional>
#include <string>

struct Reply {
    int status = 200;
    std::string body;
    bool retryAfter = false; // 503s that a client may simply repeat
    bool usedMuchMemory = false; // building it took memory worth handing back to the system
    int retryAfterS = 0;     // a longer Retry-After (a throttled login)
    // For the request log.
    std::string operation, provider, sqlstate;
    long long rows = -1;
    // The statement text, kept only when the configuration turns SQL logging on: statements
    // carry personal data and passwords.
    std::string loggedSql;
};

// {"error":message[,"sqlstate":...]}
Reply errorReply(int status, const std::string& message, const std::string& sqlstate = {});
// No connection came free in time: 503 with Retry-After.
Reply busyReply();
// A statement that failed: 503 when the connection broke under it, 422 for an error of the
// statement itself. nullopt when it succeeded.
std::optional<Reply> failureReply(const PgOutcome& out);
