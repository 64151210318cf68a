/*
 * Runs the branch screen in one of two modes fixed at construction: editing the logged-in branch
 * (gsMId/gsHcode) behind the password bar, or adding a new branch with the detail panel shown at
 * once. Editing loads the row through HcodeSql::fsOpenSql into cdstHcode once the password is
 * right. Adding keeps the results of the id and business-number duplicate checks in m_hcodeChecked
 * and m_enoChecked for HcodeSql::foCheck. Save and stop send HcodeSql statements through pExecSql
 * inside fbShowErrors and treat zero changed rows as an error. A pop-up calendar panel fills
 * either date field.
 */
#include "tfrmipmichcode.h"

#include "adminpasswordcheck.h"
#include "dataerror.h"
#include "dates.h"
#include "dmbase1.h"
#include "enocheck.h"
#include "imemode.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "session.h"
#include "tableopen.h"
#include "text.h"
#include "zipreceivers.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

void info(const QString& text) { fnMsgBox(text, QString(), MsgBox::OK); }

// The window title is the company name with the branch name in brackets, read from the globals
// that a save updates just before.
QString title() { return gsEName + QStringLiteral("(") + gsHname + QStringLiteral(")"); }

} // namespace

// m_adding copies gbAddHcode once, so later changes to the global do not switch the mode of a
// screen that is already open.
TfrmIpmIcHcode::TfrmIpmIcHcode(QWidget* parent)
    : TSettingsScreen(QStringLiteral("frmIpmIcHcode"), QStringLiteral("지점정보"), parent), m_adding(gbAddHcode) {
    buildUi();
    connect(btnLogin, &QPushButton::clicked, this, [this] { btnLoginClick(); });
    connect(btnSClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(btnCheck, &QPushButton::clicked, this, [this] { btnCheckClick(); });
    connect(btnCheckNo, &QPushButton::clicked, this, [this] { btnCheckNoClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnStop, &QPushButton::clicked, this, [this] { btnStopClick(); });
    connect(Sphcode, &QToolButton::clicked, this, [this] { SphcodeClick(); });
    // Both date buttons share one handler, which tells them apart by the sender it is given.
    for (QToolButton* b : {sbtnIn, sbtnOut})
        connect(b, &QToolButton::clicked, this, [this, b] { sbtnInClick(b); });
    connect(btnDateSelect, &QPushButton::clicked, this, [this] { btnDateSelectClick(); });
    connect(btnDateClose, &QPushButton::clicked, this, [this] { btnDateCloseClick(); });
    // The id is kept in upper case whatever case is typed.
    connect(edtHcode, &QLineEdit::textEdited, this, [this](const QString& t) {
        // textEdited fires only for typing, so the setText calls below and in btnCheckClick or
        // pLoadBranch do not come back here.
        if (t == t.toUpper()) return;
        const int pos = edtHcode->cursorPosition();
        edtHcode->setText(t.toUpper());
        edtHcode->setCursorPosition(pos);
    });
    FormShow();
}

// The destructor and closeEvent both reset gbAddHcode, so adding ends whether the screen is closed
// or deleted without a close.
TfrmIpmIcHcode::~TfrmIpmIcHcode() { gbAddHcode = false; }

void TfrmIpmIcHcode::closeEvent(QCloseEvent* event) {
    gbAddHcode = false;
    TSettingsScreen::closeEvent(event);
}

void TfrmIpmIcHcode::pClearFields() {
    for (QLineEdit* e : {edtSPW, edtHcode, edtHname, edtRpw, edtRpwCheck, edtEno, edtOwner, edtItem, edtStatus, edtTel,
                         edtHman, edtIdate, edtHp, edtOdate, edtzip, edtAddr1, edtAddr2})
        e->clear();
    // The radio buttons go back to corporation and shown, the same defaults that THcodeInput has.
    rbCorp->setChecked(true);
    rbShow->setChecked(true);
}

// Adding hides the password bar and the stop button and lets the id be typed. Editing locks the
// id, hides both duplicate-check buttons and is the only mode in which rgGubun can be changed.
void TfrmIpmIcHcode::FormShow() {
    pImeNameClear(this);
    pClearFields();
    Panel35->setVisible(!m_adding);
    pnlDetail->setVisible(m_adding);
    btnStop->setVisible(!m_adding);
    edtHcode->setEnabled(m_adding);
    rgGubun->setEnabled(!m_adding);
    btnCheck->setVisible(m_adding);
    btnCheckNo->setVisible(m_adding);
    if (m_adding) edtHcode->setFocus();
    else edtSPW->setFocus();
}

// Ignored while adding, where no password is asked. A wrong password leaves the panels unchanged;
// a right one swaps the password bar for the details and loads the row, with any load error shown
// by fbShowErrors.
void TfrmIpmIcHcode::btnLoginClick() {
    if (m_adding) return;
    if (!fbAdminPasswordTyped(edtSPW)) return;
    edtSPW->setEnabled(false);
    Panel35->hide();
    pnlDetail->show();
    fbShowErrors([this] { pLoadBranch(); });
    edtHname->setFocus();
}

// A failed open throws to the caller's fbShowErrors. The connection is closed on both paths: the
// catch closes it and rethrows. With no row, the fields stay as FormShow cleared them.
void TfrmIpmIcHcode::pLoadBranch() {
    TMainLinks& links = frmMainLinks();
    const QString sql = HcodeSql::fsOpenSql(gsMId, gsHcode);
    links.Memo1.setText(sql);
    try {
        pTableOpenOrRaise(links.sckiTotal, cdstHcode, QStringLiteral("dstpOpen2"), sql);
    } catch (...) {
        links.SQLConnection1.Close();
        throw;
    }
    links.SQLConnection1.Close();
    if (cdstHcode.IsEmpty()) return;
    auto text = [this](const char* column) { return cdstHcode.FieldByName(QLatin1String(column)).AsString(); };
    edtHcode->setText(text("hcode"));
    edtHname->setText(text("hname"));
    edtRpw->setText(text("hupw"));
    edtEno->setText(text("hno"));
    edtOwner->setText(text("howner"));
    edtItem->setText(text("hitem"));
    edtStatus->setText(text("hstatus"));
    edtTel->setText(text("htel"));
    edtHman->setText(text("hman"));
    // Example: a stored "20240301" is shown as "2024-03-01"; a value of any other length is shown
    // as stored.
    edtIdate->setText(HcodeSql::fsDateShow(text("hinal")));
    edtHp->setText(text("hphone"));
    edtOdate->setText(HcodeSql::fsDateShow(text("honal")));
    edtzip->setText(text("hzipcode"));
    edtAddr1->setText(text("haddr1"));
    edtAddr2->setText(text("haddr2"));
    // A value other than "1" or "0" leaves the radio buttons as FormShow set them.
    if (text("hchk") == QStringLiteral("1")) rbCorp->setChecked(true);
    else if (text("hchk") == QStringLiteral("0")) rbPerson->setChecked(true);
    if (text("hversion") == QStringLiteral("1")) rbShow->setChecked(true);
    else if (text("hversion") == QStringLiteral("0")) rbHide->setChecked(true);
    edtRpwCheck->clear();
}

// A printable character refused by fbHcodeKey is answered with a message and swallowed: returning
// true keeps the key from reaching the field.
bool TfrmIpmIcHcode::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtHcode && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString t = key->text();
        // Keys without a character (arrows, delete, tab) move and edit as usual.
        if (!t.isEmpty() && t.at(0).isPrint() && !HcodeSql::fbHcodeKey(t.at(0))) {
            info(QStringLiteral("영문자와 알파벳만 입력이 가능합니다."));
            return true;
        }
    }
    return TSettingsScreen::eventFilter(watched, event);
}

