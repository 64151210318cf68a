// One line per request on stderr: time, role, operation, provider, rows, bytes, ms, status.
// The SQL text appears only when the handler put it into the reply (configuration [log] sql).
#pragma once

#include <mutex>
#include <string>

struct Reply;

class RequestLog {
public:
    explicit RequestLog(std::string role) : role_(std::move(role)) {}
    void request(const Reply& r, size_t bytes, double ms);
    // A line about the server itself (start, stop, database state).
    void note(const std::string& text);
    // The line request() writes, without the time stamp.
    std::string format(const Reply& r, size_t bytes, double ms) const;

private:
    void write(const std::string& line);
    std::string role_;
    std::mutex m_;
};
