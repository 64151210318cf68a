/*
 * Carries out the version check. fiOrvantikUpgrade writes this build's version to the registry key
 * and downloads the server's version file into the temporary folder. It then compares the
 * versions, and for a newer one downloads the upgrade program, checks its SHA-256 against the
 * file's digest and records its path in gsUpgradeFileName. The helpers keep server-supplied file
 * names inside that folder and let tests redirect the folder and the version.
 */
#include "versioncheck.h"

#include "econverterror.h"
#include "installsettings.h"
#include "msgbox.h"
#include "numbers.h"
#include "registrykey.h"
#include "session.h"
#include "urldownload.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <optional>

namespace {

// Function-local statics that stay empty until a test sets them; empty means the default is used.
QString& tempDirOverride() {
    static QString dir;
    return dir;
}

QString& productVersionOverride() {
    static QString version;
    return version;
}

QString productVersion() {
    return productVersionOverride().isEmpty() ? QStringLiteral(ORV_VERSION) : productVersionOverride();
}

// A version text as a number; nothing for a text that is not one.
std::optional<double> versionNumber(const QString& text) {
    try {
        return fdStrToFloat(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// A file name from the download server names a file in the temporary folder, nothing else.
bool plainFileName(const QString& name) {
    // Rejects empty text, "." and "..", and any name containing a slash, backslash or colon, so
    // dir + name stays inside the folder; "../x.exe" and "C:x" both fail.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

bool digestMatches(const QString& path, const QString& expectedHex) {
    // An empty expected digest never matches, so a version file without ExeDirUpSha256 never gets
    // its program started.
    if (expectedHex.isEmpty()) return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    // toHex gives lowercase hex, so the expected text is trimmed and lowered before the
    // comparison.
    return QString::fromLatin1(hash.result().toHex()) == expectedHex.trimmed().toLower();
}

void removeIn(const QString& dir, const QStringList& names) {
    // Names that fail plainFileName, such as an empty ExeDirUp, are skipped rather than removed.
    for (const QString& name : names)
        if (plainFileName(name)) QFile::remove(dir + name);
}

} // namespace

namespace VersionCheck {

QString fsTempDir() {
    const QString dir = tempDirOverride().isEmpty() ? QDir::tempPath() + QStringLiteral("/orvantik") : tempDirOverride();
    // Example: a temporary path of /tmp gives /tmp/orvantik/; an override that already ends in /
    // is kept as it is.
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

void setTempDir(const QString& dir) { tempDirOverride() = dir; }

void setProductVersion(const QString& version) { productVersionOverride() = version; }

QString fsDownloadFailedText() {
    return QStringLiteral("업그레이드 프로그램을 받지 못했습니다.\r현재 버전으로 계속합니다.");
}

QString fsDigestMismatchText() {
    return QStringLiteral("받은 업그레이드 프로그램이 버전 정보와 일치하지 않아 실행하지 않았습니다.\r"
                          "현재 버전으로 계속합니다.");
}

} // namespace VersionCheck

int fiOrvantikUpgrade() {
    // Cleared first, so any return 0, or a closing answer without a program, leaves no stale name
    // behind.
    gsUpgradeFileName.clear();
    const QString temp = VersionCheck::fsTempDir();
    QDir().mkpath(temp);
    // Without the registry key there is no installed version to compare, so the check ends here.
    if (!RegistryKey::exists()) return 0;

    // The default build's "1.0.0" is no version to announce; only a decimal number is written.
    const QString product = productVersion();
    if (product != QLatin1String("1.0.0.0") && versionNumber(product))
        RegistryKey::writeText(QStringLiteral("VER"), product);

    // An installed version that is not a number cannot be compared: carry on.
    const std::optional<double> installed = versionNumber(RegistryKey::readText(QStringLiteral("Ver")));
    if (!installed) return 0;

    QString serverDir = RegistryKey::readText(QStringLiteral("ServerDir"));
    // The registry's ServerDir takes precedence, with the installation settings' DownloadBase as
    // fallback. The file name is appended directly, so the base needs its own trailing slash.
    if (serverDir.isEmpty()) serverDir = InstallSettings::value(QStringLiteral("DownloadBase"));
    QString infoFName = RegistryKey::readText(QStringLiteral("InfoFName"));
    if (infoFName.isEmpty()) infoFName = QStringLiteral("neworvantik.ini");
    // The name becomes a local path under temp, so a name with a separator stops the check.
    if (!plainFileName(infoFName)) return 0;

    const QString localInfo = temp + infoFName;
    // A failed download leaves connected false and announced 0, which leads to a return of 0
    // below.
    const bool connected = fbDownloadUrlToFile(serverDir + infoFName, localInfo);
    double announced = 0;
    QString fileServerDir, exeDirUp, exeDirUpSha256;
    if (connected) {
        QSettings ini(localInfo, QSettings::IniFormat);
        // An announced version that is not a number counts as none.
        announced = versionNumber(ini.value(QStringLiteral("ORVANTIK_INFO/VER")).toString()).value_or(0.0);
        fileServerDir = ini.value(QStringLiteral("ORVANTIK_INFO/ServerDir")).toString();
        exeDirUp = ini.value(QStringLiteral("ORVANTIK_INFO_PC/ExeDirUp")).toString();
        exeDirUpSha256 = ini.value(QStringLiteral("ORVANTIK_INFO_PC/ExeDirUpSha256")).toString();
    }

    // Example: installed 1.5 and announced 1.6 goes on to the download; installed 1.6 and
    // announced 1.6 removes leftover files and carries on. A negative installed value skips this
    // branch.
    if (*installed >= 0 && announced > 0) {
        if (*installed >= announced) {
            // Removes leftovers under both the fixed names and the names taken from the version
            // file.
            removeIn(temp, {QStringLiteral("orvantikup.exe"), exeDirUp, QStringLiteral("neworvantik.ini"), infoFName});
            return 0;
        }
        // Never start what was not checked: the installed version keeps working instead.
        const QString program = temp + exeDirUp;
        if (!plainFileName(exeDirUp) || !fbDownloadUrlToFile(fileServerDir + exeDirUp, program)) {
            fnMsgBox(VersionCheck::fsDownloadFailedText(), QString(), MsgBox::OK);
            return 0;
        }
        if (!digestMatches(program, exeDirUpSha256)) {
            QFile::remove(program);
            fnMsgBox(VersionCheck::fsDigestMismatchText(), QString(), MsgBox::OK);
            return 0;
        }
        QFile f(program);
        // Adds owner execute permission so the downloaded file can be started as a program.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        gsUpgradeFileName = program;
        return 1;
    }
    // Reached with a nonzero announced version only when it is negative, or when the installed
    // version is negative. A connected answer of that kind returns 1 with gsUpgradeFileName empty.
    return connected && announced != 0 ? 1 : 0;
}