// Once the id is free it is rewritten in key form by fsHcodeKey and locked together with its
// button, so the id that was checked is the id that is saved.
void TfrmIpmIcHcode::btnCheckClick() {
    if (fbEmpty(edtHcode->text())) {
        info(QStringLiteral("지점 ID를 입력하십시오."));
        edtHcode->setFocus();
        return;
    }
    TMainLinks& links = frmMainLinks();
    bool taken = true;
    // A failed query must not pass for a free id.
    if (!fbShowErrors([&] {
            pTableOpenOrRaise(links.sckiTotal, links.cdstSql, QStringLiteral("dstpFind5"),
                              HcodeSql::fsFindHcodeSql(gsMId, edtHcode->text()));
            taken = !links.cdstSql.IsEmpty();
            links.cdstSql.Close();
        }))
        return;
    if (taken) {
        info(QStringLiteral("이미 존재하는 지점 입니다."));
        return;
    }
    info(QStringLiteral("사용할 수 있는 지점 입니다."));
    edtHcode->setText(HcodeSql::fsHcodeKey(edtHcode->text()));
    m_hcodeChecked = true;
    edtHcode->setEnabled(false);
    btnCheck->setEnabled(false);
    edtHname->setFocus();
}

// fbEnoFree does the check and shows its own messages. On success the number is locked, so the
// checked value is the one saved.
void TfrmIpmIcHcode::btnCheckNoClick() {
    if (!fbEnoFree(edtEno, fbShowErrors)) return;
    m_enoChecked = true;
    edtEno->setEnabled(false);
    btnCheckNo->setEnabled(false);
}

