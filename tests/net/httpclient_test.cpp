/*
 * Drives THttpClient over plain HTTP against a ScriptedPeer on loopback, one scripted reply per
 * request. Each test checks one part of the client's side of the exchange: one kept connection,
 * reconnecting after the peer closed an idle link, chunked and close-delimited bodies,
 * Retry-After, truncated answers, and whether a request whose answer was lost is sent again. The
 * peer's accepted() and requests() counters show how many connections and requests actually
 * reached it. Each test sets policy and target through usePlain before its first request, and
 * failures are checked by the message text of ENetError.
 */
#include "httpclient.h"
#include "neterror.h"
#include "scriptedpeer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Reply = ScriptedPeer::Reply;

// The scripted peers speak plain HTTP, which the policy allows to loopback only.
void usePlain(THttpClient& c, int port) {
    // TLS off and no CaFile.
    c.setTlsPolicy(TTlsPolicy{false, {}});
    c.setTarget("127.0.0.1", port);
}

// Requests default to not idempotent, so a lost answer must not make the client send them again.
THttpClient::Response post(THttpClient& c, const std::string& body = "{}", bool idempotent = false) {
    return c.request("POST", QStringLiteral("/datasnap/open"), body, idempotent);
}

TEST(HttpClient, KeepsOneConnectionAlive) {
    std::string lastRequest;
    ScriptedPeer peer([&](int i, const std::string& req) {
        lastRequest = req;
        return Reply{ScriptedPeer::ok("{\"n\":" + std::to_string(i) + "}")};
    });
    THttpClient c;
    usePlain(c, peer.port());
    // Each reply carries its request's index, so body n shows the n-th request got the n-th
    // answer, all on the one connection counted below.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(post(c, "{\"sql\":\"select 1\"}").body, "{\"n\":" + std::to_string(i) + "}");
    EXPECT_EQ(peer.accepted(), 1);
    EXPECT_NE(lastRequest.find("POST /datasnap/open HTTP/1.1\r\n"), std::string::npos);
    EXPECT_NE(lastRequest.find("Content-Type: application/json\r\n"), std::string::npos);
    EXPECT_NE(lastRequest.find("\r\n\r\n{\"sql\":\"select 1\"}"), std::string::npos);
}

TEST(HttpClient, ReconnectsWhenTheServerClosedTheIdleConnection) {
    ScriptedPeer peer([](int, const std::string&) { return Reply{ScriptedPeer::ok("{}"), true}; });
    THttpClient c;
    usePlain(c, peer.port());
    post(c);
    ::usleep(50000); // the peer's close arrives while the client is idle
    // The peer closes after every reply and this post is not idempotent, so it can succeed only
    // because the client notices the close before writing and sends once on a new connection.
    EXPECT_EQ(post(c).status, 200);
    EXPECT_EQ(peer.accepted(), 2);
    EXPECT_EQ(peer.requests(), 2); // each request went out once
}

