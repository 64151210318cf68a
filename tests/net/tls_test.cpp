// The transport's TLS policy against TLS peers whose certificates are made at run time: what
// is trusted, what is refused with the certificate's own fault, and where plain HTTP may go.
#include "filehttpserver.h"
#include "httpclient.h"
#include "neterror.h"
#include "scriptedpeer.h"
#include "testcerts.h"
#include "urlget.h"

#include <QDir>
#include <QFile>
#include <QSslError>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Built on first use and shared by every test here, so the certificates are made once per process.
const TestCerts& certs() {
    static const TestCerts made;
    return made;
}

// A missing or unreadable file reads as an empty array, which then fails the content comparisons.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One server setup: cert, key and ca name TestCerts getters called on the shared instance, and
// trusted says whether both the client request and the download must succeed.
struct CertCase {
    const char* name;
    QString (TestCerts::*cert)() const;
    QString (TestCerts::*key)() const;
    QString (TestCerts::*ca)() const; // nullptr: no CaFile, the system's store
    bool trusted;
    QString fault; // a text the refusal must hold ("" when trusted)
};

// The wrong-host refusal is compared with Qt's own text for that error, so the check follows Qt's
// wording.
QString hostMismatch() { return QSslError(QSslError::HostNameMismatch).errorString(); }

TEST(Tls, TheServerCertificateIsCheckedAgainstTheCaAndTheAddress) {
    const QString untrusted = QStringLiteral("서버 인증서를 신뢰할 수 없습니다");
    const CertCase cases[] = {
        {"right CA and address", &TestCerts::serverCert, &TestCerts::serverKey, &TestCerts::caFile, true, {}},
        {"certificate of another CA", &TestCerts::strangerCert, &TestCerts::strangerKey, &TestCerts::caFile, false,
         untrusted},
        {"CaFile of another CA", &TestCerts::serverCert, &TestCerts::serverKey, &TestCerts::otherCaFile, false,
         untrusted},
        {"the system's store does not know the test CA", &TestCerts::serverCert, &TestCerts::serverKey, nullptr,
         false, untrusted},
        {"right CA, another host name", &TestCerts::elsewhereCert, &TestCerts::elsewhereKey, &TestCerts::caFile, false,
         hostMismatch()},
    };
    const TestCerts& c = certs();
    for (const CertCase& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh TLS server per case, serving one file, so its request list starts empty each
        // time.
        FileHttpServer server(FileHttpServer::Tls{(c.*k.cert)(), (c.*k.key)()});
        server.put(QStringLiteral("neworvantik.ini"), "[ORVANTIK_INFO]\nVER=1.30\n");
        TTlsPolicy policy;
        // Without k.ca the policy's CaFile stays empty and the system's store is used.
        if (k.ca) policy.caFile = (c.*k.ca)();

        // The data layer's link...
        THttpClient client;
        client.setTlsPolicy(policy);
        client.setTarget(QStringLiteral("127.0.0.1"), server.port());
        try {
            // A trusted case must answer with the file; a refused one must throw with the fault
            // and the server's address in the message.
            const THttpClient::Response r = client.request("GET", QStringLiteral("/neworvantik.ini"), {}, true);
            EXPECT_TRUE(k.trusted) << "answered " << r.status;
            EXPECT_EQ(r.body, "[ORVANTIK_INFO]\nVER=1.30\n");
        } catch (const ENetError& e) {
            EXPECT_FALSE(k.trusted) << e.what();
            EXPECT_TRUE(e.message().contains(k.fault)) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("127.0.0.1:%1").arg(server.port()))) << e.what();
        }
        // ...and a download follow the same rule.
        QTemporaryDir out;
        const QString saved = out.filePath(QStringLiteral("v.ini"));
        // The download takes the same policy and a 5000 ms limit and returns its error as text,
        // empty on success.
        const QString error = fsHttpGetToFile(server.base() + QStringLiteral("neworvantik.ini"), saved, policy, 5000);
        EXPECT_EQ(error.isEmpty(), k.trusted) << error.toStdString();
        EXPECT_TRUE(error.contains(k.fault)) << error.toStdString();
        EXPECT_EQ(QFile::exists(saved), k.trusted);
        // A refused server never sees the request.
        EXPECT_EQ(server.requests().size(), k.trusted ? 2 : 0);
    }
}

