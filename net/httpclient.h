// A small blocking HTTP/1.1 client over one keep-alive connection, TLS unless the policy says
// otherwise (see tlspolicy.h).
//
// Server calls block the user-interface thread on purpose: running a nested event loop while
// waiting would let the user click again in the middle of a call. Qt's sockets in their blocking
// form (waitForConnected, waitForEncrypted, waitForBytesWritten, waitForReadyRead) give timeouts
// without any event loop, on every platform; Nagle's algorithm is off so small requests do not
// wait for it.
#pragma once

#include "tlspolicy.h"

#include <QString>
#include <memory>
#include <string>
#include <string_view>

class QSslConfiguration;
class QTcpSocket;

class THttpClient {
public:
    struct Response {
        int status = 0;
        std::string reason;    // the status line's reason phrase ("Not Found")
        std::string body;      // owned, NUL-terminated (std::string), so it can be parsed in place
        int retryAfter = -1;   // seconds of a Retry-After header, -1 when absent
        std::string location;  // a Location header's value (redirects)
    };

    THttpClient();
    ~THttpClient();
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    // Changing the target drops a connection to another host or port.
    void setTarget(const QString& host, int port);
    const QString& host() const { return m_host; }
    int port() const { return m_port; }

    // TLS on with the system's store until set; a change drops the connection.
    void setTlsPolicy(const TTlsPolicy& policy);
    const TTlsPolicy& tlsPolicy() const { return m_policy; }

    // The session's token, sent as "Authorization: Bearer <token>" by every client of the
    // process (member and central servers accept the same one); "" sends none (before login).
    static void setSessionToken(const std::string& token);
    static bool hasSessionToken();
    // A client of another server (the download server) sends no token.
    void setSendsSessionToken(bool on) { m_sendsToken = on; }

    void setConnectTimeoutMs(int ms) { m_connectTimeoutMs = ms; }
    // How long one read or write may wait (a query's whole run included).
    void setIoTimeoutMs(int ms) { m_ioTimeoutMs = ms; }

    // Makes sure a live connection exists: reuses the kept one when the server has not closed
    // it, else connects (and, with TLS, checks the server's certificate). Raises ENetError
    // naming host, port and reason.
    void connect();
    void disconnect();
    bool hasConnection() const { return m_socket != nullptr; }
    bool encrypted() const;

    // Sends one request and reads its response. A request that could not be written to a
    // kept connection is sent again on a fresh one; one that was written is sent again only when
    // `idempotent` and the server closed without answering a byte.
    Response request(const char* method, const QString& path, const std::string& body, bool idempotent);

private:
    enum class Outcome { Done, NotSent, NoAnswer, Broken };
    Outcome attempt(const std::string& head, const std::string& body, Response& out);
    bool sendAll(const char* data, size_t size);
    bool readResponse(Response& out, bool& gotBytes);
    bool fill(); // reads more into the input buffer; false on EOF, error or timeout
    bool readInto(char* dst, size_t size, size_t& got);
    void noteFailure();
    void openSocket();
    const QSslConfiguration& sslConfiguration();
    std::string_view input() const { return std::string_view(m_in.get(), m_inLen); }
    [[noreturn]] void fail(const QString& reason);

    QString m_host;
    int m_port = 0;
    std::string m_hostHeader; // "Host: host:port\r\n" of every request
    TTlsPolicy m_policy;
    std::unique_ptr<QSslConfiguration> m_ssl; // built from m_policy on first use
    std::unique_ptr<QTcpSocket> m_socket;     // a QSslSocket with TLS
    bool m_sendsToken = true;
    int m_connectTimeoutMs = 5000;
    int m_ioTimeoutMs = 600000;
    // Bytes received: [m_pos, m_inLen) not yet consumed. Raw storage, so reading a response
    // does not clear 64 KB of buffer first.
    std::unique_ptr<char[]> m_in;
    size_t m_inCap = 0, m_inLen = 0, m_pos = 0;
    enum class Failure { None, Closed, TimedOut, Protocol, Socket } m_failure = Failure::None;
    QString m_socketError;
};
