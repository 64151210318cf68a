/*
 * Runs the version check on the main window's first pass through the event loop and starts the
 * upgrade program it downloaded.
 */
#include "upgradelaunch.h"

#include "datamodule.h"
#include "installsettings.h"
#include "session.h"
#include "versioncheck.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QWidget>

bool fbStartUpgradeProgram(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVANTIK_PROGRAM_DIR"), QCoreApplication::applicationDirPath());
    env.insert(QStringLiteral("ORVANTIK_INI"), QFileInfo(InstallSettings::filePath()).absoluteFilePath());
    QProcess process;
    process.setProgram(path);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QFileInfo(path).absolutePath());
    // The process is detached, so the upgrade program outlives this process, which is closing.
    return process.startDetached();
}

void pVersionCheckAfterShow(QWidget* frmMain) {
    QPointer<QWidget> main(frmMain);
    // The timer's context is the window, so the check does not run if the window is deleted before
    // the loop reaches it.
    QTimer::singleShot(0, frmMain, [main] {
        // The download blocks this thread (no event loop runs meanwhile); the window shows itself
        // disabled while it lasts.
        main->setEnabled(false);
        const int answer = fiOrvantikUpgrade();
        // The window may be gone once the check returns, hence the guarded re-enable and close.
        if (main) main->setEnabled(true);
        if (answer != 1) return;
        if (main) main->close();
        pApplicationClose();
        // Its result is not checked; an empty name (answer 1 without a program) just returns
        // false.
        fbStartUpgradeProgram(gsUpgradeFileName);
    });
}
