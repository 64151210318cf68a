#include "requestlog.h"

#include "reply.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

std::string timestamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[40];
    size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    std::snprintf(buf + n, sizeof buf - n, ".%03d", static_cast<int>(ms));
    return buf;
}

// Keeps a logged statement on one line.
std::string oneLine(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

} // namespace

std::string RequestLog::format(const Reply& r, size_t bytes, double ms) const {
    char num[32];
    std::snprintf(num, sizeof num, "%.3f", ms);
    std::string line = role_ + " " + (r.operation.empty() ? "-" : r.operation) + " " +
                       (r.provider.empty() ? "-" : r.provider) + " rows=" + std::to_string(r.rows < 0 ? 0 : r.rows) +
                       " bytes=" + std::to_string(bytes) + " ms=" + num + " status=" + std::to_string(r.status);
    if (!r.sqlstate.empty()) line += " sqlstate=" + r.sqlstate;
    if (!r.loggedSql.empty()) line += " sql=" + oneLine(r.loggedSql);
    return line;
}

void RequestLog::request(const Reply& r, size_t bytes, double ms) {
    write(timestamp() + " " + format(r, bytes, ms) + "\n");
}

void RequestLog::note(const std::string& text) { write(timestamp() + " " + role_ + " " + text + "\n"); }

void RequestLog::write(const std::string& line) {
    std::lock_guard lock(m_);
    // One write per line, so lines of concurrent requests never interleave.
    for (size_t done = 0; done < line.size();) {
        ssize_t n = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
}
