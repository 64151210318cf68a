/*
 * Edits the branch's working-time row. The constructor builds the controls, gathers the forty spin
 * fields in fsTimeColumns() order and loads the row into them. The time panel stays hidden until
 * the password bar accepts the administrator password. Saving then checks whether the row exists
 * and sends an update or an insert built from the spin values in that same order. The spin list,
 * the column list and the statement's value list therefore line up index for index.
 */
#include "tfrmipmictimeconf.h"

#include "imemode.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "session.h"
#include "tableopen.h"
#include "tadminbar.h"
#include "timeconfsql.h"

#include <QPushButton>
#include <QSpinBox>

TfrmIpmIcTimeConf::TfrmIpmIcTimeConf(QWidget* parent)
    : TSettingsScreen(QStringLiteral("frmIpmIcTimeConf"), QStringLiteral("회사 근무시간설정"), parent) {
    // buildUi has to run first: it creates the buttons connected below and names each spin after
    // its column, which is how spinOf finds them.
    buildUi();
    // m_spins[i] edits fsTimeColumns()[i]; FormShow and values() both rely on this index pairing.
    for (const QString& column : TimeConfSql::fsTimeColumns()) m_spins << spinOf(column);

    connect(btnLogin, &QPushButton::clicked, this, [this] { btnLoginClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });

    pImeNameClear(this);
    // A failed read propagates out of the constructor, so the screen is never handed back to its
    // caller.
    FormShow();
}

QSpinBox* TfrmIpmIcTimeConf::spinOf(const QString& column) const {
    // Gives nullptr when no child spin carries the column's spin name.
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
    // The statement is shown in the main window's memo before it runs.
    links.Memo1.setText(sql);
    pTableOpenOrRaise(links.sckiTotal, cdstTimeConf, QStringLiteral("dstpOpen1"), sql);
    const QStringList& columns = TimeConfSql::fsTimeColumns();
    // A branch without a row shows zeros; so does an empty column of a row.
    for (int i = 0; i < columns.size(); ++i)
        m_spins[i]->setValue(cdstTimeConf.IsEmpty() ? 0 : cdstTimeConf.FieldByName(columns[i]).AsInteger());
    links.SQLConnection1.Close();
}

void TfrmIpmIcTimeConf::btnLoginClick() {
    // A rejected password returns here, and the time panel, and so every spin, stays hidden.
    if (!pnlTop->fbLogin(QStringLiteral("패스워드가 틀립니다."))) return;
    pnlTime->show();
}

void TfrmIpmIcTimeConf::btnSaveClick() {
    // Save does nothing until a password has been accepted, even if the button is clicked.
    if (!pnlTop->fbLoggedIn()) return;
    // Any exception inside is shown as a box by fbShowErrors, and the steps after the failing
    // call, including the success box, do not run.
    fbShowErrors([this] {
        TMainLinks& links = frmMainLinks();
        const QString find = TimeConfSql::fsFindSql(gsMId, gsHcode);
        pTableOpenOrRaise(links.sckiTotal, links.cdstSql, QStringLiteral("dstpFind1"), find);
        // A row counts as present only when one comes back with a non-empty inmid; an empty result
        // or an empty inmid both lead to an insert.
        const bool exists = !links.cdstSql.IsEmpty() && !links.cdstSql.FieldByName(QStringLiteral("inmid")).AsString().isEmpty();
        links.cdstSql.Close();
        // Both builders take values() in column order; e.g. a spin showing 09 for inhour1 becomes
        // the first value of the list.
        const QString sql = exists ? TimeConfSql::fsUpdateSql(gsMId, gsHcode, values(), gsUser)
                                   : TimeConfSql::fsInsertSql(gsMId, gsHcode, values(), gsUser);
        links.Memo1.setText(sql);
        pExecSql(links.sckiTotal, QStringLiteral("dstpFind1"), sql);
        fnMsgBox(QStringLiteral("저장되었습니다."), QString(), MsgBox::OK);
        links.SQLConnection1.Close();
    });
}

void TfrmIpmIcTimeConf::btnCloseClick() { pCloseScreen(); }
