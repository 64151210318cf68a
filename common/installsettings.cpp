/*
 * Reads installation settings from one INI file on first use and caches every key as text;
 * setFilePath forgets the cache so the next value call rereads from the new file.
 */
#include "installsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSettings>

namespace {

QString& overridePath() {
    static QString path;
    return path;
}

QHash<QString, QString>& cache() {
    static QHash<QString, QString> values;
    return values;
}

bool& loaded() {
    static bool done = false;
    return done;
}

void load() {
    if (loaded()) return;
    QSettings ini(InstallSettings::filePath(), QSettings::IniFormat);
    for (const QString& key : ini.allKeys()) cache().insert(key, ini.value(key).toString());
    loaded() = true;
}

} // namespace

namespace InstallSettings {

QString filePath() {
    // Precedence: the path set by setFilePath, then ORVANTIK_INI, then the program's folder (the
    // current folder when no QCoreApplication exists).
    if (!overridePath().isEmpty()) return overridePath();
    const QString env = qEnvironmentVariable("ORVANTIK_INI");
    if (!env.isEmpty()) return env;
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return dir + QStringLiteral("/orvantik.ini");
}

void setFilePath(const QString& path) {
    overridePath() = path;
    cache().clear();
    loaded() = false;
}

QString value(const QString& key) {
    load();
    const QString v = cache().value(key);
    // An empty value counts as missing, so a blank BaseBkServer falls back to BaseServer and a
    // blank port to its default.
    if (!v.isEmpty()) return v;
    if (key == QLatin1String("BaseBkServer")) return value(QStringLiteral("BaseServer"));
    if (key == QLatin1String("CentralPort")) return QStringLiteral("7000");
    if (key == QLatin1String("MemberPort")) return QStringLiteral("7110");
    return v;
}

} // namespace InstallSettings
