// A thread that looks at the statements under way a few times a second and cancels those past
// the server's deadline or whose client went away. The deadline is the server's own: SQL text
// can lift statement_timeout, not this. Costs no timer per statement. One for the process:
// every pool's connections are watched by it.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class PgConnection;

class StatementWatch {
public:
    static StatementWatch& instance();
    ~StatementWatch();
    // Watched from now on until removed (the thread starts with the first one).
    void add(PgConnection* c);
    void remove(PgConnection* c);
    // Looks at the statements at once rather than at the next turn.
    void wake();

    static constexpr std::chrono::milliseconds kPeriod{100};

private:
    StatementWatch() = default;
    void run();
    std::mutex m_;             // the list and the flags
    std::mutex checking_;      // held while the list is looked at, so that remove() waits for it
    std::condition_variable wake_;
    std::vector<PgConnection*> conns_;
    bool stopping_ = false, woken_ = false;
    std::thread thread_;
};
