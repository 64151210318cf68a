#include "server.h"

#include "connectionpool.h"
#include "httpsession.h"
#include "requesthandler.h"
#include "requestlog.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <thread>

namespace asio = boost::asio;
using asio::ip::tcp;

Server::Server(ServerConfig cfg) : cfg_(std::move(cfg)) {
    ioc_ = std::make_unique<asio::io_context>(cfg_.effectiveThreads());
    log_ = std::make_unique<RequestLog>(cfg_.role);
    pool_ = std::make_unique<ConnectionPool>(*ioc_, cfg_, [this](const std::string& s) { log_->note(s); });
    handler_ = std::make_unique<RequestHandler>(cfg_, *pool_);
    ctx_.reset(new SessionContext{cfg_, *handler_, *log_});
}

Server::~Server() {
    // Requests abandoned at the stop still hold leases: the pool must outlive their coroutines,
    // and the pool's sockets must go before the event loop they are registered with.
    if (pool_) pool_->close();
    acceptor_.reset();
    ioc_.reset();
}

int Server::run() {
    tcp::endpoint ep(asio::ip::make_address(cfg_.listen), static_cast<unsigned short>(cfg_.port));
    acceptor_ = std::make_unique<tcp::acceptor>(asio::make_strand(*ioc_));
    acceptor_->open(ep.protocol());
    acceptor_->set_option(tcp::acceptor::reuse_address(true));
    acceptor_->bind(ep);
    acceptor_->listen(asio::socket_base::max_listen_connections);

    pool_->start();
    asio::co_spawn(acceptor_->get_executor(), acceptLoop(), asio::detached);
    asio::co_spawn(acceptor_->get_executor(), stopOnSignal(), asio::detached);
    log_->note("listening on " + cfg_.listen + ":" + std::to_string(cfg_.port) + " with " +
               std::to_string(cfg_.effectiveThreads()) + " threads and " + std::to_string(cfg_.effectivePoolSize()) +
               " database connections");

    std::vector<std::thread> threads;
    for (int i = 1; i < cfg_.effectiveThreads(); ++i) threads.emplace_back([this] { ioc_->run(); });
    ioc_->run();
    for (auto& t : threads) t.join();
    pool_->close();
    log_->note("stopped");
    return 0;
}

asio::awaitable<void> Server::acceptLoop() {
    asio::steady_timer pause(acceptor_->get_executor());
    while (acceptor_->is_open()) {
        tcp::socket socket(asio::make_strand(*ioc_));
        boost::system::error_code ec;
        co_await acceptor_->async_accept(socket, asio::redirect_error(asio::use_awaitable, ec));
        if (ec) {
            if (!acceptor_->is_open() || ec == asio::error::operation_aborted) break;
            // Out of descriptors or the like: let some connections close before trying again.
            pause.expires_after(std::chrono::milliseconds(50));
            co_await pause.async_wait(asio::redirect_error(asio::use_awaitable, ec));
            continue;
        }
        socket.set_option(tcp::no_delay(true), ec);
        auto ex = socket.get_executor();
        asio::co_spawn(ex, runHttpSession(std::move(socket), *ctx_), asio::detached);
    }
}

asio::awaitable<void> Server::stopOnSignal() {
    asio::signal_set signals(acceptor_->get_executor(), SIGTERM, SIGINT);
    boost::system::error_code ec;
    int sig = co_await signals.async_wait(asio::redirect_error(asio::use_awaitable, ec));
    log_->note(std::string("stopping on ") + (sig == SIGINT ? "SIGINT" : "SIGTERM"));
    ctx_->stopping = true;
    acceptor_->close(ec);
    // Requests under way get a moment to finish; idle keep-alive connections are simply closed.
    asio::steady_timer tick(acceptor_->get_executor());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(cfg_.shutdownGraceMs);
    while (ctx_->inFlight > 0 && std::chrono::steady_clock::now() < deadline) {
        tick.expires_after(std::chrono::milliseconds(10));
        co_await tick.async_wait(asio::redirect_error(asio::use_awaitable, ec));
    }
    if (ctx_->inFlight > 0) log_->note("aborting " + std::to_string(ctx_->inFlight.load()) + " requests in flight");
    ioc_->stop();
}
