// The top bar of the settings screens: the administrator password, "로그인", the screen's save
// (or add) button, disabled until the password was given, and "닫기".
#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;

class TAdminBar : public QFrame {
    Q_OBJECT
public:
    // `saveCaption`: "저장", or "기기 추가" on the device list.
    TAdminBar(const QString& saveCaption, const QString& saveName, QWidget* parent = nullptr);

    QLabel* lblSPW = nullptr;
    QLineEdit* edtSPW = nullptr;
    QPushButton* btnLogin = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;

    // Checks the typed password. Empty: "비밀번호를 입력하세요."; wrong: `wrongText` (caption
    // "입력 값 확인") and the field is cleared; either way the field gets the focus and the
    // result is false. Right: the field and "로그인" are disabled, the save button enabled.
    bool fbLogin(const QString& wrongText);
    bool fbLoggedIn() const { return m_loggedIn; }

private:
    bool m_loggedIn = false;
};
