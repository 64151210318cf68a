/*
 * A blocking HTTP/1.1 test client built on Boost.Beast that speaks plain TCP, or TLS when given a
 * CA file. It connects on the first request, keeps the connection while the server allows
 * keep-alive, and drops it otherwise so that the next request reconnects. Each request carries
 * either a token set on the client or the fixture member's token, which is fetched once per
 * process by logging in. open and execute wrap a provider and an SQL text in a JSON body, and
 * login stores the token it receives.
 */
#include "httpclient.h"

#include "teststack.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

// A body that is not JSON records a non-fatal test failure instead of throwing; the document is
// returned either way.
rapidjson::Document HttpResponse::json() const {
    rapidjson::Document d;
    d.Parse(body.c_str(), body.size());
    EXPECT_FALSE(d.HasParseError()) << "not JSON: " << body.substr(0, 300);
    return d;
}

namespace {

// Only the stack's own central and member servers use TLS, and only when the stack is set up with
// it; other ports get plain TCP.
bool stackServesTls(int port) {
    const orvtest::Stack& s = orvtest::Stack::get();
    return s.tls && (port == s.centralPort || port == s.memberPort);
}

} // namespace

// An empty CA file selects plain TCP.
HttpClient::HttpClient(int port, std::string host)
    : HttpClient(port, std::move(host), stackServesTls(port) ? orvtest::Stack::get().caFile : std::string()) {}

// An empty verifyHost falls back to host_, the name checked against the server's certificate.
HttpClient::HttpClient(int port, std::string host, const std::string& caFile, std::string verifyHost)
    : port_(port), host_(std::move(host)), stream_(ioc_), verifyHost_(verifyHost.empty() ? host_ : std::move(verifyHost)) {
    if (caFile.empty()) return;
    tls_ = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
    // The handshake then fails for a certificate that does not chain to the given CA file.
    tls_->set_verify_mode(asio::ssl::verify_peer);
    tls_->load_verify_file(caFile);
}

// Errors are collected in ec and ignored, so close works on a socket that never connected.
// Clearing buffer_ keeps bytes left from the old connection from being read as the next answer.
void HttpClient::close() {
    boost::system::error_code ec;
    tcp().socket().shutdown(asio::ip::tcp::socket::shutdown_both, ec);
    tcp().socket().close(ec);
    tlsStream_.reset();
    buffer_.clear();
    connected_ = false;
}

// A new TLS stream is made for each connection. A failed TCP connect throws from the asio call; a
// failed handshake closes the socket first and then throws.
void HttpClient::connect() {
    if (tls_) tlsStream_ = std::make_unique<beast::ssl_stream<beast::tcp_stream>>(ioc_, *tls_);
    tcp().connect(asio::ip::tcp::endpoint(asio::ip::make_address(host_), static_cast<unsigned short>(port_)));
    // Disabling Nagle's algorithm sends small requests at once instead of waiting for more data.
    tcp().socket().set_option(asio::ip::tcp::no_delay(true));
    if (tlsStream_) {
        tlsStream_->set_verify_callback(asio::ssl::host_name_verification(verifyHost_));
        boost::system::error_code ec;
        tlsStream_->handshake(asio::ssl::stream_base::client, ec);
        if (ec) {
            close();
            throw boost::system::system_error(ec, "TLS handshake");
        }
    }
    connected_ = true;
}

// Connects first if needed. The authorization is the token set on the client if there is one,
// otherwise the fixture token; the header is left out when that value is empty or just "Bearer ".
HttpResponse HttpClient::send(bool post, const std::string& path, const std::string& body) {
    if (!connected_) connect();
    http::request<http::string_body> req{post ? http::verb::post : http::verb::get, path, 11};
    req.set(http::field::host, "127.0.0.1");
    const std::string authorization = authorization_ ? *authorization_ : "Bearer " + fixtureToken();
    if (!authorization.empty() && authorization != "Bearer ") req.set(http::field::authorization, authorization);
    if (post) {
        req.set(http::field::content_type, "application/json");
        req.body() = body;
    }
    // Sets Content-Length from the body.
    req.prepare_payload();
    http::response_parser<http::string_body> parser;
    // Raised to 1 GiB (1u << 30 bytes), so that the large results the tests request are read
    // whole.
    parser.body_limit(1u << 30);
    if (tlsStream_) {
        http::write(*tlsStream_, req);
        // buffer_ is kept between calls, so bytes read past this answer stay for the next read on
        // the same connection.
        http::read(*tlsStream_, buffer_, parser);
    } else {
        http::write(stream_, req);
        http::read(stream_, buffer_, parser);
    }
    auto& res = parser.get();
    HttpResponse r;
    r.status = static_cast<int>(res.result_int());
    r.body = res.body();
    if (res.count(http::field::retry_after)) r.retryAfter = std::string(res[http::field::retry_after]);
    r.keepAlive = res.keep_alive();
    // The next send then reconnects.
    if (!r.keepAlive) close();
    return r;
}

HttpResponse HttpClient::post(const std::string& path, const std::string& body) { return send(true, path, body); }
HttpResponse HttpClient::get(const std::string& path) { return send(false, path, {}); }

HttpResponse HttpClient::open(const std::string& provider, const std::string& sql) {
    return post("/datasnap/open", sqlRequest(provider, sql));
}

HttpResponse HttpClient::execute(const std::string& provider, const std::string& sql) {
    return post("/datasnap/execute", sqlRequest(provider, sql));
}

// The static is initialised once per process and safely across threads. If the login throws, it
// stays uninitialised, and the next call tries again.
const std::string& HttpClient::fixtureToken() {
    static const std::string token = [] {
        // On the fixture as loaded: a test program before this one may have stopped the branch.
        orvtest::Stack::get().reset();
        HttpClient c(orvtest::Stack::get().memberPort);
        HttpResponse r;
        const std::string t = c.login("FIXA", "B01", "pw01", &r);
        if (t.empty()) throw std::runtime_error("the fixture's login was refused: " + r.body);
        return t;
    }();
    return token;
}

// The body is built with a JSON writer, so the values are escaped. The token is cleared before the
// login is posted. Only a 200 answer with a string "token" stores a token; any other answer leaves
// the client without one and returns an empty string.
std::string HttpClient::login(const std::string& member, const std::string& branch, const std::string& password,
                              HttpResponse* answer) {
    rapidjson::StringBuffer b;
    rapidjson::Writer<rapidjson::StringBuffer> w(b);
    w.StartObject();
    w.Key("member");
    w.String(member.c_str(), static_cast<rapidjson::SizeType>(member.size()));
    w.Key("branch");
    w.String(branch.c_str(), static_cast<rapidjson::SizeType>(branch.size()));
    w.Key("password");
    w.String(password.c_str(), static_cast<rapidjson::SizeType>(password.size()));
    w.EndObject();
    setToken({});
    HttpResponse r = post("/datasnap/login", std::string(b.GetString(), b.GetSize()));
    std::string token;
    if (r.status == 200) {
        auto d = r.json();
        if (d.IsObject() && d.HasMember("token") && d["token"].IsString()) token = d["token"].GetString();
        setToken(token);
    }
    if (answer) *answer = std::move(r);
    return token;
}

// The writer escapes quotes, newlines and control characters, and the explicit lengths keep an
// embedded NUL, so any SQL text becomes a valid JSON string.
std::string sqlRequest(const std::string& provider, const std::string& sql) {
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
