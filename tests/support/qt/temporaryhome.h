// A home of the test's own: HOME and XDG_CONFIG_HOME point into a throw-away folder, so the
// documents folder and settings that screens write stay out of the real ones. The old values
// come back when it goes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace orvtest {

class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray savedHome_, savedConfig_;
};

} // namespace orvtest
