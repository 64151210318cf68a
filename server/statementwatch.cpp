/*
 * A process-wide thread checks every registered connection's statement each kPeriod, or at once
 * when woken, by calling checkStatement with one shared time. The list is copied under m_, but the
 * check runs under checking_ alone, which remove() also takes. Once remove() returns, the thread
 * no longer touches that connection.
 */
#include "statementwatch.h"

#include "pgconnection.h"

#include <pthread.h>

#include <algorithm>

StatementWatch& StatementWatch::instance() {
    static StatementWatch watch;
    return watch;
}

StatementWatch::~StatementWatch() {
    {
        std::lock_guard lock(m_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void StatementWatch::add(PgConnection* c) {
    c->setWatchWaker([this] { wake(); });
    std::lock_guard lock(m_);
    conns_.push_back(c);
    if (!thread_.joinable()) {
        // Started under m_, so concurrent first calls start only one thread.
        thread_ = std::thread([this] { run(); });
        pthread_setname_np(thread_.native_handle(), "stmtwatch");
    }
}

void StatementWatch::remove(PgConnection* c) {
    // Taken in the same order as run(), which releases m_ before taking checking_, so the two
    // cannot deadlock.
    std::lock_guard checking(checking_);
    std::lock_guard lock(m_);
    conns_.erase(std::remove(conns_.begin(), conns_.end(), c), conns_.end());
}

void StatementWatch::wake() {
    {
        std::lock_guard lock(m_);
        woken_ = true;
    }
    wake_.notify_all();
}

void StatementWatch::run() {
    std::unique_lock lock(m_);
    for (;;) {
        // The predicate makes a wake() that came before the wait return at once instead of being
        // lost.
        wake_.wait_for(lock, kPeriod, [this] { return stopping_ || woken_; });
        if (stopping_) break;
        // Cleared before the check, so a wake arriving during it brings another check right after.
        woken_ = false;
        // The list is read under checking_ only: a connection being removed waits for the
        // look to end, and add() and wake() need not wait for a cancel's round trip.
        lock.unlock();
        {
            std::lock_guard checking(checking_);
            std::vector<PgConnection*> conns;
            {
                std::lock_guard again(m_);
                conns = conns_;
            }
            const auto now = std::chrono::steady_clock::now();
            for (PgConnection* c : conns) c->checkStatement(now);
        }
        lock.lock();
    }
}
