// The server's configuration: one INI file, every key but role, conninfo and secret_file with a
// default.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

struct ServerConfig {
    // [server]
    std::string listen = "127.0.0.1";
    int port = 7000;
    std::string role; // "central" or "member"
    int threads = 0;  // 0: one event-loop thread per core this process may use
    bool pinThreads = false; // each event-loop thread on one of those cores, in turn
    int idleTimeoutS = 300;
    int firstRequestTimeoutS = 10; // a connection that has not sent a request yet
    int shutdownGraceMs = 5000;
    // [database]
    std::string conninfo;
    int poolSize = 0; // 0: twice those cores (the database usually shares the host in small sites)
    int poolWaitMs = 5000;
    int statementTimeoutMs = 30000;
    std::string timezone = "Asia/Seoul";
    // Requests run on connections of the asker's own role: conninfo logs in as the gate role
    // (the server's own checks); anonymous requests log in as anonUser, a member's requests as
    // the member's role, each with user (and password) replaced in conninfo.
    std::string anonUser = "orv_anon";
    int anonPoolSize = 2;
    int gatePoolSize = 2;
    int memberPoolSize = 4;   // per member role
    int memberPoolIdleS = 60; // an idle member connection is closed after this
    int memberPoolTotal = 0;  // over all member roles; 0: the pool size (pool_size's default)
    // [auth]
    std::string secretFile; // the installation secret: tokens and member role passwords
    int tokenTtlS = 43200;
    int loginFailLimit = 5; // failures per member and branch (per member for verify) ...
    int loginLockoutS = 60; // ... then refused for this long
    // [limits]
    long long maxBodyBytes = 16 * 1024 * 1024;
    long long maxResultBytes = 256LL * 1024 * 1024; // a dataset's JSON
    long long maxResultRows = 2000000;
    int maxConnections = 10000; // client connections, in all and from one address
    int maxConnectionsPerAddress = 2000;
    // [log]
    bool logSql = false;
    // [tls] Clients are served over TLS unless plain HTTP is asked for, and plain HTTP is taken
    // only on a loopback address (a client on the same machine: a test, a tunnel's end).
    bool tls = true;
    std::string certFile; // PEM: the server's certificate, then any intermediate ones
    std::string keyFile;  // PEM: its private key

    int effectiveThreads() const;
    int effectivePoolSize() const;
    int effectiveMemberPoolTotal() const { return memberPoolTotal > 0 ? memberPoolTotal : effectivePoolSize(); }
};

// The CPUs this process may run on (taskset, a container's cpuset), not all of the machine's;
// empty when they cannot be read.
std::vector<int> usableCpus();

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and checks a configuration file; throws ConfigError naming the file, line and key.
ServerConfig loadConfig(const std::string& path);
// The same from text already read (the name is used in messages).
ServerConfig parseConfig(const std::string& text, const std::string& name);
