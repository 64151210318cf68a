// The program's prompt service: fnMsgBox shown as a modal QMessageBox over the active window.
#pragma once

#include "msgbox.h"

class TMessageBoxPrompt : public TPromptService {
public:
    int ask(const QString& text, const QString& caption, int flag) override;
};

// Installs the QMessageBox service for the rest of the program's life (called once at start).
void installMessageBoxPrompt();
