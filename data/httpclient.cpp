#include "httpclient.h"

#include "dataerror.h"

#include <arpa/inet.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// Waits until fd is ready for `events`; false on timeout (errno = ETIMEDOUT) or error.
bool waitFor(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    for (;;) {
        const int r = ::poll(&p, 1, timeoutMs);
        if (r > 0) return true;
        if (r == 0) { errno = ETIMEDOUT; return false; }
        if (errno != EINTR) return false;
    }
}

bool iequalsPrefix(const char* s, size_t n, const char* lowerName) {
    const size_t m = std::strlen(lowerName);
    if (n < m) return false;
    for (size_t i = 0; i < m; ++i)
        if (char(std::tolower(static_cast<unsigned char>(s[i]))) != lowerName[i]) return false;
    return true;
}

QString trimmedValue(const char* s, size_t n) {
    return QString::fromLatin1(s, qsizetype(n)).trimmed();
}

} // namespace

THttpClient::~THttpClient() { disconnect(); }

void THttpClient::setTarget(const QString& host, int port) {
    if (host == m_host && port == m_port) return;
    disconnect();
    m_host = host;
    m_port = port;
}

void THttpClient::disconnect() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_buf.clear();
    m_pos = 0;
}

void THttpClient::fail(const QString& reason) {
    disconnect();
    throw EOrvError(QStringLiteral("서버에 연결할 수 없습니다 (%1:%2): %3").arg(m_host).arg(m_port).arg(reason),
                    EOrvError::Connection);
}

void THttpClient::connect() {
    if (m_fd >= 0) {
        // An idle keep-alive connection has nothing to read; anything readable means the
        // server closed it (or broke the protocol), so start afresh.
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, 0) == 0) return;
        disconnect();
    }
    if (m_host.isEmpty() || m_port <= 0)
        throw EOrvError(QStringLiteral("서버 주소가 설정되지 않았습니다"), EOrvError::Connection);

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const QByteArray host = m_host.toUtf8();
    const QByteArray port = QByteArray::number(m_port);
    const int gai = ::getaddrinfo(host.constData(), port.constData(), &hints, &list);
    if (gai != 0) fail(QString::fromLocal8Bit(::gai_strerror(gai)));

    int err = ECONNREFUSED;
    for (addrinfo* a = list; a; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) { err = errno; continue; }
        int r = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (r < 0 && errno == EINPROGRESS) {
            if (waitFor(fd, POLLOUT, m_connectTimeoutMs)) {
                socklen_t len = sizeof err;
                err = 0;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
                r = err == 0 ? 0 : -1;
            } else {
                err = errno;
            }
        } else if (r < 0) {
            err = errno;
        }
        if (r == 0) {
            const int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            m_fd = fd;
            break;
        }
        ::close(fd);
    }
    ::freeaddrinfo(list);
    if (m_fd < 0) fail(QString::fromLocal8Bit(std::strerror(err)));
}

bool THttpClient::sendAll(const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(m_fd, data, size, MSG_NOSIGNAL);
        if (n > 0) { data += n; size -= size_t(n); continue; }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (waitFor(m_fd, POLLOUT, m_ioTimeoutMs)) continue;
            m_timedOut = errno == ETIMEDOUT;
        }
        m_lastErrno = errno;
        return false;
    }
    return true;
}

bool THttpClient::fill() {
    if (m_pos > 0 && m_pos == m_buf.size()) { m_buf.clear(); m_pos = 0; }
    const size_t old = m_buf.size();
    m_buf.resize(old + 65536);
    for (;;) {
        const ssize_t n = ::recv(m_fd, m_buf.data() + old, 65536, 0);
        if (n > 0) { m_buf.resize(old + size_t(n)); return true; }
        if (n == 0) { m_buf.resize(old); m_lastErrno = 0; return false; }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (waitFor(m_fd, POLLIN, m_ioTimeoutMs)) continue;
            m_timedOut = errno == ETIMEDOUT;
        }
        m_lastErrno = errno;
        m_buf.resize(old);
        return false;
    }
}

