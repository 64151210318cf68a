#include "registrykey.h"

#include <QFileInfo>
#include <QSettings>

#include <memory>

namespace {

const char* const kOrganization = "orvantik";

std::unique_ptr<QSettings> openKey() {
    // An empty application name maps to HKCU\Software\orvantik itself, not a sub-key.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromLatin1(kOrganization));
}

// The stored spelling of `name` ("VER" and "Ver" are one value in the registry).
QString storedName(const QSettings& key, const QString& name) {
    for (const QString& k : key.childKeys())
        if (k.compare(name, Qt::CaseInsensitive) == 0) return k;
    return name;
}

} // namespace

namespace RegistryKey {

bool exists() {
#ifdef Q_OS_WIN
    QSettings software(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat);
    return software.childGroups().contains(QString::fromLatin1(kOrganization), Qt::CaseInsensitive);
#else
    return QFileInfo::exists(openKey()->fileName());
#endif
}

QString readText(const QString& name) {
    if (!exists()) return {};
    const auto key = openKey();
    return key->value(storedName(*key, name)).toString();
}

bool writeText(const QString& name, const QString& value) {
    if (!exists()) return false;
    const auto key = openKey();
    key->setValue(storedName(*key, name), value);
    key->sync();
    return key->status() == QSettings::NoError;
}

QString location() { return openKey()->fileName(); }

} // namespace RegistryKey
