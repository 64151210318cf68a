// What the download tests share: the served folder, a private registry key, and a "program"
// that is a shell script leaving a marker file, so a test sees that it ran.
#pragma once

#include "filehttpserver.h"
#include "qtprint.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

namespace upgradetest {

class Fixture {
public:
    Fixture();
    ~Fixture();

    FileHttpServer server;
    QTemporaryDir work;

    // Creates the registry key with these values (the installer's job).
    void writeKey(const QMap<QString, QString>& values);
    bool keyExists() const;

    // The script's text: it writes the directory it was started from (argument 0) and the
    // variable ORVANTIK_PROGRAM_DIR into `marker`.
    QByteArray programScript(const QString& tag) const;
    QString marker() const { return work.path() + QStringLiteral("/ran.txt"); }
    // Waits until the marker appears; its contents, or "" when it never did.
    QString waitForMarker(int ms = 10000) const;
    // Gives a started program time to run when the test expects it did not.
    QString markerAfterAWhile() const;

    static QString sha256(const QByteArray& data);
    // An INI version file.
    static QByteArray versionFile(const QMap<QString, QString>& info, const QMap<QString, QString>& pc);

private:
    QTemporaryDir registryDir_;
};

} // namespace upgradetest
