/*
 * Lists the check-in devices of the current branch and assigns or releases them. After the
 * password, btnLoginClick shows pnlTime and fills cdstBecon through pListDevices. "기기 추가" reveals
 * the serial box, and btnSaveClick checks the serial and asks for confirmation before
 * pAssignDevice looks the device up and assigns it. Ctrl+Delete on the grid is caught in
 * eventFilter and calls pReleaseDevice. Server work runs inside fbShowErrors, and SQLConnection2
 * is closed after each batch and again when the screen closes.
 */
#include "tfrmipmicpaybecon.h"

#include "beconsql.h"
#include "imemode.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "session.h"
#include "tableopen.h"
#include "tadminbar.h"
#include "text.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

TfrmIpmIcPayBecon::TfrmIpmIcPayBecon(QWidget* parent)
    : TSettingsScreen(QStringLiteral("frmIpmIcPayBecon"), QStringLiteral("ORVANTIK 기기리스트"), parent) {
    buildUi();
    // A device joins the list only through "기기 추가": new rows in the grid are refused quietly.
    cdstBecon.BeforeInsert = [](TClientDataSet&) { return false; };
    // Grid key presses pass through eventFilter below, which watches for Ctrl+Delete.
    dbgBecon->installEventFilter(this);

    connect(btnLogin, &QPushButton::clicked, this, [this] { btnLoginClick(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });

    pImeNameClear(this);
}

void TfrmIpmIcPayBecon::btnLoginClick() {
    if (!pnlTop->fbLogin(QStringLiteral("비밀번호가 틀립니다."))) return;
    // The panel is shown before the read, so it appears even when the read fails and fbShowErrors
    // reports it.
    pnlTime->show();
    fbShowErrors([this] {
        pListDevices();
        frmMainLinks().SQLConnection2.Close();
    });
}

void TfrmIpmIcPayBecon::pListDevices() {
    TMainLinks& links = frmMainLinks();
    const QString sql = BeconSql::fsListSql(gsMId, gsHcode);
    links.Memo1.setText(sql);
    pTableOpenOrRaise(links.sckiBase, cdstBecon, QStringLiteral("dstpFind2"), sql);
}

void TfrmIpmIcPayBecon::btnAddClick() {
    if (!pnlTop->fbLoggedIn()) return;
    pnlAdd->show();
    Edit1->setFocus();
}

void TfrmIpmIcPayBecon::btnSaveClick() {
    if (!pnlTop->fbLoggedIn()) return;
    // The serial must pass fbSerialComplete before any question or server call. The message tells
    // the user the S/N has 8 digits.
    if (!BeconSql::fbSerialComplete(Edit1->text())) {
        fnMsgBox(QStringLiteral("기기번호를 정확히 입력하세요.\r\rORVANTIK 기기의 S/N 는 8자리입니다."), QString(), MsgBox::OK);
        return;
    }
    // Only a Yes answer goes on; any other answer cancels without touching the server.
    if (fnMsgBox(QStringLiteral(" 저장하시겠습니까?"), QStringLiteral("저장"), MsgBox::YesNo) != MsgBox::IdYes) return;
    fbShowErrors([this] { pAssignDevice(); });
}

void TfrmIpmIcPayBecon::pAssignDevice() {
    TMainLinks& links = frmMainLinks();
    const QString serial = fsTrim(Edit1->text());
    // The device is looked up by its serial together with the session's business number gsHno.
    pTableOpenOrRaise(links.sckiBase, links.cdstSql, QStringLiteral("dstpFind1"), BeconSql::fsFindSql(serial, gsHno));
    const bool found = !links.cdstSql.IsEmpty();
    // A found row counts as taken when its mid column is not blank.
    const bool taken = found && !fbEmpty(links.cdstSql.FieldByName(QStringLiteral("mid")).AsString());
    // The shared dataset is closed before any message or further statement.
    links.cdstSql.Close();
    if (!found) {
        fnMsgBox(QStringLiteral("일치하지 않은 기기번호 입니다."), QString(), MsgBox::OK);
        Edit1->clear();
        return;
    }
    // A device another branch took since it was read is as taken as one that was read taken.
    if (taken || pExecSql(links.sckiBase, QStringLiteral("dstpFind1"),
                          BeconSql::fsAssignSql(serial, gsHno, gsMId, gsEName, gsHcode, gsHname)) < 1) {
        fnMsgBox(QStringLiteral("이미 등록된 기기입니다."), QString(), MsgBox::OK);
        Edit1->clear();
        return;
    }
    // On success the list is read again so the new device shows, and the connection is closed
    // before the message.
    Edit1->clear();
    pListDevices();
    links.SQLConnection2.Close();
    fnMsgBox(QStringLiteral("기기 정보 등록완료."), QString(), MsgBox::OK);
}

void TfrmIpmIcPayBecon::pReleaseDevice() {
    // Does nothing without a login, an open list and a current row.
    if (!pnlTop->fbLoggedIn() || !cdstBecon.Active() || cdstBecon.IsEmpty()) return;
    if (fnMsgBox(QStringLiteral(" 해당 ORVANTIK 기기를 삭제 하시겠습니까?"), QStringLiteral("삭제"), MsgBox::YesNo) !=
        MsgBox::IdYes)
        return;
    fbShowErrors([this] {
        TMainLinks& links = frmMainLinks();
        // The row's own business number: after a change of branch the device may belong to
        // another business number than the login branch's.
        const QString sql = BeconSql::fsReleaseSql(cdstBecon.FieldByName(QStringLiteral("hno")).AsString(),
                                                   cdstBecon.FieldByName(QStringLiteral("major")).AsString(),
                                                   cdstBecon.FieldByName(QStringLiteral("minor")).AsString(), gsMId,
                                                   gsHcode);
        links.Memo1.setText(sql);
        // No affected row gives no message, only a fresh list.
        if (pExecSql(links.sckiBase, QStringLiteral("dstpFind1"), sql) < 1) {
            // Released or moved elsewhere meanwhile: show the list as it is now.
            pListDevices();
            links.SQLConnection2.Close();
            return;
        }
        links.SQLConnection2.Close();
        fnMsgBox(QStringLiteral("기기 정보를 삭제하였습니다."), QString(), MsgBox::OK);
        // After a successful release the row is removed from the local list instead of reading it
        // again. MergeChangeLog follows so the delete is not kept as a pending change.
        cdstBecon.Delete();
        cdstBecon.MergeChangeLog();
    });
}

void TfrmIpmIcPayBecon::btnCloseClick() { pCloseScreen(); }

bool TfrmIpmIcPayBecon::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dbgBecon && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only Ctrl+Delete is consumed here. Plain Delete and other keys go on to the base class.
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
            pReleaseDevice();
            return true;
        }
    }
    return TSettingsScreen::eventFilter(watched, event);
}

void TfrmIpmIcPayBecon::closeEvent(QCloseEvent* event) {
    // The connection is also closed here in case the screen closes while it is still open.
    frmMainLinks().SQLConnection2.Close();
    TSettingsScreen::closeEvent(event);
}
