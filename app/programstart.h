// Program start: the main window created hidden, then the login, from the command line
// (member id, branch id, branch password) or from the dialog.
#pragma once

#include <QStringList>

#include <memory>

class TfrmMain;

class TProgramStart {
public:
    enum Result {
        RunMain, // logged in: the main window is to run
        Quit,    // cancelled, or sign-up asked for: the program ends normally
        Failed   // a command-line login failed (its message shown): the program ends with an error
    };

    TProgramStart();
    ~TProgramStart();

    // Application-wide set-up that runs once: title, Enter as Tab, the screens, message boxes.
    static void pInitApplication();

    // Creates the hidden main window and runs the login. `args`: the arguments after the
    // program name.
    Result start(const QStringList& args);

    TfrmMain* frmMain() const { return frmMain_.get(); }
    // The login dialog's result was sign-up: the sign-up dialog runs before the program ends.
    bool signUpAsked() const { return signUpAsked_; }

    // Start, then the main window until it closes. The exit status of the program.
    static int fiRun(const QStringList& args);

private:
    std::unique_ptr<TfrmMain> frmMain_;
    bool signUpAsked_ = false;
};
