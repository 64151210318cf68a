// A fixed set of database connections opened at start-up. A request waits a bounded time for a
// free one; a connection that broke is reopened in the background, retrying while the database
// is away, and rejoins the pool when it is back.
#pragma once

#include "pgconnection.h"
#include "statementwatch.h"

#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct ServerConfig;

// Where a leased connection goes back to: the fixed pool, or a member role's pool.
class ConnectionOwner {
public:
    virtual void giveBack(PgConnection* c) = 0;

protected:
    ~ConnectionOwner() = default;
};

// Settings every session needs for the wire format, sent with the connection's start-up packet
// so they cost no round trip and survive a reconnect.
std::string sessionOptions(const ServerConfig& cfg);

class ConnectionPool final : public ConnectionOwner {
public:
    using Logger = std::function<void(const std::string&)>;

    // The connections are spread over the event loops; a request takes one of its own loop when
    // there is one, so its socket events arrive on the thread already running the request.
    ConnectionPool(const std::vector<boost::asio::any_io_executor>& loops, const ServerConfig& cfg, Logger log);
    ~ConnectionPool();

    // A connection on loan to one request; it goes back to the pool when the lease ends.
    class Lease {
    public:
        Lease() = default;
        Lease(ConnectionOwner* pool, PgConnection* conn) : pool_(pool), conn_(conn) {}
        Lease(Lease&& o) noexcept : pool_(o.pool_), conn_(std::exchange(o.conn_, nullptr)) {}
        Lease& operator=(Lease&& o) noexcept {
            if (this != &o) {
                release();
                pool_ = o.pool_;
                conn_ = std::exchange(o.conn_, nullptr);
            }
            return *this;
        }
        ~Lease() { release(); }
        explicit operator bool() const { return conn_ != nullptr; }
        PgConnection* operator->() const { return conn_; }
        PgConnection& operator*() const { return *conn_; }

    private:
        void release() {
            if (conn_) pool_->giveBack(std::exchange(conn_, nullptr));
        }
        ConnectionOwner* pool_ = nullptr;
        PgConnection* conn_ = nullptr;
    };

    // Starts opening every connection.
    void start();
    // A usable connection, or an empty lease when none came free within the configured wait.
    boost::asio::awaitable<Lease> acquire();
    // An idle usable connection at once (one of loop's own when there is one), or an empty lease:
    // the usual case without a coroutine of acquire's.
    Lease tryAcquire(const boost::asio::any_io_executor& loop);
    // Closes every connection; call with the event loop stopped and before it is destroyed.
    // Later give-backs are ignored.
    void close();


private:
    struct Waiter {
        explicit Waiter(boost::asio::any_io_executor ex) : timer(ex) {}
        boost::asio::steady_timer timer;
        PgConnection* conn = nullptr;
    };

    PgConnection* takeIdle(const boost::asio::any_io_executor& loop); // under m_; null when none is idle
    void giveBack(PgConnection* c) override;
    void takeBack(PgConnection* c); // reopened when it broke, else handed out
    boost::asio::awaitable<void> resetThenHandOut(PgConnection* c);
    void handOut(PgConnection* c); // to the first waiter, else to the idle list
    void reopen(PgConnection* c);
    boost::asio::awaitable<void> reopenLoop(PgConnection* c);

    int waitMs_;
    Logger log_;
    std::vector<std::unique_ptr<PgConnection>> conns_;
    std::mutex m_;
    std::vector<PgConnection*> idle_;
    std::deque<std::shared_ptr<Waiter>> waiters_;
    std::atomic<bool> closed_{false};
    std::atomic<bool> databaseDown_{false};
};
