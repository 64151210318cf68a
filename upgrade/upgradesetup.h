// Where the upgrade program finds what it works on: the installed main program, the download
// folder and the download server's base address. Everything comes from the environment the
// client starts it with, so a test points it at temporary folders.
//
//   ORVANTIK_PROGRAM_DIR  folder of the installed main program (the client passes its own);
//                         without it %ProgramFiles%\orvantik on Windows, /opt/orvantik elsewhere
//   ORVANTIK_INI          the installation settings file; its [General] DownloadBase is the
//                         base address used when the registry's "ServerDir" is blank (without
//                         the variable: orvantik.ini in the program folder); its ServerTls
//                         and CaFile say how downloads are secured, as for the client
//   documents folder      + /orvantik/Temp/ receives the downloads
#pragma once

#include "tlspolicy.h"

#include <QString>

struct TUpgradeSetup {
    QString programDir;       // without a trailing separator
    QString downloadDir;      // without a trailing separator
    QString defaultServerDir; // "" when no setting names one
    TTlsPolicy tls;           // the installation settings' CA file (https downloads)

    // The main program's file and its set-aside copy.
    QString mainProgramPath() const;
    QString setAsidePath() const;

    static TUpgradeSetup fromEnvironment();
    // "orvantik.exe" on Windows, "orvantik" elsewhere.
    static QString mainProgramName();
};