// The calendar opens on the target field's date with "-" and "." removed, so "2024-03-01" becomes
// "20240301". An empty field starts at the server's date, and at the local date when the server
// call fails or the parse gives nothing.
void TfrmIpmIcHcode::sbtnInClick(QToolButton* sender) {
    m_dateTarget = sender == sbtnOut ? edtOdate : edtIdate;
    QString typed = m_dateTarget->text();
    typed.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    std::optional<QDate> start;
    if (!fbEmpty(typed)) start = foStrToDate(fsTrim(typed));
    else fbShowErrors([&] { start = foStrToDate(fsServerDate()); });
    calDate->setSelectedDate(start.value_or(QDate::currentDate()));
    pnlDate->adjustSize();
    const QPoint at = sender->mapTo(this, QPoint(0, 0));
    // Above the button; below it only when the screen has no room above.
    const int y = at.y() >= pnlDate->height() ? at.y() - pnlDate->height() : at.y() + sender->height();
    // The panel's right edge lines up with the button's: with the button at x 500 and 20 wide and
    // a panel 250 wide, x is 270. x is clamped so the panel stays on the screen, and qMax keeps
    // the bound at 0 or more when the panel is wider than the screen.
    pnlDate->move(qBound(0, at.x() - pnlDate->width() + sender->width(), qMax(0, width() - pnlDate->width())), y);
    pnlDate->raise();
    pnlDate->show();
}

void TfrmIpmIcHcode::btnDateSelectClick() {
    // The date is written as yyyy-MM-dd, the same form the loaded dates are shown in. With no
    // target set, the panel just closes.
    if (m_dateTarget) m_dateTarget->setText(calDate->selectedDate().toString(QStringLiteral("yyyy-MM-dd")));
    pnlDate->hide();
}

void TfrmIpmIcHcode::btnDateCloseClick() { pnlDate->hide(); }

void TfrmIpmIcHcode::SphcodeClick() { ZipSearch::fbStart(&cdstHcode, edtzip, edtAddr1, edtAddr2); }

// rbPerson checked gives hchk "0", anything else "1"; rbHide checked gives hversion "0", anything
// else "1".
THcodeInput TfrmIpmIcHcode::input() const {
    THcodeInput in;
    in.hcode = edtHcode->text();
    in.hname = edtHname->text();
    in.rpw = edtRpw->text();
    in.rpwCheck = edtRpwCheck->text();
    in.eno = edtEno->text();
    in.owner = edtOwner->text();
    in.item = edtItem->text();
    in.status = edtStatus->text();
    in.tel = edtTel->text();
    in.hman = edtHman->text();
    in.idate = edtIdate->text();
    in.hp = edtHp->text();
    in.odate = edtOdate->text();
    in.zip = edtzip->text();
    in.addr1 = edtAddr1->text();
    in.addr2 = edtAddr2->text();
    in.hchk = rbPerson->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    in.hversion = rbHide->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    return in;
}

// Field::None maps to no widget, so a check that reports no field moves no focus.
QWidget* TfrmIpmIcHcode::fieldOf(THcodeCheck::Field f) const {
    switch (f) {
    case THcodeCheck::Hcode: return edtHcode;
    case THcodeCheck::Hname: return edtHname;
    case THcodeCheck::Eno: return edtEno;
    case THcodeCheck::Rpw: return edtRpw;
    case THcodeCheck::Hman: return edtHman;
    case THcodeCheck::Tel: return edtTel;
    case THcodeCheck::Hp: return edtHp;
    case THcodeCheck::Idate: return edtIdate;
    case THcodeCheck::Odate: return edtOdate;
    case THcodeCheck::None: break;
    }
    return nullptr;
}

