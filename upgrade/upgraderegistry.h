// The per-user key \Software\orvantik the client writes: the registry (HKEY_CURRENT_USER) on
// Windows, $XDG_CONFIG_HOME/orvantik.conf elsewhere; QSettings::setPath moves it (tests).
// Only read here, never created.
#pragma once

#include <QString>

namespace UpgradeRegistry {

bool exists();
// The value of `name` (names are not case-sensitive); "" when missing.
QString readText(const QString& name);

} // namespace UpgradeRegistry
