/*
 * Shared helpers for the data tests: the stack's installation ports and login, a loopback port
 * with no listener, and a private orvantik-server process. ServerProcess copies a role's
 * configuration from the stack directory, rewrites its port and the changed keys, and replaces the
 * [tls] section to suit the link mode. It writes the result to a per-port file, forks the server
 * and polls the port for up to 100 × 50 ms = 5 s. stop() terminates the child, reaps it and
 * deletes the file.
 */
#include "stackclient.h"

#include "clientstack.h"
#include "installsettings.h"
#include "tableopen.h"

#include <arpa/inet.h>
#include <csignal>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dltest {

QString u(const char* s) { return QString::fromUtf8(s); }

QString memberPort() { return InstallSettings::value(QStringLiteral("MemberPort")); }
QString centralPort() { return InstallSettings::value(QStringLiteral("CentralPort")); }

void connectStack() { orvtest::connectClientToStack(); }

// Binding with port 0 makes the kernel pick a free port. Reading it back and closing the socket
// leaves nothing listening there.
int closedPort() {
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

ServerProcess::ServerProcess(const char* role, const std::map<std::string, std::string>& changed,
                             const ServerLink& link) {
    const orvtest::Stack& s = orvtest::Stack::get();
    std::ifstream in(s.dir + "/" + role + ".conf");
    if (!in) throw std::runtime_error("no server configuration for role " + std::string(role));
    m_port = closedPort();
    std::ostringstream conf;
    std::string section;
    for (std::string line; std::getline(in, line);) {
        // Section headers are tracked so that every line of the stack's [tls] section, its header
        // included, can be dropped below.
        if (!line.empty() && line[0] == '[') section = line;
        // The stack's [tls] section gives way to the test's own, written below.
        if (link.mode != ServerLink::AsStack && section == "[tls]") continue;
        // The key is the text before " = ", or the whole line when there is none. For example,
        // "login_fail_limit = 5" with changed {login_fail_limit: 2} becomes "login_fail_limit =
        // 2".
        const std::string key = line.substr(0, line.find(" = "));
        const auto it = changed.find(key);
        // The port line always takes the new port, even if `changed` names port.
        if (line.rfind("port = ", 0) == 0) line = "port = " + std::to_string(m_port);
        else if (it != changed.end()) line = key + " = " + it->second;
        conf << line << "\n";
    }
    if (link.mode == ServerLink::Tls) {
        conf << "\n[tls]\nenabled = true\ncert_file = "
             << (link.certFile.empty() ? s.tlsDir + "/server.pem" : link.certFile) << "\nkey_file = "
             << (link.keyFile.empty() ? s.tlsDir + "/server.key" : link.keyFile) << "\n";
    } else if (link.mode == ServerLink::Plain) {
        conf << "\n[tls]\nenabled = false\n";
    }
    // Putting the port in the file name keeps two servers of one role from sharing a configuration
    // file.
    m_config = s.dir + "/dltest-" + role + "-" + std::to_string(m_port) + ".conf";
    std::ofstream(m_config) << conf.str();
    const std::string bin = s.buildDir + "/server/orvantik-server";
    m_pid = ::fork();
    // In the child, a failed execl exits with 127 so the child never runs on into test code.
    if (m_pid == 0) {
        ::execl(bin.c_str(), bin.c_str(), "--config", m_config.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    for (int i = 0; i < 100; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(m_port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(fd);
        if (up) return;
        ::usleep(50000);
    }
    // Stopping before the throw reaps the child and removes its configuration file.
    stop();
    throw std::runtime_error("own server did not start");
}

ServerProcess::~ServerProcess() { stop(); }

void ServerProcess::stop() {
    // The pid guard makes stop() run once, so the destructor after an explicit stop() does
    // nothing.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        std::remove(m_config.c_str());
    }
}

} // namespace dltest
