// What the settings screens share: a child window of the main window named as its form (placed
// by the main window's screen rules), freed when it closes; and server errors of its actions shown
// to the user.
#pragma once

#include <QWidget>

#include <functional>

class TClientDataSet;
class TDSProviderConnection;

class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TAdminBar;

class TSettingsScreen : public QWidget {
    Q_OBJECT
public:
    TSettingsScreen(const QString& formName, const QString& caption, QWidget* parent = nullptr);

    // Closes the screen, with its child window when it has one.
    void pCloseScreen();

    // The administrator-password bar on top of every settings screen, and its controls.
    TAdminBar* pnlTop = nullptr;
    QLineEdit* edtSPW = nullptr;
    QPushButton* btnLogin = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    // Lays the password bar on top of the screen, its command button captioned `command` and
    // named `commandName`; returns that button and the layout the screen's own panels go into.
    QPushButton* pBuildAdminBar(const QString& command, const QString& commandName, QVBoxLayout*& body);
    // The screen at least as wide as `panel`, which the password shows later: its window opens
    // wide enough for it and only grows downwards when it appears.
    void pWideEnoughFor(QWidget* panel);

    // Runs an action; an error (a server's error, a connection that failed) reaches the user as
    // a message box with its text and the result is false.
    static bool fbShowErrors(const std::function<void()>& action);
};
