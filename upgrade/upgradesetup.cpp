/*
 * Collects the upgrade program's folders and download settings. The program folder comes from
 * ORVANTIK_PROGRAM_DIR or the platform default, and the download folder sits under the user's
 * documents. The server base address and TLS policy come from the installation ini, when that file
 * exists. The path helpers derive only from programDir and mainProgramName.
 */
#include "upgradesetup.h"

#include "platform.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

QString TUpgradeSetup::mainProgramName() { return fsProgramFileName(QStringLiteral("orvantik")); }

QString TUpgradeSetup::mainProgramPath() const { return programDir + QLatin1Char('/') + mainProgramName(); }

QString TUpgradeSetup::setAsidePath() const {
    // The program's name with its extension replaced by ".OLD".
    return programDir + QLatin1Char('/') + QFileInfo(mainProgramName()).completeBaseName() + QStringLiteral(".OLD");
}

TUpgradeSetup TUpgradeSetup::fromEnvironment() {
    TUpgradeSetup s;
    s.programDir = qEnvironmentVariable("ORVANTIK_PROGRAM_DIR");
    if (s.programDir.isEmpty()) s.programDir = fsDefaultProgramDir();
    s.downloadDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/orvantik/Temp");

    QString ini = qEnvironmentVariable("ORVANTIK_INI");
    if (ini.isEmpty()) ini = s.programDir + QStringLiteral("/orvantik.ini");
    if (QFileInfo::exists(ini)) {
        const QSettings settings(ini, QSettings::IniFormat);
        s.defaultServerDir = settings.value(QStringLiteral("DownloadBase")).toString();
        s.tls = TTlsPolicy::fromSettings(settings.value(QStringLiteral("ServerTls")).toString(),
                                         settings.value(QStringLiteral("CaFile")).toString(),
                                         QFileInfo(ini).absolutePath());
    }
    return s;
}
