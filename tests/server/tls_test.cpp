// The server over TLS, against real server processes with the stack's certificate (or one of
// another authority made here): requests on one connection, what a client verifying with the
// CA refuses, plain HTTP sent to a TLS port, and the configurations the server will not start with;
// the server's own TLS writes and reads: pipelined requests, and answers larger than the socket
// takes at once to a client that reads slowly or not at all.
#include "httpclient.h"
#include "serverprocess.h"
#include "teststack.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

using orvtest::Stack;
namespace asio = boost::asio;
using Clock = std::chrono::steady_clock;

namespace {

// A folder of the test's own, removed at the end.
struct TempDir {
    TempDir() {
        char tmpl[] = "/tmp/orvtlstest.XXXXXX";
        if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
        path = tmpl;
    }
    ~TempDir() {
        std::string out;
        runCommand("rm -rf '" + path + "'", out);
    }
    std::string path;
};

void run(const std::string& command) {
    std::string out;
    if (runCommand(command, out) != 0) throw std::runtime_error(command + ": " + out);
}

// A second authority and a certificate of it for 127.0.0.1: right names, wrong signer.
const TempDir& otherAuthority() {
    static const TempDir dir = [] {
        TempDir d;
        const std::string p = d.path;
        run("openssl req -x509 -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=other-ca"
            " -keyout " + p + "/ca.key -out " + p + "/ca.pem"
            " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign");
        run("openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=localhost"
            " -keyout " + p + "/server.key -out " + p + "/server.csr");
        std::ofstream(p + "/ext") << "subjectAltName=IP:127.0.0.1,DNS:localhost\n";
        run("openssl x509 -req -in " + p + "/server.csr -CA " + p + "/ca.pem -CAkey " + p + "/ca.key"
            " -set_serial 7 -days 2 -extfile " + p + "/ext -out " + p + "/server.pem");
        return d;
    }();
    return dir;
}

ServerProcess::Options tlsOptions() {
    ServerProcess::Options o;
    o.tls = true;
    return o;
}

TEST(Tls, RequestsGoOverOneVerifiedConnection) {
    ServerProcess server(tlsOptions());
    HttpClient client(server.port(), "127.0.0.1", Stack::get().caFile);
    // Small answers, and one of several TLS records (over the direct write's size too), all on
    // the one connection the first request opened.
    for (int size : {1, 20000, 300000, 5}) {
        SCOPED_TRACE(size);
        HttpResponse r = client.open("dstpFind1", "select repeat('x', " + std::to_string(size) + ") as s");
        ASSERT_EQ(r.status, 200) << r.body;
        EXPECT_TRUE(r.keepAlive);
        auto d = r.json();
        ASSERT_TRUE(d.HasMember("rows") && d["rows"].IsArray() && d["rows"].Size() == 1) << r.body.substr(0, 200);
        EXPECT_NE(r.body.find(std::string(size, 'x')), std::string::npos);
    }
    // An error answer and a login (the token's own path) over TLS alike.
    EXPECT_EQ(client.post("/datasnap/nowhere", "{}").status, 404);
    EXPECT_FALSE(client.login("FIXA", "B01", "pw01").empty());
    EXPECT_EQ(server.log().find("handshake"), std::string::npos) << server.log();
}

TEST(Tls, ClientVerifyingWithTheCaRefusesAWrongCertificate) {
    const std::string other = otherAuthority().path;
    struct Case {
        const char* name;
        std::string cert, key; // the server's ("" the stack's)
        std::string caFile;    // what the client trusts
        std::string verifyHost;
        bool accepted;
    } cases[] = {
        {"stack certificate, stack CA", "", "", Stack::get().caFile, "127.0.0.1", true},
        {"by name", "", "", Stack::get().caFile, "localhost", true},
        {"another CA's certificate", other + "/server.pem", other + "/server.key", Stack::get().caFile, "127.0.0.1", false},
        {"client trusts another CA", "", "", other + "/ca.pem", "127.0.0.1", false},
        {"a name the certificate lacks", "", "", Stack::get().caFile, "orvantik.example", false},
        {"an address the certificate lacks", "", "", Stack::get().caFile, "10.1.2.3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerProcess::Options o = tlsOptions();
        o.certFile = c.cert;
        o.keyFile = c.key;
        ServerProcess server(o);
        HttpClient client(server.port(), "127.0.0.1", c.caFile, c.verifyHost);
        if (c.accepted) {
            EXPECT_EQ(client.open("dstpFind1", "select 1 as one").status, 200);
            continue;
        }
        try {
            client.open("dstpFind1", "select 1 as one");
            ADD_FAILURE() << "the client took the server's certificate";
        } catch (const boost::system::system_error& e) {
            EXPECT_NE(std::string(e.what()).find("certificate verify failed"), std::string::npos) << e.what();
        }
    }
}

// What comes back on a raw TCP connection until the server closes it (or limit passes);
// closed tells which.
std::string readUntilClosed(asio::ip::tcp::socket& sock, std::chrono::milliseconds limit, bool& closed) {
    std::string got;
    closed = false;
    sock.non_blocking(true);
    char buf[4096];
    for (auto until = Clock::now() + limit; Clock::now() < until;) {
        boost::system::error_code ec;
        const size_t n = sock.read_some(asio::buffer(buf), ec);
        if (ec == asio::error::would_block) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (ec) {
            closed = true;
            break;
        }
        got.append(buf, n);
    }
    return got;
}

TEST(Tls, PlainHttpToTheTlsPortIsRefused) {
    ServerProcess server(tlsOptions());
    asio::io_context ioc;
    asio::ip::tcp::socket sock(ioc);
    sock.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server.port())});
    const std::string body = sqlRequest("dstpFind1", "select 1 as one");
    asio::write(sock, asio::buffer("POST /datasnap/open HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                                   HttpClient::fixtureToken() + "\r\nContent-Length: " + std::to_string(body.size()) +
                                   "\r\n\r\n" + body));
    bool closed = false;
    const std::string got = readUntilClosed(sock, std::chrono::seconds(3), closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(got.find("HTTP/"), std::string::npos) << got;
    EXPECT_EQ(got.find("\"one\""), std::string::npos) << got;
    // The server goes on serving TLS clients.
    HttpClient client(server.port(), "127.0.0.1", Stack::get().caFile);
    EXPECT_EQ(client.open("dstpFind1", "select 1 as one").status, 200);
}

