// The stack a measurement runs on: the one named by ORV_STACK_ENV, or one of its own started
// with scripts/stack in a folder of the build tree (so it never stops the tests' stack).
// Also pinning processes to cores and an extra member server started on chosen cores.
#pragma once

#include <map>
#include <string>
#include <sys/types.h>

class BenchStack {
public:
    BenchStack();
    ~BenchStack();
    BenchStack(const BenchStack&) = delete;
    BenchStack& operator=(const BenchStack&) = delete;

    std::string value(const std::string& key) const;
    // libpq connection text of db as the administrative login (set-up and data loading).
    std::string conninfo(const std::string& db) const;
    // The same as member mid's own database role, as the servers run that member's requests
    // (under row-level security); its password derives from the installation secret.
    std::string memberConninfo(const std::string& db, const std::string& mid) const;
    // The same as the cluster's superuser over its own socket (reachable only by the user
    // running the cluster): for what no application role may do, such as dropping a role.
    std::string superuserConninfo(const std::string& db) const;
    int memberPort() const { return std::stoi(value("ORV_MEMBER_PORT")); }
    // The stack's servers serve TLS (ORV_STACK_TLS=1); the libpq path then asks for it too.
    bool tls() const;
    // " sslmode=require" over TLS, " sslmode=disable" on the plain transport.
    std::string sslmode() const;
    pid_t postmasterPid() const;
    bool ownStack() const { return m_own; }

private:
    std::map<std::string, std::string> m_values;
    std::string m_dir; // the build folder of an own stack
    bool m_own = false;
};

// Pins a process (0: this one) to a CPU list such as "0,1"; false when refused.
bool pinTo(pid_t pid, const std::string& cpus);
std::string allCpus();

// A member server of the stack's configuration on a free port, started pinned to `cpus`
// (inherited by its threads); stopped with SIGTERM on destruction.
class ExtraMemberServer {
public:
    ExtraMemberServer(const BenchStack& stack, const std::string& cpus);
    ~ExtraMemberServer();
    int port() const { return m_port; }

private:
    std::string m_config;
    int m_port = 0;
    pid_t m_pid = -1;
};
