// Certificates for the TLS tests, made at run time with the openssl command in a folder of their
// own: a CA with a server certificate for 127.0.0.1 (and localhost), a certificate from the same
// CA for another host name, and an unrelated CA with its own certificate for 127.0.0.1.
#pragma once

#include <QString>
#include <QTemporaryDir>

class TestCerts {
public:
    TestCerts(); // throws std::runtime_error when openssl fails

    QString caFile() const { return path("ca.pem"); }
    QString otherCaFile() const { return path("otherca.pem"); }
    // The server's certificate and key for 127.0.0.1 and localhost, signed by the CA.
    QString serverCert() const { return path("server.pem"); }
    QString serverKey() const { return path("server.key"); }
    // Signed by the CA, but for "elsewhere.test" only.
    QString elsewhereCert() const { return path("elsewhere.pem"); }
    QString elsewhereKey() const { return path("elsewhere.key"); }
    // For 127.0.0.1, signed by the unrelated CA.
    QString strangerCert() const { return path("stranger.pem"); }
    QString strangerKey() const { return path("stranger.key"); }

private:
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    void run(const QStringList& args) const;
    void makeCa(const QString& name, const QString& subject) const;
    void makeLeaf(const QString& name, const QString& ca, const QString& cn, const QString& altNames) const;

    QTemporaryDir m_dir;
};
