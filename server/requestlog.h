// One line per request on stderr: time, role, operation, provider, rows, bytes, ms, status.
// The SQL text appears only when the handler put it into the reply (configuration [log] sql).
// Request lines are collected and written in batches (flush(), called a few times a second):
// a write per request would cost a system call on every request.
#pragma once

#include <chrono>
#include <mutex>
#include <string>

struct Reply;

class RequestLog {
public:
    explicit RequestLog(std::string role) : role_(std::move(role)) {}
    ~RequestLog() { flush(); }
    void request(const Reply& r, size_t bytes, double ms);
    // A line about the server itself (start, stop, database state), written at once.
    void note(const std::string& text);
    void flush();

private:
    void appendTimestamp(std::string& out); // with m_ held
    // The line request() writes after the time stamp.
    void appendLine(std::string& out, const Reply& r, size_t bytes, double ms) const;
    void writeOut(const std::string& text);

    std::string role_;
    std::mutex m_;
    std::string pending_;
    std::chrono::system_clock::time_point::rep stampSecond_ = -1;
    std::string stampPrefix_; // "YYYY-MM-DDTHH:MM:SS" of stampSecond_
};
