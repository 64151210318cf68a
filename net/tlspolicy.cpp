/*
 * Turns the installation settings' texts into a TTlsPolicy, and decides whether an unencrypted
 * link may go to a given host.
 */
#include "tlspolicy.h"

#include <QDir>
#include <QHostAddress>
#include <QHostInfo>

TTlsPolicy TTlsPolicy::fromSettings(const QString& serverTls, const QString& caFile, const QString& baseDir) {
    TTlsPolicy p;
    // Only these four words turn TLS off, in any case and with surrounding spaces. Anything else,
    // including an empty or misspelled value, keeps it on.
    const QString t = serverTls.trimmed().toLower();
    p.tls = !(t == QLatin1String("0") || t == QLatin1String("false") || t == QLatin1String("no") ||
              t == QLatin1String("off"));
    const QString ca = caFile.trimmed();
    // A relative path is joined to baseDir. An absolute path, or an empty baseDir, keeps the text
    // as given.
    if (!ca.isEmpty()) p.caFile = QDir::isRelativePath(ca) && !baseDir.isEmpty() ? QDir(baseDir).filePath(ca) : ca;
    return p;
}

QString fsPlainLinkRefusal(const QString& host) {
    const QString text =
        QStringLiteral("보안 연결(TLS)이 꺼져 있습니다. 암호화하지 않은 연결은 이 컴퓨터 안의 서버(루프백 주소)에만 "
                       "허용되므로 %1에는 연결하지 않습니다. 설치 설정의 ServerTls를 켜십시오.")
            .arg(host);
    QHostAddress literal;
    // A literal address is decided without a lookup.
    if (literal.setAddress(host)) return literal.isLoopback() ? QString() : text;
    // A name counts only when every address it stands for is a loopback one.
    const QList<QHostAddress> addresses = QHostInfo::fromName(host).addresses();
    // A name that resolves to nothing is refused.
    if (addresses.isEmpty()) return text;
    for (const QHostAddress& a : addresses)
        if (!a.isLoopback()) return text;
    return QString();
}
