// The application server: a listener, one event loop per thread, the database pool, and a clean
// stop on SIGTERM or SIGINT.
#pragma once

#include "config.h"

#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include <memory>
#include <vector>

class Authenticator;
class ConnectionPool;
class Connections;
class MemberPools;
class RequestHandler;
class RequestLog;
struct SessionContext;

class Server {
public:
    // Throws when the installation secret, the TLS certificate or its key cannot be read.
    explicit Server(ServerConfig cfg);
    ~Server();
    // Serves until a stop signal; returns the exit code. Throws when it cannot listen.
    int run();

private:
    boost::asio::awaitable<void> acceptLoop();
    boost::asio::awaitable<void> stopOnSignal();
    boost::asio::awaitable<void> flushLog();
    void stopLoops();
    void closePools();

    ServerConfig cfg_;
    // Each loop is run by one thread: a connection's events and its request's code then stay on
    // one thread, with no handing over between threads and no locks.
    std::vector<std::unique_ptr<boost::asio::io_context>> loops_;
    std::unique_ptr<RequestLog> log_;
    std::unique_ptr<Authenticator> auth_;
    std::unique_ptr<ConnectionPool> anonPool_, gatePool_;
    std::unique_ptr<MemberPools> memberPools_;
    std::unique_ptr<Connections> pools_;
    std::unique_ptr<RequestHandler> handler_;
    std::unique_ptr<boost::asio::ssl::context> tls_;
    std::unique_ptr<SessionContext> ctx_;
    std::unique_ptr<boost::asio::ip::tcp::acceptor> acceptor_;
};
