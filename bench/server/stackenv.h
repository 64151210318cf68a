// The test stack's settings (scripts/stack writes them to BUILD_DIR/test-stack.env), and an
// extra server instance started from the same build for a measurement.
#pragma once

#include <map>
#include <string>
#include <sys/types.h>

struct StackEnv {
    std::map<std::string, std::string> values;
    static StackEnv read(const std::string& path); // throws when missing
    std::string operator[](const std::string& key) const;
    std::string conninfo(const std::string& db) const;
    pid_t postmasterPid() const;
};

// Starts BUILD_DIR/server/orvantik-server with the given configuration body ([server] port is
// added) and waits until it listens. cpus: a CPU list such as "0,1" to pin it to, or "".
class ExtraServer {
public:
    ExtraServer(const StackEnv& env, const std::string& configBody, const std::string& cpus);
    ~ExtraServer();
    int port() const { return port_; }

private:
    std::string dir_;
    int port_ = 0;
    pid_t pid_ = -1;
};

// Pins a process (0: this one) to a CPU list "a,b,c"; false when the system refuses.
bool pinTo(pid_t pid, const std::string& cpus);
