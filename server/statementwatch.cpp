#include "statementwatch.h"

#include "pgconnection.h"

#include <pthread.h>

StatementWatch::StatementWatch(std::vector<PgConnection*> conns, std::chrono::milliseconds deadline)
    : conns_(std::move(conns)) {
    for (PgConnection* c : conns_) {
        c->setDeadline(deadline);
        c->setWatchWaker([this] { wake(); });
    }
}

void StatementWatch::wake() {
    {
        std::lock_guard lock(m_);
        woken_ = true;
    }
    wake_.notify_all();
}

StatementWatch::~StatementWatch() { stop(); }

void StatementWatch::start() {
    if (thread_.joinable()) return;
    thread_ = std::thread([this] { run(); });
    pthread_setname_np(thread_.native_handle(), "stmtwatch");
}

void StatementWatch::stop() {
    {
        std::lock_guard lock(m_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void StatementWatch::run() {
    std::unique_lock lock(m_);
    for (;;) {
        wake_.wait_for(lock, kPeriod, [this] { return stopping_ || woken_; });
        if (stopping_) break;
        woken_ = false;
        lock.unlock();
        const auto now = std::chrono::steady_clock::now();
        for (PgConnection* c : conns_) c->checkStatement(now);
        lock.lock();
    }
}
