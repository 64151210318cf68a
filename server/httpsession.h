// One client's keep-alive HTTP connection, a coroutine on one event loop: an idle connection
// costs a socket and no thread.
#pragma once

#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>

struct ServerConfig;
class RequestHandler;
class RequestLog;

// What every session shares.
struct SessionContext {
    const ServerConfig& cfg;
    RequestHandler& handler;
    RequestLog& log;
    std::atomic<int> inFlight{0};      // requests read and not yet answered
    std::atomic<bool> stopping{false}; // answer what is in flight, then close
};

boost::asio::awaitable<void> runHttpSession(boost::asio::ip::tcp::socket socket, SessionContext& ctx);
