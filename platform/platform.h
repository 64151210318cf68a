// What differs between Windows and the POSIX systems, in this one place (with the per-user key in
// registrykey.h). The transport, settings and folders otherwise go through Qt and need nothing.
#pragma once

#include <QString>

// QtWebEngine's process sandbox cannot start for root on Linux: it is turned off then (unless the
// environment already says). Nothing to do on Windows, where no such account runs the client.
void pAllowWebEngineForRoot();

// The file name of a program of the installation: "orvantik.exe" on Windows, "orvantik" elsewhere.
QString fsProgramFileName(const QString& base);

// Where the programs are installed when nothing says otherwise.
QString fsDefaultProgramDir();

// Starts a downloaded installer package, not waiting for it: by the shell on Windows, as a
// program of its own (run in `workDir`) elsewhere.
bool fbStartInstaller(const QString& path, const QString& workDir);
