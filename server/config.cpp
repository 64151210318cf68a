/*
 * Parses the INI configuration line by line into ServerConfig, sending each section.key to a
 * setter that checks and stores its value. Afterwards it checks the keys that have no default and
 * the rule tying plain HTTP to loopback. The first error throws ConfigError naming the file and
 * line, and parsing stops there. It also works out the thread and pool-size defaults from the CPUs
 * this process may use.
 */
#include "config.h"

#include <boost/asio/ip/address.hpp>
#include <libpq-fe.h>

#include <charconv>
#include <sched.h>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

namespace {

// Strips blanks, tabs and line ends at both ends; an all-blank string gives an empty one.
std::string trim(const std::string& s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// A comment starts at '#' or ';' at the beginning of a line or after a blank, so a value may
// still hold those characters elsewhere.
std::string stripComment(const std::string& line) {
    // "port = 7000 # main" loses its comment, but "a#b" keeps the # because no blank comes before
    // it.
    for (size_t i = 0; i < line.size(); ++i) {
        if ((line[i] == '#' || line[i] == ';') && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
            return line.substr(0, i);
    }
    return line;
}

long long toInteger(const std::string& v, const std::string& where, long long lo, long long hi) {
    long long n = 0;
    // from_chars must consume the whole text, so "12x" and "12 5" are refused, and so is a leading
    // +.
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || p != v.data() + v.size())
        throw ConfigError(where + ": \"" + v + "\" is not a whole number");
    if (n < lo || n > hi)
        throw ConfigError(where + ": " + v + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
    return n;
}

bool toBool(const std::string& v, const std::string& where) {
    // Only these exact lower-case spellings are accepted; "True" or "YES" throws.
    if (v == "true" || v == "yes" || v == "on" || v == "1") return true;
    if (v == "false" || v == "no" || v == "off" || v == "0") return false;
    throw ConfigError(where + ": \"" + v + "\" is not true or false");
}

} // namespace

std::vector<int> usableCpus() {
    std::vector<int> out;
    cpu_set_t set;
    // pid 0 means the calling process; an affinity that cannot be read gives an empty list, which
    // callers fall back from.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return out;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) out.push_back(c);
    return out;
}

namespace {

int usableCores() {
    const size_t n = usableCpus().size();
    // Falls back to the machine's thread count when affinity is unreadable, and to 1 when even
    // that is unknown and hardware_concurrency returns 0.
    return n > 0 ? static_cast<int>(n) : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

int ServerConfig::effectiveThreads() const { return threads > 0 ? threads : usableCores(); }

// With 4 usable cores and pool_size = 0, the pool gets 8 connections.
int ServerConfig::effectivePoolSize() const { return poolSize > 0 ? poolSize : 2 * usableCores(); }

ServerConfig parseConfig(const std::string& text, const std::string& name) {
    ServerConfig c;
    using Setter = std::function<void(const std::string& value, const std::string& where)>;
    // Caps the millisecond settings at 1<<30 so that every accepted value fits in an int.
    const int maxInt = 1 << 30;
    // Builds a setter that range-checks a value and writes it into the given field; the field is
    // captured by reference, so it must be a member of c, which outlives the map.
    auto integer = [&](int& field, long long lo, long long hi) {
        return Setter([&field, lo, hi](const std::string& v, const std::string& w) {
            field = static_cast<int>(toInteger(v, w, lo, hi));
        });
    };
    // Keys are full section.key names, and only the ones listed here are accepted.
    const std::map<std::string, Setter> keys = {
        {"server.listen", [&](const std::string& v, const std::string& w) {
             boost::system::error_code ec;
             boost::asio::ip::make_address(v, ec);
             if (ec) throw ConfigError(w + ": \"" + v + "\" is not an IP address");
             c.listen = v;
         }},
        {"server.port", integer(c.port, 1, 65535)},
        {"server.role", [&](const std::string& v, const std::string& w) {
             if (v != "central" && v != "member") throw ConfigError(w + ": role must be central or member");
             c.role = v;
         }},
        {"server.threads", integer(c.threads, 0, 1024)},
        {"server.pin_threads", [&](const std::string& v, const std::string& w) { c.pinThreads = toBool(v, w); }},
        {"server.idle_timeout_s", integer(c.idleTimeoutS, 1, 86400)},
        {"server.first_request_timeout_s", integer(c.firstRequestTimeoutS, 1, 86400)},
        {"server.shutdown_grace_ms", integer(c.shutdownGraceMs, 0, 600000)},
        {"database.conninfo", [&](const std::string& v, const std::string& w) {
             char* err = nullptr;
             // Only the syntax is checked, by libpq's own parser, and nothing connects; the parsed
             // options are freed at once.
             PQconninfoOption* opts = PQconninfoParse(v.c_str(), &err);
             if (!opts) {
                 std::string msg = err ? trim(err) : "out of memory";
                 PQfreemem(err);
                 throw ConfigError(w + ": " + msg);
             }
             PQconninfoFree(opts);
             c.conninfo = v;
         }},
        {"database.anon_user", [&](const std::string& v, const std::string& w) {
             // Refuses blanks, quotes, backslashes and '=' because the name later replaces the
             // user in conninfo's key = value text.
             if (v.empty() || v.find_first_of(" \t'\\=") != std::string::npos)
                 throw ConfigError(w + ": \"" + v + "\" is not a role name");
             c.anonUser = v;
         }},
        {"database.anon_pool_size", integer(c.anonPoolSize, 1, 10000)},
        {"database.gate_pool_size", integer(c.gatePoolSize, 1, 10000)},
        {"database.member_pool_size", integer(c.memberPoolSize, 1, 10000)},
        {"database.member_pool_idle_s", integer(c.memberPoolIdleS, 1, 86400)},
        {"database.member_pool_total", integer(c.memberPoolTotal, 0, 100000)},
        {"auth.secret_file", [&](const std::string& v, const std::string&) { c.secretFile = v; }},
        {"auth.token_ttl_s", integer(c.tokenTtlS, 60, 30 * 86400)},
        {"auth.login_fail_limit", integer(c.loginFailLimit, 1, 1000)},
        {"auth.login_lockout_s", integer(c.loginLockoutS, 1, 86400)},
        {"database.pool_size", integer(c.poolSize, 0, 10000)},
        {"database.pool_wait_ms", integer(c.poolWaitMs, 0, maxInt)},
        {"database.statement_timeout_ms", integer(c.statementTimeoutMs, 0, maxInt)},
        {"database.timezone", [&](const std::string& v, const std::string& w) {
             // It travels in the connection's start-up options, where blanks and quotes would split it.
             if (v.empty() || v.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                  "0123456789_+-/:.") != std::string::npos)
                 throw ConfigError(w + ": \"" + v + "\" is not a time zone name");
             c.timezone = v;
         }},
        {"limits.max_body_bytes", [&](const std::string& v, const std::string& w) {
             // These three are stored as long long because their upper bounds do not fit in an
             // int.
             c.maxBodyBytes = toInteger(v, w, 1024, 1LL << 32);
         }},
        {"limits.max_result_bytes", [&](const std::string& v, const std::string& w) {
             c.maxResultBytes = toInteger(v, w, 1024, 1LL << 40);
         }},
        {"limits.max_result_rows", [&](const std::string& v, const std::string& w) {
             c.maxResultRows = toInteger(v, w, 1, 1LL << 40);
         }},
        {"limits.max_connections", integer(c.maxConnections, 1, 1000000)},
        {"limits.max_connections_per_address", integer(c.maxConnectionsPerAddress, 1, 1000000)},
        {"log.sql", [&](const std::string& v, const std::string& w) { c.logSql = toBool(v, w); }},
        {"tls.enabled", [&](const std::string& v, const std::string& w) { c.tls = toBool(v, w); }},
        {"tls.cert_file", [&](const std::string& v, const std::string&) { c.certFile = v; }},
        {"tls.key_file", [&](const std::string& v, const std::string&) { c.keyFile = v; }},
    };

    std::istringstream in(text);
    std::string line, section;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string where = name + ":" + std::to_string(lineNo);
        std::string s = trim(stripComment(line));
        if (s.empty()) continue;
        // A header such as [ server ] is trimmed to server and applies until the next header.
        if (s.front() == '[') {
            if (s.back() != ']') throw ConfigError(where + ": malformed section header");
            section = trim(s.substr(1, s.size() - 2));
            continue;
        }
        auto eq = s.find('=');
        if (eq == std::string::npos) throw ConfigError(where + ": expected key = value");
        // A key before any header becomes .key, which matches nothing and is rejected as unknown.
        std::string key = section + "." + trim(s.substr(0, eq));
        auto it = keys.find(key);
        if (it == keys.end()) throw ConfigError(where + ": unknown key " + key);
        // The value is trimmed before its setter sees it; a key repeated in the file keeps its
        // last value.
        it->second(trim(s.substr(eq + 1)), where + " (" + key + ")");
    }
    // Checked only after every line has been read, since these three keys have no default.
    if (c.role.empty()) throw ConfigError(name + ": server.role is missing");
    if (c.conninfo.empty()) throw ConfigError(name + ": database.conninfo is missing");
    if (c.secretFile.empty()) throw ConfigError(name + ": auth.secret_file is missing");
    if (c.tls) {
        if (c.certFile.empty()) throw ConfigError(name + ": tls.cert_file is missing (or set tls.enabled = false on a loopback address)");
        if (c.keyFile.empty()) throw ConfigError(name + ": tls.key_file is missing");
    } else if (!boost::asio::ip::make_address(c.listen).is_loopback()) {
        // Passwords, tokens and resident numbers would cross the network readable by anyone on the way.
        throw ConfigError(name + ": plain HTTP (tls.enabled = false) is allowed only on a loopback address, not on " +
                          c.listen + "; configure tls.cert_file and tls.key_file");
    }
    return c;
}

ServerConfig loadConfig(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // The whole file is read in binary mode and parsed from memory, with the path used as the name
    // in messages.
    if (!f) throw ConfigError(path + ": cannot be read");
    std::ostringstream ss;
    ss << f.rdbuf();
    return parseConfig(ss.str(), path);
}
