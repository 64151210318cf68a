/*
 * Implements a blocking HTTP/1.1 client on one kept TCP socket. request builds the header block,
 * connect keeps or reopens the socket, attempt writes the request and readResponse parses the
 * answer out of the input buffer, whose unread bytes [m_pos, m_inLen) are refilled by fill and
 * recvInto. sendAll and recvInto record m_lastErrno and m_timedOut, which request turns into an
 * EOrvError through fail; fail also drops the socket. The Authorization line is one process-wide
 * string, used by every THttpClient and set by setSessionToken.
 */
#include "httpclient.h"

#include "dataerror.h"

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
#include <sys/time.h>
#include <unistd.h>

namespace {

// Only s is lowered, so lowerName must already be lowercase: "Content-Length" matches
// "content-length", but an uppercase lowerName never matches.
bool iequals(std::string_view s, const char* lowerName) {
    const size_t m = std::strlen(lowerName);
    if (s.size() != m) return false;
    for (size_t i = 0; i < m; ++i)
        if (char(std::tolower(static_cast<unsigned char>(s[i]))) != lowerName[i]) return false;
    return true;
}

// Header values are read as Latin-1 bytes and trimmed, which removes the space after the colon and
// the '\r' left by splitting lines on '\n'.
QString trimmedValue(std::string_view v) { return QString::fromLatin1(v.data(), qsizetype(v.size())).trimmed(); }

// The whole header line, built once per login rather than on every request. Only the user
// interface thread sends requests.
std::string& authorizationLine() {
    static std::string line;
    return line;
}

} // namespace

void THttpClient::setSessionToken(const std::string& token) {
    // An empty token stores an empty line, so request appends nothing and no Authorization header
    // is sent; otherwise the whole header with its CRLF is stored.
    authorizationLine() = token.empty() ? std::string() : "Authorization: Bearer " + token + "\r\n";
}

bool THttpClient::hasSessionToken() { return !authorizationLine().empty(); }

THttpClient::~THttpClient() { disconnect(); }

void THttpClient::setTarget(const QString& host, int port) {
    // Returning early keeps a live connection when nothing changed; otherwise the socket to the
    // old address is closed before the Host header is rebuilt.
    if (host == m_host && port == m_port) return;
    disconnect();
    m_host = host;
    m_port = port;
    m_hostHeader = "Host: " + host.toStdString() + ':' + std::to_string(port) + "\r\n";
}

void THttpClient::setIoTimeoutMs(int ms) {
    m_ioTimeoutMs = ms;
    // Only an open socket gets the new options now; connect applies them to each socket it opens.
    if (m_fd >= 0) applyIoTimeout();
}

void THttpClient::applyIoTimeout() {
    // Milliseconds are split into seconds and microseconds: 600000 gives {600, 0}, 1500 gives {1,
    // 500000}.
    timeval tv{m_ioTimeoutMs / 1000, (m_ioTimeoutMs % 1000) * 1000};
    ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

void THttpClient::disconnect() {
    // Resetting the offsets drops any buffered bytes of the old connection, so they are never read
    // as part of the next response.
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_inLen = m_pos = 0;
}

void THttpClient::fail(const QString& reason) {
    // The socket is closed before throwing, so the next request starts on a fresh connection.
    disconnect();
    throw EOrvError(QStringLiteral("서버에 연결할 수 없습니다 (%1:%2): %3").arg(m_host).arg(m_port).arg(reason),
                    EOrvError::Connection);
}

void THttpClient::connect() {
    if (m_fd >= 0) {
        // An idle keep-alive connection has nothing to read; anything readable means the
        // server closed it (or broke the protocol), so start afresh.
        pollfd p{m_fd, POLLIN, 0};
        // A zero-timeout poll returning 0 means nothing is readable, so the idle connection is
        // kept.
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

    // Holds the reason of the last address tried; it starts as ECONNREFUSED so there is a reason
    // even if no address is tried.
    int err = ECONNREFUSED;
    for (addrinfo* a = list; a; a = a->ai_next) {
        // Non-blocking only while connecting, for the connect timeout.
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) { err = errno; continue; }
        int r = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (r < 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            int ready;
            // A poll interrupted by a signal is restarted, with the full connect timeout again.
            while ((ready = ::poll(&p, 1, m_connectTimeoutMs)) < 0 && errno == EINTR) {}
            if (ready > 0) {
                socklen_t len = sizeof err;
                err = 0;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
                r = err == 0 ? 0 : -1;
            } else {
                // A poll result of 0 means the connect timeout passed; the loop then tries the
                // next address.
                err = ready == 0 ? ETIMEDOUT : errno;
            }
        } else if (r < 0) {
            err = errno;
        }
        if (r == 0) {
            // Blocking from here on, with the I/O timeout as socket options: one system call
            // per read instead of a poll before each.
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            const int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            m_fd = fd;
            applyIoTimeout();
            // The first address that connects wins; the later ones are never tried. Every failed
            // socket is closed below.
            break;
        }
        ::close(fd);
    }
    ::freeaddrinfo(list);
    // err is the reason from the last address tried.
    if (m_fd < 0) fail(QString::fromLocal8Bit(std::strerror(err)));
}

bool THttpClient::sendAll(const char* data, size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL makes a write to a closed peer fail with EPIPE instead of raising SIGPIPE.
        const ssize_t n = ::send(m_fd, data, size, MSG_NOSIGNAL);
        if (n > 0) { data += n; size -= size_t(n); continue; }
        if (n < 0 && errno == EINTR) continue;
        // EAGAIN or EWOULDBLOCK here means SO_SNDTIMEO expired. A send returning 0 without an
        // error is recorded as EPIPE.
        m_timedOut = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        m_lastErrno = n < 0 ? errno : EPIPE;
        return false;
    }
    return true;
}

