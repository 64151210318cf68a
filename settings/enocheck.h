// The business-number check of the sign-up and branch screens.
#pragma once

#include <functional>

class QLineEdit;

// Whether the typed business number (twelve characters, with its hyphens) is held by no branch
// in use; the user is told either way, and the field takes the focus when it fails. `run` runs
// the look-up and shows a server's error the screen's own way (false when one came).
bool fbEnoFree(QLineEdit* edtEno, const std::function<bool(const std::function<void()>&)>& run);
