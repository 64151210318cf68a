// The controls of "회원정보" and their places: the password bar, the member's fields under it.
#include "tfrmipmicmemupdate.h"

#include "formfields.h"

#include <QFormLayout>
#include <QFrame>
#include <QLineEdit>
#include <QVBoxLayout>

// pBuildAdminBar builds the password bar with a "저장" button and sets outer to the layout beneath
// it, which the rest of this method fills.
void TfrmIpmIcMemUpdate::buildUi() {
    QVBoxLayout* outer = nullptr;
    btnSave = pBuildAdminBar(QStringLiteral("저장"), QStringLiteral("btnSave"), outer);

    pnlDetail = new QFrame(this);
    pnlDetail->setObjectName(QStringLiteral("pnlDetail"));
    auto* form = new QFormLayout(pnlDetail);
    form->setContentsMargins(20, 14, 20, 14);
    form->setVerticalSpacing(8);
    constexpr int kWidth = 200;
    edtEname = foEdit(pnlDetail, "edtEname", 20, kWidth);
    // FormShow disables this field, so the member id is shown read-only.
    edtMid = foEdit(pnlDetail, "edtMid", 10, kWidth);
    edtRpw = foPasswordEdit(pnlDetail, "edtRpw", 15, kWidth);
    edtRpwCheck = foPasswordEdit(pnlDetail, "edtRpwCheck", 15, kWidth);
    edtCtel = foEdit(pnlDetail, "edtCtel", 15, kWidth);
    edtRpwCheck->setPlaceholderText(QStringLiteral("관리자PW 확인을 입력하세요."));
    edtRpwCheck->setToolTip(QStringLiteral("관리자PW 확인을 입력하세요."));
    form->addRow(QStringLiteral("회 사 명"), edtEname);
    form->addRow(QStringLiteral("회원 ID"), edtMid);
    form->addRow(QStringLiteral("관리자 PW"), edtRpw);
    form->addRow(QStringLiteral("관리자PW확인"), edtRpwCheck);
    form->addRow(QStringLiteral("휴 대 폰"), edtCtel);
    outer->addWidget(pnlDetail);
    outer->addStretch();
    // Hidden until btnLoginClick shows it after a correct password.
    pnlDetail->hide();
}
