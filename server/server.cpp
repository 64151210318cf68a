/*
 * Builds one single-threaded Asio event loop per configured thread, then the request log, the TLS
 * context when configured, the authenticator, the database pools, the request handler and the
 * context that every session shares. run() binds the listener and starts the pools. It spawns the
 * accept, signal and log-flush coroutines on loop 0, then runs loop 0 on the calling thread and
 * every other loop on a thread of its own. A stop signal refuses new connections, waits up to the
 * grace time for requests in flight, then stops every loop. run() then joins the threads and
 * closes the pools.
 */
#include "server.h"

#include "authenticator.h"
#include "connections.h"
#include "connectionpool.h"
#include "memberpools.h"
#include "httpsession.h"
#include "requesthandler.h"
#include "requestlog.h"
#include "tlscontext.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <pthread.h>
#include <sched.h>

#include <thread>

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

// A loop's thread, its sockets' wake-ups and the database backends it wakes stay on one CPU.
void pinCurrentThread(int cpu) {
    // The set holds only cpu, and it applies to the calling thread, which is why runLoop calls
    // this from inside each loop's own thread.
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}

} // namespace

Server::Server(ServerConfig cfg) : cfg_(std::move(cfg)) {
    std::vector<asio::any_io_executor> executors;
    for (int i = 0; i < cfg_.effectiveThreads(); ++i) {
        // The concurrency hint of 1 tells Asio that a single thread runs this context, which
        // matches the one thread per loop that run() starts.
        loops_.push_back(std::make_unique<asio::io_context>(1));
        executors.push_back(loops_.back()->get_executor());
    }
    log_ = std::make_unique<RequestLog>(cfg_.role);
    if (cfg_.tls) tls_ = makeTlsContext(cfg_);
    const std::string secret = readSecretFile(cfg_.secretFile);
    auth_ = std::make_unique<Authenticator>(cfg_, secret);
    auto note = [this](const std::string& s) { log_->note(s); };
    // Fixed pools for the anonymous role and (on a member server) the gate role, opened at the
    // start; the members' pools open as their requests come.
    ServerConfig anon = cfg_;
    // The anonymous pool connects as anonUser with its own size; the gate pool keeps cfg_'s
    // connection string and changes only the size.
    anon.conninfo = conninfoAs(cfg_.conninfo, cfg_.anonUser);
    anon.poolSize = cfg_.anonPoolSize;
    anonPool_ = std::make_unique<ConnectionPool>(executors, anon, note);
    if (cfg_.role == "member") {
        ServerConfig gate = cfg_;
        gate.poolSize = cfg_.gatePoolSize;
        gatePool_ = std::make_unique<ConnectionPool>(executors, gate, note);
    }
    memberPools_ = std::make_unique<MemberPools>(cfg_, secret, note);
    // gatePool_.get() is null on any role but member; construction order matters, since each
    // object here holds references to the ones built before it.
    pools_ = std::make_unique<Connections>(*anonPool_, *memberPools_, gatePool_.get());
    handler_ = std::make_unique<RequestHandler>(cfg_, *pools_, *auth_);
    // One context for all sessions on all threads, so its stopping flag and inFlight count are
    // seen across loops; tls_ is null for plain HTTP.
    ctx_.reset(new SessionContext{cfg_, *handler_, *log_, tls_.get()});
}

Server::~Server() {
    // Requests abandoned at the stop still hold leases: the pool must outlive their coroutines,
    // and the pool's sockets must go before the event loops they are registered with.
    closePools();
    acceptor_.reset();
    loops_.clear();
}

