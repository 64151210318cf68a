// The login dialog: member id, branch id and branch password, remembered ids, sign-up link.
#pragma once

#include "memlogin.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TClickLabel;
class QLabel;

class TfrmMemlogin : public QDialog {
    Q_OBJECT
public:
    // Dialog results besides Accepted (logged in) and Rejected (cancel).
    enum { ResultYes = 6 }; // the user asked for sign-up

    explicit TfrmMemlogin(QWidget* parent = nullptr);

    QLineEdit* edtMid = nullptr;
    QLineEdit* edtPuid = nullptr;
    QLineEdit* edtPupw = nullptr;
    QCheckBox* ckUserRemember = nullptr;
    QPushButton* btnConnect = nullptr;
    QPushButton* btnCancel = nullptr;
    TClickLabel* lblJoin = nullptr;
    QLabel* lblSupport = nullptr;

    // Runs after a successful login, before the dialog closes: the main window loads the
    // notices and shows the member's and branch's names.
    std::function<void()> onLoggedIn;

    // "로그인": one login attempt. True when it logged in (the result is then Accepted).
    bool btnConnectClick();
    // Remembers (or forgets) the ids in the registry as the check box says.
    void pRememberIds();
    // The failed attempts counted so far.
    int failures() const { return login_.failures(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void focusFirstEmpty();
    void apply(const TMemLogin::Outcome& outcome);

    TMemLogin login_;
};
