// The version check after login: compares the installed version (the registry key's "Ver")
// with the one the download server's version file announces and, when a newer one is out,
// downloads the upgrade program for the main window to start.
//
// The version file (INI) names a SHA-256 digest beside each program it announces
// ("ORVANTIK_INFO_PC" "ExeDirUpSha256" for "ExeDirUp"): a downloaded upgrade program whose
// digest does not match is deleted and never started.
#pragma once

#include <QString>

// 0: carry on; 1: the program must close (then `gsUpgradeFileName` names the upgrade program
// to start, or is empty when the version file stops this version without one).
int fiOrvantikUpgrade();

namespace VersionCheck {

// The folder that receives the version file and the upgrade program: "orvantik" under the
// user's temporary folder, with a trailing separator.
QString fsTempDir();
// Points it elsewhere ("" restores it); for tests.
void setTempDir(const QString& dir);

// The version compiled into the program, written to "VER" when it is a decimal number.
// Tests set another ("" restores it).
void setProductVersion(const QString& version);

// Shown when a newer version is out but its upgrade program could not be downloaded, or does
// not match its digest; the program then carries on.
QString fsDownloadFailedText();
QString fsDigestMismatchText();

} // namespace VersionCheck
