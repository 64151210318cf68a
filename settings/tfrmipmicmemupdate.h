// "회원정보": the member's business name, administrator password and mobile phone, behind the
// administrator password. Saving changes the session at once: the new password is the
// administrator password from then on, the new name shows in the main window's title.
#pragma once

#include "clientdataset.h"
#include "memupdatesql.h"
#include "tsettingsscreen.h"

class QFrame;
class QLineEdit;
class QPushButton;

class TfrmIpmIcMemUpdate : public TSettingsScreen {
    Q_OBJECT
public:
    // Reads the member's row; a server error raises and the screen does not open.
    explicit TfrmIpmIcMemUpdate(QWidget* parent = nullptr);

    QPushButton* btnSave = nullptr;
    QFrame* pnlDetail = nullptr;
    QLineEdit* edtEname = nullptr;
    QLineEdit* edtMid = nullptr;
    QLineEdit* edtRpw = nullptr;
    QLineEdit* edtRpwCheck = nullptr;
    QLineEdit* edtCtel = nullptr;
    TClientDataSet cdstMember{nullptr, QStringLiteral("cdstMember")};

    void FormShow();
    void btnLoginClick();
    void btnSaveClick();
    void btnCloseClick();

    TMemberInput input() const;

private:
    void buildUi();
    QLineEdit* fieldOf(TMemberCheck::Field field) const;
};