// One read; false on end of stream (m_lastErrno 0), error or timeout.
bool THttpClient::recvInto(char* dst, size_t size, size_t& got) {
    for (;;) {
        const ssize_t n = ::recv(m_fd, dst, size, 0);
        if (n > 0) { got = size_t(n); return true; }
        // recv returning 0 is an orderly close; m_lastErrno 0 lets callers tell it from an error.
        if (n == 0) { m_lastErrno = 0; return false; }
        if (errno == EINTR) continue;
        m_timedOut = errno == EAGAIN || errno == EWOULDBLOCK;
        m_lastErrno = errno;
        return false;
    }
}

bool THttpClient::fill() {
    // An empty buffer is reset to its start. With less than 16 KB free, a new buffer of max(64 KB,
    // twice the capacity) gets the unread bytes at its front: the first call gives 65536.
    if (m_pos == m_inLen) m_pos = m_inLen = 0;
    if (m_inCap - m_inLen < 16384) {
        const size_t cap = std::max<size_t>(65536, m_inCap * 2);
        std::unique_ptr<char[]> grown(new char[cap]);
        std::memcpy(grown.get(), m_in.get() + m_pos, m_inLen - m_pos);
        m_inLen -= m_pos;
        m_pos = 0;
        m_in = std::move(grown);
        m_inCap = cap;
    }
    size_t got = 0;
    if (!recvInto(m_in.get() + m_inLen, m_inCap - m_inLen, got)) return false;
    m_inLen += got;
    return true;
}

