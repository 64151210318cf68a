/*
 * Keeps a pool of PostgreSQL connections per member role, under a cap per role (perRole_) and one
 * over all roles (total_). acquire takes an idle connection, this loop's first. Failing that it
 * opens a new one, evicting another role's oldest idle connection when the total cap is full.
 * Failing that it queues a Waiter whose timer is cancelled once a connection is handed to it or
 * room is made. Connections come back through giveBack, are reset if needed on their own loop, and
 * go to the role's first waiter or its idle list. release keeps the counts and wakes waiters, and
 * reapLoop discards connections idle too long. m_ guards roles_, slots_ and open_.
 */
#include "memberpools.h"

#include "config.h"
#include "statementwatch.h"
#include "token.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <libpq-fe.h>

#include <algorithm>
#include <stdexcept>

namespace asio = boost::asio;

namespace {

// libpq's quoted form: single quotes, with a backslash before each quote or backslash, e.g. it's
// becomes 'it\'s'.
std::string quoted(const char* v) {
    std::string out = "'";
    for (const char* p = v; *p; ++p) {
        if (*p == '\'' || *p == '\\') out += '\\';
        out += *p;
    }
    return out + "'";
}

} // namespace

std::string conninfoAs(const std::string& conninfo, const std::string& user, const std::string& password) {
    char* err = nullptr;
    PQconninfoOption* opts = PQconninfoParse(conninfo.c_str(), &err);
    if (!opts) {
        // A null err after a failed parse is how libpq reports running out of memory.
        std::string msg = err ? err : "out of memory";
        PQfreemem(err);
        throw std::runtime_error("conninfo: " + msg);
    }
    std::string out;
    // libpq lists every keyword it knows, with val null when unset, so only set or overridden keys
    // are written back. The user is always replaced; the password only when one is given.
    for (PQconninfoOption* o = opts; o->keyword; ++o) {
        const std::string key = o->keyword;
        const char* value = o->val;
        if (key == "user") value = user.c_str();
        else if (key == "password" && !password.empty()) value = password.c_str();
        if (!value || !*value) continue;
        if (!out.empty()) out += ' ';
        out += key + '=' + quoted(value);
    }
    PQconninfoFree(opts);
    // A password absent from the configured conninfo is appended, so a member role can still log
    // in.
    if (!password.empty() && out.find("password=") == std::string::npos) out += " password=" + quoted(password.c_str());
    return out;
}

// For example, a statementTimeoutMs of 30000 gives a 30500 ms deadline, and 0 keeps 0, meaning no
// deadline.
MemberPools::MemberPools(const ServerConfig& cfg, std::string secret, Logger log)
    : conninfo_(cfg.conninfo), options_(sessionOptions(cfg)), secret_(std::move(secret)),
      perRole_(cfg.memberPoolSize), total_(cfg.effectiveMemberPoolTotal()), waitMs_(cfg.poolWaitMs),
      idleLimit_(std::chrono::seconds(cfg.memberPoolIdleS)),
      // As the fixed pools': a little after statement_timeout, so PostgreSQL's own message comes first.
      deadline_(cfg.statementTimeoutMs > 0 ? cfg.statementTimeoutMs + 500 : 0), log_(std::move(log)) {}

// The connection is taken out of the statement watch it joined when opened, before the slot frees
// it.
MemberPools::Slot::~Slot() {
    if (conn) StatementWatch::instance().remove(conn.get());
}

MemberPools::~MemberPools() { close(); }

int MemberPools::openConnections() {
    std::lock_guard lock(m_);
    return open_;
}

bool MemberPools::roomFor(const Role& r) const { return r.open < perRole_ && open_ < total_; }

MemberPools::Slot* MemberPools::takeIdle(Role& r, const asio::any_io_executor& loop) {
    if (r.idle.empty()) return nullptr;
    // The most recently used one of this loop (its backend is warm, its socket events come to
    // the thread running the request). Another loop's only when no new one may be opened here.
    auto it = std::find_if(r.idle.rbegin(), r.idle.rend(), [&](Slot* s) { return s->conn->executor() == loop; });
    // No idle connection of this loop, but room to open one: null, so the caller opens a
    // connection on its own loop instead of borrowing another loop's.
    if (it == r.idle.rend() && roomFor(r)) return nullptr;
    // std::next(it).base() is the forward iterator to the element it found. With no match, the
    // newest of another loop is taken.
    auto pick = it == r.idle.rend() ? r.idle.end() - 1 : std::next(it).base();
    Slot* s = *pick;
    r.idle.erase(pick);
    return s;
}

MemberPools::Slot* MemberPools::evictIdle(const std::string& except) {
    Slot* oldest = nullptr;
    Role* from = nullptr;
    for (auto& [mid, role] : roles_) {
        if (mid == except || role.idle.empty()) continue;
        // Only each list's front is compared, so the scan costs one look per role. The evicted
        // slot stays in slots_ and counted until release.
        Slot* s = role.idle.front(); // each list is oldest first
        if (!oldest || s->idleSince < oldest->idleSince) oldest = s, from = &role;
    }
    if (from) from->idle.erase(from->idle.begin());
    return oldest;
}

