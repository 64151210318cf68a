/*
 * Runs the download tests' file server on its own thread. The constructor creates a
 * FileHttpServerWorker inside that thread with a blocking queued call, so the listening socket and
 * every connection socket belong to that thread's event loop. Each accepted connection is wrapped
 * in a QSslSocket when a certificate was loaded, and counted once encrypted, or at once when
 * plain. Its requests are then answered as bytes arrive. The request list and the handshake count
 * are written from the server thread and read from the test's thread, always under the owner's
 * mutex.
 */
#include "filehttpserver.h"

#include <QFile>
#include <QMutexLocker>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

#include <stdexcept>

// Lives in the server's thread: accepts, (for TLS) encrypts, answers one request per connection.
class FileHttpServerWorker : public QTcpServer {
public:
    // Throws when either PEM file cannot be opened. FileHttpServer's constructor turns that into
    // its own error. The key is tried as EC first, then as RSA, so either kind of server key
    // loads. VerifyNone means the server never asks the client for a certificate.
    explicit FileHttpServerWorker(FileHttpServer& owner) : owner_(owner) {
        if (!owner_.tls_.certFile.isEmpty()) {
            QFile cert(owner_.tls_.certFile), key(owner_.tls_.keyFile);
            if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
                throw std::runtime_error("test server: certificate or key not readable");
            ssl_ = QSslConfiguration::defaultConfiguration();
            ssl_.setLocalCertificate(QSslCertificate(&cert, QSsl::Pem));
            const QByteArray pem = key.readAll();
            QSslKey k(pem, QSsl::Ec, QSsl::Pem);
            if (k.isNull()) k = QSslKey(pem, QSsl::Rsa, QSsl::Pem);
            ssl_.setPrivateKey(k);
            ssl_.setPeerVerifyMode(QSslSocket::VerifyNone);
            tls_ = true;
        }
    }

protected:
    // Sockets are children of the worker, so closeConnections can find them and they go with the
    // worker. A descriptor that cannot be adopted is dropped without an answer. The SSL
    // configuration must be set before startServerEncryption for the handshake to present the
    // certificate.
    void incomingConnection(qintptr descriptor) override {
        QTcpSocket* socket = tls_ ? new QSslSocket(this) : new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (auto* s = qobject_cast<QSslSocket*>(socket)) {
            s->setSslConfiguration(ssl_);
            QObject::connect(s, &QSslSocket::encrypted, s, [this] {
                QMutexLocker lock(&owner_.mutex_);
                ++owner_.handshakes_;
            });
            // A client that refuses the certificate closes; nothing to answer then.
            QObject::connect(s, &QSslSocket::sslErrors, s, [] {});
            s->startServerEncryption();
        } else {
            QMutexLocker lock(&owner_.mutex_);
            ++owner_.handshakes_;
        }
    }

private:
    // Bytes that do not yet end in a blank line are kept in the socket's "request" property
    // between readyRead calls. One call can answer several requests: "GET /a HTTP/1.1\r\n\r\nGET
    // /b" serves a and keeps "GET /b". A name is the path without its leading slash,
    // percent-decoded, so "/a%20b" asks for "a b". It is recorded before the checks, so 404s
    // appear in requests() too. Empty names, names with a slash and non-GET methods get 404, which
    // keeps lookups inside the served folder.
    void serve(QTcpSocket* socket) {
        QByteArray pending = socket->property("request").toByteArray() + socket->readAll();
        for (qsizetype end; (end = pending.indexOf("\r\n\r\n")) >= 0;) {
            const QByteArray request = pending.left(end);
            pending.remove(0, end + 4);
            // "GET /name HTTP/1.1"
            const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
            const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(line.value(1).mid(1)));
            {
                QMutexLocker lock(&owner_.mutex_);
                owner_.requests_ << name;
            }
            QFile f(owner_.dir_.path() + QLatin1Char('/') + name);
            QByteArray status = "200 OK", body;
            if (line.value(0) != "GET" || name.isEmpty() || name.contains(QLatin1Char('/')) || !f.open(QIODevice::ReadOnly))
                status = "404 Not Found", body = "not found";
            else
                body = f.readAll();
            // Kept alive when the client asks for it, as the application servers do.
            const bool keep = request.toLower().contains("\r\nconnection: keep-alive");
            socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: " + (keep ? "keep-alive" : "close") +
                          "\r\n\r\n" + body);
            // On close, any further bytes already read are not answered.
            if (!keep) {
                socket->disconnectFromHost();
                return;
            }
        }
        socket->setProperty("request", pending);
    }

    FileHttpServer& owner_;
    // Shared by every accepted connection. It is set only when the owner has a certificate.
    QSslConfiguration ssl_;
    bool tls_ = false;
};

// The blocking call waits until the lambda has run in thread_, so port_, worker_ and error are set
// before the check below. Port 0 lets the system pick a free port. The context object only gives
// invokeMethod a target in thread_ and is deleted when the thread finishes.
FileHttpServer::FileHttpServer(const Tls& tls) : tls_(tls) {
    // The server is made in its thread, so its sockets belong to that thread's event loop.
    auto* context = new QObject;
    context->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, context, &QObject::deleteLater);
    thread_.start();
    QString error;
    QMetaObject::invokeMethod(
        context,
        [this, &error] {
            try {
                auto* w = new FileHttpServerWorker(*this);
                if (!w->listen(QHostAddress::LocalHost, 0)) error = w->errorString();
                port_ = w->serverPort();
                worker_ = w;
            } catch (const std::exception& e) {
                error = QString::fromUtf8(e.what());
            }
        },
        Qt::BlockingQueuedConnection);
    if (!error.isEmpty()) throw std::runtime_error("test file server: " + error.toStdString());
}

// The worker and its child sockets are deleted inside their own thread, and only then is the
// thread stopped and joined.
FileHttpServer::~FileHttpServer() {
    QObject* w = worker_;
    if (w) QMetaObject::invokeMethod(w, [w] { delete w; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

QString FileHttpServer::base() const {
    return QStringLiteral("%1://127.0.0.1:%2/").arg(tls_.certFile.isEmpty() ? QStringLiteral("http") : QStringLiteral("https")).arg(port_);
}

// Overwrites any file of that name. When the file cannot be opened, nothing is written, but the
// path is still returned.
QString FileHttpServer::put(const QString& name, const QByteArray& content) {
    const QString path = dir_.path() + QLatin1Char('/') + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(content);
    return path;
}

// Runs in the worker's thread and waits for it. Each disconnected socket then deletes itself
// through its disconnected connection.
void FileHttpServer::closeConnections() {
    QObject* w = worker_;
    QMetaObject::invokeMethod(
        w,
        [w] {
            for (QTcpSocket* socket : w->findChildren<QTcpSocket*>()) socket->disconnectFromHost();
        },
        Qt::BlockingQueuedConnection);
}

// Returns a copy taken under the mutex, since the worker thread appends to the list.
QStringList FileHttpServer::requests() const {
    QMutexLocker lock(&mutex_);
    return requests_;
}

int FileHttpServer::handshakes() const {
    QMutexLocker lock(&mutex_);
    return handshakes_;
}
