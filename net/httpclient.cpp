/*
 * Sends HTTP/1.1 requests over one kept socket and reads their responses by hand, blocking the
 * calling thread. request builds the head, connect reuses or opens the socket (openSocket, either
 * TLS with a configuration built once, or plain only to loopback), and attempt writes the request
 * and calls readResponse, which pulls bytes into the m_in buffer through fill and readInto. These
 * lower steps record why they stopped in m_failure and m_socketError rather than throwing. request
 * turns the outcome into at most one retry, and any remaining failure into an ENetError through
 * fail. The Authorization line is a single static string shared by every client in the process.
 */
#include "httpclient.h"

#include "neterror.h"

#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Only s is folded to lower case, so lowerName must already be lower case: "Content-Length"
// matches "content-length", but a lowerName with capitals never matches anything.
bool iequals(std::string_view s, const char* lowerName) {
    const size_t m = std::strlen(lowerName);
    if (s.size() != m) return false;
    for (size_t i = 0; i < m; ++i)
        if (char(std::tolower(static_cast<unsigned char>(s[i]))) != lowerName[i]) return false;
    return true;
}

// Lines are split on '\n', so each value still ends in '\r'; trimmed() removes it along with any
// spaces. Bytes are taken as Latin-1, one character per byte.
QString trimmedValue(std::string_view v) { return QString::fromLatin1(v.data(), qsizetype(v.size())).trimmed(); }

// The whole header line, built once per login rather than on every request. Only the user
// interface thread sends requests.
std::string& authorizationLine() {
    // A function-local static, built on first call and shared by every THttpClient;
    // setSessionToken writes it and request appends it as it stands.
    static std::string line;
    return line;
}

// QSslError's own texts, one after another.
QString certificateErrors(const QSslSocket& s) {
    // Empty when the handshake reported no errors; openSocket relies on this to choose between a
    // certificate message and a generic one.
    QStringList texts;
    for (const QSslError& e : s.sslHandshakeErrors()) texts << e.errorString();
    return texts.join(QStringLiteral("; "));
}

} // namespace

void THttpClient::setSessionToken(const std::string& token) {
    // The stored line already ends in CRLF, so request can append it between other header lines.
    // An empty token clears it, so hasSessionToken turns false and no Authorization header is
    // sent.
    authorizationLine() = token.empty() ? std::string() : "Authorization: Bearer " + token + "\r\n";
}

bool THttpClient::hasSessionToken() { return !authorizationLine().empty(); }

THttpClient::THttpClient() = default;

THttpClient::~THttpClient() { disconnect(); }

void THttpClient::setTarget(const QString& host, int port) {
    // Same host and port keep the live connection; any change drops it first. For host "srv" and
    // port 8080 the header becomes "Host: srv:8080\r\n".
    if (host == m_host && port == m_port) return;
    disconnect();
    m_host = host;
    m_port = port;
    m_hostHeader = "Host: " + host.toStdString() + ':' + std::to_string(port) + "\r\n";
}

void THttpClient::setTlsPolicy(const TTlsPolicy& policy) {
    // An equal policy keeps both the connection and the cached configuration. A different policy
    // drops both, so the next openSocket builds the configuration from the new policy.
    if (policy == m_policy) return;
    disconnect();
    m_policy = policy;
    m_ssl.reset();
}

bool THttpClient::encrypted() const {
    // The socket is a QSslSocket only when it was opened under TLS; a plain QTcpSocket, or no
    // socket, gives false.
    const auto* s = dynamic_cast<const QSslSocket*>(m_socket.get());
    return s && s->isEncrypted();
}

void THttpClient::disconnect() {
    if (m_socket) m_socket->abort();
    m_socket.reset();
    // Resetting the indices discards unread bytes of the old connection; the buffer's storage is
    // kept for the next one.
    m_inLen = m_pos = 0;
}

void THttpClient::fail(const QString& reason) {
    disconnect();
    // fail always throws, so nothing after a call to it runs. The message carries host and port
    // ahead of the reason.
    throw ENetError(QStringLiteral("서버에 연결할 수 없습니다 (%1:%2): %3").arg(m_host).arg(m_port).arg(reason));
}

