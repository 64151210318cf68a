// The main window's administrator password is the member's password of the session. The
// comparison lives here alone so that it can move to the server without touching the screens.
#pragma once

#include <QString>

// True when `asTyped` is the administrator password (exact, case-sensitive).
bool fbAdminPassword(const QString& asTyped);
