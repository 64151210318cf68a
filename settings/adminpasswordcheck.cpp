/*
 * Checks the typed administrator password through fbAdminPassword and tells the user when the
 * entry is empty, refused or wrong.
 */
#include "adminpasswordcheck.h"

#include "adminpassword.h"
#include "msgbox.h"

#include <QLineEdit>

bool fbAdminPasswordTyped(QLineEdit* edtSPW) {
    if (edtSPW->text().isEmpty()) {
        fnMsgBox(QStringLiteral("비밀번호를 입력하세요."), QString(), MsgBox::OK);
        edtSPW->setFocus();
        return false;
    }
    QString refusal;
    if (!fbAdminPassword(edtSPW->text(), &refusal)) {
        // A refusal that comes with its own reason shows that text; otherwise the generic
        // wrong-password message is shown.
        if (refusal.isEmpty()) fnMsgBox(QStringLiteral("비밀번호가 틀립니다."), QStringLiteral("입력 값 확인"), MsgBox::OK);
        else fnMsgBox(refusal, QString(), MsgBox::OK);
        edtSPW->clear();
        edtSPW->setFocus();
        return false;
    }
    return true;
}
