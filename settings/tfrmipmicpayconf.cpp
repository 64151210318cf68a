#include "tfrmipmicpayconf.h"

#include "imemode.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "session.h"
#include "tableopen.h"
#include "tadminbar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The name columns hold at most 50 characters.
constexpr int kNameLength = 50;

QLineEdit* nameField(const QString& name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(kNameLength);
    e->setMinimumWidth(180);
    return e;
}

} // namespace

TfrmIpmIcPayConf::TfrmIpmIcPayConf(QWidget* parent)
    : TSettingsScreen(QStringLiteral("frmIpmIcPayConf"), QStringLiteral("회사 급여설정"), parent) {
    QVBoxLayout* outer = nullptr;
    btnSave = pBuildAdminBar(QStringLiteral("저장"), QStringLiteral("btnSave"), outer);

    pnlTime = new QFrame(this);
    pnlTime->setObjectName(QStringLiteral("pnlTime"));
    auto* groups = new QHBoxLayout(pnlTime);
    groups->setContentsMargins(10, 10, 10, 10);
    groups->setSpacing(12);

    auto* suBox = new QGroupBox(QStringLiteral("수당 항목 설정"), pnlTime);
    auto* suGrid = new QGridLayout(suBox);
    auto* goBox = new QGroupBox(QStringLiteral("공제 항목 설정"), pnlTime);
    auto* goGrid = new QGridLayout(goBox);
    for (int n = 1; n <= 5; ++n) {
        suGrid->addWidget(new QLabel(QStringLiteral("수당%1").arg(n), suBox), n - 1, 0);
        dbesu << nameField(QStringLiteral("dbesu%1").arg(n), suBox);
        suGrid->addWidget(dbesu.last(), n - 1, 1);
        auto* cb = new QComboBox(suBox);
        cb->setObjectName(QStringLiteral("cbsu%1").arg(n));
        cb->addItems(PayConfSql::fsTaxKinds());
        cb->setCurrentIndex(-1);
        cbsu << cb;
        suGrid->addWidget(cb, n - 1, 2);

        goGrid->addWidget(new QLabel(QStringLiteral("공제%1").arg(n), goBox), n - 1, 0);
        dbegong << nameField(QStringLiteral("dbegong%1").arg(n), goBox);
        goGrid->addWidget(dbegong.last(), n - 1, 1);
    }
    groups->addWidget(suBox, 3);
    groups->addWidget(goBox, 2);
    outer->addWidget(pnlTime);
    outer->addStretch();
    pnlTime->hide();
    setMinimumWidth(pnlTime->sizeHint().width());

    connect(btnLogin, &QPushButton::clicked, this, [this] { btnLoginClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });

    pImeNameClear(this);
    FormShow();
}

void TfrmIpmIcPayConf::FormShow() {
    TMainLinks& links = frmMainLinks();
    const QString sql = PayConfSql::fsOpenSql(gsMId, gsHcode);
    links.Memo1.setText(sql);
    pTableOpenOrRaise(links.sckiTotal, cdstPayConf, QStringLiteral("dstpOpen1"), sql);
    const bool empty = cdstPayConf.IsEmpty();
    auto text = [&](const QString& column) { return empty ? QString() : cdstPayConf.FieldByName(column).AsString(); };
    for (int n = 1; n <= 5; ++n) {
        dbesu[n - 1]->setText(text(QStringLiteral("insuname%1").arg(n)));
        cbsu[n - 1]->setCurrentIndex(PayConfSql::fiIndexOfCheck(text(QStringLiteral("insuchk%1").arg(n))));
        dbegong[n - 1]->setText(text(QStringLiteral("ingoname%1").arg(n)));
    }
    links.SQLConnection1.Close();
}

TPayConfValues TfrmIpmIcPayConf::values() const {
    TPayConfValues v;
    for (int i = 0; i < 5; ++i) {
        v.suNames << dbesu[i]->text();
        v.suChecks << PayConfSql::fsCheckOfIndex(cbsu[i]->currentIndex());
        v.goNames << dbegong[i]->text();
    }
    return v;
}

void TfrmIpmIcPayConf::btnLoginClick() {
    if (!pnlTop->fbLogin(QStringLiteral("비밀번호가 틀립니다."))) return;
    pnlTime->show();
}

void TfrmIpmIcPayConf::btnSaveClick() {
    if (!pnlTop->fbLoggedIn()) return;
    fbShowErrors([this] {
        TMainLinks& links = frmMainLinks();
        pTableOpenOrRaise(links.sckiTotal, links.cdstSql, QStringLiteral("dstpFind1"), PayConfSql::fsFindSql(gsMId, gsHcode));
        const bool exists = !links.cdstSql.IsEmpty() && !links.cdstSql.FieldByName(QStringLiteral("inmid")).AsString().isEmpty();
        links.cdstSql.Close();
        const QString sql = exists ? PayConfSql::fsUpdateSql(gsMId, gsHcode, values(), gsUser)
                                   : PayConfSql::fsInsertSql(gsMId, gsHcode, values(), gsUser);
        links.Memo1.setText(sql);
        pExecSql(links.sckiTotal, QStringLiteral("dstpFind1"), sql);
        links.SQLConnection1.Close();
        fnMsgBox(QStringLiteral("저장완료."), QString(), MsgBox::OK);
    });
}

void TfrmIpmIcPayConf::btnCloseClick() { pCloseScreen(); }
