// Failed logins and password checks, counted per key (member and branch for a login, member for
// the administrator password): after `limit` failures in a row the key is refused for `lockout`
// seconds, whatever the password, so guessing costs a minute per few tries. Shared by the
// event-loop threads.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    LoginThrottle(int limit, int lockoutS) : limit_(limit), lockout_(std::chrono::seconds(lockoutS)) {}

    // Seconds (at least 1) the key is still refused for, or 0 when it may try.
    int refusedFor(const std::string& key, Clock::time_point now = Clock::now());
    // A failure: the one that reaches the limit starts the lock-out, and the count starts over.
    void failed(const std::string& key, Clock::time_point now = Clock::now());
    // A success forgets the key's failures.
    void succeeded(const std::string& key);

private:
    struct Entry {
        int failures = 0;
        Clock::time_point lockedUntil{};
        Clock::time_point last{};
    };
    void prune(Clock::time_point now); // under m_

    int limit_;
    Clock::duration lockout_;
    std::mutex m_;
    std::unordered_map<std::string, Entry> entries_;
};