void MemberPools::wakeForRoom(Role* first) {
    // Wakes one waiter: first's front if it has one, else the front of the first role with a
    // waiter in map order. Setting retry and cancelling its timer on the timer's executor ends
    // that waiter's async_wait.
    auto wake = [](Role& r) {
        if (r.waiters.empty()) return false;
        auto w = r.waiters.front();
        r.waiters.pop_front();
        w->retry = true;
        asio::post(w->timer.get_executor(), [w] { w->timer.cancel(); });
        return true;
    };
    if (first && wake(*first)) return;
    for (auto& [mid, role] : roles_)
        if (wake(role)) return;
}

// Never opens or waits. The loop goes on because an idle connection may have died; each dead one
// is discarded and the next idle one tried.
MemberPools::Lease MemberPools::tryAcquire(const std::string& mid, const asio::any_io_executor& loop) {
    for (;;) {
        Slot* got;
        {
            std::lock_guard lock(m_);
            auto it = roles_.find(mid);
            if (it == roles_.end()) return Lease();
            got = takeIdle(it->second, loop);
        }
        if (!got) return Lease();
        if (got->conn->usable()) return Lease(this, got->conn.get());
        discard(got); // it died while idle
    }
}

asio::awaitable<MemberPools::Lease> MemberPools::acquire(const std::string& mid) {
    auto ex = co_await asio::this_coro::executor;
    // Fixed once, so waking and retrying never stretches the configured wait.
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs_);
    for (;;) {
        Slot* got = nullptr;
        std::shared_ptr<Slot> evicted;
        bool mayOpen = false;
        std::shared_ptr<Waiter> w;
        {
            std::lock_guard lock(m_);
            if (closed_) co_return Lease();
            // operator[] creates the role on its member's first request.
            Role& r = roles_[mid];
            got = takeIdle(r, ex);
            if (!got && r.open < perRole_) {
                // Eviction only when this role is under its own cap and the total is full. release
                // lowers open_, so the next check can pass; with no idle connection elsewhere it
                // stays full and the request waits.
                if (open_ >= total_) evicted = release(evictIdle(mid));
                if (open_ < total_) {
                    // The counts are reserved before connecting, so acquires running during the
                    // connect cannot pass either cap.
                    ++r.open;
                    ++open_;
                    mayOpen = true;
                }
            }
            if (!got && !mayOpen) {
                w = std::make_shared<Waiter>(ex);
                w->timer.expires_at(deadline);
                r.waiters.push_back(w);
            }
        }
        // Its connection closes on its own loop.
        if (evicted) asio::post(evicted->conn->executor(), [evicted] {});
        if (got) {
            if (got->conn->usable()) co_return Lease(this, got->conn.get());
            discard(got);
            continue;
        }
        if (mayOpen) {
            auto slot = std::make_unique<Slot>();
            slot->mid = mid;
            slot->conn = std::make_unique<PgConnection>(
                ex, conninfoAs(conninfo_, memberRoleName(mid), memberRolePassword(secret_, mid)), options_);
            slot->conn->setDeadline(deadline_);
            StatementWatch::instance().add(slot->conn.get());
            // m_ is not held across the connect.
            const bool ok = co_await slot->conn->connect();
            std::lock_guard lock(m_);
            if (closed_) co_return Lease();
            if (ok) {
                PgConnection* c = slot->conn.get();
                slots_.emplace(c, std::move(slot));
                co_return Lease(this, c);
            }
            // A failed login undoes the reservation, wakes one waiter (this role's first), forgets
            // a role left empty and logs libpq's message.
            Role& r = roles_[mid];
            --r.open;
            --open_;
            wakeForRoom(&r);
            if (r.open == 0 && r.waiters.empty() && r.idle.empty()) roles_.erase(mid);
            log_("member " + mid + ": database connection failed: " + slot->conn->lastError());
            co_return Lease();
        }
        boost::system::error_code ec;
        // The error code is not needed: a handover, room made and expiry all end the wait, and the
        // Waiter's fields tell which.
        co_await w->timer.async_wait(asio::redirect_error(asio::use_awaitable, ec));
        std::lock_guard lock(m_);
        if (w->conn) co_return Lease(this, w->conn);
        // No handover and no retry means the timer ran out. The erase is needed then; after a wake
        // the waiter was already popped, and it is a no-op.
        if (!w->retry || Clock::now() >= deadline || closed_) {
            auto& ws = roles_[mid].waiters;
            ws.erase(std::remove(ws.begin(), ws.end(), w), ws.end());
            co_return Lease();
        }
    }
}

