// The work of the upgrade program, apart from its windows: set the installed main program
// aside, read the registry key and the version file, download the new package, check its
// SHA-256 digest against the version file's "ExeDirSha256" and start it. Whenever the upgrade
// stops short of starting a checked package, the set-aside program is put back, so the
// installation keeps working.
#pragma once

#include "upgradesetup.h"

#include <QString>

class TUpgradeJob {
public:
    explicit TUpgradeJob(TUpgradeSetup setup);

    const TUpgradeSetup& setup() const { return setup_; }

    // Deletes an earlier set-aside copy, then renames the main program to its ".OLD" name.
    void pSetAside();
    // Renames the set-aside copy back, unless a main program is in place again.
    void pPutBack();

    // False when the registry key is missing. Otherwise reads "Ver", "ServerDir" and
    // "InfoFName" with their defaults.
    bool fbReadKey();
    // Downloads the version file into the download folder (created when missing) and reads it.
    // "" on success, else the error's text.
    QString fsFetchVersionFile();

    // Whether the installed version is lower than the announced one.
    bool fbNeedsPackage() const { return installed_ < announced_; }
    // The package's file name ("ExeDir") and where it is saved.
    QString exeDir() const { return exeDir_; }
    QString packagePath() const;

    // Downloads the package and checks its digest; "" when it may be started, else the text
    // to show. A package whose digest does not match is deleted.
    QString fsFetchPackage();
    // Starts the checked package ("open"). False when it could not be started.
    bool fbStartPackage() const;

    double installed() const { return installed_; }
    double announced() const { return announced_; }

private:
    TUpgradeSetup setup_;
    double installed_ = 0;
    double announced_ = 0;
    QString serverDir_;     // of the registry key: where the version file lies
    QString infoFName_;
    QString fileServerDir_; // of the version file: where the package lies
    QString exeDir_;
    QString exeDirSha256_;
};
