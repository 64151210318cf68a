// An extra orvantik-server started by a test with a configuration of its own (tiny pool, short
// statement timeout, small body limit...) on a free port, using the test stack's database.
#pragma once

#include <string>
#include <sys/types.h>

class ServerProcess {
public:
    struct Options {
        std::string role = "member";
        std::string database = "orvmember";
        int threads = 2;
        int poolSize = 2;
        int poolWaitMs = 5000;
        int statementTimeoutMs = 30000;
        long long maxBodyBytes = 16 * 1024 * 1024;
        long long maxResultBytes = 256LL * 1024 * 1024;
        long long maxResultRows = 2000000;
        int maxConnections = 10000;
        int maxConnectionsPerAddress = 2000;
        int firstRequestTimeoutS = 10;
        bool logSql = false;
        bool pinThreads = false;
        int loginFailLimit = 5;
        int loginLockoutS = 60;
        int tokenTtlS = 43200;
        int memberPoolSize = 4;
        int memberPoolIdleS = 60;
        // Plain HTTP on loopback unless asked; TLS with the stack's certificate unless others are named.
        bool tls = false;
        std::string certFile, keyFile;
    };

    explicit ServerProcess(const Options& o);
    ~ServerProcess();
    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    // Its resident memory now, in KB.
    long rssKb() const;
    // What the server wrote to stderr so far.
    std::string log() const;
    void signal(int sig) const;
    // Waits for the process to end; its exit code, or -1 when it was killed by a signal.
    int wait();

private:
    std::string dir_;
    int port_ = 0;
    pid_t pid_ = -1;
};

// The server binary of this build.
std::string serverBinary();
// Runs a command and returns its exit code and its output (stdout and stderr together).
int runCommand(const std::string& command, std::string& output);
// A loopback port nothing listens on right now.
int freePort();
