#include "connectionpool.h"

#include "config.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <algorithm>

namespace asio = boost::asio;

std::string sessionOptions(const ServerConfig& cfg) {
    return "-c TimeZone=" + cfg.timezone + " -c DateStyle=ISO,YMD -c IntervalStyle=postgres" +
           " -c standard_conforming_strings=on -c bytea_output=hex -c extra_float_digits=1" +
           " -c statement_timeout=" + std::to_string(cfg.statementTimeoutMs);
}

ConnectionPool::ConnectionPool(const std::vector<asio::any_io_executor>& loops, const ServerConfig& cfg, Logger log)
    : waitMs_(cfg.poolWaitMs), log_(std::move(log)) {
    for (int i = 0; i < cfg.effectivePoolSize(); ++i)
        conns_.push_back(
            std::make_unique<PgConnection>(loops[static_cast<size_t>(i) % loops.size()], cfg.conninfo, sessionOptions(cfg)));
    // A little after statement_timeout, so that PostgreSQL's own message comes first when SQL
    // text left it in force.
    const int deadline = cfg.statementTimeoutMs > 0 ? cfg.statementTimeoutMs + 500 : 0;
    for (auto& c : conns_) c->setDeadline(std::chrono::milliseconds(deadline));
}

ConnectionPool::~ConnectionPool() { close(); }

void ConnectionPool::start() {
    for (auto& c : conns_) {
        StatementWatch::instance().add(c.get());
        reopen(c.get());
    }
}

PgConnection* ConnectionPool::takeIdle(const asio::any_io_executor& loop) {
    if (idle_.empty()) return nullptr;
    // The most recently used one of this loop (its backend is warm), else any.
    auto it = std::find_if(idle_.rbegin(), idle_.rend(), [&](PgConnection* c) { return c->executor() == loop; });
    auto pick = it == idle_.rend() ? idle_.end() - 1 : std::next(it).base();
    PgConnection* c = *pick;
    idle_.erase(pick);
    return c;
}

ConnectionPool::Lease ConnectionPool::tryAcquire(const asio::any_io_executor& loop) {
    for (;;) {
        PgConnection* got;
        {
            std::lock_guard lock(m_);
            got = takeIdle(loop);
        }
        if (!got) return Lease();
        if (got->usable()) return Lease(this, got);
        reopen(got); // it died while idle: reopen it and look for another
    }
}

asio::awaitable<ConnectionPool::Lease> ConnectionPool::acquire() {
    auto ex = co_await asio::this_coro::executor;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs_);
    for (;;) {
        std::shared_ptr<Waiter> w;
        PgConnection* got = nullptr;
        {
            std::lock_guard lock(m_);
            got = takeIdle(ex);
            if (!got) {
                w = std::make_shared<Waiter>(ex);
                w->timer.expires_at(deadline);
                waiters_.push_back(w);
            }
        }
        if (w) {
            // handOut cancels this timer through our own event loop (one thread), which cannot run
            // that before we wait.
            boost::system::error_code ec;
            co_await w->timer.async_wait(asio::redirect_error(asio::use_awaitable, ec));
            std::lock_guard lock(m_);
            if (w->conn) {
                got = w->conn;
            } else {
                waiters_.erase(std::remove(waiters_.begin(), waiters_.end(), w), waiters_.end());
                co_return Lease();
            }
        }
        if (got->usable()) co_return Lease(this, got);
        reopen(got); // it died while idle: reopen it and look for another
    }
}

// Runs once the request that held the connection has gone back to its event loop, which has
// sent the answer by then: the session check and a reset are not on the answer's way. Every
// connection a client's text ran on is reset before anyone else gets it (the request usually
// sent the reset already, see PgConnection::startReset).
void ConnectionPool::giveBack(PgConnection* c) {
    if (closed_) return;
    c->watchClient(nullptr); // the request that set it is ending
    asio::post(c->executor(), [this, c] {
        if (closed_) return;
        if (c->needsReset()) asio::co_spawn(c->executor(), resetThenHandOut(c), asio::detached);
        else takeBack(c);
    });
}

asio::awaitable<void> ConnectionPool::resetThenHandOut(PgConnection* c) {
    co_await c->reset();
    if (!closed_) takeBack(c);
}

void ConnectionPool::takeBack(PgConnection* c) {
    if (!c->usable()) reopen(c);
    else handOut(c);
}

void ConnectionPool::handOut(PgConnection* c) {
    std::lock_guard lock(m_);
    if (waiters_.empty()) {
        idle_.push_back(c);
        return;
    }
    auto w = waiters_.front();
    waiters_.pop_front();
    w->conn = c;
    asio::post(w->timer.get_executor(), [w] { w->timer.cancel(); });
}

void ConnectionPool::reopen(PgConnection* c) {
    if (closed_) return;
    asio::co_spawn(c->executor(), reopenLoop(c), asio::detached);
}

asio::awaitable<void> ConnectionPool::reopenLoop(PgConnection* c) {
    auto delay = std::chrono::milliseconds(50);
    asio::steady_timer timer(c->executor());
    while (!closed_) {
        if (co_await c->connect()) {
            if (databaseDown_.exchange(false)) log_("database connection restored");
            handOut(c);
            co_return;
        }
        // One line when the database goes away, not one per connection and attempt.
        if (!databaseDown_.exchange(true)) log_("database connection failed: " + c->lastError());
        timer.expires_after(delay);
        boost::system::error_code ec;
        co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, ec));
        delay = std::min(delay * 2, std::chrono::milliseconds(200)); // back soon after the database is
    }
}

void ConnectionPool::close() {
    if (closed_.exchange(true)) return;
    for (auto& c : conns_) StatementWatch::instance().remove(c.get());
    std::lock_guard lock(m_);
    waiters_.clear();
    idle_.clear();
    // Leases still held by abandoned requests only compare pointers after this (closed_ is set).
    conns_.clear();
}
