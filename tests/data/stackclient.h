// The client side of the test stack: the installation settings of the stack, the main
// window's connections pointed at its servers, and a server process of a test's own.
#pragma once

#include "mainlinks.h"
#include "teststack.h"

#include <QString>
#include <map>
#include <string>
#include <sys/types.h>

namespace dltest {

QString u(const char* s);

// Reads the stack's client INI, points SQLConnection1/2 at the member and central servers
// (closed first, so pConnectServerPort acts) and logs in as FIXA at B01.
void connectStack();
QString memberPort();
QString centralPort();
// A loopback port nothing listens on.
int closedPort();

// How a server of a test's own serves: as the stack's do, or TLS (the stack's certificate unless
// one is named) or plain, whichever the stack's do.
struct ServerLink {
    enum Mode { AsStack, Tls, Plain } mode = AsStack;
    std::string certFile, keyFile;
};

// An orvantik-server of the test's own, on a free port, with the stack's configuration of a
// role (each line "key = value" whose key is in `changed` takes that value instead); stopped
// (SIGTERM) by stop() or the destructor.
class ServerProcess {
public:
    explicit ServerProcess(const char* role, const std::map<std::string, std::string>& changed = {},
                           const ServerLink& link = {});
    ~ServerProcess();
    int port() const { return m_port; }
    void stop();

private:
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_config;
};

} // namespace dltest
