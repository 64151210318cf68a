/*
 * Makes the TLS test certificates by running the openssl command with the temporary folder as its
 * working directory, so every relative file name it reads or writes lands there. The constructor
 * makes two self-signed CAs, then three server certificates signed by them. Any openssl failure
 * throws, so a TestCerts that exists has all its files.
 */
#include "testcerts.h"

#include <QFile>
#include <QProcess>

#include <stdexcept>

// The CAs come first because makeLeaf signs with <ca>.pem and <ca>.key.
TestCerts::TestCerts() {
    if (!m_dir.isValid()) throw std::runtime_error("no temporary folder for certificates");
    makeCa(QStringLiteral("ca"), QStringLiteral("/CN=ORVANTIK test CA"));
    makeCa(QStringLiteral("otherca"), QStringLiteral("/CN=Unrelated test CA"));
    makeLeaf(QStringLiteral("server"), QStringLiteral("ca"), QStringLiteral("127.0.0.1"),
             QStringLiteral("IP:127.0.0.1,DNS:localhost"));
    makeLeaf(QStringLiteral("elsewhere"), QStringLiteral("ca"), QStringLiteral("elsewhere.test"),
             QStringLiteral("DNS:elsewhere.test"));
    makeLeaf(QStringLiteral("stranger"), QStringLiteral("otherca"), QStringLiteral("127.0.0.1"),
             QStringLiteral("IP:127.0.0.1,DNS:localhost"));
}

// Throws, with the arguments and openssl's error output, when the process does not finish within
// 30 seconds, crashes or exits non-zero. An openssl that cannot be started also fails the wait and
// throws.
void TestCerts::run(const QStringList& args) const {
    QProcess p;
    p.setWorkingDirectory(m_dir.path());
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error("openssl " + args.join(QLatin1Char(' ')).toStdString() + ": " +
                                 p.readAllStandardError().toStdString());
}

// A self-signed P-256 certificate valid for two days, marked as a CA that may sign certificates.
// Its key is written unencrypted (-nodes), so it can be read without a passphrase.
void TestCerts::makeCa(const QString& name, const QString& subject) const {
    run({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
         QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
         QStringLiteral("-keyout"), name + QStringLiteral(".key"), QStringLiteral("-out"), name + QStringLiteral(".pem"),
         QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), subject, QStringLiteral("-addext"),
         QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
         QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
}

// Two openssl runs: a new P-256 key and a request with only the common name, then the CA signs it
// with the extensions file. For "server" this leaves server.key, server.csr, server.ext and
// server.pem. -CAcreateserial writes the CA's serial file beside it.
void TestCerts::makeLeaf(const QString& name, const QString& ca, const QString& cn, const QString& altNames) const {
    run({QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-newkey"), QStringLiteral("ec"),
         QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
         QStringLiteral("-keyout"), name + QStringLiteral(".key"), QStringLiteral("-out"), name + QStringLiteral(".csr"),
         QStringLiteral("-subj"), QStringLiteral("/CN=") + cn});
    QFile ext(m_dir.filePath(name + QStringLiteral(".ext")));
    if (!ext.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the extensions file");
    ext.write(QStringLiteral("subjectAltName=%1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n")
                  .arg(altNames)
                  .toUtf8());
    // Closed so the content is on disk before openssl reads it.
    ext.close();
    run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), name + QStringLiteral(".csr"),
         QStringLiteral("-CA"), ca + QStringLiteral(".pem"), QStringLiteral("-CAkey"), ca + QStringLiteral(".key"),
         QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
         name + QStringLiteral(".ext"), QStringLiteral("-out"), name + QStringLiteral(".pem")});
}