TEST(Tls, ASilentConnectionIsClosedAtTheFirstRequestLimit) {
    ServerProcess::Options o = tlsOptions();
    o.firstRequestTimeoutS = 1;
    ServerProcess server(o);
    // Connected, no handshake ever started: the handshake counts against the same limit.
    asio::io_context ioc;
    asio::ip::tcp::socket sock(ioc);
    sock.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server.port())});
    const auto start = Clock::now();
    bool closed = false;
    readUntilClosed(sock, std::chrono::seconds(6), closed);
    EXPECT_TRUE(closed);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
}

// A TLS connection of the test's own, verifying the server with the stack's CA, for what
// HttpClient does not do: requests written back to back, answers read slowly or not at all.
// rcvbuf: the client's socket receive buffer (0: the system's), small to make the server's
// writes stop short.
struct RawTlsClient {
    explicit RawTlsClient(int port, int rcvbuf = 0) {
        ctx.load_verify_file(Stack::get().caFile);
        stream.set_verify_mode(asio::ssl::verify_peer);
        stream.set_verify_callback(asio::ssl::host_name_verification("127.0.0.1"));
        auto& sock = stream.next_layer();
        sock.open(asio::ip::tcp::v4());
        if (rcvbuf > 0) sock.set_option(asio::socket_base::receive_buffer_size(rcvbuf));
        sock.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
        stream.handshake(asio::ssl::stream_base::client);
    }
    void write(const std::string& bytes) { asio::write(stream, asio::buffer(bytes)); }
    // The next answer off the connection; pause: a rest after every 64 KB read.
    HttpResponse read(std::chrono::milliseconds pause = {}) {
        namespace http = boost::beast::http;
        http::response_parser<http::string_body> parser;
        parser.body_limit(std::uint64_t(1) << 40);
        size_t sinceRest = 0;
        char chunk[4096];
        for (;;) {
            if (buffer.size() > 0) {
                boost::system::error_code ec;
                buffer.consume(parser.put(buffer.data(), ec));
                if (ec && ec != http::error::need_more) throw boost::system::system_error(ec);
                if (parser.is_done()) break;
                if (!ec && buffer.size() > 0) continue;
            }
            const size_t n = stream.read_some(asio::buffer(chunk));
            const size_t room = asio::buffer_copy(buffer.prepare(n), asio::buffer(chunk, n));
            buffer.commit(room);
            if (pause.count() > 0 && (sinceRest += n) >= 65536) {
                sinceRest = 0;
                std::this_thread::sleep_for(pause);
            }
        }
        HttpResponse r;
        r.status = parser.get().result_int();
        r.body = parser.get().body();
        r.keepAlive = parser.get().keep_alive();
        return r;
    }
    asio::io_context ioc;
    asio::ssl::context ctx{asio::ssl::context::tls_client};
    boost::beast::ssl_stream<asio::ip::tcp::socket> stream{ioc, ctx};
    boost::beast::flat_buffer buffer;
};

