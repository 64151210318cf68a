// The administrator password as typed into a password field, checked where it is typed.
#pragma once

class QLineEdit;

// Empty: "비밀번호를 입력하세요."; wrong: "비밀번호가 틀립니다." (caption "입력 값 확인") and the
// field is cleared; either way the field gets the focus and the result is false.
bool fbAdminPasswordTyped(QLineEdit* edtSPW);
