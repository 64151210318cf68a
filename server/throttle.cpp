#include "throttle.h"

#include <algorithm>

namespace {

// Keys come from what clients type: past this many, forgotten failures make room.
constexpr size_t kMaxEntries = 100000;
// Failures further apart than this many lock-out times are forgotten.
constexpr int kForgetAfter = 15;

} // namespace

int LoginThrottle::refusedFor(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(m_);
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.lockedUntil <= now) return 0;
    const auto left = std::chrono::ceil<std::chrono::seconds>(it->second.lockedUntil - now).count();
    return static_cast<int>(std::max<long long>(1, left));
}

void LoginThrottle::failed(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(m_);
    if (entries_.size() >= kMaxEntries) prune(now);
    Entry& e = entries_[key];
    // A mistake now and then over a day does not add up to a lock-out; a guesser pausing a
    // minute between tries still does.
    if (e.failures > 0 && now - e.last > kForgetAfter * lockout_) e.failures = 0;
    e.last = now;
    if (++e.failures >= limit_) {
        e.failures = 0;
        e.lockedUntil = now + lockout_;
    }
}

void LoginThrottle::succeeded(const std::string& key) {
    std::lock_guard lock(m_);
    entries_.erase(key);
}

void LoginThrottle::prune(Clock::time_point now) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lockedUntil <= now && now - it->second.last > kForgetAfter * lockout_) it = entries_.erase(it);
        else ++it;
    }
    // Still full of fresh entries (a flood of names): the oldest counts go, lock-outs stay.
    if (entries_.size() >= kMaxEntries)
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.lockedUntil <= now) it = entries_.erase(it);
            else ++it;
        }
}
