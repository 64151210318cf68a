#include "tfrmipmictimeconf.h"

#include "imemode.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "session.h"
#include "tableopen.h"
#include "tadminbar.h"
#include "timeconfsql.h"
#include "ttwodigitspin.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmIpmIcTimeConf::TfrmIpmIcTimeConf(QWidget* parent)
    : TSettingsScreen(QStringLiteral("frmIpmIcTimeConf"), QStringLiteral("회사 근무시간설정"), parent) {
    QVBoxLayout* outer = nullptr;
    btnSave = pBuildAdminBar(QStringLiteral("저장"), QStringLiteral("btnSave"), outer);

    pnlTime = new QFrame(this);
    pnlTime->setObjectName(QStringLiteral("pnlTime"));
    auto* groups = new QHBoxLayout(pnlTime);
    groups->setContentsMargins(10, 10, 10, 10);
    groups->setSpacing(12);
    groups->addWidget(buildGroup(QStringLiteral("출/퇴근시간 설정"), QStringLiteral("출/퇴근 %1"),
                                 QStringLiteral("출근 시간"), QStringLiteral("퇴근 시간"),
                                 {QStringLiteral("inhour"), QStringLiteral("inmin"), QStringLiteral("outhour"),
                                  QStringLiteral("outmin")}));
    groups->addWidget(buildGroup(QStringLiteral("휴게시간 설정"), QStringLiteral("휴게 %1"),
                                 QStringLiteral("휴게 시간시작"), QStringLiteral("휴게 종료시간"),
                                 {QStringLiteral("rshour"), QStringLiteral("rsmin"), QStringLiteral("rehour"),
                                  QStringLiteral("remin")}));
    outer->addWidget(pnlTime);
    outer->addStretch();
    pnlTime->hide();
    setMinimumWidth(pnlTime->sizeHint().width());

    for (const QString& column : TimeConfSql::fsTimeColumns()) m_spins << spinOf(column);

    connect(btnLogin, &QPushButton::clicked, this, [this] { btnLoginClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });

    pImeNameClear(this);
    FormShow();
}

QGroupBox* TfrmIpmIcTimeConf::buildGroup(const QString& title, const QString& rowCaption, const QString& fromTitle,
                                         const QString& toTitle, const QStringList& stems) {
    auto* box = new QGroupBox(title, pnlTime);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(4);
    auto* from = new QLabel(fromTitle, box);
    auto* to = new QLabel(toTitle, box);
    from->setAlignment(Qt::AlignCenter);
    to->setAlignment(Qt::AlignCenter);
    grid->addWidget(from, 0, 1, 1, 4);
    grid->addWidget(to, 0, 5, 1, 4);
    const QString units[] = {QStringLiteral("시"), QStringLiteral("분 ~"), QStringLiteral("시"), QStringLiteral("분")};
    for (int n = 1; n <= 5; ++n) {
        grid->addWidget(new QLabel(rowCaption.arg(n), box), n, 0);
        for (int k = 0; k < 4; ++k) {
            const QString column = stems[k] + QString::number(n);
            grid->addWidget(new TTwoDigitSpin(TimeConfSql::fsSpinName(column), TimeConfSql::fiMaxValue(column), box),
                            n, 1 + 2 * k);
            grid->addWidget(new QLabel(units[k], box), n, 2 + 2 * k);
        }
    }
    return box;
}

QSpinBox* TfrmIpmIcTimeConf::spinOf(const QString& column) const {
    return findChild<QSpinBox*>(TimeConfSql::fsSpinName(column));
}

QList<int> TfrmIpmIcTimeConf::values() const {
    QList<int> out;
    for (QSpinBox* spin : m_spins) out << spin->value();
    return out;
}

void TfrmIpmIcTimeConf::FormShow() {
    TMainLinks& links = frmMainLinks();
    const QString sql = TimeConfSql::fsOpenSql(gsMId, gsHcode);
    links.Memo1.setText(sql);
    pTableOpenOrRaise(links.sckiTotal, cdstTimeConf, QStringLiteral("dstpOpen1"), sql);
    const QStringList& columns = TimeConfSql::fsTimeColumns();
    // A branch without a row shows zeros; so does an empty column of a row.
    for (int i = 0; i < columns.size(); ++i)
        m_spins[i]->setValue(cdstTimeConf.IsEmpty() ? 0 : cdstTimeConf.FieldByName(columns[i]).AsInteger());
    links.SQLConnection1.Close();
}

void TfrmIpmIcTimeConf::btnLoginClick() {
    if (!pnlTop->fbLogin(QStringLiteral("패스워드가 틀립니다."))) return;
    pnlTime->show();
}

void TfrmIpmIcTimeConf::btnSaveClick() {
    if (!pnlTop->fbLoggedIn()) return;
    fbShowErrors([this] {
        TMainLinks& links = frmMainLinks();
        const QString find = TimeConfSql::fsFindSql(gsMId, gsHcode);
        pTableOpenOrRaise(links.sckiTotal, links.cdstSql, QStringLiteral("dstpFind1"), find);
        const bool exists = !links.cdstSql.IsEmpty() && !links.cdstSql.FieldByName(QStringLiteral("inmid")).AsString().isEmpty();
        links.cdstSql.Close();
        const QString sql = exists ? TimeConfSql::fsUpdateSql(gsMId, gsHcode, values(), gsUser)
                                   : TimeConfSql::fsInsertSql(gsMId, gsHcode, values(), gsUser);
        links.Memo1.setText(sql);
        pExecSql(links.sckiTotal, QStringLiteral("dstpFind1"), sql);
        fnMsgBox(QStringLiteral("저장되었습니다."), QString(), MsgBox::OK);
        links.SQLConnection1.Close();
    });
}

void TfrmIpmIcTimeConf::btnCloseClick() { pCloseScreen(); }
