/*
 * Reads the stack's key=value settings file into a map, builds libpq connection strings from it
 * and reads the postmaster's pid from the PostgreSQL data directory. ExtraServer writes a
 * configuration into a fresh temporary directory, forks, execs the server binary with stderr sent
 * to a log there, and polls the loopback port until it accepts connections. Its destructor sends
 * SIGTERM, reaps the child and removes the directory. pinTo sets CPU affinity, both for other
 * processes and for the forked child before exec.
 */
#include "stackenv.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <sched.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

StackEnv StackEnv::read(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("no stack settings at " + path + " (start one with scripts/stack start)");
    StackEnv e;
    for (std::string line; std::getline(in, line);) {
        auto eq = line.find('=');
        // Lines without '=' are skipped. The key ends at the first '=', so "A=b=c" maps A to
        // "b=c", and a repeated key keeps its last value.
        if (eq != std::string::npos) e.values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return e;
}

std::string StackEnv::operator[](const std::string& key) const {
    auto it = values.find(key);
    // A missing key yields an empty string rather than throwing, so callers that concatenate get
    // empty pieces.
    return it == values.end() ? std::string() : it->second;
}

std::string StackEnv::conninfo(const std::string& db) const {
    // For example, host /tmp, port 5432 and db "orvmember" give "host=/tmp port=5432
    // dbname=orvmember user=orvapp passfile=…".
    return "host=" + (*this)["ORV_PGHOST"] + " port=" + (*this)["ORV_PGPORT"] + " dbname=" + db +
           " user=orvapp passfile=" + (*this)["ORV_PGPASSFILE"];
}

pid_t StackEnv::postmasterPid() const {
    std::ifstream f((*this)["ORV_STACK_DIR"] + "/data/postmaster.pid");
    pid_t pid = -1;
    // The pid is the first token of postmaster.pid; if the file cannot be opened, pid stays -1.
    f >> pid;
    return pid;
}

bool pinTo(pid_t pid, const std::string& cpus) {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::stringstream ss(cpus);
    // "0,1" sets CPUs 0 and 1; std::stoi throws on a non-numeric entry.
    for (std::string c; std::getline(ss, c, ',');) CPU_SET(std::stoi(c), &set);
    return sched_setaffinity(pid, sizeof set, &set) == 0;
}

namespace {

// Binding to port 0 lets the kernel choose a free loopback port, which is read back and then
// released for the server to bind.
int freePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

bool listening(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

} // namespace

ExtraServer::ExtraServer(const StackEnv& env, const std::string& configBody, const std::string& cpus) {
    char tmpl[] = "/tmp/orvbench.XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
    port_ = freePort();
    // The [server] port section comes first, so configBody's own sections follow it.
    std::ofstream(dir_ + "/server.conf") << "[server]\nport = " << port_ << "\n" << configBody;
    std::string bin = env["ORV_BUILD_DIR"] + "/server/orvantik-server", conf = dir_ + "/server.conf",
                log = dir_ + "/server.log";
    pid_ = fork();
    if (pid_ == 0) {
        // Runs in the child before exec, so the server starts with this affinity.
        if (!cpus.empty()) pinTo(0, cpus);
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        execl(bin.c_str(), bin.c_str(), "--config", conf.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit skips the parent's atexit handlers and stdio flushing
        // in the child.
        _exit(127);
    }
    // Polls for at most 200 × 50 ms = 10 s.
    for (int i = 0; i < 200 && !listening(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!listening(port_)) throw std::runtime_error("the server did not start; see " + log);
}

ExtraServer::~ExtraServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Reaping waits until the server has exited before its log and directory are removed.
        waitpid(pid_, nullptr, 0);
    }
    std::remove((dir_ + "/server.conf").c_str());
    std::remove((dir_ + "/server.log").c_str());
    rmdir(dir_.c_str());
}
