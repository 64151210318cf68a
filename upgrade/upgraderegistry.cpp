/*
 * Reads values from the per-user key named by kOrganization. Each read first checks that the key
 * exists, so reading never creates it.
 */
#include "upgraderegistry.h"

#include <QFileInfo>
#include <QSettings>

#include <memory>

namespace {

const char* const kOrganization = "orvantik";

std::unique_ptr<QSettings> openKey() {
    // An empty application name is HKCU\Software\orvantik itself.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(kOrganization));
}

} // namespace

namespace UpgradeRegistry {

bool exists() {
#ifdef Q_OS_WIN
    // On Windows, whether the key exists is judged from the child groups of HKCU\Software,
    // compared without case.
    QSettings software(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat);
    return software.childGroups().contains(QString::fromLatin1(kOrganization), Qt::CaseInsensitive);
#else
    return QFileInfo::exists(openKey()->fileName());
#endif
}

QString readText(const QString& name) {
    if (!exists()) return {};
    // Names are compared one by one without case, so a request for "serverdir" finds a stored
    // "ServerDir".
    const auto key = openKey();
    for (const QString& k : key->childKeys())
        if (k.compare(name, Qt::CaseInsensitive) == 0) return key->value(k).toString();
    return {};
}

} // namespace UpgradeRegistry
