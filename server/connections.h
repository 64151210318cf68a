// Who asks, and the connections a request runs on: a member's requests on its own role's pool,
// anonymous ones (what login and sign-up need before a token) on the anonymous role's pool. The
// server's own checks use the gate pool, which no client text ever reaches.
#pragma once

#include "connectionpool.h"
#include "memberpools.h"

#include <boost/asio/awaitable.hpp>

#include <string>

struct Caller {
    std::string mid, hcode; // mid empty: no token
    bool anonymous() const { return mid.empty(); }
};

class Connections {
public:
    using Lease = ConnectionPool::Lease;
    // gate: null on a server that checks no passwords (the central one).
    Connections(ConnectionPool& anon, MemberPools& members, ConnectionPool* gate)
        : anon_(anon), members_(members), gate_(gate) {}

    Lease tryAcquire(const Caller& who, const boost::asio::any_io_executor& loop) {
        return who.anonymous() ? anon_.tryAcquire(loop) : members_.tryAcquire(who.mid, loop);
    }
    boost::asio::awaitable<Lease> acquire(const Caller& who) {
        if (who.anonymous()) co_return co_await anon_.acquire();
        co_return co_await members_.acquire(who.mid);
    }
    ConnectionPool* gate() const { return gate_; }

private:
    ConnectionPool& anon_;
    MemberPools& members_;
    ConnectionPool* gate_;
};

// One request's connections, for code that needs only "a connection of this request's caller".
class CallerConnections {
public:
    CallerConnections(Connections& all, const Caller& who) : all_(all), who_(who) {}
    boost::asio::awaitable<Connections::Lease> acquire() { co_return co_await all_.acquire(who_); }

private:
    Connections& all_;
    const Caller& who_;
};