TEST(HttpClient, ReadsChunkedAndCloseDelimitedBodies) {
    ScriptedPeer peer([](int i, const std::string&) {
        // Chunk sizes count bytes: the second chunk is :" then the three UTF-8 bytes of 한 then "},
        // 7 in all; the trailer after the zero chunk must stay out of the body.
        if (i == 0)
            return Reply{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\n{\"a\"\r\n"
                         "7\r\n:\"한\"}\r\n0\r\nX-Trailer: 1\r\n\r\n"};
        // No Content-Length: the body ends where the peer closes, after which the client holds no
        // connection.
        return Reply{"HTTP/1.1 422 Unprocessable\r\nConnection: close\r\n\r\n{\"error\":\"boom\"}", true};
    });
    THttpClient c;
    usePlain(c, peer.port());
    EXPECT_EQ(post(c).body, "{\"a\":\"한\"}");
    const auto r = post(c);
    EXPECT_EQ(r.status, 422);
    EXPECT_EQ(r.body, "{\"error\":\"boom\"}");
    EXPECT_FALSE(c.hasConnection());
}

TEST(HttpClient, RetryAfterIsReported) {
    ScriptedPeer peer([](int, const std::string&) {
        return Reply{"HTTP/1.1 503 Service Unavailable\r\nRetry-After: 1\r\nContent-Length: 2\r\n\r\n{}"};
    });
    THttpClient c;
    usePlain(c, peer.port());
    const auto r = post(c);
    EXPECT_EQ(r.status, 503);
    EXPECT_EQ(r.retryAfter, 1);
}

TEST(HttpClient, AnAnswerCutShortIsAnError) {
    // Content-Length promises 100 bytes but fewer arrive before the close, so the client must fail
    // rather than return part of a body.
    ScriptedPeer peer([](int, const std::string&) {
        return Reply{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"rows\":[", true};
    });
    THttpClient c;
    usePlain(c, peer.port());
    EXPECT_THROW(post(c), ENetError);
    EXPECT_FALSE(c.hasConnection());
}

TEST(HttpClient, AWriteIsNotSentTwiceWhenItsAnswerIsLost) {
    // The first request is answered; the second is read and then the connection drops.
    ScriptedPeer peer([](int i, const std::string&) {
        // Request 1 gets an empty reply and a close, so the peer has read and counted the insert
        // but answers nothing.
        return i == 0 ? Reply{ScriptedPeer::ok("{}")} : Reply{"", true};
    });
    THttpClient c;
    usePlain(c, peer.port());
    post(c);
    EXPECT_THROW(post(c, "{\"sql\":\"insert\"}", false), ENetError);
    ::usleep(50000);
    // The pause gives any resent copy time to reach the peer, so a count of 2 shows the insert
    // went out once.
    EXPECT_EQ(peer.requests(), 2);
}

TEST(HttpClient, AReadIsSentAgainWhenItsAnswerIsLost) {
    ScriptedPeer peer([](int i, const std::string&) {
        return i == 1 ? Reply{"", true} : Reply{ScriptedPeer::ok("{}")};
    });
    THttpClient c;
    usePlain(c, peer.port());
    post(c);
    // The GET is marked idempotent, so after its answer is lost the client sends it again on a new
    // connection, where the peer answers it as request 2.
    EXPECT_EQ(c.request("GET", QStringLiteral("/datasnap/serverdate"), std::string(), true).status, 200);
    EXPECT_EQ(peer.requests(), 3);
}

TEST(HttpClient, ConnectionFailuresNameHostPortAndReason) {
    // A port nobody listens on: bind one, then close it.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Binding to port 0 lets the kernel pick a free loopback port, getsockname reads it back, and
    // closing the socket leaves that port with no listener, so connecting is refused.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    const int port = ntohs(a.sin_port);
    ::close(fd);

    THttpClient c;
    usePlain(c, port);
    try {
        c.connect();
        FAIL() << "connected";
    } catch (const ENetError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("127.0.0.1:%1").arg(port))) << e.what();
        EXPECT_TRUE(e.message().contains("Connection refused")) << e.what();
    }
    // A name under .invalid does not resolve, so connect fails before any link is made.
    c.setTarget("no-such-host.invalid", 80);
    EXPECT_THROW(c.connect(), ENetError);
}

TEST(HttpClient, AServerThatNeverAnswersTimesOut) {
    // hang makes the peer read the request and write nothing, holding the link open until the peer
    // is destroyed.
    ScriptedPeer peer([](int, const std::string&) { return Reply{"", false, true}; });
    THttpClient c;
    usePlain(c, peer.port());
    // 200 ms bounds the wait for the answer, so post throws long before the peer is stopped.
    c.setIoTimeoutMs(200);
    try {
        post(c);
        FAIL() << "answered";
    } catch (const ENetError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("시간"))) << e.what();
    }
}

} // namespace
