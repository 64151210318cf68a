/*
 * A blocking HTTP/1.1 client with one loopback TCP connection per object, optionally wrapped in
 * TLS. Two process-wide statics shape every instance: the SSL_CTX set by useTls makes connect
 * perform a handshake, and the Authorization line set by loginFixture is added to every request.
 * post connects lazily, writes the whole request, then reads until the headers and Content-Length
 * body have arrived, keeping any extra bytes in in_ for the next response. Send or receive
 * failures close the connection, so the next call reconnects. useTls must run before connecting,
 * and loginFixture before requests that need the token.
 */
#include "wireclient.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Returned by reference so useTls can assign it; null means plain TCP.
SSL_CTX*& tlsContext() {
    static SSL_CTX* ctx = nullptr;
    return ctx;
}

std::string tlsError() {
    char buf[256];
    // Takes the oldest queued OpenSSL error of this thread and removes it from the queue.
    ERR_error_string_n(ERR_get_error(), buf, sizeof buf);
    return buf;
}

} // namespace

void WireClient::useTls(const std::string& caFile) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    if (SSL_CTX_load_verify_locations(ctx, caFile.c_str(), nullptr) != 1)
        throw std::runtime_error("cannot read the CA file " + caFile + ": " + tlsError());
    // With SSL_VERIFY_PEER, the handshake fails unless the server's certificate chains to the
    // loaded CA file.
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    tlsContext() = ctx;
}

WireClient::~WireClient() { close(); }

void WireClient::close() {
    if (ssl_) SSL_free(ssl_);
    ssl_ = nullptr;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // Drops bytes buffered from the old connection so they are never read as the next response.
    in_.clear();
}

void WireClient::connect() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    // TCP_NODELAY sends each small request at once instead of holding it back under Nagle's
    // algorithm.
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port_));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close();
        throw std::runtime_error(std::string("connect: ") + std::strerror(errno));
    }
    if (SSL_CTX* ctx = tlsContext()) {
        ssl_ = SSL_new(ctx);
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), "127.0.0.1");
        SSL_set_fd(ssl_, fd_);
        if (SSL_connect(ssl_) != 1) {
            const std::string why = tlsError();
            close();
            throw std::runtime_error("TLS handshake: " + why);
        }
    }
}

long WireClient::sendSome(const char* p, size_t n) {
    // SSL_write and send both return a count, or <= 0 on failure, so post checks both the same
    // way. MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE.
    if (ssl_) return SSL_write(ssl_, p, static_cast<int>(n));
    return ::send(fd_, p, n, MSG_NOSIGNAL);
}

long WireClient::receiveSome(char* p, size_t n) {
    if (ssl_) return SSL_read(ssl_, p, static_cast<int>(n));
    return ::recv(fd_, p, n, 0);
}

namespace {

std::string& authorizationLine() {
    static std::string line;
    return line;
}

} // namespace

void WireClient::loginFixture(int port) {
    // Cleared first so the login request itself carries no token from an earlier login.
    authorizationLine().clear();
    WireClient w(port);
    const WireResponse r = w.post("/datasnap/login", R"({"member":"FIXA","branch":"B01","password":"pw01"})");
    rapidjson::Document d;
    d.Parse(r.body.c_str(), r.body.size());
    if (r.status != 200 || d.HasParseError() || !d.IsObject() || !d.HasMember("token") || !d["token"].IsString())
        throw std::runtime_error("login refused: " + std::to_string(r.status) + " " + r.body);
    // The line ends in CRLF so post can splice it between its other header lines.
    authorizationLine() = std::string("Authorization: Bearer ") + d["token"].GetString() + "\r\n";
}

WireResponse WireClient::post(const std::string& path, const std::string& body) {
    if (fd_ < 0) connect();
    std::string req = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
                      authorizationLine() + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    // send may accept only part of the buffer, so the loop continues from the offset reached.
    for (size_t done = 0; done < req.size();) {
        const long n = sendSome(req.data() + done, req.size() - done);
        if (n <= 0) {
            close();
            throw std::runtime_error("send failed");
        }
        done += static_cast<size_t>(n);
    }
    char buf[65536];
    auto fill = [&] {
        const long n = receiveSome(buf, sizeof buf);
        if (n <= 0) {
            close();
            throw std::runtime_error("connection closed by the server");
        }
        in_.append(buf, static_cast<size_t>(n));
    };
    size_t headEnd;
    while ((headEnd = in_.find("\r\n\r\n")) == std::string::npos) fill();
    WireResponse r;
    // Offset 9 skips "HTTP/1.1 ", so atoi reads "200 OK" as 200.
    r.status = std::atoi(in_.c_str() + 9);
    size_t cl = in_.find("Content-Length: ");
    // Falls back to the lowercase header name; either match counts only if it lies inside the
    // header block.
    if (cl == std::string::npos || cl > headEnd) cl = in_.find("content-length: ");
    // 16 is the length of "Content-Length: "; with no such header the body is taken as empty.
    size_t length = cl < headEnd ? std::strtoul(in_.c_str() + cl + 16, nullptr, 10) : 0;
    bool closing = in_.find("Connection: close") < headEnd;
    // For example, headEnd 100 and length 50 give total 154: 100 header bytes, 4 for the blank
    // line, 50 for the body.
    size_t total = headEnd + 4 + length;
    if (in_.capacity() < total) in_.reserve(total);
    while (in_.size() < total) fill();
    r.body.assign(in_, headEnd + 4, length);
    // Bytes past this response stay in in_ for the next call.
    in_.erase(0, total);
    // The server announced it will close, so the socket is dropped now and the next post
    // reconnects.
    if (closing) close();
    return r;
}

WireResponse WireClient::open(const std::string& provider, const std::string& sql) {
    return post("/datasnap/open", jsonSqlRequest(provider, sql));
}

WireResponse WireClient::execute(const std::string& provider, const std::string& sql) {
    return post("/datasnap/execute", jsonSqlRequest(provider, sql));
}

// The Writer escapes quotes and control characters, so any SQL text makes a valid JSON string.
std::string jsonSqlRequest(const std::string& provider, const std::string& sql) {
    rapidjson::StringBuffer b;
    rapidjson::Writer<rapidjson::StringBuffer> w(b);
    w.StartObject();
    w.Key("provider");
    w.String(provider.c_str(), static_cast<rapidjson::SizeType>(provider.size()));
    w.Key("sql");
    w.String(sql.c_str(), static_cast<rapidjson::SizeType>(sql.size()));
    w.EndObject();
    return std::string(b.GetString(), b.GetSize());
}
