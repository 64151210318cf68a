#include "tadminbar.h"

#include "adminpassword.h"
#include "msgbox.h"
#include "text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TAdminBar::TAdminBar(const QString& saveCaption, const QString& saveName, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pnlTop"));
    setFrameShape(QFrame::StyledPanel);
    // '*' as the password character, here rather than on the field: the bar's own sheet would
    // otherwise take precedence over the field's.
    setStyleSheet(QStringLiteral("QFrame#pnlTop { background: #eef2f8; } QLineEdit { lineedit-password-character: 42; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);

    lblSPW = new QLabel(QStringLiteral("관리자 비밀번호"), this);
    lblSPW->setObjectName(QStringLiteral("lblSPW"));
    edtSPW = new QLineEdit(this);
    edtSPW->setObjectName(QStringLiteral("edtSPW"));
    edtSPW->setEchoMode(QLineEdit::Password);
    edtSPW->setMaxLength(10);
    edtSPW->setFixedWidth(120);
    btnLogin = new QPushButton(QStringLiteral("로그인"), this);
    btnLogin->setObjectName(QStringLiteral("btnLogin"));
    btnSave = new QPushButton(saveCaption, this);
    btnSave->setObjectName(saveName);
    btnSave->setEnabled(false);
    btnClose = new QPushButton(QStringLiteral("닫기"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton* b : {btnLogin, btnSave, btnClose}) b->setAutoDefault(false);

    row->addWidget(lblSPW);
    row->addWidget(edtSPW);
    row->addWidget(btnLogin);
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
