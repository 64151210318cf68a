/*
 * Runs the real server binary as a child process for tests. The constructor makes a temporary
 * directory, picks a loopback port, and writes a config file from the Options and the shared test
 * stack. It then forks and execs the server with stderr sent to a log in that directory, and
 * returns once a TCP connect succeeds. pid_ is shared by every method and becomes -1 once the
 * child is reaped, after which signal and wait do nothing. The destructor stops the child if it
 * still runs, then deletes the directory.
 */
#include "serverprocess.h"

#include "teststack.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace asio = boost::asio;

std::string serverBinary() { return orvtest::Stack::get().buildDir + "/server/orvantik-server"; }

int freePort() {
    // Binding to port 0 makes the kernel choose a free port; the acceptor is closed when it goes
    // out of scope, so the port is unbound again by the time the server is configured with it.
    asio::io_context ioc;
    asio::ip::tcp::acceptor a(ioc, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    return a.local_endpoint().port();
}

int runCommand(const std::string& command, std::string& output) {
    // Appending 2>&1 captures stderr in output too; only a failed popen throws, and a command that
    // merely fails shows up in the return value.
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) throw std::runtime_error("cannot run " + command);
    char buf[4096];
    output.clear();
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
    int st = pclose(p);
    // A command ended by a signal gives -1, otherwise its exit status.
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

ServerProcess::ServerProcess(const Options& o) {
    char tmpl[] = "/tmp/orvsrvtest.XXXXXX";
    // mkdtemp rewrites the XXXXXX in tmpl in place, so tmpl then holds the path of the created
    // directory.
    if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
    port_ = freePort();
    {
        const orvtest::Stack& stack = orvtest::Stack::get();
        std::ofstream conf(dir_ + "/server.conf");
        conf << "[server]\nlisten = 127.0.0.1\nport = " << port_ << "\nrole = " << o.role
             << "\nthreads = " << o.threads << "\npin_threads = " << (o.pinThreads ? "true" : "false")
             << "\n[auth]\nsecret_file = " << stack.secretFile << "\nlogin_fail_limit = " << o.loginFailLimit
             << "\nlogin_lockout_s = " << o.loginLockoutS << "\ntoken_ttl_s = " << o.tokenTtlS
             << "\n[database]\nconninfo = " << stack.roleConninfo(o.database, stack.gateUser)
             << "\nanon_user = " << stack.anonUser << "\nmember_pool_size = " << o.memberPoolSize
             << "\nmember_pool_idle_s = " << o.memberPoolIdleS << "\npool_size = " << o.poolSize << "\npool_wait_ms = " << o.poolWaitMs
             << "\nstatement_timeout_ms = " << o.statementTimeoutMs << "\n[limits]\nmax_body_bytes = " << o.maxBodyBytes
             << "\nmax_result_bytes = " << o.maxResultBytes << "\nmax_result_rows = " << o.maxResultRows
             << "\nmax_connections = " << o.maxConnections
             << "\nmax_connections_per_address = " << o.maxConnectionsPerAddress
             << "\n[server]\nfirst_request_timeout_s = " << o.firstRequestTimeoutS << "\n[log]\nsql = " << (o.logSql ? "true" : "false") << "\n";
        // With TLS on, an empty certFile or keyFile falls back to server.pem and server.key in the
        // stack's TLS directory.
        if (o.tls)
            conf << "[tls]\nenabled = true\ncert_file = " << (o.certFile.empty() ? stack.tlsDir + "/server.pem" : o.certFile)
                 << "\nkey_file = " << (o.keyFile.empty() ? stack.tlsDir + "/server.key" : o.keyFile) << "\n";
        else
            conf << "[tls]\nenabled = false\n";
    }
    // The paths are built before fork so the child only has to call c_str, open, dup2 and execl.
    std::string bin = serverBinary(), conf = dir_ + "/server.conf", log = dir_ + "/server.log";
    pid_ = fork();
    if (pid_ == 0) {
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        execl(bin.c_str(), bin.c_str(), "--config", conf.c_str(), static_cast<char*>(nullptr));
        // _exit with 127 reports a failed exec without running the parent's atexit handlers or
        // flushing its stdio buffers in the child.
        _exit(127);
    }
    // Ready once it accepts connections.
    for (int i = 0; i < 200; ++i) {
        asio::io_context ioc;
        asio::ip::tcp::socket s(ioc);
        boost::system::error_code ec;
        s.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_)), ec);
        if (!ec) return;
        // A child that already exited is reaped here and pid_ set to -1, so nothing later signals
        // or waits on it; the log then explains the failure. At most 200 tries 50 ms apart, about
        // ten seconds, are made before giving up.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("server exited at start: " + this->log());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("server did not start listening: " + this->log());
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        // SIGTERM first, then the bounded wait, which falls back to SIGKILL.
        kill(pid_, SIGTERM);
        wait();
    }
    std::string out;
    runCommand("rm -rf '" + dir_ + "'", out);
}

std::string ServerProcess::log() const {
    std::ifstream f(dir_ + "/server.log");
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

long ServerProcess::rssKb() const {
    std::ifstream f("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(f, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

void ServerProcess::signal(int sig) const {
    if (pid_ > 0) kill(pid_, sig);
}

int ServerProcess::wait() {
    if (pid_ <= 0) return -1;
    int st = 0;
    // Bounded: a server that does not stop is killed, and the test sees -1.
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid_, &st, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid_, SIGKILL);
    // After SIGKILL the blocking waitpid reaps the child, so no zombie is left.
    waitpid(pid_, &st, 0);
    pid_ = -1;
    return -1;
}