const QSslConfiguration& THttpClient::sslConfiguration() {
    // The configuration is built once and then reused until setTlsPolicy resets it.
    if (m_ssl) return *m_ssl;
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setPeerVerifyMode(QSslSocket::VerifyPeer);
    c.setProtocol(QSsl::TlsV1_2OrLater);
    if (!m_policy.caFile.isEmpty()) {
        // Only the named CA: the system's store is not consulted then.
        const QList<QSslCertificate> cas = QSslCertificate::fromPath(m_policy.caFile, QSsl::Pem);
        // A missing or empty PEM file throws before m_ssl is set, so the next connect reads the
        // file again.
        if (cas.isEmpty())
            fail(QStringLiteral("CA 인증서 파일을 읽을 수 없습니다 (설치 설정 CaFile): %1").arg(m_policy.caFile));
        c.setCaCertificates(cas);
    }
    m_ssl = std::make_unique<QSslConfiguration>(c);
    return *m_ssl;
}

void THttpClient::openSocket() {
    if (m_policy.tls) {
        if (!QSslSocket::supportsSsl())
            fail(QStringLiteral("이 컴퓨터의 Qt에 TLS(OpenSSL)가 없어 보안 연결을 만들 수 없습니다"));
        auto s = std::make_unique<QSslSocket>();
        s->setSslConfiguration(sslConfiguration());
        // The certificate must name the host or address the settings give.
        s->connectToHostEncrypted(m_host, quint16(m_port));
        m_socket = std::move(s);
    } else {
        // The host name is checked before connecting (a blocking lookup), and the peer address is
        // checked again after connecting, because the lookup and the connect resolve the name
        // separately.
        const QString refusal = fsPlainLinkRefusal(m_host);
        if (!refusal.isEmpty()) fail(refusal);
        m_socket = std::make_unique<QTcpSocket>();
        m_socket->connectToHost(m_host, quint16(m_port));
    }
    // Only the TCP connect is bounded here, by m_connectTimeoutMs; the socket's error text becomes
    // the reason.
    if (!m_socket->waitForConnected(m_connectTimeoutMs)) fail(m_socket->errorString());
    if (!m_policy.tls && !m_socket->peerAddress().isLoopback()) fail(fsPlainLinkRefusal(m_socket->peerAddress().toString()));
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // The TLS handshake and the certificate check finish here, under the same timeout. Certificate
    // errors are reported in preference to the socket's own error, and the second fail is reached
    // only when there are none.
    if (auto* s = dynamic_cast<QSslSocket*>(m_socket.get()); s && !s->waitForEncrypted(m_connectTimeoutMs)) {
        const QString errors = certificateErrors(*s);
        if (!errors.isEmpty()) fail(QStringLiteral("서버 인증서를 신뢰할 수 없습니다: ") + errors);
        fail(QStringLiteral("보안 연결(TLS)을 맺지 못했습니다: ") + s->errorString());
    }
}

void THttpClient::connect() {
    // waitForReadyRead(0) polls without blocking. The connection is reused only when nothing is
    // readable and it is still connected.
    if (m_socket) {
        // An idle keep-alive connection has nothing to read; anything readable, or a close seen
        // now, means the server closed it (or broke the protocol), so start afresh.
        if (m_socket->bytesAvailable() == 0 && !m_socket->waitForReadyRead(0) &&
            m_socket->state() == QAbstractSocket::ConnectedState)
            return;
        disconnect();
    }
    if (m_host.isEmpty() || m_port <= 0) throw ENetError(QStringLiteral("서버 주소가 설정되지 않았습니다"));
    openSocket();
}

void THttpClient::noteFailure() {
    // Classifies the socket's last error: a timeout gives TimedOut, a remote close gives Closed,
    // anything else gives Socket. The error text is kept for request's message.
    if (m_socket->error() == QAbstractSocket::SocketTimeoutError) {
        m_failure = Failure::TimedOut;
    } else if (m_socket->error() == QAbstractSocket::RemoteHostClosedError ||
               m_socket->state() != QAbstractSocket::ConnectedState) {
        m_failure = m_socket->error() == QAbstractSocket::RemoteHostClosedError ? Failure::Closed : Failure::Socket;
    } else {
        m_failure = Failure::Socket;
    }
    m_socketError = m_socket->errorString();
}

bool THttpClient::sendAll(const char* data, size_t size) {
    // A short write counts as a failure, just like an error.
    if (m_socket->write(data, qint64(size)) != qint64(size)) {
        noteFailure();
        return false;
    }
    // Straight to the socket: a request the kernel takes at once needs no wait.
    m_socket->flush();
    // Waits until Qt's write buffer drains. Each wait gets the full m_ioTimeoutMs, so a large body
    // may wait that long several times.
    while (m_socket->bytesToWrite() > 0) {
        if (!m_socket->waitForBytesWritten(m_ioTimeoutMs)) {
            noteFailure();
            return false;
        }
    }
    return true;
}

