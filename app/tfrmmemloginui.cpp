// The controls of the login dialog and their places: the title, the three fields, the buttons
// with the sign-up link, the support line.
#include "tfrmmemlogin.h"

#include "controls.h"
#include "formfields.h"
#include "installsettings.h"
#include "keepuppercase.h"
#include "tclicklabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The member and branch ids: Latin capitals whatever is typed.
QLineEdit* idField(QWidget* parent, const QString& name) {
    // Both id fields share one builder, so they get the same length setting, hints and upper-case
    // handling.
    QLineEdit* e = foEdit(parent, name, 10);
    // The hints only ask input methods and virtual keyboards; keepUpperCase does the actual
    // converting.
    e->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
    keepUpperCase(e);
    return e;
}

} // namespace

void TfrmMemlogin::buildUi() {
    auto* title = new QLabel(QStringLiteral("로그인"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);

    edtMid = idField(this, "edtMid");
    edtPuid = idField(this, "edtPuid");
    edtPupw = foPasswordEdit(this, "edtPupw", 10);

    ckUserRemember = new QCheckBox(QStringLiteral("아이디 저장"), this);
    ckUserRemember->setObjectName(QStringLiteral("ckUserRemember"));
    // Remembering ids is on by default, so the ids are kept unless the user clears the box.
    ckUserRemember->setChecked(true);

    btnConnect = foButton(QStringLiteral("로그인"), QStringLiteral("btnConnect"), this);
    btnCancel = foButton(QStringLiteral("취소"), QStringLiteral("btnCancel"), this);

    lblJoin = new TClickLabel(QStringLiteral(" 회원가입 "), this);
    lblJoin->setObjectName(QStringLiteral("lblJoin"));
    QFont underline = lblJoin->font();
    underline.setUnderline(true);
    lblJoin->setFont(underline);
    // The support phone is read from the install settings when the dialog is built.
    lblSupport = new QLabel(QStringLiteral(" ORVANTIK (문의:") +
                                InstallSettings::value(QStringLiteral("SupportPhone")) + QStringLiteral(")"),
                            this);
    lblSupport->setObjectName(QStringLiteral("lblSupport"));

    auto* fields = new QGridLayout;
    const QStringList labels = {QStringLiteral("회원 ID"), QStringLiteral("지점 ID"),
                                QStringLiteral("PASSWORD")};
    const QList<QLineEdit*> edits = {edtMid, edtPuid, edtPupw};
    // The three labels and the three edits are matched by index, so both lists must keep the same
    // order.
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(labels[i], this);
        // The buddy lets a label's mnemonic move focus to its field.
        l->setBuddy(edits[i]);
        fields->addWidget(l, i, 0);
        fields->addWidget(edits[i], i, 1);
    }
    // Row 3, column 1 puts the check box under the fields, lined up with the edits.
    fields->addWidget(ckUserRemember, 3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblJoin);
    buttons->addStretch();
    buttons->addWidget(btnConnect);
    buttons->addWidget(btnCancel);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(24, 20, 24, 16);
    box->addWidget(title);
    box->addSpacing(8);
    box->addLayout(fields);
    box->addSpacing(8);
    box->addLayout(buttons);
    box->addWidget(lblSupport);
    // Borderless: the frame is drawn by the dialog itself.
    setStyleSheet(QStringLiteral("QDialog#frmMemlogin { border: 1px solid #4a5a78; }"));

    // After the password comes "로그인", so that Enter, Enter logs in.
    setTabOrder(edtMid, edtPuid);
    setTabOrder(edtPuid, edtPupw);
    setTabOrder(edtPupw, btnConnect);
    setTabOrder(btnConnect, btnCancel);
    // The check box comes last, after both buttons, so it never sits between the password and
    // "로그인".
    setTabOrder(btnCancel, ckUserRemember);
}