TEST(Tls, ATrustedLinkIsEncryptedAndKeptAlive) {
    FileHttpServer server(FileHttpServer::Tls{certs().serverCert(), certs().serverKey()});
    // 300,000 bytes cannot fit in one TLS record, so the client must join several records into one
    // body.
    server.put(QStringLiteral("a"), QByteArray(300000, 'x')); // several TLS records
    THttpClient client;
    client.setTlsPolicy(TTlsPolicy{true, certs().caFile()});
    client.setTarget(QStringLiteral("127.0.0.1"), server.port());
    server.put(QStringLiteral("b"), "small");
    // Large and small answers on one kept connection: one handshake for all of them.
    for (int i = 0; i < 3; ++i) {
        const THttpClient::Response r = client.request("GET", QStringLiteral("/a"), {}, true);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body.size(), 300000u);
        EXPECT_EQ(r.body.find_first_not_of('x'), std::string::npos);
        EXPECT_EQ(client.request("GET", QStringLiteral("/b"), {}, true).body, "small");
    }
    // Six requests over one handshake: each answer was read to its end, leaving the connection fit
    // for the next.
    EXPECT_EQ(server.handshakes(), 1);
    EXPECT_TRUE(client.encrypted());
    // A new connection (the kept one dropped) is checked again.
    client.disconnect();
    // After disconnect the next request makes a new connection and a second handshake.
    EXPECT_EQ(client.request("GET", QStringLiteral("/b"), {}, true).body, "small");
    EXPECT_EQ(server.handshakes(), 2);
    // The server closes the idle connection (close_notify, then FIN): the next call, even one
    // that may not be sent twice, sees that before sending and goes out once on a new link.
    server.closeConnections();
    // The pause lets the close_notify and FIN reach the client before it next sends.
    QThread::msleep(50);
    const qsizetype before = server.requests().size();
    EXPECT_EQ(client.request("GET", QStringLiteral("/b"), {}, false).body, "small");
    EXPECT_EQ(server.handshakes(), 3);
    // Exactly one more request on the server shows the non-idempotent call went out once, on the
    // third handshake's link.
    EXPECT_EQ(server.requests().size(), before + 1);
}

TEST(Tls, ACaFileThatCannotBeReadIsAnErrorNotTheSystemStore) {
    FileHttpServer server(FileHttpServer::Tls{certs().serverCert(), certs().serverKey()});
    QTemporaryDir dir;
    QFile junk(dir.filePath(QStringLiteral("junk.pem")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a certificate\n");
    junk.close();
    // Two unusable CaFile values, a path that does not exist and a file with no certificate in it;
    // each must fail the connect with a message naming CaFile and that path.
    for (const QString& ca : {dir.filePath(QStringLiteral("missing.pem")), junk.fileName()}) {
        THttpClient client;
        client.setTlsPolicy(TTlsPolicy{true, ca});
        client.setTarget(QStringLiteral("127.0.0.1"), server.port());
        try {
            client.connect();
            ADD_FAILURE() << "connected with CaFile " << ca.toStdString();
        } catch (const ENetError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("CaFile"))) << e.what();
            EXPECT_TRUE(e.message().contains(ca)) << e.what();
        }
    }
    // No handshake at all: each bad CaFile is refused before any link to the server is made.
    EXPECT_EQ(server.handshakes(), 0);
}

TEST(Tls, PlainHttpGoesOnlyToLoopback) {
    struct Case {
        const char* host;
        bool allowed;
    };
    // Refused hosts are judged before any packet leaves: documentation and private addresses,
    // and a name that does not resolve.
    const Case cases[] = {{"127.0.0.1", true},  {"127.8.9.10", true},      {"::1", true},
                          {"localhost", true},  {"192.0.2.10", false},     {"10.1.2.3", false},
                          {"2001:db8::1", false}, {"no-such-host.invalid", false}};
    for (const Case& c : cases) {
        const QString refusal = fsPlainLinkRefusal(QString::fromLatin1(c.host));
        EXPECT_EQ(refusal.isEmpty(), c.allowed) << c.host;
        if (!c.allowed) {
            EXPECT_TRUE(refusal.contains(QString::fromLatin1(c.host))) << refusal.toStdString();
            EXPECT_TRUE(refusal.contains(QStringLiteral("ServerTls"))) << refusal.toStdString();
        }
    }

    THttpClient client;
    client.setTlsPolicy(TTlsPolicy{false, {}});
    // With TLS off, connect itself must refuse a non-loopback target, before reaching it.
    client.setTarget(QStringLiteral("192.0.2.10"), 7110);
    try {
        client.connect();
        ADD_FAILURE() << "a plain link to a remote address was made";
    } catch (const ENetError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("루프백"))) << e.what();
    }
    // A download by an http address is held to the same rule, whatever the policy says of TLS.
    QTemporaryDir out;
    // The download's error must carry the same refusal text as the client's.
    const QString error = fsHttpGetToFile(QStringLiteral("http://192.0.2.10/neworvantik.ini"),
                                          out.filePath(QStringLiteral("v.ini")), TTlsPolicy{}, 2000);
    EXPECT_TRUE(error.contains(QStringLiteral("루프백"))) << error.toStdString();
}

