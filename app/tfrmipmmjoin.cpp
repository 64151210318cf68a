/*
 * Runs the three-page sign-up dialog. Page 1 needs both consent boxes, page 2 needs the
 * confirmation box, and page 3 collects the member and its first branch. The id check and the
 * business-number check each set a flag (vsMidChk, m_enoChecked) and lock their field.
 * btnJoinClick passes those flags with the collected input to MemJoin::foCheck before pJoin writes
 * anything. pJoin writes the member on the central connection and then member plus branch through
 * sckiTotal, keeping in m_centralTried and m_centralWritten which id reached the central server so
 * that a retry can resume. Password fields are checked when focus leaves them, and a calendar
 * panel and a postal search fill the read-only date and address fields.
 */
#include "tfrmipmmjoin.h"

#include "dataerror.h"
#include "dates.h"
#include "dmbase1.h"
#include "enocheck.h"
#include "imemode.h"
#include "installsettings.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "serverauth.h"
#include "session.h"
#include "tableopen.h"
#include "text.h"
#include "tzipstartpage.h"
#include "zipreceivers.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <optional>

namespace {

// An OK-only message box; without a caption an empty QString is passed.
void info(const QString& text, const QString& caption = QString()) { fnMsgBox(text, caption, MsgBox::OK); }

// A server's or a connection's error reaches the user with its own text.
bool fbShowErrors(const std::function<void()>& action) {
    // Any std::exception from the action becomes a message box with its what() text and a false
    // result, so callers only test the bool and stop. Exceptions not derived from std::exception
    // are not caught here.
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        info(QString::fromUtf8(e.what()));
        return false;
    }
}

// Read from the install settings on each call; the same host is used to connect the member
// connection and is passed into both insert statements.
QString addHost() { return InstallSettings::value(QStringLiteral("ADDHOSTNAME")); }

} // namespace

// Every pointer used in the connects below is created by buildUi, so it must run first. Both
// cancel buttons ask before closing, while btnDisagree rejects at once.
TfrmIpmMjoin::TfrmIpmMjoin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmIpmMjoin"));
    setWindowTitle(QStringLiteral("ORVANTIK 출/퇴근관리  (회원가입)"));
    setModal(true);
    buildUi();
    resize(620, 617);

    connect(chkAll, &QCheckBox::clicked, this, [this] { chkAllClick(); });
    connect(chkService, &QCheckBox::clicked, this, [this] { chkAgreeClick(); });
    connect(chkPrivacy, &QCheckBox::clicked, this, [this] { chkAgreeClick(); });
    connect(btnAgree, &QPushButton::clicked, this, [this] { btnAgreeClick(); });
    connect(btnDisagree, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnCancel2, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(btnPrev, &QPushButton::clicked, this, [this] { btnPrevClick(); });
    connect(btnMidChk, &QPushButton::clicked, this, [this] { btnMidChkClick(); });
    connect(btnCheckNo, &QPushButton::clicked, this, [this] { btnCheckNoClick(); });
    connect(sbtnIn, &QToolButton::clicked, this, [this] { sbtnInClick(); });
    connect(btnDateSelect, &QPushButton::clicked, this, [this] { btnDateSelectClick(); });
    connect(btnDateClose, &QPushButton::clicked, this, [this] { btnDateCloseClick(); });
    connect(Sphcode, &QToolButton::clicked, this, [this] { SphcodeClick(); });
    connect(btnJoin, &QPushButton::clicked, this, [this] { btnJoinClick(); });
    // Focus events of these five fields drive the input-mode switch (id, name, e-mail) and the
    // leave checks (the two passwords).
    for (QWidget* w : {static_cast<QWidget*>(edtMid), static_cast<QWidget*>(edtMpw1), static_cast<QWidget*>(edtMpw2),
                       static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit4)})
        w->installEventFilter(this);

    // The dialog starts on the terms page with no id checked. Connections are opened here so that
    // later checks find them ready, and the postal receivers are cleared so that a search answers
    // only into this dialog.
    edtMid->setEnabled(true);
    vsMidChk = false;
    showPage(pnlMain1);
    pOpenConnections();
    ZipSearch::pClearReceivers();
}

TfrmIpmMjoin::~TfrmIpmMjoin() = default;