bool THttpClient::readResponse(Response& out, bool& gotBytes) {
    // Status line and headers.
    size_t end;
    for (;;) {
        end = m_buf.find("\r\n\r\n", m_pos);
        if (end != std::string::npos) break;
        if (!fill()) return false;
        gotBytes = true;
    }
    const char* h = m_buf.data() + m_pos;
    const size_t headLen = end - m_pos;
    if (headLen < 12 || std::strncmp(h, "HTTP/1.", 7) != 0) {
        m_lastErrno = EPROTO;
        return false;
    }
    const bool http10 = h[7] == '0';
    out.status = std::atoi(h + 9);
    long long contentLength = -1;
    bool chunked = false, close = http10;
    const char* firstNl = static_cast<const char*>(std::memchr(h, '\n', headLen));
    size_t lineStart = firstNl ? size_t(firstNl - h) + 1 : headLen;
    while (lineStart < headLen) {
        const char* line = h + lineStart;
        const char* nl = static_cast<const char*>(std::memchr(line, '\n', headLen - lineStart));
        const size_t lineLen = nl ? size_t(nl - line) : headLen - lineStart;
        const char* colon = static_cast<const char*>(std::memchr(line, ':', lineLen));
        if (colon) {
            const size_t nameLen = size_t(colon - line);
            const char* v = colon + 1;
            const size_t vLen = lineLen - nameLen - 1;
            if (nameLen == 14 && iequalsPrefix(line, nameLen, "content-length"))
                contentLength = trimmedValue(v, vLen).toLongLong();
            else if (nameLen == 17 && iequalsPrefix(line, nameLen, "transfer-encoding"))
                chunked = trimmedValue(v, vLen).contains(QLatin1String("chunked"), Qt::CaseInsensitive);
            else if (nameLen == 10 && iequalsPrefix(line, nameLen, "connection")) {
                const QString c = trimmedValue(v, vLen);
                if (c.compare(QLatin1String("close"), Qt::CaseInsensitive) == 0) close = true;
                else if (c.compare(QLatin1String("keep-alive"), Qt::CaseInsensitive) == 0) close = false;
            } else if (nameLen == 11 && iequalsPrefix(line, nameLen, "retry-after")) {
                bool ok = false;
                const int s = trimmedValue(v, vLen).toInt(&ok);
                if (ok) out.retryAfter = s;
            }
        }
        lineStart += lineLen + 1;
    }
    m_pos = end + 4;

    out.body.clear();
    if (out.status == 204 || out.status == 304 || (out.status >= 100 && out.status < 200)) {
        contentLength = 0;
    }
    if (chunked) {
        for (;;) {
            size_t nl;
            while ((nl = m_buf.find("\r\n", m_pos)) == std::string::npos)
                if (!fill()) return false;
            const long long size = std::strtoll(m_buf.data() + m_pos, nullptr, 16);
            m_pos = nl + 2;
            if (size < 0) { m_lastErrno = EPROTO; return false; }
            if (size == 0) {
                // Trailers end with an empty line.
                while ((nl = m_buf.find("\r\n", m_pos)) == std::string::npos)
                    if (!fill()) return false;
                while (nl != m_pos) {
                    m_pos = nl + 2;
                    while ((nl = m_buf.find("\r\n", m_pos)) == std::string::npos)
                        if (!fill()) return false;
                }
                m_pos = nl + 2;
                break;
            }
            while (m_buf.size() - m_pos < size_t(size) + 2)
                if (!fill()) return false;
            out.body.append(m_buf, m_pos, size_t(size));
            m_pos += size_t(size) + 2;
        }
    } else if (contentLength >= 0) {
        // Read straight into the body: a large result is copied once.
        out.body.resize(size_t(contentLength));
        size_t have = std::min(size_t(contentLength), m_buf.size() - m_pos);
        std::memcpy(out.body.data(), m_buf.data() + m_pos, have);
        m_pos += have;
        while (have < size_t(contentLength)) {
            const ssize_t n = ::recv(m_fd, out.body.data() + have, size_t(contentLength) - have, 0);
            if (n > 0) { have += size_t(n); continue; }
            if (n == 0) { m_lastErrno = 0; return false; }
            if (errno == EINTR) continue;
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(m_fd, POLLIN, m_ioTimeoutMs)) continue;
            m_timedOut = errno == ETIMEDOUT;
            m_lastErrno = errno;
            return false;
        }
    } else {
        // No length: the body runs to the end of the connection.
        while (fill()) {}
        if (m_lastErrno != 0) return false;
        out.body.assign(m_buf, m_pos, std::string::npos);
        m_pos = m_buf.size();
        close = true;
    }
    if (m_pos == m_buf.size()) { m_buf.clear(); m_pos = 0; }
    if (close) disconnect();
    return true;
}

THttpClient::Outcome THttpClient::attempt(const std::string& head, const std::string& body, Response& out) {
    m_buf.clear();
    m_pos = 0;
    m_lastErrno = 0;
    m_timedOut = false;
    // One write for a small request, so it leaves in one segment.
    if (body.size() <= 16384) {
        std::string all;
        all.reserve(head.size() + body.size());
        all += head;
        all += body;
        if (!sendAll(all.data(), all.size())) return Outcome::NotSent;
    } else if (!sendAll(head.data(), head.size()) || !sendAll(body.data(), body.size())) {
        return Outcome::NotSent;
    }
    bool gotBytes = false;
    if (!readResponse(out, gotBytes)) return gotBytes || m_timedOut ? Outcome::Broken : Outcome::NoAnswer;
    return Outcome::Done;
}

THttpClient::Response THttpClient::request(const char* method, const QString& path, const std::string& body,
                                           bool idempotent) {
    std::string head;
    head.reserve(160);
    head += method;
    head += ' ';
    head += path.toStdString();
    head += " HTTP/1.1\r\nHost: ";
    head += m_host.toStdString();
    head += ':';
    head += std::to_string(m_port);
    head += "\r\nConnection: keep-alive\r\n";
    if (!body.empty() || std::strcmp(method, "POST") == 0) {
        head += "Content-Type: application/json\r\nContent-Length: ";
        head += std::to_string(body.size());
        head += "\r\n";
    }
    head += "\r\n";

    const bool hadConnection = hasConnection();
    connect();
    const bool reused = hadConnection && hasConnection();
    Response out;
    Outcome o = attempt(head, body, out);
    if (reused && (o == Outcome::NotSent || (o == Outcome::NoAnswer && idempotent))) {
        // The kept connection had been closed by the server meanwhile.
        disconnect();
        connect();
        out = Response();
        o = attempt(head, body, out);
    }
    if (o != Outcome::Done) {
        const int e = m_lastErrno;
        if (m_timedOut) fail(QStringLiteral("응답 시간이 초과되었습니다"));
        if (e == EPROTO) fail(QStringLiteral("잘못된 응답입니다"));
        fail(e == 0 ? QStringLiteral("the server closed the connection") : QString::fromLocal8Bit(std::strerror(e)));
    }
    return out;
}