// Returns false with m_lastErrno set. gotBytes becomes true once any header bytes arrive, which
// attempt uses to decide whether resending is allowed.
bool THttpClient::readResponse(Response& out, bool& gotBytes) {
    // Status line and headers.
    size_t end;
    for (;;) {
        end = input().find("\r\n\r\n", m_pos);
        if (end != std::string_view::npos) break;
        if (!fill()) return false;
        gotBytes = true;
    }
    const std::string_view head = input().substr(m_pos, end - m_pos);
    // A head shorter than 12 bytes ("HTTP/1.1 200") or without the "HTTP/1." prefix is a protocol
    // error (EPROTO).
    if (head.size() < 12 || head.substr(0, 7) != "HTTP/1.") {
        m_lastErrno = EPROTO;
        return false;
    }
    // Byte 7 is the minor version. HTTP/1.0 closes by default unless a Connection: keep-alive
    // header says otherwise.
    const bool http10 = head[7] == '0';
    // The status digits start at offset 9, after "HTTP/1.x ".
    out.status = std::atoi(head.data() + 9);
    long long contentLength = -1;
    bool chunked = false, close = http10;
    // The status line is skipped; header lines follow, and lines without a colon are ignored.
    size_t lineStart = head.find('\n');
    lineStart = lineStart == std::string_view::npos ? head.size() : lineStart + 1;
    while (lineStart < head.size()) {
        size_t nl = head.find('\n', lineStart);
        if (nl == std::string_view::npos) nl = head.size();
        const std::string_view line = head.substr(lineStart, nl - lineStart);
        lineStart = nl + 1;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, colon), value = line.substr(colon + 1);
        if (iequals(name, "content-length")) {
            contentLength = trimmedValue(value).toLongLong();
        } else if (iequals(name, "transfer-encoding")) {
            // A chunked encoding is handled before Content-Length, so it wins when both are
            // present.
            chunked = trimmedValue(value).contains(QLatin1String("chunked"), Qt::CaseInsensitive);
        } else if (iequals(name, "connection")) {
            const QString c = trimmedValue(value);
            if (c.compare(QLatin1String("close"), Qt::CaseInsensitive) == 0) close = true;
            else if (c.compare(QLatin1String("keep-alive"), Qt::CaseInsensitive) == 0) close = false;
        } else if (iequals(name, "retry-after")) {
            bool ok = false;
            const int s = trimmedValue(value).toInt(&ok);
            // Only a whole number of seconds is taken; an HTTP-date leaves retryAfter at -1.
            if (ok) out.retryAfter = s;
        }
    }
    m_pos = end + 4;

    out.body.clear();
    // These statuses carry no body whatever Content-Length says. The chunked branch below still
    // applies if chunked was set.
    if (out.status == 204 || out.status == 304 || (out.status >= 100 && out.status < 200)) contentLength = 0;
    // Finds the next CRLF from m_pos and reads more as needed. nl is searched after each fill, so
    // it stays valid when fill moves the buffer.
    auto lineEnd = [this](size_t& nl) {
        while ((nl = input().find("\r\n", m_pos)) == std::string_view::npos)
            if (!fill()) return false;
        return true;
    };
    if (chunked) {
        for (;;) {
            size_t nl;
            if (!lineEnd(nl)) return false;
            // The size is hex and strtoll stops at ';' or CR, so "1a;x\r\n" gives 26.
            const long long size = std::strtoll(m_in.get() + m_pos, nullptr, 16);
            m_pos = nl + 2;
            if (size < 0) { m_lastErrno = EPROTO; return false; }
            if (size == 0) {
                // Trailer lines, then an empty line.
                for (;;) {
                    if (!lineEnd(nl)) return false;
                    // An empty line is a CRLF right at m_pos; it ends the trailers.
                    const bool empty = nl == m_pos;
                    m_pos = nl + 2;
                    if (empty) break;
                }
                break;
            }
            // Waits for the chunk data and its closing CRLF: a 26-byte chunk needs 28 bytes.
            while (m_inLen - m_pos < size_t(size) + 2)
                if (!fill()) return false;
            out.body.append(m_in.get() + m_pos, size_t(size));
            m_pos += size_t(size) + 2;
        }
    } else if (contentLength >= 0) {
        // Straight into the body: a large result is copied once.
        out.body.resize(size_t(contentLength));
        // Bytes already buffered after the headers are copied first; the rest is received straight
        // into the body.
        size_t have = std::min(size_t(contentLength), m_inLen - m_pos);
        std::memcpy(out.body.data(), m_in.get() + m_pos, have);
        m_pos += have;
        while (have < size_t(contentLength)) {
            size_t got = 0;
            if (!recvInto(out.body.data() + have, size_t(contentLength) - have, got)) return false;
            have += got;
        }
    } else {
        // No length: the body runs to the end of the connection.
        while (fill()) {}
        // fill stops at end of stream or on failure; only a clean end (m_lastErrno 0) gives a
        // body, and a timeout fails.
        if (m_lastErrno != 0) return false;
        out.body.assign(m_in.get() + m_pos, m_inLen - m_pos);
        m_pos = m_inLen;
        close = true;
    }
    // When everything is consumed, the offsets are reset so the next fill starts at the buffer's
    // start.
    if (m_pos == m_inLen) m_pos = m_inLen = 0;
    if (close) disconnect();
    return true;
}

THttpClient::Outcome THttpClient::attempt(const std::string& head, const std::string& body, Response& out) {
    // Each attempt starts with an empty buffer and cleared error state.
    m_pos = m_inLen = 0;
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
    // A failed read after some bytes arrived, or after a timeout, is Broken and is never resent;
    // no byte and no timeout is NoAnswer.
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
    head += " HTTP/1.1\r\n";
    head += m_hostHeader;
    head += authorizationLine();
    head += "Connection: keep-alive\r\n";
    // A POST always gets a Content-Length, even 0; a GET without a body gets none.
    if (!body.empty() || std::strcmp(method, "POST") == 0) {
        head += "Content-Type: application/json\r\nContent-Length: ";
        head += std::to_string(body.size());
        head += "\r\n";
    }
    head += "\r\n";

    const bool hadConnection = hasConnection();
    connect();
    // connect throws rather than return without a socket, so reused equals hadConnection,
    // including when connect replaced a closed socket.
    const bool reused = hadConnection && hasConnection();
    Response out;
    Outcome o = attempt(head, body, out);
    // At most one resend; a written request is resent only when idempotent.
    if (reused && (o == Outcome::NotSent || (o == Outcome::NoAnswer && idempotent))) {
        // The kept connection had been closed by the server meanwhile.
        disconnect();
        connect();
        out = Response();
        o = attempt(head, body, out);
    }
    if (o != Outcome::Done) {
        const int e = m_lastErrno;
        // A timeout is reported first, then a protocol error, then errno; errno 0 means the server
        // ended the stream.
        if (m_timedOut) fail(QStringLiteral("응답 시간이 초과되었습니다"));
        if (e == EPROTO) fail(QStringLiteral("잘못된 응답입니다"));
        fail(e == 0 ? QStringLiteral("the server closed the connection") : QString::fromLocal8Bit(std::strerror(e)));
    }
    return out;
}
