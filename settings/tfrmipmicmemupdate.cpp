/*
 * Lets the member edit their company name, administrator password and mobile phone. The
 * constructor builds the controls, wires the three buttons and calls FormShow, which reads the
 * member's row into the fields while pnlDetail stays hidden. btnLoginClick shows the detail panel
 * once the password bar accepts the password. btnSaveClick gathers the fields through input,
 * checks them with MemUpdateSql::foCheck, writes them, and only then updates gsEName and the
 * window title.
 */
#include "tfrmipmicmemupdate.h"

#include "dataerror.h"
#include "imemode.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "session.h"
#include "tableopen.h"
#include "tadminbar.h"
#include "text.h"

#include <QLineEdit>
#include <QPushButton>

TfrmIpmIcMemUpdate::TfrmIpmIcMemUpdate(QWidget* parent)
    : TSettingsScreen(QStringLiteral("frmIpmIcMemUpdate"), QStringLiteral("회원정보"), parent) {
    buildUi();

    connect(btnLogin, &QPushButton::clicked, this, [this] { btnLoginClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });

    pImeNameClear(this);
    FormShow();
}

void TfrmIpmIcMemUpdate::FormShow() {
    // Clearing first means a member with no row sees empty fields rather than leftover text.
    for (QLineEdit* e : {edtEname, edtMid, edtRpw, edtRpwCheck, edtCtel}) e->clear();
    TMainLinks& links = frmMainLinks();
    const QString sql = MemUpdateSql::fsOpenSql(gsMId);
    links.Memo1.setText(sql);
    pTableOpenOrRaise(links.sckiTotal, cdstMember, QStringLiteral("dstpOpen3"), sql);
    // edtRpwCheck is never filled from the row; it stays empty until the user types in it.
    if (!cdstMember.IsEmpty()) {
        edtEname->setText(cdstMember.FieldByName(QStringLiteral("inname")).AsString());
        edtMid->setText(cdstMember.FieldByName(QStringLiteral("inmid")).AsString());
        edtRpw->setText(cdstMember.FieldByName(QStringLiteral("inrpw")).AsString());
        edtCtel->setText(cdstMember.FieldByName(QStringLiteral("inphone")).AsString());
    }
    // The member id is shown but cannot be edited.
    edtMid->setEnabled(false);
    links.SQLConnection1.Close();
}

void TfrmIpmIcMemUpdate::btnLoginClick() {
    if (!pnlTop->fbLogin(QStringLiteral("비밀번호가 틀립니다."))) return;
    pnlDetail->show();
    edtEname->setFocus();
}

TMemberInput TfrmIpmIcMemUpdate::input() const {
    return {edtEname->text(), edtMid->text(), edtRpw->text(), edtRpwCheck->text(), edtCtel->text()};
}

// Turns the field named by a failed check into its edit. None gives nullptr, and btnSaveClick
// calls this only when the field is not None.
QLineEdit* TfrmIpmIcMemUpdate::fieldOf(TMemberCheck::Field f) const {
    switch (f) {
    case TMemberCheck::Ename: return edtEname;
    case TMemberCheck::Mid: return edtMid;
    case TMemberCheck::Rpw: return edtRpw;
    case TMemberCheck::RpwCheck: return edtRpwCheck;
    case TMemberCheck::Phone: return edtCtel;
    case TMemberCheck::None: break;
    }
    return nullptr;
}

void TfrmIpmIcMemUpdate::btnSaveClick() {
    // Saving does nothing until the password bar has accepted a login.
    if (!pnlTop->fbLoggedIn()) return;
    const TMemberInput in = input();
    const TMemberCheck check = MemUpdateSql::foCheck(in);
    if (check.field != TMemberCheck::None) {
        fnMsgBox(check.message, QString(), MsgBox::OK);
        fieldOf(check.field)->setFocus();
        return;
    }
    TMainLinks& links = frmMainLinks();
    try {
        const QString sql = MemUpdateSql::fsUpdateSql(gsMId, in);
        // The new password is passed as text to hide in the statement that Memo1 shows.
        links.Memo1.setTextHiding(sql, {in.rpw});
        links.cdstSql.Close();
        // No row changed means nothing was saved.
        if (pExecSql(links.sckiTotal, QStringLiteral("dstpFind1"), sql) < 1)
            throw EOrvError(QStringLiteral("inmember: no row for ") + gsMId);
    } catch (const std::exception&) {
        // Any failure of the write ends here with one message. gsEName and the title are left as
        // they were, since they change only after this block.
        fnMsgBox(QStringLiteral("회원정보 수정 중 오류"), QString(), MsgBox::OK);
        return;
    }
    // The session keeps the trimmed name, and the title becomes name(branch), for example
    // "Acme(Main)".
    gsEName = fsTrim(in.ename);
    links.notifier.requestTitle(gsEName + QStringLiteral("(") + gsHname + QStringLiteral(")"));
    fnMsgBox(QStringLiteral("회원정보 수정을 완료 하였습니다."), QString(), MsgBox::OK);
}

void TfrmIpmIcMemUpdate::btnCloseClick() { pCloseScreen(); }
