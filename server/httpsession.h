// One client's keep-alive HTTP connection, over TLS or (when so configured) plain, a coroutine on
// one event loop: an idle connection costs a socket and no thread.
#pragma once

#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>

namespace boost::asio::ssl {
class context;
}

struct ServerConfig;
class RequestHandler;
class RequestLog;

// Client connections in all and per address, against the configured caps: a flood of idle
// connections from one place must not use up the descriptors the others need.
class ConnectionCount {
public:
    // Counts the connection in; false (not counted) when a cap is reached.
    bool admit(const std::string& address, int maxTotal, int maxPerAddress);
    void leave(const std::string& address);

private:
    std::mutex m_;
    int total_ = 0;
    std::unordered_map<std::string, int> perAddress_;
};

// What every session shares.
struct SessionContext {
    SessionContext(const ServerConfig& c, RequestHandler& h, RequestLog& l, boost::asio::ssl::context* t)
        : cfg(c), handler(h), log(l), tls(t) {}
    const ServerConfig& cfg;
    RequestHandler& handler;
    RequestLog& log;
    boost::asio::ssl::context* tls; // null: plain HTTP
    std::atomic<int> inFlight{0};      // requests read and not yet answered
    std::atomic<bool> stopping{false}; // answer what is in flight, then close
    ConnectionCount connections;
};

boost::asio::awaitable<void> runHttpSession(boost::asio::ip::tcp::socket socket, SessionContext& ctx);
