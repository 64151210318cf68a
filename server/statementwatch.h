// A thread that looks at the statements under way a few times a second and cancels those past
// the server's deadline or whose client went away. The deadline is the server's own: SQL text
// can lift statement_timeout, not this. Costs no timer per statement.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class PgConnection;

class StatementWatch {
public:
    // conns: every connection of the pool; deadline 0: none (the client watch still runs).
    StatementWatch(std::vector<PgConnection*> conns, std::chrono::milliseconds deadline);
    ~StatementWatch();
    void start();
    void stop();
    // Looks at the statements at once rather than at the next turn.
    void wake();

    static constexpr std::chrono::milliseconds kPeriod{100};

private:
    void run();
    std::vector<PgConnection*> conns_;
    std::mutex m_;
    std::condition_variable wake_;
    bool stopping_ = false, woken_ = false;
    std::thread thread_;
};
