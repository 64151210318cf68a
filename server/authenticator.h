// The server's side of login: tokens handed out and checked, failed attempts throttled. A token
// is checked by its signature alone (no database round trip); the last one a thread checked is
// remembered, so the requests of a session cost one comparison.
#pragma once

#include "connections.h"
#include "throttle.h"
#include "token.h"

#include <cstdint>
#include <string>
#include <string_view>

struct ServerConfig;

class Authenticator {
public:
    Authenticator(const ServerConfig& cfg, std::string secret);

    enum class Check {
        Anonymous, // no Authorization header
        Member,    // a valid token: who is filled in
        Invalid,   // a header that is not a valid, unexpired bearer token of ours
    };
    Check check(std::string_view authorization, Caller& who, std::int64_t now = nowSeconds()) const;

    // A token for a member logged in at a branch, and its expiry (seconds since the epoch).
    std::string issue(const std::string& mid, const std::string& hcode, std::int64_t& expires,
                      std::int64_t now = nowSeconds()) const;

    const std::string& secret() const { return secret_; }
    LoginThrottle& throttle() { return throttle_; }
    static std::int64_t nowSeconds();

private:
    std::string secret_;
    int ttlS_;
    LoginThrottle throttle_;
};
