/*
 * Backs the upgrade tests by redirecting native user-scope settings into a private temporary
 * folder, so writeKey and keyExists work on a key that no other run shares. Test "programs" are
 * shell scripts that write a marker file, and waitForMarker polls that file under the event loop.
 * versionFile and sha256 build the exact bytes the local server serves. A Fixture must exist
 * before any key is written, because only its constructor sets the settings path.
 */
#include "upgradefixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSettings>
#include <QTest>

namespace upgradetest {

Fixture::Fixture() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, registryDir_.path()); }

Fixture::~Fixture() = default;

void Fixture::writeKey(const QMap<QString, QString>& values) {
    QSettings key(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("orvantik"));
    // Every key gets ID FIXA, the same text the hook test passes as its first login argument.
    key.setValue(QStringLiteral("ID"), QStringLiteral("FIXA"));
    for (auto it = values.begin(); it != values.end(); ++it) key.setValue(it.key(), it.value());
    // Written to disk now, so a QSettings object that the upgrade code opens later reads these
    // values.
    key.sync();
}

bool Fixture::keyExists() const { return QFile::exists(registryDir_.path() + QStringLiteral("/orvantik.conf")); }

QByteArray Fixture::programScript(const QString& tag) const {
    return QStringLiteral("#!/bin/sh\necho \"%1 $ORVANTIK_PROGRAM_DIR\" > '%2'\n").arg(tag, marker()).toUtf8();
}

QString Fixture::waitForMarker(int ms) const {
    // Not appearing is an answer too: the caller compares the text.
    [[maybe_unused]] const bool appeared = QTest::qWaitFor([this] { return QFile(marker()).size() > 0; }, ms);
    QFile f(marker());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

QString Fixture::markerAfterAWhile() const { return waitForMarker(1500); }

QString Fixture::sha256(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

QByteArray Fixture::versionFile(const QMap<QString, QString>& info, const QMap<QString, QString>& pc) {
    QByteArray text = "[ORVANTIK_INFO]\r\n";
    // Lines end in CRLF, and the keys come out in QMap's sorted key order, not the order they were
    // given in.
    for (auto it = info.begin(); it != info.end(); ++it) text += (it.key() + QLatin1Char('=') + it.value()).toUtf8() + "\r\n";
    text += "[ORVANTIK_INFO_PC]\r\n";
    for (auto it = pc.begin(); it != pc.end(); ++it) text += (it.key() + QLatin1Char('=') + it.value()).toUtf8() + "\r\n";
    return text;
}

} // namespace upgradetest
