/*
 * Hides the differences between Windows and other systems for the web engine sandbox, program file
 * names, the install directory and starting an installer.
 */
#include "platform.h"

#include <QByteArray>
#include <QDir>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <QDesktopServices>
#include <QUrl>
#else
#include <QProcess>
#include <unistd.h>
#endif

void pAllowWebEngineForRoot() {
#ifndef Q_OS_WIN
    // Set only when running as root and the variable is still empty; a value that is already set
    // is left alone.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

QString fsProgramFileName(const QString& base) {
#ifdef Q_OS_WIN
    return base + QStringLiteral(".exe");
#else
    return base;
#endif
}

QString fsDefaultProgramDir() {
#ifdef Q_OS_WIN
    return QDir::fromNativeSeparators(qEnvironmentVariable("ProgramFiles")) + QStringLiteral("/orvantik");
#else
    return QStringLiteral("/opt/orvantik");
#endif
}

bool fbStartInstaller(const QString& path, const QString& workDir) {
#ifdef Q_OS_WIN
    Q_UNUSED(workDir);
    // On Windows the file is opened through its shell association, and workDir is not used.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
#else
    // Elsewhere the path itself is started as a detached process in workDir, with no arguments.
    return QProcess::startDetached(path, {}, workDir);
#endif
}
