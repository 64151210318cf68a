/*
 * Builds the settings screens' top bar as one row: the password label and field, the login button,
 * a stretch, then save and close. The save button stays disabled until the password has been
 * checked. The check itself is fbAdminPassword's. On success the bar locks its login controls so
 * the login cannot be repeated, and remembers the result for fbLoggedIn.
 */
#include "tadminbar.h"

#include "adminpassword.h"
#include "controls.h"
#include "formfields.h"
#include "msgbox.h"
#include "text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TAdminBar::TAdminBar(const QString& saveCaption, const QString& saveName, QWidget* parent) : QFrame(parent) {
    // The object name ties this frame to the "QFrame#pnlTop" rule below, so only the bar gets the
    // background.
    setObjectName(QStringLiteral("pnlTop"));
    setFrameShape(QFrame::StyledPanel);
    // '*' as the password character, here rather than on the field: the bar's own sheet would
    // otherwise take precedence over the field's.
    setStyleSheet(QStringLiteral("QFrame#pnlTop { background: #eef2f8; } QLineEdit { lineedit-password-character: 42; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);

    lblSPW = new QLabel(QStringLiteral("관리자 비밀번호"), this);
    lblSPW->setObjectName(QStringLiteral("lblSPW"));
    edtSPW = foPasswordEdit(this, "edtSPW", 10);
    edtSPW->setFixedWidth(120);
    btnLogin = foButton(QStringLiteral("로그인"), QStringLiteral("btnLogin"), this);
    btnSave = foButton(saveCaption, saveName, this);
    btnSave->setEnabled(false);
    btnClose = foButton(QStringLiteral("닫기"), QStringLiteral("btnClose"), this);

    row->addWidget(lblSPW);
    row->addWidget(edtSPW);
    row->addWidget(btnLogin);
    // The stretch pushes save and close to the right edge.
    row->addStretch();
    row->addWidget(btnSave);
    row->addWidget(btnClose);
}

bool TAdminBar::fbLogin(const QString& wrongText) {
    if (fbEmpty(edtSPW->text())) {
        fnMsgBox(QStringLiteral("비밀번호를 입력하세요."), QString(), MsgBox::OK);
        edtSPW->setFocus();
        return false;
    }
    QString refusal;
    // A non-empty refusal is a reason given by fbAdminPassword and is shown instead of the
    // caller's generic wrongText.
    if (!fbAdminPassword(edtSPW->text(), &refusal)) {
        if (refusal.isEmpty()) fnMsgBox(wrongText, QStringLiteral("입력 값 확인"), MsgBox::OK);
        else fnMsgBox(refusal, QString(), MsgBox::OK);
        edtSPW->clear();
        edtSPW->setFocus();
        return false;
    }
    edtSPW->setEnabled(false);
    btnLogin->setEnabled(false);
    btnSave->setEnabled(true);
    m_loggedIn = true;
    return true;
}
