/*
 * Formats one line per request and collects the lines in pending_ under m_. They go to stderr once
 * the buffer reaches kFlushAt bytes, or when note() or flush() runs. The time stamp reformats its
 * date part only when the second changes. writeOut writes after m_ is released, so the system call
 * never holds up other threads' appends; a static mutex keeps concurrent writes whole.
 */
#include "requestlog.h"

#include "asciicase.h"
#include "reply.h"

#include <charconv>
#include <cmath>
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

// A statement that names a password column may carry a clear password (sign-up and the
// settings screens write them as literals, the database hashes them): never logged.
bool namesPasswordColumn(const std::string& sql) {
    // The match is case-insensitive and may fall anywhere, so a longer identifier containing one
    // of these names also withholds the statement.
    for (std::string_view column : {"inrpw", "hupw"})
        for (size_t i = 0; i + column.size() <= sql.size(); ++i)
            if (equalsNoCase(std::string_view(sql).substr(i, column.size()), column)) return true;
    return false;
}

constexpr size_t kFlushAt = 32 * 1024;

void appendNumber(std::string& out, long long n) {
    // 24 bytes hold any long long, whose longest text with its sign is 20 characters.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, res.ptr);
}

} // namespace

void RequestLog::appendTimestamp(std::string& out) {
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
    out += stampPrefix_;
    // For ms ending in 123 the three digits are '1', '2', '3'.
    char frac[4] = {'.', char('0' + ms % 1000 / 100), char('0' + ms % 100 / 10), char('0' + ms % 10)};
    out.append(frac, 4);
}

void RequestLog::appendLine(std::string& out, const Reply& r, size_t bytes, double ms) const {
    out += role_;
    out += ' ';
    out += r.operation.empty() ? "-" : r.operation;
    out += ' ';
    out += r.provider.empty() ? "-" : r.provider;
    out += " rows=";
    // Negative row counts are logged as 0.
    appendNumber(out, r.rows < 0 ? 0 : r.rows);
    out += " bytes=";
    appendNumber(out, static_cast<long long>(bytes));
    // Milliseconds with three decimals.
    long long us = ms > 0 ? std::llround(ms * 1000) : 0;
    out += " ms=";
    appendNumber(out, us / 1000);
    char frac[4] = {'.', char('0' + us % 1000 / 100), char('0' + us % 100 / 10), char('0' + us % 10)};
    out.append(frac, 4);
    out += " status=";
    appendNumber(out, r.status);
    if (!r.sqlstate.empty()) out += " sqlstate=" + r.sqlstate;
    if (!r.loggedSql.empty())
        out += namesPasswordColumn(r.loggedSql) ? std::string(" sql=(withheld: it names a password column)")
                                                : " sql=" + oneLine(r.loggedSql);
}

void RequestLog::request(const Reply& r, size_t bytes, double ms) {
    std::string out;
    {
        std::lock_guard lock(m_);
        appendTimestamp(pending_);
        pending_ += ' ';
        appendLine(pending_, r, bytes, ms);
        pending_ += '\n';
        // Below the threshold the line waits for a later request, note or flush.
        if (pending_.size() < kFlushAt) return;
        out.swap(pending_);
    }
    writeOut(out);
}

void RequestLog::note(const std::string& text) {
    std::string out;
    {
        std::lock_guard lock(m_);
        // Lines already pending are written ahead of the note, so they keep their order.
        out.swap(pending_);
        appendTimestamp(out);
        out += " " + role_ + " " + text + "\n";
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
        // A failed or zero-byte write drops the rest of the text; nothing is retried.
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
}
