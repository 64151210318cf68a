// Connections logged in as the members' own database roles, so that session_user is the member
// on every statement its requests run. A small pool per role, opened on demand on the asking
// request's event loop; idle connections are closed after a while, and a cap over all roles
// keeps a server with many members within the database's connection limit (an idle connection
// of another role then makes room).
#pragma once

#include "connectionpool.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

struct ServerConfig;

// conninfo with its user replaced (and its password, when given): libpq's own parser reads it,
// and every value is written back quoted.
std::string conninfoAs(const std::string& conninfo, const std::string& user, const std::string& password = {});

class MemberPools final : public ConnectionOwner {
public:
    using Lease = ConnectionPool::Lease;
    using Logger = std::function<void(const std::string&)>;
    using Clock = std::chrono::steady_clock;

    // secret: the installation secret the member roles' passwords derive from.
    MemberPools(const ServerConfig& cfg, std::string secret, Logger log);
    ~MemberPools();

    // An idle connection of mid's role at once (one of loop's own when there is one), or an
    // empty lease.
    Lease tryAcquire(const std::string& mid, const boost::asio::any_io_executor& loop);
    // The same, or a new connection while the caps allow, or one that comes free within the
    // configured wait; an empty lease when none did or the role could not log in (logged).
    boost::asio::awaitable<Lease> acquire(const std::string& mid);
    // Starts closing idle connections on loop.
    void start(const boost::asio::any_io_executor& loop);
    // As ConnectionPool::close.
    void close();
    int openConnections();

private:
    struct Waiter {
        explicit Waiter(boost::asio::any_io_executor ex) : timer(ex) {}
        boost::asio::steady_timer timer;
        PgConnection* conn = nullptr; // handed over
        bool retry = false;           // room was made: try again
    };
    // A member connection, watched for its statements' deadline from birth to end like the
    // fixed pools' connections.
    struct Slot {
        Slot() = default;
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot();
        std::unique_ptr<PgConnection> conn;
        std::string mid;
        Clock::time_point idleSince;
    };
    struct Role {
        std::vector<Slot*> idle;
        int open = 0; // connections of the role, idle, leased or being opened
        std::deque<std::shared_ptr<Waiter>> waiters;
    };

    void giveBack(PgConnection* c) override;
    // An idle connection of loop, else (when no new one may be opened) of another loop; under m_.
    Slot* takeIdle(Role& r, const boost::asio::any_io_executor& loop);
    bool roomFor(const Role& r) const; // under m_
    Slot* evictIdle(const std::string& except);                        // under m_
    // Takes s out of the pool's books (under m_); the slot's connection closes with the last copy.
    std::shared_ptr<Slot> release(Slot* s);
    void wakeForRoom(Role* first);                                     // under m_
    void handOut(PgConnection* c);
    void destroy(PgConnection* c); // on its loop
    void discard(Slot* s);         // posts destroy to the slot's loop
    boost::asio::awaitable<void> resetThenHandOut(PgConnection* c);
    boost::asio::awaitable<void> reapLoop(boost::asio::any_io_executor loop);

    std::string conninfo_, options_, secret_;
    int perRole_, total_, waitMs_;
    Clock::duration idleLimit_;
    std::chrono::milliseconds deadline_;
    Logger log_;
    std::mutex m_;
    std::unordered_map<std::string, Role> roles_;
    std::unordered_map<PgConnection*, std::unique_ptr<Slot>> slots_;
    int open_ = 0;
    std::atomic<bool> closed_{false};
};