void TfrmIpmIcHcode::btnSaveClick() {
    // Before the password is given the details are hidden, so a save from the bar's button does
    // nothing.
    if (!pnlDetail->isVisibleTo(this)) return;
    THcodeInput in = input();
    // Adding cannot choose the kind: a new branch is always a corporation's.
    if (m_adding) in.hchk = QStringLiteral("1");
    const THcodeCheck check = HcodeSql::foCheck(in, m_adding, m_hcodeChecked, m_enoChecked);
    if (check.field != THcodeCheck::None) {
        info(check.message);
        if (QWidget* w = fieldOf(check.field)) w->setFocus();
        return;
    }
    TMainLinks& links = frmMainLinks();
    // The insert takes the id from the typed input, while the update is keyed by the session's
    // gsHcode, whatever the id field holds.
    const QString sql = m_adding ? HcodeSql::fsInsertSql(gsMId, in) : HcodeSql::fsUpdateSql(gsMId, gsHcode, in);
    links.Memo1.setTextHiding(sql, {in.rpw});
    const bool saved = fbShowErrors([&] {
        links.cdstSql.Close();
        // No row changed means nothing was saved: say so rather than report success.
        const qint64 n = pExecSql(links.sckiTotal, QStringLiteral("dstpFind5"), sql);
        links.SQLConnection1.Close();
        if (n < 1) throw EOrvError(QStringLiteral("inhcode: no row for ") + gsMId + QLatin1Char('/') + gsHcode);
    });
    if (!saved) return;
    // After an add the session moves to the new branch: gsHcode takes the id in key form, the
    // title follows, and the screen closes.
    if (m_adding) {
        info(QStringLiteral("지점 추가완료."));
        gsHcode = HcodeSql::fsHcodeKey(in.hcode);
        gsHname = fsTrim(in.hname);
        links.notifier.requestTitle(title());
        pCloseScreen();
        return;
    }
    // After a change the screen stays open; only the branch name is copied back to the session and
    // the title.
    info(QStringLiteral("수정완료."));
    gsHname = fsTrim(in.hname);
    links.notifier.requestTitle(title());
    edtRpwCheck->clear();
}

// Two Yes/No questions, both defaulting to No, must each be answered Yes. Then the stop statement
// runs, and zero changed rows counts as a failure.
void TfrmIpmIcHcode::btnStopClick() {
    if (m_adding) return;
    const QString caption = QStringLiteral("사용중지");
    const int flag = MsgBox::YesNoDefaultNo | MsgBox::IconQuestion;
    if (fnMsgBox(QStringLiteral(" 해당 지점의 사용을 중지하시겠습니까?\r\r사용을 중지하면 해당 지점의 자료를 더 이상 "
                                "작업하거나 조회할 수 없으며,\r해당 지점으로 로그인 할 수 없습니다. "),
                 caption, flag) != MsgBox::IdYes)
        return;
    if (fnMsgBox(QStringLiteral("사용을 중지하시겠습니까? \r\r사용중지 작업후 프로그램을 종료합니다. "), caption, flag) !=
        MsgBox::IdYes)
        return;
    TMainLinks& links = frmMainLinks();
    const QString sql = HcodeSql::fsStopSql(gsMId, gsHcode);
    links.Memo1.setText(sql);
    const bool stopped = fbShowErrors([&] {
        const qint64 n = pExecSql(links.sckiTotal, QStringLiteral("dstpFind5"), sql);
        links.SQLConnection1.Close();
        if (n < 1) throw EOrvError(QStringLiteral("inhcode: no row for ") + gsMId + QLatin1Char('/') + gsHcode);
    });
    if (!stopped) return;
    info(QStringLiteral("해당 지점은 사용이 중지되었습니다. 프로그램을 종료합니다. \r\r다른 지점으로 로그인 하시기 바랍니다."));
    // The main window is this screen's top-level window; closing it ends the program.
    QWidget* top = window();
    if (top != this) top->close();
    else pCloseScreen();
}

// Also reached from the password bar's own close button.
void TfrmIpmIcHcode::btnCloseClick() { pCloseScreen(); }
