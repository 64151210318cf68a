/*
 * Serves files from a temporary folder over plain HTTP on the loopback address, on a port the
 * system picks. Each connection's bytes pile up in a socket property until the blank line ending
 * the headers arrives; then the request line is parsed, its name recorded and one response written
 * before the server disconnects.
 */
#include "filehttpserver.h"

#include <QFile>
#include <QTcpSocket>

FileHttpServer::FileHttpServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString FileHttpServer::base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }

QString FileHttpServer::put(const QString& name, const QByteArray& content) {
    const QString path = dir_.path() + QLatin1Char('/') + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(content);
    return path;
}

void FileHttpServer::serve(QTcpSocket* socket) {
    // readyRead may deliver part of a request, so earlier bytes kept on the socket are prepended.
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n")) return;

    // "GET /name HTTP/1.1"
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    // mid(1) drops the leading slash: "/a%20b" becomes "a b".
    const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(line.value(1).mid(1)));
    requests_ << name;
    QFile f(dir_.path() + QLatin1Char('/') + name);
    QByteArray status = "200 OK", body;
    // Non-GET, empty names, names with a slash or unopenable files answer 404, yet still count in
    // requests_.
    if (line.value(0) != "GET" || name.isEmpty() || name.contains(QLatin1Char('/')) || !f.open(QIODevice::ReadOnly))
        status = "404 Not Found", body = "not found";
    else
        body = f.readAll();
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}
