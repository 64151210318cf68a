// A small HTTP/1.1 file server on 127.0.0.1 and a free port for the download tests: GET of
// /name answers the file `name` of its folder, 404 when there is none; a connection is kept
// when the request asks for it. It serves from a thread
// of its own, since the client's transport blocks the test's thread while it waits. Given a
// certificate and key it speaks TLS (https) only.
#pragma once

#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

class FileHttpServer {
public:
    struct Tls {
        QString certFile, keyFile; // PEM; both empty: plain HTTP
    };
    explicit FileHttpServer(const Tls& tls = {});
    ~FileHttpServer();
    FileHttpServer(const FileHttpServer&) = delete;
    FileHttpServer& operator=(const FileHttpServer&) = delete;

    // The base address, "http://127.0.0.1:PORT/" ("https://…" with TLS).
    QString base() const;
    int port() const { return port_; }
    QString dir() const { return dir_.path(); }
    // Writes a file into the served folder; returns its path.
    QString put(const QString& name, const QByteArray& content);
    // Paths asked for so far, in order (requests whose TLS handshake failed never get here).
    QStringList requests() const;
    // How many connections finished their TLS handshake (all of them, when plain).
    int handshakes() const;
    // Closes every open connection, as a server does with idle ones.
    void closeConnections();

private:
    friend class FileHttpServerWorker;
    QTemporaryDir dir_;
    Tls tls_;
    QThread thread_;
    QObject* worker_ = nullptr; // lives in thread_
    int port_ = 0;
    mutable QMutex mutex_;
    QStringList requests_;
    int handshakes_ = 0;
};
