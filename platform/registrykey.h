// The per-user key \Software\orvantik that the client and the upgrade program share: the real
// registry (HKEY_CURRENT_USER) on Windows, an INI file in the user's configuration folder
// elsewhere ($XDG_CONFIG_HOME/orvantik.conf on Linux). QSettings::setPath redirects it (tests).
//
// The key is never created here: the installer makes it. While it is missing nothing is read
// or written, and reading never creates it.
#pragma once

#include <QString>

namespace RegistryKey {

// True when the key exists.
bool exists();
// The value of `name` (names are not case-sensitive), "" when the key or the value is missing.
QString readText(const QString& name);
// Writes `name` = `value` into an existing key; does nothing when the key is missing.
// Returns whether it wrote.
bool writeText(const QString& name, const QString& value);
// Where the key lives (a file path on Linux), for messages and tests.
QString location();

} // namespace RegistryKey