TEST(Tls, TlsClientAgainstAPlainServerFailsWithoutSendingTheRequest) {
    FileHttpServer plain;
    plain.put(QStringLiteral("a"), "x");
    THttpClient client;
    client.setTlsPolicy(TTlsPolicy{true, certs().caFile()});
    // The connect timeout bounds the wait for a handshake the plain server never completes.
    client.setConnectTimeoutMs(1000);
    client.setTarget(QStringLiteral("127.0.0.1"), plain.port());
    EXPECT_THROW(client.request("GET", QStringLiteral("/a"), {}, true), ENetError);
    // A failed handshake leaves no connection held for the next request.
    EXPECT_FALSE(client.hasConnection());
    // The file server saw the TLS greeting as a malformed request, never "GET /a".
    EXPECT_FALSE(plain.requests().contains(QStringLiteral("a")));
}

TEST(Download, SendsNoSessionTokenAndFollowsRedirects) {
    std::string seen;
    ScriptedPeer peer([&](int i, const std::string& req) {
        seen += req;
        // Request 0 is redirected to a relative Location holding an encoded space and a query; the
        // next request line must carry that path as given, and it gets the file.
        if (i == 0)
            return ScriptedPeer::Reply{"HTTP/1.1 302 Found\r\nLocation: /files/v%20new.ini?x=1\r\nContent-Length: 0\r\n\r\n"};
        return ScriptedPeer::Reply{ScriptedPeer::ok("[ORVANTIK_INFO]\nVER=2\n")};
    });
    // The token is static on THttpClient; it is cleared right after the download so later tests do
    // not carry it.
    THttpClient::setSessionToken("secret.token");
    QTemporaryDir out;
    const QString saved = out.filePath(QStringLiteral("v.ini"));
    const QString error = fsHttpGetToFile(QStringLiteral("http://127.0.0.1:%1/neworvantik.ini").arg(peer.port()), saved,
                                          TTlsPolicy{}, 5000);
    THttpClient::setSessionToken({});
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(readAll(saved), "[ORVANTIK_INFO]\nVER=2\n");
    EXPECT_NE(seen.find("GET /neworvantik.ini HTTP/1.1\r\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("GET /files/v%20new.ini?x=1 HTTP/1.1\r\n"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("secret.token"), std::string::npos) << "the download server got the session's token";
}

TEST(Download, AnErrorStatusOrBadAddressLeavesTheFileAlone) {
    ScriptedPeer peer([](int, const std::string&) {
        return ScriptedPeer::Reply{"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"};
    });
    QTemporaryDir out;
    const QString saved = out.filePath(QStringLiteral("v.ini"));
    // An existing file is written first so each failure can be shown to leave its contents as they
    // were.
    QFile old(saved);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // Four failures: a 404 status, an ftp address, text that is no URL, and an empty address.
    const QString cases[] = {QStringLiteral("http://127.0.0.1:%1/gone.ini").arg(peer.port()),
                             QStringLiteral("ftp://127.0.0.1/v.ini"), QStringLiteral("not a url"), QString()};
    for (const QString& url : cases) {
        const QString error = fsHttpGetToFile(url, saved, TTlsPolicy{}, 5000);
        EXPECT_FALSE(error.isEmpty()) << url.toStdString();
        EXPECT_EQ(readAll(saved), "old") << url.toStdString();
    }
    // The 404 error carries the status code and reason phrase from the reply's status line.
    EXPECT_TRUE(fsHttpGetToFile(cases[0], saved, TTlsPolicy{}, 5000).contains(QStringLiteral("HTTP 404 Not Found")));
}

TEST(TlsPolicy, ReadFromTheSettingsTexts) {
    struct Case {
        const char* serverTls;
        const char* caFile;
        bool tls;
        QString ca;
    };
    // Relative CaFile paths are resolved against this base.
    const QString base = QStringLiteral("/opt/orvantik");
    // An empty ServerTls means TLS on; switch words are trimmed and read without regard to case,
    // as " Off " shows; CaFile is trimmed, kept when absolute and joined to base when relative,
    // whatever ServerTls says.
    const Case cases[] = {
        {"", "", true, {}},
        {"1", "", true, {}},
        {"yes", "certs/ca.pem", true, QStringLiteral("/opt/orvantik/certs/ca.pem")},
        {"0", "", false, {}},
        {" Off ", "", false, {}},
        {"false", "/etc/orvantik/ca.pem", false, QStringLiteral("/etc/orvantik/ca.pem")},
        {"no", " ca.pem ", false, QStringLiteral("/opt/orvantik/ca.pem")},
    };
    for (const Case& c : cases) {
        const TTlsPolicy p =
            TTlsPolicy::fromSettings(QString::fromLatin1(c.serverTls), QString::fromLatin1(c.caFile), base);
        EXPECT_EQ(p.tls, c.tls) << c.serverTls;
        EXPECT_EQ(p.caFile, c.ca) << c.caFile;
    }
}

} // namespace
