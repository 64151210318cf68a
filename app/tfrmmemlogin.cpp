#include "tfrmmemlogin.h"

#include "installsettings.h"
#include "keepuppercase.h"
#include "msgbox.h"
#include "tclicklabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* idField(const QString& name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(10);
    e->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
    keepUpperCase(e);
    return e;
}

} // namespace

TfrmMemlogin::TfrmMemlogin(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmMemlogin"));
    setWindowTitle(QStringLiteral("로그인"));
    setModal(true);

    auto* title = new QLabel(QStringLiteral("로그인"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);

    edtMid = idField(QStringLiteral("edtMid"), this);
    edtPuid = idField(QStringLiteral("edtPuid"), this);
    edtPupw = new QLineEdit(this);
    edtPupw->setObjectName(QStringLiteral("edtPupw"));
    edtPupw->setMaxLength(10);
    edtPupw->setEchoMode(QLineEdit::Password);
    edtPupw->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    edtPupw->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);

    ckUserRemember = new QCheckBox(QStringLiteral("아이디 저장"), this);
    ckUserRemember->setObjectName(QStringLiteral("ckUserRemember"));
    ckUserRemember->setChecked(true);

    btnConnect = new QPushButton(QStringLiteral("로그인"), this);
    btnConnect->setObjectName(QStringLiteral("btnConnect"));
    btnConnect->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("취소"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);

    lblJoin = new TClickLabel(QStringLiteral(" 회원가입 "), this);
    lblJoin->setObjectName(QStringLiteral("lblJoin"));
    QFont underline = lblJoin->font();
    underline.setUnderline(true);
    lblJoin->setFont(underline);
    lblSupport = new QLabel(
        QStringLiteral(" ORVANTIK (문의:") + InstallSettings::value(QStringLiteral("SupportPhone")) + QStringLiteral(")"),
        this);
    lblSupport->setObjectName(QStringLiteral("lblSupport"));

    auto* fields = new QGridLayout;
    const QStringList labels = {QStringLiteral("회원 ID"), QStringLiteral("지점 ID"), QStringLiteral("PASSWORD")};
    const QList<QLineEdit*> edits = {edtMid, edtPuid, edtPupw};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(labels[i], this);
        l->setBuddy(edits[i]);
        fields->addWidget(l, i, 0);
        fields->addWidget(edits[i], i, 1);
    }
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
    setTabOrder(btnCancel, ckUserRemember);

    connect(btnConnect, &QPushButton::clicked, this, [this] { btnConnectClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lblJoin, &TClickLabel::clicked, this, [this] { done(ResultYes); });
    connect(ckUserRemember, &QCheckBox::clicked, this, [this] { pRememberIds(); });

    // Remembered ids: both, and only when a branch id was remembered.
    const TMemLogin::Ids ids = TMemLogin::foRememberedIds();
    if (!ids.puid.isEmpty()) {
        edtMid->setText(ids.mid);
        edtPuid->setText(ids.puid);
    }
}

void TfrmMemlogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    focusFirstEmpty();
}

void TfrmMemlogin::focusFirstEmpty() {
    for (QLineEdit* e : {edtMid, edtPuid, edtPupw}) {
        if (e->text().trimmed().isEmpty()) {
            e->setFocus();
            return;
        }
    }
    btnConnect->setFocus();
}

void TfrmMemlogin::pRememberIds() {
    TMemLogin::pRememberIds(ckUserRemember->isChecked(), {edtMid->text(), edtPuid->text()});
}

bool TfrmMemlogin::btnConnectClick() {
    const TMemLogin::Input input{edtMid->text(), edtPuid->text(), edtPupw->text(), ckUserRemember->isChecked()};
    const TMemLogin::Outcome outcome = login_.run(input, onLoggedIn);
    apply(outcome);
    return outcome.loggedIn;
}

void TfrmMemlogin::apply(const TMemLogin::Outcome& o) {
    if (!o.message.isEmpty()) fnMsgBox(o.message, o.caption, MsgBox::OK);
    for (const QString& m : o.laterMessages) fnMsgBox(m, QString(), MsgBox::OK);
    if (o.clearPuid) edtPuid->clear();
    if (o.clearPupw) edtPupw->clear();
    switch (o.focus) {
    case TMemLogin::Field::Puid: edtPuid->setFocus(); break;
    case TMemLogin::Field::Pupw: edtPupw->setFocus(); break;
    default: break;
    }
    if (o.loggedIn) accept();
    else if (o.giveUp) reject();
}