int Server::run() {
    tcp::endpoint ep(asio::ip::make_address(cfg_.listen), static_cast<unsigned short>(cfg_.port));
    acceptor_ = std::make_unique<tcp::acceptor>(*loops_[0]);
    acceptor_->open(ep.protocol());
    // Lets a restarted server bind the port while the old one's connections still linger in
    // TIME_WAIT.
    acceptor_->set_option(tcp::acceptor::reuse_address(true));
    acceptor_->bind(ep);
    acceptor_->listen(asio::socket_base::max_listen_connections);

    // The pools start only after the bind and listen succeeded, so a failure to listen throws
    // before any pool is started.
    anonPool_->start();
    if (gatePool_) gatePool_->start();
    memberPools_->start(loops_[0]->get_executor());
    asio::co_spawn(*loops_[0], acceptLoop(), asio::detached);
    asio::co_spawn(*loops_[0], stopOnSignal(), asio::detached);
    asio::co_spawn(*loops_[0], flushLog(), asio::detached);
    log_->note(std::string("listening on ") + (cfg_.tls ? "https://" : "plain http://") + cfg_.listen + ":" +
               std::to_string(cfg_.port) + " with " +
               std::to_string(loops_.size()) + " threads, up to " + std::to_string(cfg_.effectiveMemberPoolTotal()) +
               " member database connections (" + std::to_string(cfg_.memberPoolSize) + " per member)");

    // Loops without sessions yet must not return at once.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> busy;
    // The guards live until run() returns, so a loop returns only when stopLoops() stops it.
    for (auto& l : loops_) busy.push_back(asio::make_work_guard(*l));
    const std::vector<int> cpus = cfg_.pinThreads ? usableCpus() : std::vector<int>();
    auto runLoop = [this, &cpus](size_t i) {
        // With more loops than CPUs the list wraps: six loops on four CPUs put loops 4 and 5 on
        // cpus[0] and cpus[1].
        if (!cpus.empty()) pinCurrentThread(cpus[i % cpus.size()]);
        loops_[i]->run();
    };
    std::vector<std::thread> threads;
    for (size_t i = 1; i < loops_.size(); ++i) threads.emplace_back(runLoop, i);
    // Loop 0 runs on the calling thread, so run() blocks here until the stop.
    runLoop(0);
    for (auto& t : threads) t.join();
    closePools();
    log_->note("stopped");
    return 0;
}

// Flushes every 100 ms; a timer error is ignored, and the coroutine runs until loop 0 stops.
asio::awaitable<void> Server::flushLog() {
    asio::steady_timer tick(*loops_[0]);
    for (;;) {
        tick.expires_after(std::chrono::milliseconds(100));
        boost::system::error_code ec;
        co_await tick.async_wait(asio::redirect_error(asio::use_awaitable, ec));
        log_->flush();
    }
}

// Each pool is checked because gatePool_ exists only on a member server and this runs both after
// run() and in the destructor.
void Server::closePools() {
    if (memberPools_) memberPools_->close();
    if (gatePool_) gatePool_->close();
    if (anonPool_) anonPool_->close();
}

void Server::stopLoops() {
    for (auto& l : loops_) l->stop();
}

asio::awaitable<void> Server::acceptLoop() {
    asio::steady_timer pause(*loops_[0]);
    // next counts every accept attempt, so with four loops the connections go to loops 0, 1, 2, 3,
    // 0 and so on.
    size_t next = 0;
    while (acceptor_->is_open()) {
        // New connections go round the loops.
        asio::io_context& loop = *loops_[next++ % loops_.size()];
        // The socket belongs to the chosen loop, so its session's I/O completes on that loop's
        // thread even though the accept completes on loop 0.
        tcp::socket socket(loop);
        boost::system::error_code ec;
        co_await acceptor_->async_accept(socket, asio::redirect_error(asio::use_awaitable, ec));
        if (ec) {
            // The acceptor closed by stopOnSignal ends the loop.
            if (!acceptor_->is_open() || ec == asio::error::operation_aborted) break;
            // Out of descriptors or the like: let some connections close before trying again.
            pause.expires_after(std::chrono::milliseconds(50));
            co_await pause.async_wait(asio::redirect_error(asio::use_awaitable, ec));
            continue;
        }
        socket.set_option(tcp::no_delay(true), ec);
        asio::co_spawn(loop, runHttpSession(std::move(socket), *ctx_), asio::detached);
    }
}

asio::awaitable<void> Server::stopOnSignal() {
    asio::signal_set signals(*loops_[0], SIGTERM, SIGINT);
    boost::system::error_code ec;
    int sig = co_await signals.async_wait(asio::redirect_error(asio::use_awaitable, ec));
    log_->note(std::string("stopping on ") + (sig == SIGINT ? "SIGINT" : "SIGTERM"));
    // Sessions see the flag; closing the acceptor ends acceptLoop.
    ctx_->stopping = true;
    acceptor_->close(ec);
    // Requests under way get a moment to finish; idle keep-alive connections are simply closed.
    asio::steady_timer tick(*loops_[0]);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(cfg_.shutdownGraceMs);
    // Polled every 10 ms: a grace of 5000 ms allows at most about 500 checks.
    while (ctx_->inFlight > 0 && std::chrono::steady_clock::now() < deadline) {
        tick.expires_after(std::chrono::milliseconds(10));
        co_await tick.async_wait(asio::redirect_error(asio::use_awaitable, ec));
    }
    if (ctx_->inFlight > 0) log_->note("aborting " + std::to_string(ctx_->inFlight.load()) + " requests in flight");
    // This also stops loop 0, the loop this coroutine runs on, so run() returns from
    // loops_[0]->run() and joins the other threads.
    stopLoops();
}
