// A small blocking HTTP/1.1 client over one keep-alive TCP connection.
//
// Server calls block the user-interface thread on purpose: running a nested event loop while
// waiting would let the user click again in the middle of a call. Plain POSIX sockets with
// poll() give timeouts without any event loop, and TCP_NODELAY keeps small requests from
// waiting on Nagle's algorithm.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <string_view>

class THttpClient {
public:
    struct Response {
        int status = 0;
        std::string body;      // owned, NUL-terminated (std::string), so it can be parsed in place
        int retryAfter = -1;   // seconds of a Retry-After header, -1 when absent
    };

    THttpClient() = default;
    ~THttpClient();
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    // Changing the target drops a connection to another host or port.
    void setTarget(const QString& host, int port);
    const QString& host() const { return m_host; }
    int port() const { return m_port; }

    // The session's token, sent as "Authorization: Bearer <token>" by every client of the
    // process (member and central servers accept the same one); "" sends none (before login).
    static void setSessionToken(const std::string& token);
    static bool hasSessionToken();

    void setConnectTimeoutMs(int ms) { m_connectTimeoutMs = ms; }
    // How long one read or write may wait (a query's whole run included).
    void setIoTimeoutMs(int ms);

    // Makes sure a live connection exists: reuses the kept one when the server has not closed
    // it, else connects. Raises EOrvError(Connection) naming host, port and reason.
    void connect();
    void disconnect();
    bool hasConnection() const { return m_fd >= 0; }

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
    bool recvInto(char* dst, size_t size, size_t& got);
    void applyIoTimeout();
    std::string_view input() const { return std::string_view(m_in.get(), m_inLen); }
    [[noreturn]] void fail(const QString& reason);

    QString m_host;
    int m_port = 0;
    std::string m_hostHeader; // "Host: host:port\r\n" of every request
    int m_fd = -1;
    int m_connectTimeoutMs = 5000;
    int m_ioTimeoutMs = 600000;
    // Bytes received: [m_pos, m_inLen) not yet consumed. Raw storage, so reading a response
    // does not clear 64 KB of buffer first.
    std::unique_ptr<char[]> m_in;
    size_t m_inCap = 0, m_inLen = 0, m_pos = 0;
    int m_lastErrno = 0;
    bool m_timedOut = false;
};
