/*
 * Runs a loopback HTTP peer for tests: the constructor binds a listener on a kernel-chosen port
 * and starts a thread whose run loop accepts connections one after another. serve reads each
 * request whole, by its blank line and Content-Length, hands it with its index to the script and
 * writes back the Reply. The counters are atomic because the test thread reads them while this
 * thread updates them. The accept and head waits poll in 50 ms steps so that m_stop, set by the
 * destructor, is seen before it joins the thread.
 */
#include "scriptedpeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

ScriptedPeer::ScriptedPeer(Script script) : m_script(std::move(script)) {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // Port 0 from the zeroed address lets the kernel pick a free port, read back below.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listen, 8) != 0)
        throw std::runtime_error("cannot listen");
    socklen_t len = sizeof a;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    // Started last, so the thread runs only once the listener and m_port are set.
    m_thread = std::thread([this] { run(); });
}

ScriptedPeer::~ScriptedPeer() {
    // Set before join so run and serve leave their loops.
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
}

std::string ScriptedPeer::ok(const std::string& body) {
    // Content-Length is the body's byte count, so multi-byte UTF-8 text is counted right.
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

void ScriptedPeer::run() {
    std::vector<int> hung;
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        // The 50 ms timeout returns to the loop test so a stop is seen even with no client.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0) continue;
        ++m_accepted;
        // serve returns only when this connection ends, so a second connection waits in the
        // backlog until then.
        serve(fd);
    }
}

// One connection at a time is all the client under test uses.
void ScriptedPeer::serve(int fd) {
    std::string buf;
    while (!m_stop) {
        // Read one request: head, then Content-Length bytes.
        size_t headEnd;
        while ((headEnd = buf.find("\r\n\r\n")) == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) {
                if (m_stop) break;
                continue;
            }
            char tmp[4096];
            const ssize_t n = ::recv(fd, tmp, sizeof tmp, 0);
            // Zero or less means the client closed or failed; the partial buffer is dropped.
            if (n <= 0) {
                ::close(fd);
                return;
            }
            buf.append(tmp, size_t(n));
        }
        if (m_stop) break;
        size_t length = 0;
        const size_t cl = buf.find("Content-Length: ");
        // 16 is the length of "Content-Length: "; only a match inside the head counts, and a
        // request without one has an empty body.
        if (cl != std::string::npos && cl < headEnd) length = std::strtoul(buf.c_str() + cl + 16, nullptr, 10);
        // Example: a head ending at offset 100 with Content-Length 2 needs 106 bytes in buf.
        while (buf.size() < headEnd + 4 + length) {
            char tmp[4096];
            const ssize_t n = ::recv(fd, tmp, sizeof tmp, 0);
            if (n <= 0) {
                ::close(fd);
                return;
            }
            buf.append(tmp, size_t(n));
        }
        const std::string request = buf.substr(0, headEnd + 4 + length);
        // Bytes past this request stay in buf for the next one.
        buf.erase(0, request.size());
        // The index is taken before any reply is written, so requests() counts requests read even
        // when the reply is empty.
        const Reply r = m_script(m_requests++, request);
        if (r.hang) {
            while (!m_stop) ::usleep(10000);
            break;
        }
        ::send(fd, r.bytes.data(), r.bytes.size(), MSG_NOSIGNAL);
        if (r.closeAfter) break;
    }
    ::close(fd);
}
