// What the main window does with the version check's answer after its first showing.
#pragma once

#include <QString>

class QWidget;

// Runs the version check once the event loop runs (ending the program needs a running loop).
// On answer 1 the main window closes, the application closes (pApplicationClose) and the
// downloaded upgrade program, if any, is started.
void pVersionCheckAfterShow(QWidget* frmMain);

// Starts the upgrade program ("open"). It learns this installation's folder and settings file
// through ORVANTIK_PROGRAM_DIR and ORVANTIK_INI. False when there is no such file or it could
// not be started.
bool fbStartUpgradeProgram(const QString& path);
