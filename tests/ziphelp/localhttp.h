// A tiny HTTP server on 127.0.0.1 for the browser tests: GET of a known path answers its page,
// anything else 404. One request per connection.
#pragma once

#include <QHash>
#include <QTcpServer>

class TLocalHttp : public QTcpServer {
    Q_OBJECT
public:
    explicit TLocalHttp(QObject* parent = nullptr);
    void page(const QString& path, const QString& html) { m_pages.insert(path, html.toUtf8()); }
    QString url(const QString& path) const;

private:
    void serve(QTcpSocket* socket);
    QHash<QString, QByteArray> m_pages;
};
