// A small HTTP/1.1 file server on 127.0.0.1 and a free port for the download tests: GET of
// /name answers the file `name` of its folder, 404 when there is none. It runs in the test's
// own thread and serves while the code under test waits in its local event loop.
#pragma once

#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

class FileHttpServer : public QObject {
    Q_OBJECT
public:
    FileHttpServer();

    // The base address, "http://127.0.0.1:PORT/".
    QString base() const;
    QString dir() const { return dir_.path(); }
    // Writes a file into the served folder; returns its path.
    QString put(const QString& name, const QByteArray& content);
    // Paths asked for so far, in order.
    const QStringList& requests() const { return requests_; }

private:
    void serve(QTcpSocket* socket);

    QTemporaryDir dir_;
    QTcpServer server_;
    QStringList requests_;
};
