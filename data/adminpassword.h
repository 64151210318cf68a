// The main window's administrator password is the member's password. The member's server checks
// it (the client holds no password); the screens ask here alone.
#pragma once

#include <QString>

// True when `asTyped` is the administrator password (exact, case-sensitive). False when it is
// not, or when the server would not check it: then `refusal` (when given) gets the Korean
// sentence to show instead of the wrong-password text (too many failures, no connection).
bool fbAdminPassword(const QString& asTyped, QString* refusal = nullptr);
