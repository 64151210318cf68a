/*
 * Provides the PostgreSQL and server stack a benchmark runs against, reading its settings from a
 * KEY=VALUE file. BenchStack either adopts the file named by ORV_STACK_ENV or starts a stack of
 * its own with scripts/stack; it stops that stack on destruction only when it started it. Its
 * connection strings are all built from those settings. pinTo and allCpus set and undo CPU
 * affinity. ExtraMemberServer copies the stack's member configuration onto a free loopback port,
 * forks the server binary with it, and waits until the port accepts connections.
 */
#include "benchstack.h"

#include "memberlogin.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <sched.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Each line is split at its first '=', so a value may itself contain '='. Lines without '=' are
// skipped, and a repeated key keeps its last value.
std::map<std::string, std::string> readEnv(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("no stack settings in " + path);
    std::map<std::string, std::string> kv;
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq != std::string::npos) kv[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return kv;
}

// Binding to port 0 lets the kernel pick a free loopback port, which getsockname reads back. The
// socket is closed before the server binds that port itself.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// A successful TCP connect on loopback counts as the server being up; this is used to poll after
// the fork.
bool listening(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return up;
}

} // namespace

// ORV_STACK_ENV takes precedence: its settings are used as given, m_own stays false, and the
// destructor stops nothing.
BenchStack::BenchStack() {
    if (const char* env = std::getenv("ORV_STACK_ENV")) {
        m_values = readEnv(env);
        return;
    }
    // A build folder of its own whose server is the build's server.
    m_dir = std::string(ORV_BENCH_BUILD_DIR) + "/bench-datalayer-stack";
    ::mkdir(m_dir.c_str(), 0755);
    ::unlink((m_dir + "/server").c_str());
    // Any earlier link is removed first, since symlink fails when the name already exists.
    if (::symlink((std::string(ORV_BENCH_BUILD_DIR) + "/server").c_str(), (m_dir + "/server").c_str()) != 0)
        throw std::runtime_error("cannot link the server into " + m_dir);
    // The paths are single-quoted for the shell and the output is discarded. A nonzero exit status
    // throws before m_own is set.
    const std::string cmd = std::string("'") + ORV_BENCH_SOURCE_DIR + "/scripts/stack' start '" + m_dir + "' >/dev/null";
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("scripts/stack start failed");
    // The settings file is read only after the script has started the stack and written it.
    m_own = true;
    m_values = readEnv(m_dir + "/test-stack.env");
}

BenchStack::~BenchStack() {
    // Only a stack this object started is stopped. A failure is printed rather than thrown, since
    // this runs in a destructor.
    if (!m_own) return;
    const std::string cmd = std::string("'") + ORV_BENCH_SOURCE_DIR + "/scripts/stack' stop '" + m_dir + "' >/dev/null";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "scripts/stack stop failed\n");
}

// A missing key throws rather than yielding an empty text, so a stack lacking a setting fails at
// its first use.
std::string BenchStack::value(const std::string& key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) throw std::runtime_error("stack setting missing: " + key);
    return it->second;
}

bool BenchStack::tls() const {
    const auto it = m_values.find("ORV_TLS");
    // Only the exact value "1" means TLS; an absent key means the plain transport.
    return it != m_values.end() && it->second == "1";
}

// The same encryption on both paths: PostgreSQL serves TLS with the stack's certificate either
// way, so libpq is told which (its default would take TLS also when the servers speak plain).
std::string BenchStack::sslmode() const { return tls() ? " sslmode=require" : " sslmode=disable"; }

std::string BenchStack::conninfo(const std::string& db) const {
    return "host=" + value("ORV_PGHOST") + " port=" + value("ORV_PGPORT") + " dbname=" + db +
           " user=orvapp passfile=" + value("ORV_PGPASSFILE") + sslmode();
}

std::string BenchStack::memberConninfo(const std::string& db, const std::string& mid) const {
    return orvtest::memberConninfo(value("ORV_PGHOST"), value("ORV_PGPORT"), db, mid, value("ORV_SECRET_FILE")) +
           sslmode();
}

std::string BenchStack::superuserConninfo(const std::string& db) const {
    // A host given as a directory path makes libpq use the Unix-domain socket in that directory
    // instead of TCP.
    return "host=" + value("ORV_STACK_DIR") + "/run port=" + value("ORV_PGPORT") + " dbname=" + db + " user=postgres";
}

pid_t BenchStack::postmasterPid() const {
    // The postmaster's process id is the first entry of postmaster.pid. A missing or unreadable
    // file leaves 0.
    std::ifstream in(value("ORV_STACK_DIR") + "/data/postmaster.pid");
    pid_t pid = 0;
    in >> pid;
    return pid;
}

// Each comma-separated part is parsed with stoi, so a non-numeric part throws; "0,1" sets CPUs 0
// and 1.
bool pinTo(pid_t pid, const std::string& cpus) {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::stringstream ss(cpus);
    for (std::string part; std::getline(ss, part, ',');) CPU_SET(std::stoi(part), &set);
    return sched_setaffinity(pid, sizeof set, &set) == 0;
}

// Gives "0,1,...,n-1" for n reported CPUs and is used to undo pinning. It is empty when
// hardware_concurrency reports 0.
std::string allCpus() {
    std::string out;
    const unsigned n = std::thread::hardware_concurrency();
    for (unsigned i = 0; i < n; ++i) {
        if (i) out += ',';
        out += std::to_string(i);
    }
    return out;
}

ExtraMemberServer::ExtraMemberServer(const BenchStack& stack, const std::string& cpus) {
    std::ifstream in(stack.value("ORV_STACK_DIR") + "/member.conf");
    if (!in) throw std::runtime_error("no member server configuration");
    // The port is chosen first because it goes into both the configuration text and the file name.
    m_port = freePort();
    std::ostringstream conf;
    for (std::string line; std::getline(in, line);) {
        // Every line that begins with "port = " is replaced by the chosen port. pin_threads is
        // added right after the [server] header only when cores were given.
        conf << (line.rfind("port = ", 0) == 0 ? "port = " + std::to_string(m_port) : line) << "\n";
        // On the two cores it shares with PostgreSQL, each event loop keeps to one of them.
        if (line == "[server]" && !cpus.empty()) conf << "pin_threads = true\n";
    }
    m_config = stack.value("ORV_STACK_DIR") + "/databench-" + std::to_string(m_port) + ".conf";
    std::ofstream(m_config) << conf.str();
    const std::string bin = stack.value("ORV_BUILD_DIR") + "/server/orvantik-server";
    const std::string log = stack.value("ORV_STACK_DIR") + "/databench-server.log";
    // The child pins itself before exec, so the server and every thread it creates inherit the
    // affinity. Both output streams are appended to one log. A failed redirect exits with 126 and
    // a failed exec with 127.
    m_pid = ::fork();
    if (m_pid == 0) {
        if (!cpus.empty()) pinTo(0, cpus);
        if (!std::freopen(log.c_str(), "a", stdout) || !std::freopen(log.c_str(), "a", stderr)) ::_exit(126);
        ::execl(bin.c_str(), bin.c_str(), "--config", m_config.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Polls up to 200 times, 50 ms apart (about 10 seconds), then checks once more and throws if
    // the port still refuses.
    for (int i = 0; i < 200 && !listening(m_port); ++i) ::usleep(50000);
    if (!listening(m_port)) throw std::runtime_error("extra member server did not start");
}

ExtraMemberServer::~ExtraMemberServer() {
    // waitpid follows SIGTERM, so the server has exited and been reaped before its configuration
    // file is removed.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    std::remove(m_config.c_str());
}