// Tries BaseServer first and falls back to BaseBkServer on the same port only when an EOrvError
// was thrown and the connection is still closed. Any other exception, or a failure of the backup,
// goes to the caller. An open connection is left as it is.
void TfrmIpmMjoin::pOpenCentral() {
    TSQLConnection& conn = frmMainLinks().SQLConnection2;
    if (conn.Connected()) return;
    const QString port = InstallSettings::value(QStringLiteral("CentralPort"));
    try {
        pConnectServerPort(conn, QStringLiteral("HostName= ") + InstallSettings::value(QStringLiteral("BaseServer")), port);
    } catch (const EOrvError&) {
        if (!conn.Connected())
            pConnectServerPort(conn, QStringLiteral("HostName= ") + InstallSettings::value(QStringLiteral("BaseBkServer")),
                               port);
    }
}

void TfrmIpmMjoin::pOpenConnections() {
    // Unreachable servers show up at the first check that needs them, with their own text.
    try {
        pOpenCentral();
    } catch (const std::exception&) {
    }
    // A member connection that is open to a host other than addHost() is closed before the connect
    // below.
    TSQLConnection& member = frmMainLinks().SQLConnection1;
    if (member.Connected() && member.HostName() != addHost()) member.Close();
    try {
        pConnectServerPort(member, QStringLiteral("HostName= ") + addHost(),
                           InstallSettings::value(QStringLiteral("MemberPort")));
        pRunDM(dmBase1, QStringLiteral("dmBase1"));
    } catch (const std::exception&) {
    }
}

// Accept, reject and closing all end here, so the central connection is closed and the floating
// calendar hidden whatever the result.
void TfrmIpmMjoin::done(int result) {
    frmMainLinks().SQLConnection2.Close();
    pnlDate->hide();
    QDialog::done(result);
}

void TfrmIpmMjoin::showPage(QFrame* page) { m_pages->setCurrentWidget(page); }

