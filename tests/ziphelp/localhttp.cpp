/*
 * Serves pages that page() stores in memory, over HTTP on a loopback port that the system picks,
 * and url() builds addresses from that port. Each accepted socket calls serve() when data arrives,
 * and serve() answers once per connection.
 */
#include "localhttp.h"

#include <QTcpSocket>

TLocalHttp::TLocalHttp(QObject* parent) : QTcpServer(parent) {
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

QString TLocalHttp::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

void TLocalHttp::serve(QTcpSocket* s) {
    // Peeks instead of reading, so a header that arrives in pieces stays buffered, and the next
    // readyRead tries again.
    const QByteArray head = s->peek(8192);
    if (!head.contains("\r\n\r\n")) return;
    s->readAll();
    // The path is the request line's second word: "GET /start.html HTTP/1.1" gives "/start.html",
    // and a line without one gives an empty path, which finds no page.
    const QList<QByteArray> line = head.left(head.indexOf("\r\n")).split(' ');
    const QString path = line.size() > 1 ? QString::fromLatin1(line.at(1)) : QString();
    const auto it = m_pages.constFind(path);
    const QByteArray body = it == m_pages.constEnd() ? QByteArray("not found") : it.value();
    const QByteArray status = it == m_pages.constEnd() ? "404 Not Found" : "200 OK";
    s->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
             QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    s->disconnectFromHost();
}
