/*
 * Runs the start of the program: application set-up, a hidden main window, and a login taken
 * either from the command line or from the dialog. fiRun owns the whole sequence. start decides
 * between running the main window, quitting and failing, a sign-up request runs its own dialog
 * after the login is gone, and the data modules are closed once the event loop has ended.
 */
#include "programstart.h"

#include "datamodule.h"
#include "enterastab.h"
#include "messageboxprompt.h"
#include "msgbox.h"
#include "screenregistry.h"
#include "tfrmmain.h"
#include "tfrmipmmjoin.h"
#include "tfrmmemlogin.h"
#include "upgradelaunch.h"
#include "koreanui.h"

#include <QApplication>
#include <QLineEdit>

TProgramStart::TProgramStart() = default;

TProgramStart::~TProgramStart() = default;

void TProgramStart::pInitApplication() {
    QGuiApplication::setApplicationDisplayName(QStringLiteral("ORVANTIK Plus"));
    // A service already in place (a test's) stays.
    if (!promptService()) installMessageBoxPrompt();
    TEnterAsTab::install();
    TSelectOnMouseFocus::install();
    fbInstallKoreanUi();
    pRegisterScreens();
}

TProgramStart::Result TProgramStart::start(const QStringList& args) {
    pInitApplication();
    frmMain_ = std::make_unique<TfrmMain>(args);
    TfrmMain* main = frmMain_.get();
    // The version check waits for the main window's first show, and that happens only when start
    // returns RunMain.
    main->afterFirstShow = [main] { pVersionCheckAfterShow(main); };

    TfrmMemlogin dialog;
    // The notices and the title need the logged-in member, so they are filled only after a
    // successful login.
    dialog.onLoggedIn = [main] {
        main->pNotice();
        main->pSetTitle();
    };

    // A non-empty first argument means a login from the command line, with no dialog shown. A
    // missing second or third argument comes through value() as an empty string.
    if (!args.value(0).isEmpty()) {
        dialog.edtMid->setText(args.value(0));
        dialog.edtPuid->setText(args.value(1));
        dialog.edtPupw->setText(args.value(2));
        return dialog.btnConnectClick() ? RunMain : Failed;
    }

    switch (dialog.exec()) {
    case QDialog::Accepted:
        dialog.edtPupw->clear();
        return RunMain;
    case TfrmMemlogin::ResultYes:
        // Sign-up: a new member logs in at the next start.
        signUpAsked_ = true;
        return Quit;
    default:
        return Quit;
    }
}

int TProgramStart::fiRun(const QStringList& args) {
    int status = 0;
    {
        // The inner scope destroys the program object, and the main window with it, before the
        // application-close step below.
        TProgramStart program;
        const Result r = program.start(args);
        if (program.signUpAsked()) {
            TfrmIpmMjoin join;
            join.exec();
        }
        if (r == RunMain) {
            program.frmMain()->show();
            status = QApplication::exec();
        } else if (r == Failed) {
            status = 1;
        }
    }
    // Data modules go last created first; the event loop has already ended.
    setApplicationCloseHandler([] {});
    pApplicationClose();
    return status;
}