// Focus entering the id or e-mail field selects input mode 0, and entering the name field selects
// mode 1. Focus leaving a password field schedules its check. The event is always handed on to
// QDialog's filter and is never swallowed.
bool TfrmIpmMjoin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == edtMid || watched == Edit4) pHanEngMode(0, static_cast<QWidget*>(watched));
        else if (watched == Edit1) pHanEngMode(1, Edit1);
    } else if (event->type() == QEvent::FocusOut && (watched == edtMpw1 || watched == edtMpw2)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching windows or opening a menu is not leaving the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !m_inExit) {
            // Checked once the focus has arrived, so that the field can take it back.
            QTimer::singleShot(0, this, [this, watched] {
                // Example: the user types "ab" into edtMpw1 and clicks btnPrev. Focus lands on
                // btnPrev, this returns early, and the page changes without a length message.
                QWidget* now = QApplication::focusWidget();
                // Going back or giving up needs no password; the join checks it itself (once).
                if (now == btnPrev || now == btnCancel || now == btnJoin || m_pages->currentWidget() != pnlMain3) return;
                if (watched == edtMpw1) edtMpw1Exit();
                else edtMpw2Exit();
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}

// chkAll drives both agreement boxes to its own state.
void TfrmIpmMjoin::chkAllClick() {
    chkService->setChecked(chkAll->isChecked());
    chkPrivacy->setChecked(chkAll->isChecked());
}

// Keeps chkAll checked exactly when both single boxes are checked.
void TfrmIpmMjoin::chkAgreeClick() { chkAll->setChecked(chkService->isChecked() && chkPrivacy->isChecked()); }

void TfrmIpmMjoin::btnAgreeClick() {
    if (chkService->isChecked() && chkPrivacy->isChecked()) {
        showPage(pnlMain2);
        return;
    }
    info(QStringLiteral(" 회원약관, 개인정보 수집.이용, 개인정보 취급방침에 동의하셔야만 회원 가입이 가능합니다. \r\r"
                        " 각각의 \"동의합니다.\" 에 체크 후 작업하십시오. "));
}

// The id field gets the first focus on page 3.
void TfrmIpmMjoin::btnNextClick() {
    if (!chkConfirm->isChecked()) {
        info(QStringLiteral("하단 \"□ 본 내용을 확인 후 회원가입 합니다.\" 을 체크한 후 회원가입을 눌러주십시오."));
        return;
    }
    showPage(pnlMain3);
    edtMid->setFocus();
}

// Only an explicit No keeps the dialog open.
void TfrmIpmMjoin::btnCancelClick() {
    if (fnMsgBox(QStringLiteral("회원가입을 취소 하시겠습니까? "), QStringLiteral("회원가입 취소"), MsgBox::YesNo) ==
        MsgBox::IdNo)
        return;
    reject();
}

// Goes back to page 1, not to page 2.
void TfrmIpmMjoin::btnPrevClick() { showPage(pnlMain1); }

// Sign-up comes before login: its statements run as the anonymous role, whatever session the
// program had (only a screen tour shows this dialog after a login).
void TfrmIpmMjoin::pAnonymous() { pServerLogout(); }

// The previous result is cleared first, so a failed check or one that ends early leaves the join
// refused. Local format checks come first, and the field is cleared only for the "입력오류" caption.
// Then the central lookup runs, where any returned row means the id is taken. A free id locks the
// field so that the checked id cannot change before the join.
void TfrmIpmMjoin::btnMidChkClick() {
    pAnonymous();
    vsMidChk = false;
    edtMid->setEnabled(true);
    const TMemJoinCheck local = MemJoin::foMidCheck(edtMid->text());
    if (local.field != TMemJoinCheck::None) {
        info(local.message, local.caption);
        if (local.caption == QStringLiteral("입력오류")) edtMid->clear();
        edtMid->setFocus();
        return;
    }
    TMainLinks& links = frmMainLinks();
    bool taken = true;
    if (!fbShowErrors([&] {
            pOpenCentral();
            pTableOpenOrRaise(links.sckiBase, links.cdstSqlbase, QStringLiteral("dstpFind1"),
                              MemJoin::fsFindMidSql(edtMid->text()));
            // An empty result set means no member has this id.
            taken = !links.cdstSqlbase.IsEmpty();
            links.cdstSqlbase.Close();
        }))
        return;
    if (taken) {
        info(QStringLiteral("이미 사용중인 아이디 입니다."), QStringLiteral("아이디 중복"));
        edtMid->clear();
        edtMid->setFocus();
        return;
    }
    info(QStringLiteral("사용가능한 아이디입니다."), QStringLiteral("확인"));
    edtMid->setEnabled(false);
    vsMidChk = true;
    edtMpw1->setFocus();
}

// m_inExit is set for the whole check so that the focus moving to the message box does not start
// another check. Example: "ab1" trims to three characters, so the field is cleared and keeps the
// focus.
void TfrmIpmMjoin::edtMpw1Exit() {
    m_inExit = true;
    if (fbEmpty(edtMpw1->text())) {
        info(QStringLiteral("회원 비밀번호를 입력하세요."), QStringLiteral("입력오류"));
        edtMpw1->setFocus();
    } else if (fsTrim(edtMpw1->text()).size() < 4) {
        info(QStringLiteral("회원 비밀번호는 4자리이상 입력해야 합니다."), QStringLiteral("자릿수 오류"));
        edtMpw1->clear();
        edtMpw1->setFocus();
    }
    m_inExit = false;
}

void TfrmIpmMjoin::edtMpw2Exit() {
    m_inExit = true;
    // Compares the raw texts without trimming, so "abcd" and "abcd " do not match.
    if (edtMpw2->text() != edtMpw1->text()) {
        info(QStringLiteral("회원 비밀번호가 맞지않습니다."), QStringLiteral("비밀번호 오류"));
        edtMpw2->setFocus();
    }
    m_inExit = false;
}

// When the number is free, the field and its button are locked so that the checked number cannot
// change before the join. Lookup errors are reported through fbShowErrors.
void TfrmIpmMjoin::btnCheckNoClick() {
    pAnonymous();
    if (!fbEnoFree(edtEno, fbShowErrors)) return;
    m_enoChecked = true;
    edtEno->setEnabled(false);
    btnCheckNo->setEnabled(false);
    edtOwner->setFocus();
}

void TfrmIpmMjoin::sbtnInClick() {
    QString typed = edtIdate->text();
    // Dashes and dots are stripped, so a "yyyy-MM-dd" value written by btnDateSelectClick reaches
    // foStrToDate as eight digits.
    typed.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    std::optional<QDate> start;
    if (!fbEmpty(typed)) start = foStrToDate(fsTrim(typed));
    else {
        // With an empty field, the calendar opens at the server's date, or at the local date when
        // the server cannot be reached.
        try {
            start = foStrToDate(fsServerDate());
        } catch (const std::exception&) {
        }
    }
    calDate->setSelectedDate(start.value_or(QDate::currentDate()));
    pnlDate->adjustSize();
    // The panel's right edge lines up with the button's right edge, just below it, kept inside
    // pnlMain3. Example: a button at x=400, 20 wide, and a panel 250 wide give x=170; on a page
    // only 300 wide the limit is 50, so x=50. The qMax keeps the upper bound at 0 or more when the
    // panel is larger than the page.
    const QPoint at = sbtnIn->mapTo(pnlMain3, QPoint(0, sbtnIn->height()));
    pnlDate->move(qBound(0, at.x() - pnlDate->width() + sbtnIn->width(), qMax(0, pnlMain3->width() - pnlDate->width())),
                  qBound(0, at.y(), qMax(0, pnlMain3->height() - pnlDate->height())));
    pnlDate->raise();
    pnlDate->show();
}

void TfrmIpmMjoin::btnDateSelectClick() {
    edtIdate->setText(calDate->selectedDate().toString(QStringLiteral("yyyy-MM-dd")));
    pnlDate->hide();
}

void TfrmIpmMjoin::btnDateCloseClick() { pnlDate->hide(); }

// Created on first use and kept afterwards. The QPointer turns null if the page is destroyed, so
// the next call builds a new one.
TZipStartPage* TfrmIpmMjoin::zipPage() {
    if (!m_zipPage) {
        m_zipPage = new TZipStartPage(this);
        m_zipPage->readsResult = [] { return true; };
        m_zipPage->onResult = [this](const TZipResult& r) { pZipResult(r); };
    }
    return m_zipPage;
}

void TfrmIpmMjoin::pZipResult(const TZipResult& r) {
    // An empty code means no address was chosen, and the fields keep their old values.
    if (r.zipNo.isEmpty()) return;
    edtzip->setText(r.zipNo);
    edtAddr1->setText(r.roadAddrPart1);
    edtAddr2->setText(r.addrDetail);
    edtAddr2->setFocus();
}

void TfrmIpmMjoin::SphcodeClick() {
    // The main window's receivers stay clear: this search answers only into this dialog.
    ZipSearch::pClearReceivers();
    const QString startPage = InstallSettings::value(QStringLiteral("ZipSearchPage"));
    // Without a configured start page the button does nothing.
    if (startPage.isEmpty()) return;
    zipPage()->load(QUrl(startPage));
}

// Raw texts are collected without trimming; hchk comes from which radio button is checked.
TMemJoinInput TfrmIpmMjoin::input() const {
    TMemJoinInput in;
    in.mid = edtMid->text();
    in.pw1 = edtMpw1->text();
    in.pw2 = edtMpw2->text();
    in.name = Edit1->text();
    in.phone = Edit3->text();
    in.email = Edit4->text();
    THcodeInput& b = in.branch;
    b.hcode = edtHcode->text();
    b.hname = edtHname->text();
    b.rpw = edtRpw->text();
    b.rpwCheck = edtRpwCheck->text();
    b.eno = edtEno->text();
    b.owner = edtOwner->text();
    b.item = edtItem->text();
    b.status = edtStatus->text();
    b.tel = edtTel->text();
    b.hman = edtHman->text();
    b.idate = edtIdate->text();
    b.hp = edtHp->text();
    b.zip = edtzip->text();
    b.addr1 = edtAddr1->text();
    b.addr2 = edtAddr2->text();
    b.hchk = MemJoin::fsHchk(rbCorp->isChecked());
    return in;
}

// Maps the field that foCheck blames to the widget that gets the focus. Eno goes to the field
// while it is enabled and to its check button once it is locked. None gives nullptr, so nothing is
// focused.
QWidget* TfrmIpmMjoin::fieldOf(TMemJoinCheck::Field field) const {
    using F = TMemJoinCheck::Field;
    switch (field) {
    case F::Mid: return edtMid;
    case F::MidCheck: return btnMidChk;
    case F::Pw1: return edtMpw1;
    case F::Pw2: return edtMpw2;
    case F::Name: return Edit1;
    case F::Phone: return Edit3;
    case F::Hcode: return edtHcode;
    case F::Hname: return edtHname;
    case F::Eno: return edtEno->isEnabled() ? static_cast<QWidget*>(edtEno) : static_cast<QWidget*>(btnCheckNo);
    case F::Rpw: return edtRpw;
    case F::Hman: return edtHman;
    case F::Tel: return edtTel;
    case F::Hp: return edtHp;
    case F::None: break;
    }
    return nullptr;
}

// Nothing is written unless the whole form passes. gsDate is taken from the server, or from the
// local date when that fails, before both statements embed it.
bool TfrmIpmMjoin::btnJoinClick() {
    const TMemJoinInput in = input();
    const TMemJoinCheck check = MemJoin::foCheck(in, vsMidChk, m_enoChecked);
    if (check.field != TMemJoinCheck::None) {
        info(check.message, check.caption);
        if (QWidget* w = fieldOf(check.field)) w->setFocus();
        return false;
    }
    try {
        gsDate = fsServerDate();
    } catch (const std::exception&) {
        gsDate = fsToday();
    }

    if (pJoin(in)) {
        info(QStringLiteral("회원가입이 완료되었습니다.\r\r프로그램을 재시작하여 회원과 지점ID/PASWWORD 로 로그인 하세요."),
             QStringLiteral("회원가입 성공"));
        accept();
        return true;
    }
    info(QStringLiteral("회원가입에 실패했습니다.\r\r입력하신 내용을 확인하신 후 재시도 하세요."),
         QStringLiteral("회원가입 실패"));
    return false;
}

// The central server, where login looks first, takes the member first; the member's server then
// takes member and first branch in one transaction (the database accepts them only for an id
// the central server has just registered for it). What can be left half-written is the central
// row alone: this dialog remembers it wrote it, and the next "회원가입" finishes the sign-up on
// the member's server instead of finding the id taken.
bool TfrmIpmMjoin::pJoin(const TMemJoinInput& in) {
    pAnonymous();
    TMainLinks& links = frmMainLinks();
    const QString memberSql = MemJoin::fsInsertMemberSql(in, gsDate, addHost());
    const QString pairSql = MemJoin::fsInsertMemberAndHcodeSql(in, gsDate, addHost());
    const QString mid = fsTrim(in.mid);
    // Skipped when an earlier call already wrote this id's central row but failed at the second
    // step.
    if (m_centralWritten != mid) {
        bool triedBefore = false;
        // Memo1 receives the statement, with the password values passed to setTextHiding.
        links.Memo1.setTextHiding(memberSql, {in.pw1});
        try {
            pOpenCentral();
            // triedBefore is read before m_centralTried is updated, so it is true only when an
            // earlier call already sent this same id. Example: a first try loses its answer after
            // the server stored the row; the second try gets 23505 with triedBefore true and goes
            // on as if written.
            triedBefore = m_centralTried == mid;
            m_centralTried = mid;
            pExecSql(links.sckiBase, QStringLiteral("dstpFind1"), memberSql);
        } catch (const EOrvError& e) {
            links.Memo1.Add(QString::fromUtf8(e.what()));
            // 23505: the row is there already; ours when an earlier try of this dialog lost its answer.
            if (e.sqlState() != QLatin1String("23505") || !triedBefore) return false;
        } catch (const std::exception& e) {
            links.Memo1.Add(QString::fromUtf8(e.what()));
            return false;
        }
        // Reached after a successful insert or a tolerated duplicate.
        m_centralWritten = mid;
    }
    links.Memo1.setTextHiding(pairSql, {in.pw1, in.branch.rpw});
    try {
        pExecSql(links.sckiTotal, QStringLiteral("dstpFind1"), pairSql);
    } catch (const std::exception& e) {
        links.Memo1.Add(QString::fromUtf8(e.what()));
        return false;
    }
    // Cleared once both rows exist, so a later join of another id, or of the same id, starts again
    // at the central server.
    m_centralWritten.clear();
    return true;
}
