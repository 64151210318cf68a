#include "requestlog.h"

#include "reply.h"

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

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

constexpr size_t kFlushAt = 32 * 1024;

} // namespace

std::string RequestLog::timestamp() {
    auto now = std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // The date and time change once a second; format them only then.
    if (ms / 1000 != stampSecond_) {
        stampSecond_ = ms / 1000;
        std::time_t t = static_cast<std::time_t>(stampSecond_);
        std::tm tm{};
        localtime_r(&t, &tm);
        char buf[32];
        stampPrefix_.assign(buf, std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm));
    }
    char frac[8];
    std::snprintf(frac, sizeof frac, ".%03d", static_cast<int>(ms % 1000));
    return stampPrefix_ + frac;
}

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
    std::string line = format(r, bytes, ms);
    std::string out;
    {
        std::lock_guard lock(m_);
        pending_ += timestamp();
        pending_ += ' ';
        pending_ += line;
        pending_ += '\n';
        if (pending_.size() < kFlushAt) return;
        out.swap(pending_);
    }
    writeOut(out);
}

void RequestLog::note(const std::string& text) {
    std::string out;
    {
        std::lock_guard lock(m_);
        out.swap(pending_);
        out += timestamp() + " " + role_ + " " + text + "\n";
    }
    writeOut(out);
}

void RequestLog::flush() {
    std::string out;
    {
        std::lock_guard lock(m_);
        out.swap(pending_);
    }
    if (!out.empty()) writeOut(out);
}

void RequestLog::writeOut(const std::string& text) {
    // Whole lines in one write, so lines of concurrent writers never interleave.
    static std::mutex writing;
    std::lock_guard lock(writing);
    for (size_t done = 0; done < text.size();) {
        ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
}
