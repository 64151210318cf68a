// A small blocking HTTP/1.1 client with keep-alive, for talking to orvantik-server in tests.
#pragma once

#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <rapidjson/document.h>

#include <memory>
#include <optional>
#include <string>

struct HttpResponse {
    int status = 0;
    std::string body;
    std::string retryAfter; // the Retry-After header, if any
    bool keepAlive = false;
    rapidjson::Document json() const; // the body parsed; fails the test when it is not JSON
};

class HttpClient {
public:
    // To the stack's servers over TLS when the stack serves it (verified against its CA), to
    // any other port plain.
    explicit HttpClient(int port, std::string host = "127.0.0.1");
    // Over TLS, the server's certificate verified against caFile and for verifyHost (host when
    // empty). A failed handshake throws boost::system::system_error with OpenSSL's reason.
    HttpClient(int port, std::string host, const std::string& caFile, std::string verifyHost = {});
    HttpResponse post(const std::string& path, const std::string& body);
    HttpResponse get(const std::string& path);
    // The wire's requests: {"provider":..., "sql":...}.
    HttpResponse open(const std::string& provider, const std::string& sql);
    HttpResponse execute(const std::string& provider, const std::string& sql);
    // Closes the connection; the next request opens a new one.
    void close();
    // Sent as "Authorization: Bearer <token>" from now on ("" sends none). header: the whole
    // Authorization value instead, for tests of malformed ones. Until either is called, a client
    // sends the fixture's token (FIXA at B01, logged in once per test program).
    void setToken(const std::string& token) { authorization_ = token.empty() ? token : "Bearer " + token; }
    void setAuthorization(const std::string& header) { authorization_ = header; }
    static const std::string& fixtureToken();
    // POST /datasnap/login; on 200 the token is kept (setToken) and returned, else "".
    std::string login(const std::string& member, const std::string& branch, const std::string& password,
                      HttpResponse* answer = nullptr);

private:
    HttpResponse send(bool post, const std::string& path, const std::string& body);
    void connect();
    int port_;
    std::string host_;
    boost::asio::io_context ioc_;
    boost::beast::tcp_stream stream_;
    std::unique_ptr<boost::asio::ssl::context> tls_; // null: plain
    std::string verifyHost_;
    std::unique_ptr<boost::beast::ssl_stream<boost::beast::tcp_stream>> tlsStream_; // a new one per connection
    boost::beast::tcp_stream& tcp() { return tlsStream_ ? tlsStream_->next_layer() : stream_; }
    boost::beast::flat_buffer buffer_;
    bool connected_ = false;
    std::optional<std::string> authorization_;
};

// {"provider":p,"sql":s} with proper JSON escaping.
std::string sqlRequest(const std::string& provider, const std::string& sql);
