/*
 * Points HOME and XDG_CONFIG_HOME at a fresh temporary directory while the object lives, and
 * restores the saved values on destruction.
 */
#include "temporaryhome.h"

namespace orvtest {

TemporaryHome::TemporaryHome() : savedHome_(qgetenv("HOME")), savedConfig_(qgetenv("XDG_CONFIG_HOME")) {
    // Without a directory, the real variables stay untouched.
    if (!dir_.isValid()) return;
    qputenv("HOME", dir_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir_.path() + QStringLiteral("/.config")).toUtf8());
}

TemporaryHome::~TemporaryHome() {
    qputenv("HOME", savedHome_);
    // An unset variable was saved as empty, so it is unset again.
    if (savedConfig_.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", savedConfig_);
}

} // namespace orvtest
