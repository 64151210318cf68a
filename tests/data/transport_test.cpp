// The data layer's link to a real server as the installation settings say (ServerTls, CaFile):
// TLS with the server's certificate checked, plain HTTP on loopback only, and every refusal
// raised as a connection error with its real reason.
#include "dataerror.h"
#include "installsettings.h"
#include "serverauth.h"
#include "sqlconnection.h"
#include "stackclient.h"
#include "testcerts.h"

#include <QFile>
#include <QSslError>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dltest;

namespace {

// The temporary directory holds each case's own settings file. TearDown reconnects the stack, so
// later tests have the stack's settings again.
struct Transport : ::testing::Test {
    QTemporaryDir dir;
    void TearDown() override { connectStack(); }

    // Installation settings of the test's own: the stack's, with the TLS keys given.
    void settings(const char* serverTls, const QString& caFile) {
        // Each call rewrites the file and points InstallSettings at it, replacing the previous
        // case's values.
        const QString path = dir.filePath(QStringLiteral("orvantik.ini"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[General]\nServerTls=%1\nCaFile=%2\n").arg(QLatin1String(serverTls), caFile).toUtf8());
        f.close();
        InstallSettings::setFilePath(path);
    }
};

const TestCerts& certs() {
    // The test certificates are made once and shared by every test in the process.
    static const TestCerts made;
    return made;
}

QString stackCa() { return QString::fromStdString(orvtest::Stack::get().caFile); }

void target(TSQLConnection& conn, const QString& host, int port) {
    // Only host and port are set, and any earlier parameters are replaced.
    conn.Params() = QStringList{QStringLiteral("HostName= ") + host, QStringLiteral("port= %1").arg(port)};
}

TEST_F(Transport, TheDataLayerWorksOverTlsAndPlain) {
    struct Case {
        const char* name;
        ServerLink::Mode mode;
        const char* serverTls;
        const char* host;
        bool encrypted;
    } cases[] = {
        {"TLS by address", ServerLink::Tls, "1", "127.0.0.1", true},
        {"TLS by name", ServerLink::Tls, "", "localhost", true},
        {"plain on loopback", ServerLink::Plain, "0", "127.0.0.1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerProcess server("member", {}, ServerLink{c.mode, {}, {}});
        settings(c.serverTls, stackCa());
        TSQLConnection conn(QStringLiteral("SQLConnection1"));
        // A five-second I/O limit makes a stalled read fail the case instead of hanging it.
        conn.http().setIoTimeoutMs(5000);
        target(conn, QString::fromLatin1(c.host), server.port());
        conn.Open();
        ASSERT_EQ(foServerLogin(conn, u("FIXA"), u("B01"), u("pw01")).result, TServerLogin::Ok);
        // A result of several TLS records, then a small one, on the kept link.
        for (int size : {300000, 1}) {
            const THttpClient::Response r =
                conn.Call("POST", QStringLiteral("open"),
                          "{\"provider\":\"dstpFind1\",\"sql\":\"select session_user::text as who, repeat('x', " +
                              std::to_string(size) + ") as s\"}",
                          false);
            // The first 300 characters of the body are enough to show the server's error.
            ASSERT_EQ(r.status, 200) << r.body.substr(0, 300);
            EXPECT_NE(r.body.find("orvm_fixa"), std::string::npos);
            EXPECT_NE(r.body.find(std::string(size, 'x')), std::string::npos);
        }
        // The link must be encrypted exactly when the case expects TLS, and it is still held after
        // both calls.
        EXPECT_EQ(conn.http().encrypted(), c.encrypted);
        EXPECT_TRUE(conn.http().hasConnection());
    }
}

TEST_F(Transport, ALinkThatIsNotWhatTheSettingsAskForIsRefused) {
    const QString hostMismatch = QSslError(QSslError::HostNameMismatch).errorString();
    const QString untrusted = QStringLiteral("서버 인증서를 신뢰할 수 없습니다");
    struct Case {
        const char* name;
        ServerLink link;
        const char* serverTls;
        QString caFile;
        const char* host;
        // The server is built to differ from what the settings demand, so Open must fail.
        QString because; // a text the error holds
    } cases[] = {
        {"the server's CA is not the one named", {ServerLink::Tls, {}, {}}, "1", certs().caFile(), "127.0.0.1", untrusted},
        {"the system's store does not know the stack's CA", {ServerLink::Tls, {}, {}}, "1", QString(), "127.0.0.1",
         untrusted},
        {"a certificate for another host",
         {ServerLink::Tls, certs().elsewhereCert().toStdString(), certs().elsewhereKey().toStdString()}, "1",
         certs().caFile(), "127.0.0.1", hostMismatch},
        {"TLS asked, the server speaks plain", {ServerLink::Plain, {}, {}}, "1", stackCa(), "127.0.0.1",
         QStringLiteral("TLS")},
        {"plain to an address off this machine", {ServerLink::AsStack, {}, {}}, "0", QString(), "192.0.2.10",
         QStringLiteral("ServerTls")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ServerProcess> server;
        // A server runs only for the loopback cases. The off-machine case has to be refused from
        // the settings.
        if (QString::fromLatin1(c.host) == QLatin1String("127.0.0.1"))
            server = std::make_unique<ServerProcess>("member", std::map<std::string, std::string>{}, c.link);
        settings(c.serverTls, c.caFile);
        TSQLConnection conn(QStringLiteral("SQLConnection1"));
        // A two-second connect limit keeps a host that does not answer from stalling the case.
        conn.http().setConnectTimeoutMs(2000);
        target(conn, QString::fromLatin1(c.host), server ? server->port() : 7110);
        try {
            conn.Open();
            ADD_FAILURE() << "connected";
        } catch (const EOrvError& e) {
            // Every refusal is a Connection error that names both its reason and the host.
            EXPECT_EQ(e.kind(), EOrvError::Connection);
            EXPECT_TRUE(e.message().contains(c.because)) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.host))) << e.what();
        }
        // After a refusal the connection reports itself closed.
        EXPECT_FALSE(conn.Connected());
    }
}

} // namespace