// One read of what is there, waiting for it when nothing is; false on end of stream
// (Failure::Closed), error or timeout.
bool THttpClient::readInto(char* dst, size_t size, size_t& got) {
    for (;;) {
        const qint64 n = m_socket->read(dst, qint64(size));
        if (n > 0) {
            got = size_t(n);
            return true;
        }
        // read returns 0 when nothing is buffered. A negative result or a socket that is no longer
        // connected means the stream ended: a remote close or an unknown error counts as Closed,
        // anything else as Socket with its text.
        if (n < 0 || m_socket->state() != QAbstractSocket::ConnectedState) {
            m_failure = Failure::Closed;
            if (m_socket->error() != QAbstractSocket::RemoteHostClosedError &&
                m_socket->error() != QAbstractSocket::UnknownSocketError) {
                m_failure = Failure::Socket;
                m_socketError = m_socket->errorString();
            }
            return false;
        }
        // A timed-out wait with nothing buffered on a still-connected socket is a timeout.
        // Otherwise the loop tries read again.
        if (!m_socket->waitForReadyRead(m_ioTimeoutMs) && m_socket->bytesAvailable() == 0) {
            if (m_socket->state() == QAbstractSocket::ConnectedState) {
                noteFailure();
                return false;
            }
            // Closed: what was buffered before the close is read on the next round.
        }
    }
}

bool THttpClient::fill() {
    // A fully consumed buffer rewinds to its start, so its space is reused without copying.
    if (m_pos == m_inLen) m_pos = m_inLen = 0;
    // Grows when less than 16 KB is free, to at least 64 KB and otherwise double. Only the
    // unconsumed bytes move to the front: with cap 65536, m_pos 1000 and m_inLen 60000, the new
    // cap is 131072, 59000 bytes are copied, m_pos becomes 0 and m_inLen 59000.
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
    if (!readInto(m_in.get() + m_inLen, m_inCap - m_inLen, got)) return false;
    m_inLen += got;
    return true;
}

bool THttpClient::readResponse(Response& out, bool& gotBytes) {
    // Status line and headers.
    size_t end;
    for (;;) {
        // gotBytes is set after every successful fill, so attempt can tell a silent close from a
        // partial answer.
        end = input().find("\r\n\r\n", m_pos);
        if (end != std::string_view::npos) break;
        if (!fill()) return false;
        gotBytes = true;
    }
    const std::string_view head = input().substr(m_pos, end - m_pos);
    // "HTTP/1.1 200" is the shortest head accepted. atoi reads the status from offset 9, and the
    // reason runs from offset 13 to the first CR: "HTTP/1.1 404 Not Found" gives 404 and "Not
    // Found".
    if (head.size() < 12 || head.substr(0, 7) != "HTTP/1.") {
        m_failure = Failure::Protocol;
        return false;
    }
    // HTTP/1.0 closes by default unless a Connection: keep-alive header follows.
    const bool http10 = head[7] == '0';
    out.status = std::atoi(head.data() + 9);
    {
        const size_t lineEnd = std::min(head.find('\r'), head.size());
        out.reason = lineEnd > 13 ? std::string(head.substr(13, lineEnd - 13)) : std::string();
    }
    long long contentLength = -1;
    bool chunked = false, close = http10;
    // Header lines start after the first '\n'; lines without a colon are skipped. When a header
    // repeats, its last value wins.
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
            // toLongLong gives 0 for text that is not a number, so a garbled length reads as an
            // empty body.
            contentLength = trimmedValue(value).toLongLong();
        } else if (iequals(name, "transfer-encoding")) {
            // chunked takes precedence over any Content-Length, because the branches below test it
            // first.
            chunked = trimmedValue(value).contains(QLatin1String("chunked"), Qt::CaseInsensitive);
        } else if (iequals(name, "connection")) {
            const QString c = trimmedValue(value);
            if (c.compare(QLatin1String("close"), Qt::CaseInsensitive) == 0) close = true;
            else if (c.compare(QLatin1String("keep-alive"), Qt::CaseInsensitive) == 0) close = false;
        } else if (iequals(name, "location")) {
            out.location = trimmedValue(value).toStdString();
        } else if (iequals(name, "retry-after")) {
            bool ok = false;
            const int s = trimmedValue(value).toInt(&ok);
            // Only the integer-seconds form is taken; any other form leaves -1.
            if (ok) out.retryAfter = s;
        }
    }
    // Skips the blank line, so m_pos is now at the first byte of the body.
    m_pos = end + 4;

    out.body.clear();
    // These statuses carry no body, so reading stops after the head even when Content-Length says
    // otherwise.
    if (out.status == 204 || out.status == 304 || (out.status >= 100 && out.status < 200)) contentLength = 0;
    // Sets nl to the next CRLF at or after m_pos, filling the buffer until one arrives.
    auto lineEnd = [this](size_t& nl) {
        while ((nl = input().find("\r\n", m_pos)) == std::string_view::npos)
            if (!fill()) return false;
        return true;
    };
    if (chunked) {
        for (;;) {
            size_t nl;
            if (!lineEnd(nl)) return false;
            // Reads the chunk size in hex from m_pos. strtoll stops at ';' or CR, so chunk
            // extensions are ignored: "1a\r\n" gives 26.
            const long long size = std::strtoll(m_in.get() + m_pos, nullptr, 16);
            m_pos = nl + 2;
            if (size < 0) { m_failure = Failure::Protocol; return false; }
            if (size == 0) {
                // Trailer lines, then an empty line.
                for (;;) {
                    if (!lineEnd(nl)) return false;
                    const bool empty = nl == m_pos;
                    m_pos = nl + 2;
                    if (empty) break;
                }
                break;
            }
            // Waits until the chunk's data and its trailing CRLF are buffered; that CRLF is
            // skipped without being checked.
            while (m_inLen - m_pos < size_t(size) + 2)
                if (!fill()) return false;
            out.body.append(m_in.get() + m_pos, size_t(size));
            m_pos += size_t(size) + 2;
        }
    } else if (contentLength >= 0) {
        // Straight into the body: a large result is copied once.
        out.body.resize(size_t(contentLength));
        // Body bytes already buffered are copied first. The rest is read straight into out.body by
        // readInto, bypassing m_in.
        size_t have = std::min(size_t(contentLength), m_inLen - m_pos);
        std::memcpy(out.body.data(), m_in.get() + m_pos, have);
        m_pos += have;
        while (have < size_t(contentLength)) {
            size_t got = 0;
            if (!readInto(out.body.data() + have, size_t(contentLength) - have, got)) return false;
            have += got;
        }
    } else {
        // No length: the body runs to the end of the connection.
        while (fill()) {}
        if (m_failure != Failure::Closed) return false;
        m_failure = Failure::None;
        out.body.assign(m_in.get() + m_pos, m_inLen - m_pos);
        m_pos = m_inLen;
        close = true;
    }
    if (m_pos == m_inLen) m_pos = m_inLen = 0;
    // A closing response drops the socket, so the next request connects afresh.
    if (close) disconnect();
    return true;
}