// A POST of {"provider":"dstpFind1","sql":sql} with the fixture's token; chunked: the body in
// chunks (a form the server reads through the general parser).
std::string openRequest(const std::string& sql, bool chunked = false) {
    const std::string body = sqlRequest("dstpFind1", sql);
    std::string head = "POST /datasnap/open HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + HttpClient::fixtureToken() + "\r\n";
    if (!chunked) return head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    char size[32];
    std::snprintf(size, sizeof size, "%zx", body.size() - 10);
    return head + "Transfer-Encoding: chunked\r\n\r\n" + size + "\r\n" + body.substr(0, body.size() - 10) + "\r\na\r\n" +
           body.substr(body.size() - 10) + "\r\n0\r\n\r\n";
}

// Whether an answer is the one row of `select repeat('<c>', n) as s`.
::testing::AssertionResult isRepeat(const HttpResponse& r, char c, size_t n) {
    if (r.status != 200) return ::testing::AssertionFailure() << "status " << r.status << ": " << r.body.substr(0, 300);
    const std::string run(n, c);
    const size_t at = r.body.find(run);
    if (at == std::string::npos || (at + n < r.body.size() && r.body[at + n] == c) || (at > 0 && r.body[at - 1] == c))
        return ::testing::AssertionFailure() << "no run of exactly " << n << " '" << c << "' in " << r.body.size() << " bytes";
    return ::testing::AssertionSuccess();
}

std::string repeatSql(char c, size_t n) { return "select repeat('" + std::string(1, c) + "', " + std::to_string(n) + ") as s"; }

