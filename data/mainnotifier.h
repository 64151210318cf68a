// What a screen has to tell the main window, without including it: the main window connects
// to these signals.
#pragma once

#include <QObject>

class TMainNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Screens call these; they only emit.
    void requestTitle(const QString& title) { emit titleChanged(title); }
    void requestCloseAllScreens() { emit closeAllScreens(); }

signals:
    // The title label (lblSname) should read `title`: the session's names changed.
    void titleChanged(const QString& title);
    // Every open screen should close (a branch was stopped).
    void closeAllScreens();
};
