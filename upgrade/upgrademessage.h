// The upgrade program's information and error boxes. Tests replace the handler to record the
// texts instead of showing a modal box.
#pragma once

#include <QString>

#include <functional>

// `text` as written, "\r" for a line break.
void pUpgradeMessage(const QString& text);

using TUpgradeMessageHandler = std::function<void(const QString& text)>;
// Replaces the handler; an empty one restores the message box. Returns the handler it replaced.
TUpgradeMessageHandler setUpgradeMessageHandler(TUpgradeMessageHandler handler);