TEST(Tls, PipelinedRequestsAreAnsweredInOrder) {
    ServerProcess server(tlsOptions());
    struct Case {
        const char* name;
        std::vector<std::pair<char, size_t>> answers; // each request's repeat(c, n)
        std::vector<bool> chunked;
        bool oneWrite; // all requests in one TLS write (one record), else one write each
    } cases[] = {
        {"small answers, one record", {{'a', 3}, {'b', 5}, {'c', 7}}, {false, false, false}, true},
        {"a large answer between small ones", {{'a', 3}, {'b', 2000000}, {'c', 7}}, {false, false, false}, true},
        {"a chunked request among plain ones", {{'a', 3}, {'b', 40000}, {'c', 7}}, {false, true, false}, true},
        {"one write each", {{'d', 100}, {'e', 20000}, {'f', 1}}, {false, false, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawTlsClient client(server.port());
        std::string all;
        for (size_t i = 0; i < c.answers.size(); ++i) {
            const std::string request = openRequest(repeatSql(c.answers[i].first, c.answers[i].second), c.chunked[i]);
            if (c.oneWrite) all += request;
            else client.write(request);
        }
        if (c.oneWrite) client.write(all);
        for (const auto& [ch, n] : c.answers) {
            const HttpResponse r = client.read();
            EXPECT_TRUE(isRepeat(r, ch, n)) << ch;
            EXPECT_TRUE(r.keepAlive);
        }
    }
    EXPECT_EQ(server.log().find("handshake"), std::string::npos) << server.log();
}

// An answer many times the socket's buffers, to a client that first reads nothing and then
// reads slowly: the server's one event loop goes on serving another client meanwhile, the answer
// arrives whole, and the connection carries the next request.
TEST(Tls, LargeAnswerToAClientThatReadsSlowly) {
    ServerProcess::Options o = tlsOptions();
    o.threads = 1;
    ServerProcess server(o);
    const size_t size = 6000000;
    RawTlsClient slow(server.port(), 8192);
    slow.write(openRequest(repeatSql('z', size)));
    HttpClient other(server.port(), "127.0.0.1", Stack::get().caFile);
    // The slow client's answer is stuck in the server's write meanwhile.
    for (int i = 0; i < 10; ++i) {
        const auto start = Clock::now();
        EXPECT_TRUE(isRepeat(other.open("dstpFind1", repeatSql('o', 10 + i)), 'o', 10 + i));
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << i;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const HttpResponse big = slow.read(std::chrono::milliseconds(2));
    EXPECT_TRUE(isRepeat(big, 'z', size));
    EXPECT_TRUE(big.keepAlive);
    // The connection goes on: a small answer and a large one more on it.
    slow.write(openRequest(repeatSql('q', 4)) + openRequest(repeatSql('r', 300000)));
    EXPECT_TRUE(isRepeat(slow.read(), 'q', 4));
    EXPECT_TRUE(isRepeat(slow.read(std::chrono::milliseconds(1)), 'r', 300000));
    EXPECT_TRUE(isRepeat(other.open("dstpFind1", repeatSql('o', 3)), 'o', 3));
}

// A configuration the server refuses at start: it exits 1 and says why.
TEST(Tls, ServerRefusesToStartWithoutUsableTls) {
    const Stack& s = Stack::get();
    const std::string other = otherAuthority().path;
    const std::string base = "[server]\nport = " + std::to_string(freePort()) + "\nrole = member\n[auth]\nsecret_file = " +
                             s.secretFile + "\n[database]\nconninfo = " + s.roleConninfo("orvmember", s.gateUser) + "\n";
    struct Case {
        std::string conf;
        std::string message;
    } cases[] = {
        {base + "[server]\nlisten = 0.0.0.0\n[tls]\nenabled = false\n", "allowed only on a loopback address, not on 0.0.0.0"},
        {base, "tls.cert_file is missing"},
        {base + "[tls]\ncert_file = " + s.tlsDir + "/nowhere.pem\nkey_file = " + s.tlsDir + "/server.key\n",
         "tls.cert_file " + s.tlsDir + "/nowhere.pem"},
        // (OpenSSL's words: "key values mismatch")
        {base + "[tls]\ncert_file = " + s.tlsDir + "/server.pem\nkey_file = " + other + "/server.key\n",
         "tls.key_file " + other + "/server.key: key values mismatch"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::ofstream(dir.path + "/server.conf") << c.conf;
        for (const char* mode : {"", "--check-config "}) {
            std::string out;
            EXPECT_EQ(runCommand(serverBinary() + " " + mode + "--config " + dir.path + "/server.conf", out), 1) << out;
            EXPECT_NE(out.find(c.message), std::string::npos) << out;
        }
    }
}

} // namespace
