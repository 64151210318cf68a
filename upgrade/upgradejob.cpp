/*
 * Does the upgrade's steps on files, the registry key and the network, apart from the windows. The
 * setup supplies the folders, and the registry key and version file fill the fields in turn.
 * fbReadKey gives the version file's name, the version file gives the package's name and digest,
 * and fsFetchPackage needs both. pSetAside has to come first, and pPutBack undoes it only if no
 * main program stands in its place.
 */
#include "upgradejob.h"

#include "platform.h"
#include "registrykey.h"
#include "upgradetexts.h"
#include "urlget.h"
#include "versionnumber.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>

namespace {

// A download server that stops answering must not hang the window for good.
constexpr int kTransferTimeoutMs = 60000;

// The client has just closed itself to start this program: give it time to let go of its file.
constexpr int kSetAsideDelayMs = 500;

// A file name from the download server names a file in the download folder, nothing else.
bool plainFileName(const QString& name) {
    // Rejects empty names, "." and "..", and any name with '/', '\\' or ':'. So "../x.exe" or
    // "C:x.exe" cannot point outside the download folder.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

// An empty registry or ini value counts as missing.
QString valueOr(const QString& value, const QString& fallback) { return value.isEmpty() ? fallback : value; }

QString notANumber(const QString& text) { return QStringLiteral("버전이 숫자가 아닙니다: ") + text; }

QString sha256Of(const QString& path) {
    QFile f(path);
    // An unreadable file gives an empty digest, which never equals the non-empty expected one.
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    // Lower-case hex, to compare with the lowered "ExeDirSha256".
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

TUpgradeJob::TUpgradeJob(TUpgradeSetup setup) : setup_(std::move(setup)) {}

void TUpgradeJob::pSetAside() {
    const QString aside = setup_.setAsidePath();
    // Removed first because QFile::rename does not overwrite an existing target.
    QFile::remove(aside);
    // Where file names are case-sensitive, the lower-case spelling is a copy of its own.
    QFile::remove(setup_.programDir + QLatin1Char('/') + QFileInfo(aside).completeBaseName() + QStringLiteral(".old"));
    QThread::msleep(kSetAsideDelayMs);
    QFile::rename(setup_.mainProgramPath(), aside);
}

void TUpgradeJob::pPutBack() {
    // Nothing is done when a main program is present, so calling it twice, or after a failed
    // set-aside, renames nothing.
    if (QFileInfo::exists(setup_.mainProgramPath())) return;
    QFile::rename(setup_.setAsidePath(), setup_.mainProgramPath());
}

bool TUpgradeJob::fbReadKey() {
    if (!RegistryKey::exists()) return false;
    // A missing "Ver" becomes "0", so it reads as version 0.
    const QString ver = valueOr(RegistryKey::readText(QStringLiteral("Ver")), QStringLiteral("0"));
    // An installed version that cannot be read is lower than any announced one.
    installed_ = foVersionNumber(ver).value_or(0.0);
    serverDir_ = valueOr(RegistryKey::readText(QStringLiteral("ServerDir")), setup_.defaultServerDir);
    infoFName_ = valueOr(RegistryKey::readText(QStringLiteral("InfoFName")), QStringLiteral("neworvantik.ini"));
    return true;
}

QString TUpgradeJob::fsFetchVersionFile() {
    if (!plainFileName(infoFName_)) return QStringLiteral("잘못된 파일 이름입니다: ") + infoFName_;
    if (!QDir().mkpath(setup_.downloadDir)) return QStringLiteral("폴더를 만들 수 없습니다: ") + setup_.downloadDir;
    const QString local = setup_.downloadDir + QLatin1Char('/') + infoFName_;
    // The URL is plain concatenation, so ServerDir has to end in '/' for the name to be appended
    // as a path segment.
    const QString error = fsHttpGetToFile(serverDir_ + infoFName_, local, setup_.tls, kTransferTimeoutMs);
    if (!error.isEmpty()) return error;

    QSettings ini(local, QSettings::IniFormat);
    const QString ver = ini.value(QStringLiteral("ORVANTIK_INFO/VER")).toString();
    const auto announced = foVersionNumber(ver);
    // Unlike the installed version, an announced version that doesn't parse stops the upgrade.
    if (!announced) return notANumber(ver);
    announced_ = *announced;
    fileServerDir_ = ini.value(QStringLiteral("ORVANTIK_INFO/ServerDir")).toString();
    exeDir_ = ini.value(QStringLiteral("ORVANTIK_INFO_PC/ExeDir")).toString();
    // Trimmed and lowered so that a digest written in upper case or with spaces still matches
    // sha256Of's output.
    exeDirSha256_ = ini.value(QStringLiteral("ORVANTIK_INFO_PC/ExeDirSha256")).toString().trimmed().toLower();
    return {};
}

QString TUpgradeJob::packagePath() const { return setup_.downloadDir + QLatin1Char('/') + exeDir_; }

QString TUpgradeJob::fsFetchPackage() {
    if (!plainFileName(exeDir_)) return QStringLiteral("잘못된 파일 이름입니다: ") + exeDir_;
    const QString error = fsHttpGetToFile(fileServerDir_ + exeDir_, packagePath(), setup_.tls, kTransferTimeoutMs);
    if (!error.isEmpty()) return error;
    // A version file without a digest is refused as well. In either case the downloaded file is
    // deleted, so no unchecked package stays behind to be started.
    if (exeDirSha256_.isEmpty() || sha256Of(packagePath()) != exeDirSha256_) {
        QFile::remove(packagePath());
        return UpgradeText::digestMismatch(exeDir_);
    }
    QFile f(packagePath());
    // Adds execute rights for the owner and user, for platforms where the installer must be
    // executable to run.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return {};
}

bool TUpgradeJob::fbStartPackage() const { return fbStartInstaller(packagePath(), setup_.downloadDir); }