// As in ConnectionPool: runs once the request has gone back to its event loop.
void MemberPools::giveBack(PgConnection* c) {
    if (closed_) return;
    // The client probe belongs to the request that is ending, so it is cleared before the
    // connection is used again.
    c->watchClient(nullptr); // the request that set it is ending
    asio::post(c->executor(), [this, c] {
        if (closed_) return;
        // A reset already on its way keeps the connection busy until its answer is read: reset
        // first, judge it after.
        if (c->needsReset()) asio::co_spawn(c->executor(), resetThenHandOut(c), asio::detached);
        else if (!c->usable()) destroy(c);
        else handOut(c);
    });
}

asio::awaitable<void> MemberPools::resetThenHandOut(PgConnection* c) {
    co_await c->reset();
    if (closed_) co_return;
    if (!c->usable()) destroy(c);
    else handOut(c);
}

// A connection no longer in slots_ was released meanwhile and is ignored. A waiter of the role
// gets it directly, without passing through the idle list.
void MemberPools::handOut(PgConnection* c) {
    std::lock_guard lock(m_);
    auto it = slots_.find(c);
    if (it == slots_.end()) return;
    Slot* s = it->second.get();
    Role& r = roles_[s->mid];
    if (!r.waiters.empty()) {
        auto w = r.waiters.front();
        r.waiters.pop_front();
        w->conn = c;
        asio::post(w->timer.get_executor(), [w] { w->timer.cancel(); });
        return;
    }
    // push_back keeps each idle list oldest first, which evictIdle and reapLoop rely on.
    s->idleSince = Clock::now();
    r.idle.push_back(s);
    // Another role waiting for room at the cap may take this idle one's place.
    if (open_ >= total_) wakeForRoom(nullptr);
}

// Returns shared ownership so the caller decides on which thread the connection finally closes.
std::shared_ptr<MemberPools::Slot> MemberPools::release(Slot* s) {
    if (!s) return nullptr;
    auto it = slots_.find(s->conn.get());
    if (it == slots_.end()) return nullptr;
    std::shared_ptr<Slot> gone(std::move(it->second));
    slots_.erase(it);
    --open_;
    auto role = roles_.find(gone->mid);
    // The role was already forgotten, so any role's waiter may use the freed total.
    if (role == roles_.end()) {
        wakeForRoom(nullptr);
        return gone;
    }
    --role->second.open;
    // A role with nothing left is forgotten: the map does not grow with every member ever seen.
    if (role->second.open == 0 && role->second.waiters.empty() && role->second.idle.empty()) {
        roles_.erase(role);
        wakeForRoom(nullptr);
    } else {
        // Room in this role goes first to its own waiter.
        wakeForRoom(&role->second);
    }
    return gone;
}

void MemberPools::destroy(PgConnection* c) {
    std::shared_ptr<Slot> gone;
    {
        std::lock_guard lock(m_);
        auto it = slots_.find(c);
        if (it == slots_.end()) return;
        // gone dies at the end of the function, after the lock is released. Reached through
        // discard's post, that is on the connection's loop.
        gone = release(it->second.get());
    }
    // The connection closes here, on its own loop, outside the lock.
}

// Does nothing if the slot has meanwhile left slots_, since destroy looks it up again.
void MemberPools::discard(Slot* s) {
    PgConnection* c = s->conn.get();
    asio::post(c->executor(), [this, c] { destroy(c); });
}

void MemberPools::start(const asio::any_io_executor& loop) { asio::co_spawn(loop, reapLoop(loop), asio::detached); }

asio::awaitable<void> MemberPools::reapLoop(asio::any_io_executor loop) {
    asio::steady_timer tick(loop);
    // For example, an idle limit of 60 s ticks every 10 s and one of 8 s every 4 s. A connection
    // can outlive the limit by up to one period.
    const auto period = std::min<Clock::duration>(idleLimit_ / 2, std::chrono::seconds(10));
    while (!closed_) {
        tick.expires_after(period);
        boost::system::error_code ec;
        co_await tick.async_wait(asio::redirect_error(asio::use_awaitable, ec));
        if (closed_) break;
        std::vector<Slot*> old;
        {
            std::lock_guard lock(m_);
            const auto limit = Clock::now() - idleLimit_;
            for (auto& [mid, role] : roles_) {
                auto& idle = role.idle; // oldest first
                // Since lists are oldest first, the expired ones are one prefix, cut at the first
                // slot idle since after the limit.
                auto keep = std::find_if(idle.begin(), idle.end(), [&](Slot* s) { return s->idleSince > limit; });
                old.insert(old.end(), idle.begin(), keep);
                idle.erase(idle.begin(), keep);
            }
        }
        for (Slot* s : old) discard(s);
    }
}

void MemberPools::close() {
    // The exchange makes close act once. Clearing slots_ destroys the remaining slots on the
    // calling thread, and giveBack and posted handlers return early from then on.
    if (closed_.exchange(true)) return;
    std::lock_guard lock(m_);
    roles_.clear();
    slots_.clear();
    open_ = 0;
}
