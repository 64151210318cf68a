/*
 * Checks bearer tokens against the installation secret and issues new ones with the configured
 * lifetime; the login throttle is only built here from the configured limits and handed out to
 * callers.
 */
#include "authenticator.h"

#include "config.h"

#include <chrono>

Authenticator::Authenticator(const ServerConfig& cfg, std::string secret)
    : secret_(std::move(secret)), ttlS_(cfg.tokenTtlS), throttle_(cfg.loginFailLimit, cfg.loginLockoutS) {}

std::int64_t Authenticator::nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Authenticator::Check Authenticator::check(std::string_view authorization, Caller& who, std::int64_t now) const {
    if (authorization.empty()) return Check::Anonymous;
    constexpr std::string_view scheme = "Bearer ";
    // The header must be "Bearer " followed by at least one character; any other scheme, any other
    // spelling, or an empty token is Invalid, not Anonymous.
    if (authorization.size() <= scheme.size() || authorization.substr(0, scheme.size()) != scheme) return Check::Invalid;
    const std::string_view token = authorization.substr(scheme.size());
    // The thread's last verified token: the same text with the same secret verifies the same,
    // only its expiry is looked at again.
    struct Last {
        std::string secret, token;
        TokenClaims claims;
    };
    thread_local Last last;
    // Only successful verifications are cached, so a repeated bad token is verified every time;
    // the expiry test below runs even on a cache hit, because now moves on.
    if (last.token != token || last.secret != secret_) {
        auto claims = verifyToken(secret_, token, now);
        if (!claims) return Check::Invalid;
        last.secret = secret_;
        last.token.assign(token);
        last.claims = std::move(*claims);
    }
    if (last.claims.exp <= now) return Check::Invalid;
    who.mid = last.claims.mid;
    who.hcode = last.claims.hcode;
    return Check::Member;
}

std::string Authenticator::issue(const std::string& mid, const std::string& hcode, std::int64_t& expires,
                                 std::int64_t now) const {
    // Expiry is absolute: with the default 43200-second lifetime, a token issued at now = 1000
    // expires at 44200.
    expires = now + ttlS_;
    return signToken(secret_, TokenClaims{mid, hcode, expires});
}
