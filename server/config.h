// The server's configuration: one INI file, every key but the first five with a default.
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
    // [limits]
    long long maxBodyBytes = 16 * 1024 * 1024;
    long long maxResultBytes = 256LL * 1024 * 1024; // a dataset's JSON
    long long maxResultRows = 2000000;
    int maxConnections = 10000; // client connections, in all and from one address
    int maxConnectionsPerAddress = 2000;
    // [log]
    bool logSql = false;

    int effectiveThreads() const;
    int effectivePoolSize() const;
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