THttpClient::Outcome THttpClient::attempt(const std::string& head, const std::string& body, Response& out) {
    // Each attempt starts with an empty buffer; bytes left from an earlier response are dropped.
    m_pos = m_inLen = 0;
    m_failure = Failure::None;
    m_socketError.clear();
    // One write for a small request, so it leaves in one segment (one TLS record).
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
    if (!readResponse(out, gotBytes))
        return gotBytes || m_failure == Failure::TimedOut ? Outcome::Broken : Outcome::NoAnswer;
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
    if (m_sendsToken) head += authorizationLine();
    head += "Connection: keep-alive\r\n";
    // A POST always gets Content-Length, even 0; a bodiless request of another method gets no body
    // headers.
    if (!body.empty() || std::strcmp(method, "POST") == 0) {
        head += "Content-Type: application/json\r\nContent-Length: ";
        head += std::to_string(body.size());
        head += "\r\n";
    }
    head += "\r\n";

    // A fresh connect also makes hasConnection true, so only hadConnection tells whether the kept
    // socket was reused.
    const bool hadConnection = hasConnection();
    connect();
    const bool reused = hadConnection && hasConnection();
    Response out;
    Outcome o = attempt(head, body, out);
    // NotSent is always retried because the server received nothing. NoAnswer is retried only when
    // idempotent, since the server may have run the request. There is at most one retry.
    if (reused && (o == Outcome::NotSent || (o == Outcome::NoAnswer && idempotent))) {
        // The kept connection had been closed by the server meanwhile.
        disconnect();
        connect();
        out = Response();
        o = attempt(head, body, out);
    }
    if (o != Outcome::Done) {
        // Each fail throws, so no case reaches the next. Closed and None both end at default.
        switch (m_failure) {
        case Failure::TimedOut: fail(QStringLiteral("응답 시간이 초과되었습니다"));
        case Failure::Protocol: fail(QStringLiteral("잘못된 응답입니다"));
        case Failure::Socket: fail(m_socketError);
        default: fail(QStringLiteral("the server closed the connection"));
        }
    }
    return out;
}
