/*
 * A frameless, modal login dialog: member id, branch id, password, a remember-ids box and a
 * sign-up link. The constructor builds the controls, wires them and pre-fills any remembered ids.
 * Each "로그인" click passes the fields to the TMemLogin member, which runs the attempt and calls
 * onLoggedIn on success. apply then turns the returned Outcome into messages, cleared fields,
 * focus and the dialog result.
 */
#include "tfrmmemlogin.h"

#include "msgbox.h"
#include "tclicklabel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

TfrmMemlogin::TfrmMemlogin(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmMemlogin"));
    setWindowTitle(QStringLiteral("로그인"));
    setModal(true);
    buildUi();

    connect(btnConnect, &QPushButton::clicked, this, [this] { btnConnectClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Sign-up closes the dialog with its own code (ResultYes, 6), so the caller can tell it apart
    // from Accepted and Rejected.
    connect(lblJoin, &TClickLabel::clicked, this, [this] { done(ResultYes); });
    // Each click of the box stores or forgets the ids at once, not only at login.
    connect(ckUserRemember, &QCheckBox::clicked, this, [this] { pRememberIds(); });

    // Remembered ids: both, and only when a branch id was remembered.
    const TMemLogin::Ids ids = TMemLogin::foRememberedIds();
    if (!ids.puid.isEmpty()) {
        edtMid->setText(ids.mid);
        edtPuid->setText(ids.puid);
    }
}

void TfrmMemlogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    focusFirstEmpty();
}

void TfrmMemlogin::focusFirstEmpty() {
    // Focus goes to the first blank field in screen order, so remembered ids skip straight to the
    // password; a field holding only spaces counts as blank.
    for (QLineEdit* e : {edtMid, edtPuid, edtPupw}) {
        if (e->text().trimmed().isEmpty()) {
            e->setFocus();
            return;
        }
    }
    btnConnect->setFocus();
}

void TfrmMemlogin::pRememberIds() {
    TMemLogin::pRememberIds(ckUserRemember->isChecked(), {edtMid->text(), edtPuid->text()});
}

// The outcome is applied before returning, so by then any messages are shown and the dialog may
// already be closed.
bool TfrmMemlogin::btnConnectClick() {
    const TMemLogin::Input input{edtMid->text(), edtPuid->text(), edtPupw->text(), ckUserRemember->isChecked()};
    const TMemLogin::Outcome outcome = login_.run(input, onLoggedIn);
    apply(outcome);
    return outcome.loggedIn;
}

void TfrmMemlogin::apply(const TMemLogin::Outcome& o) {
    if (!o.message.isEmpty()) fnMsgBox(o.message, o.caption, MsgBox::OK);
    // The main message comes first, then each later message in its own box.
    for (const QString& m : o.laterMessages) fnMsgBox(m, QString(), MsgBox::OK);
    if (o.clearPuid) edtPuid->clear();
    if (o.clearPupw) edtPupw->clear();
    switch (o.focus) {
    case TMemLogin::Field::Puid: edtPuid->setFocus(); break;
    case TMemLogin::Field::Pupw: edtPupw->setFocus(); break;
    default: break;
    }
    // A success closes with Accepted; giveUp closes with Rejected; otherwise the dialog stays open
    // for another try.
    if (o.loggedIn) accept();
    else if (o.giveUp) reject();
}
