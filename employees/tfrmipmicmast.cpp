// "직원관리": set-up, the list, the editor, add mode, the number proposal, the check-list guards
// and the date and address buttons. Saving, deleting and closing are in tfrmipmicmastsave.cpp,
// the RF card and the photo in tfrmipmicmastrf.cpp.
#include "tfrmipmicmast.h"

#include "calendarpanel.h"
#include "checkitems.h"
#include "checklistbox.h"
#include "checklistguards.h"
#include "dates.h"
#include "dmbase1.h"
#include "errortext.h"
#include "icmastlistsql.h"
#include "imemode.h"
#include "kumkedit.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "radiogroup.h"
#include "rfcardpanel.h"
#include "session.h"
#include "swnoproposal.h"
#include "tableopen.h"
#include "text.h"
#include "zipreceivers.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Provider name for the one-off lookups run through cdstSql during set-up and the number proposal.
const QString kFind = QStringLiteral("dstpFind1");

// Checks one of two buttons of an exclusive pair, or neither.
void setPair(QButtonGroup* group, QRadioButton* first, QRadioButton* second, int which) {
    // Exclusivity is lifted while both buttons are set, because an exclusive group will not let
    // its checked button be unchecked, so which = -1 could not clear the pair.
    group->setExclusive(false);
    first->setChecked(which == 0);
    second->setChecked(which == 1);
    group->setExclusive(true);
}

} // namespace

TfrmIpmIcMast::TfrmIpmIcMast(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmIpmIcMast"));
    setWindowTitle(QStringLiteral("직원관리"));
    // ui.setup receives the list and tap data sets before any handler is connected to them.
    ui.setup(this, &cdstIcMast, &cdstRfcard);
    // The tap list takes no inserts: its BeforeInsert hook answers false to every one.
    cdstRfcard.BeforeInsert = [](TClientDataSet&) { return false; };
    pConnectSignals();
    resize(1160, 720);
    // FormCreate runs last. Its server errors are shown by guarded rather than thrown out of the
    // constructor.
    FormCreate();
}

TfrmIpmIcMast::~TfrmIpmIcMast() {
    // The data-set hooks capture this, so they are dropped before the member data sets are torn
    // down and can no longer call into the form.
    cdstIcMast.AfterScroll = nullptr;
    cdstRfcard.AfterScroll = nullptr;
}

void TfrmIpmIcMast::pConnectSignals() {
    // Turns a member-function pointer into a slot lambda, so each connect below stays one line;
    // the receiver this ties each connection's lifetime to the form.
    auto handler = [this](void (TfrmIpmIcMast::*method)()) { return [this, method] { (this->*method)(); }; };
    connect(ui.Button1, &QPushButton::clicked, this, handler(&TfrmIpmIcMast::Button1Click));
    connect(ui.ComboBox1, &QComboBox::currentIndexChanged, this, handler(&TfrmIpmIcMast::ComboBox1Change));
    connect(ui.edtSearch, &QLineEdit::textChanged, this, handler(&TfrmIpmIcMast::edtSearchChange));
    connect(ui.btnApp, &QPushButton::clicked, this, handler(&TfrmIpmIcMast::btnAppClick));
    connect(ui.sbtnSwno, &QToolButton::clicked, this, handler(&TfrmIpmIcMast::sbtnSwnoClick));
    connect(ui.Button3, &QPushButton::clicked, this, handler(&TfrmIpmIcMast::Button3Click));
    connect(ui.btnDel, &QPushButton::clicked, this, handler(&TfrmIpmIcMast::btnDelClick));
    connect(ui.Button6, &QPushButton::clicked, this, handler(&TfrmIpmIcMast::Button6Click));
    // The three date buttons share one handler, which tells them apart by the button it is passed.
    for (QToolButton* b : {ui.sbtnIn, ui.sbtnOut, ui.sbtnBirth})
        connect(b, &QToolButton::clicked, this, [this, b] { sbtnInClick(b); });
    connect(ui.Sphcode, &QToolButton::clicked, this, handler(&TfrmIpmIcMast::SphcodeClick));
    connect(ui.clbWorkT, &TCheckListBox::ClickCheck, this, &TfrmIpmIcMast::clbWorkTClickCheck);
    connect(ui.clbRestT, &TCheckListBox::ClickCheck, this, &TfrmIpmIcMast::clbRestTClickCheck);
    connect(ui.clbSudangt, &TCheckListBox::ClickCheck, this, &TfrmIpmIcMast::clbSudangtClickCheck);
    connect(ui.clbGongt, &TCheckListBox::ClickCheck, this, &TfrmIpmIcMast::clbGongtClickCheck);
    connect(ui.clbTaxt, &TCheckListBox::ClickCheck, this, &TfrmIpmIcMast::clbTaxtClickCheck);
    connect(ui.rgworkday, &TRadioGroup::Click, this, handler(&TfrmIpmIcMast::rgworkdayClick));
    connect(ui.sbtnrfcard, &QToolButton::clicked, this, handler(&TfrmIpmIcMast::sbtnrfcardClick));
    connect(ui.pnlRfcard->btnrfFind, &QPushButton::clicked, this, handler(&TfrmIpmIcMast::btnrfFindClick));
    connect(ui.pnlRfcard->btnSelrfcard, &QPushButton::clicked, this, handler(&TfrmIpmIcMast::btnSelrfcardClick));
    connect(ui.pnlRfcard->btnrfClose, &QPushButton::clicked, this, handler(&TfrmIpmIcMast::btnrfCloseClick));
    connect(ui.mnuPhotoInit, &QAction::triggered, this, handler(&TfrmIpmIcMast::mnuPhotoInitClick));
    // A chosen date goes, as yyyy-MM-dd, to the edit that pOpenCalendar recorded.
    connect(ui.pnlCalendar, &TCalendarPanel::chosen, this, [this](const QDate& d) {
        if (m_calendarTarget) m_calendarTarget->setText(d.toString(QStringLiteral("yyyy-MM-dd")));
    });
    // Closing forgets the target and re-enables the list and editor that pSetPanelOpen(true)
    // disabled.
    connect(ui.pnlCalendar, &TCalendarPanel::closed, this, [this] {
        m_calendarTarget = nullptr;
        pSetPanelOpen(false);
    });
    cdstIcMast.AfterScroll = [this](TClientDataSet&) { cdstIcMastAfterScroll(); };
    cdstRfcard.AfterScroll = [this](TClientDataSet&) { cdstRfcardAfterScroll(); };
}

void TfrmIpmIcMast::guarded(const std::function<void()>& action) {
    // m_depth counts nested handlers. For example, Button3Click → pSave → Button1Click reaches
    // depth 2, drops back to 1, and only the outer call, on reaching 0, closes SQLConnection1.
    ++m_depth;
    try {
        action();
    } catch (const std::exception& e) {
        // The exception is swallowed here, so the decrement below runs after an error too and the
        // caller carries on.
        fnMsgBox(fsErrorText(e), QString(), MsgBox::OK);
    }
    if (--m_depth == 0) frmMainLinks().SQLConnection1.Close();
}

void TfrmIpmIcMast::FormCreate() {
    guarded([this] {
        pInit();
        // The name, address and bank fields get one input mode and the English name gets the
        // other.
        pImeNameClear(this);
        for (QWidget* w : {static_cast<QWidget*>(ui.edtName), static_cast<QWidget*>(ui.edtPname),
                           static_cast<QWidget*>(ui.edtDname), static_cast<QWidget*>(ui.edtAddr1),
                           static_cast<QWidget*>(ui.edtAddr2), static_cast<QWidget*>(ui.edtBank)})
            pHanEngMode(1, w);
        pHanEngMode(0, ui.edtEname);
        pSetBrowsing();

        // Both settings queries reuse cdstSql. Each open replaces the previous result, so the
        // items are read out before the next open.
        TDSProviderConnection& total = frmMainLinks().sckiTotal;
        QStringList work, rest, allowance, deduction;
        // A false open or an empty settings result leaves those lists empty instead of stopping
        // set-up.
        if (fbTableOpen(total, cdstSql, kFind, fsTimeConfSql(gsMId, gsHcode)) && !cdstSql.IsEmpty()) {
            work = foWorkItems(cdstSql);
            rest = foRestItems(cdstSql);
        }
        if (fbTableOpen(total, cdstSql, kFind, fsPayConfSql(gsMId, gsHcode)) && !cdstSql.IsEmpty()) {
            allowance = foAllowanceItems(cdstSql);
            deduction = foDeductionItems(cdstSql);
        }
        cdstSql.Close();
        // The lists are filled even when empty, so a branch without settings shows empty check
        // lists; listCounts and the Count() == 0 flag in pSave and Button6Click see these sizes.
        ui.clbWorkT->setItems(work);
        ui.clbRestT->setItems(rest);
        ui.clbSudangt->setItems(allowance);
        ui.clbGongt->setItems(deduction);
    });
}

void TfrmIpmIcMast::pInit() {
    // -1 leaves both gender and nationality unchecked.
    setPair(ui.genderGroup, ui.rbM, ui.rbF, -1);
    setPair(ui.nationGroup, ui.rbK, ui.rbFo, -1);
    for (QLineEdit* e : {ui.edtSwno, ui.edtIdCode, ui.edtRfCard1, ui.edtName, ui.edtEname, ui.edtjuno, ui.edtBirth,
                         ui.edtIdate, ui.edtOdate, ui.edtPname, ui.edtDname, ui.edtHp, ui.edtzip, ui.edtAddr1,
                         ui.edtAddr2, ui.edtBankNo, ui.edtBank, static_cast<QLineEdit*>(ui.edtMoney)})
        e->clear();
    // Defaults are the third item of both pay groups and the first work-day item; clbWeek is
    // hidden because it only applies to work-day item 3.
    ui.rgpay->setItemIndex(2);
    ui.rgpaygb->setItemIndex(2);
    ui.rgworkday->setItemIndex(0);
    ui.clbWeek->clearChecks();
    ui.clbWeek->setVisible(false);
    ui.imgphoto->clear();
    // Reset together with the photo box, so an empty box now means there is no stored photo to
    // keep.
    m_storedPhotoUnreadable = false;
}

// The item counts of the four settings lists, passed along when a list row is read into editor
// values.
TListCounts TfrmIpmIcMast::listCounts() const {
    return {ui.clbWorkT->Count(), ui.clbRestT->Count(), ui.clbSudangt->Count(), ui.clbGongt->Count()};
}

// Browsing: "추가" and "삭제" usable, the number fixed.
void TfrmIpmIcMast::pSetBrowsing() {
    // pSave hands m_adding to foSaveInputCheck and to the writer; while browsing, an empty number
    // asks the user to press 추가 first.
    m_adding = false;
    ui.btnApp->setEnabled(true);
    ui.btnDel->setEnabled(true);
    ui.sbtnSwno->setEnabled(false);
    ui.edtSwno->setEnabled(false);
}

void TfrmIpmIcMast::pSetPanelOpen(bool open) {
    // Both halves stay disabled while the calendar or tap panel is open, so each path that closes
    // a panel must call pSetPanelOpen(false).
    ui.pnlList->setEnabled(!open);
    ui.pnlEdit->setEnabled(!open);
}

// ---- the list

void TfrmIpmIcMast::Button1Click() {
    guarded([this] {
        // std::max turns a combo with no selection (-1) into item 0.
        const auto filter = static_cast<TMastFilter>(std::max(0, ui.cbbFilter->currentIndex()));
        const auto sort = static_cast<TMastSort>(std::max(0, ui.ComboBox1->currentIndex()));
        const QString sql = fsIcMastListSql(gsMId, gsHcode, filter, sort);
        // The statement is shown in the main window's memo before it runs.
        frmMainLinks().Memo1.setText(sql);
        cdstIcMast.Close();
        cdstIcMast.setIndexFieldNames(fsIcMastIndexFields(sort));
        // Opening shows the first row through AfterScroll.
        fbTableOpen(frmMainLinks().sckiTotal, cdstIcMast, QStringLiteral("dstpOpen2"), sql);
        // A failed open leaves the data set inactive, so both a failure and an empty result land
        // here.
        if (!cdstIcMast.Active() || cdstIcMast.IsEmpty()) {
            // Nothing to show: the editor must not keep an employee the list no longer holds.
            pInit();
            pSetBrowsing();
            pResetTap();
            m_takeOverCard.clear();
        }
    });
}

void TfrmIpmIcMast::ComboBox1Change() {
    guarded([this] {
        // Re-sorts the rows already loaded, without a new query; there is nothing to do before the
        // first 조회.
        if (!cdstIcMast.Active()) return;
        cdstIcMast.setIndexFieldNames(
            fsIcMastIndexFields(static_cast<TMastSort>(std::max(0, ui.ComboBox1->currentIndex()))));
    });
}

void TfrmIpmIcMast::edtSearchChange() {
    guarded([this] {
        if (!cdstIcMast.Active() || cdstIcMast.IsEmpty()) return;
        // FindNearest moves to the closest row on the current index fields, so the search follows
        // the chosen sort; each move fires AfterScroll and reloads the editor.
        cdstIcMast.FindNearest({ui.edtSearch->text()});
    });
}

void TfrmIpmIcMast::cdstIcMastAfterScroll() {
    guarded([this] {
        // Any move in the list ends add mode and drops a card taken over, then loads the row and
        // runs a photo query for it.
        pSetBrowsing();
        // What was taken for the employee shown before must not reach the one shown now.
        pResetTap();
        m_takeOverCard.clear();
        pSetEditorValues(foIcMastRowValues(cdstIcMast, listCounts()));
        pPhotoView();
    });
}

// ---- the editor

void TfrmIpmIcMast::pSetEditorValues(const TIcMastValues& v) {
    // Pairs each edit with its source field; the pointers point into v and are used only while v
    // lives.
    const QList<QPair<QLineEdit*, const QString*>> texts = {
        {ui.edtSwno, &v.swno},     {ui.edtIdCode, &v.idcode},  {ui.edtRfCard1, &v.rfcard}, {ui.edtName, &v.name},
        {ui.edtEname, &v.ename},   {ui.edtjuno, &v.juno},      {ui.edtBirth, &v.birth},    {ui.edtIdate, &v.idate},
        {ui.edtOdate, &v.odate},   {ui.edtPname, &v.pname},    {ui.edtDname, &v.dname},    {ui.edtHp, &v.phone},
        {ui.edtzip, &v.zip},       {ui.edtAddr1, &v.addr1},    {ui.edtAddr2, &v.addr2},    {ui.edtBank, &v.bank},
        {ui.edtBankNo, &v.bankno}, {ui.edtMoney, &v.money}};
    for (const auto& [edit, text] : texts) edit->setText(*text);
    // "M" checks male, "W" female, and anything else clears both; foEditorValues writes the same
    // letters back, so an unset gender stays unset.
    setPair(ui.genderGroup, ui.rbM, ui.rbF, v.gender == QLatin1String("M") ? 0 : v.gender == QLatin1String("W") ? 1 : -1);
    setPair(ui.nationGroup, ui.rbK, ui.rbFo,
            v.foreigner == QLatin1String("K") ? 0 : v.foreigner == QLatin1String("F") ? 1 : -1);
    ui.rgpay->setItemIndex(v.mgubun);
    ui.rgpaygb->setItemIndex(v.paygubn);
    ui.rgworkday->setItemIndex(v.dgubun);
    ui.clbWeek->setFlags(v.indate);
    // clbWeek is visible only for work-day choice 3, the same rule as rgworkdayClick.
    ui.clbWeek->setVisible(v.dgubun == 3);
    ui.clbWorkT->setFlags(v.workt);
    ui.clbRestT->setFlags(v.restt);
    ui.clbSudangt->setFlags(v.sudangt);
    ui.clbGongt->setFlags(v.gongt);
    ui.clbInsurt->setFlags(v.insurt);
    ui.clbTaxt->setFlags(v.taxt);
    // buinwon counts from 1 and the combo from 0: buinwon 1 selects item 0, and 0 gives -1, no
    // selection, which foEditorValues reads back as 0.
    ui.cbbu->setCurrentIndex(v.buinwon - 1);
}

TIcMastValues TfrmIpmIcMast::foEditorValues() const {
    // Reads every field back as shown, untrimmed. pSave checks and prepares this snapshot, and
    // Button6Click compares it with the list row.
    TIcMastValues v;
    v.swno = ui.edtSwno->text();
    v.idcode = ui.edtIdCode->text();
    v.rfcard = ui.edtRfCard1->text();
    v.name = ui.edtName->text();
    v.ename = ui.edtEname->text();
    v.juno = ui.edtjuno->text();
    v.birth = ui.edtBirth->text();
    v.idate = ui.edtIdate->text();
    v.odate = ui.edtOdate->text();
    v.pname = ui.edtPname->text();
    v.dname = ui.edtDname->text();
    v.phone = ui.edtHp->text();
    v.zip = ui.edtzip->text();
    v.addr1 = ui.edtAddr1->text();
    v.addr2 = ui.edtAddr2->text();
    v.bank = ui.edtBank->text();
    v.bankno = ui.edtBankNo->text();
    v.money = ui.edtMoney->text();
    // With neither button checked the value is an empty string.
    v.gender = ui.rbM->isChecked() ? QStringLiteral("M") : ui.rbF->isChecked() ? QStringLiteral("W") : QString();
    v.foreigner = ui.rbK->isChecked() ? QStringLiteral("K") : ui.rbFo->isChecked() ? QStringLiteral("F") : QString();
    v.mgubun = ui.rgpay->ItemIndex();
    v.paygubn = ui.rgpaygb->ItemIndex();
    v.dgubun = ui.rgworkday->ItemIndex();
    // The inverse of pSetEditorValues: item 0 is stored as 1.
    v.buinwon = ui.cbbu->currentIndex() + 1;
    v.indate = ui.clbWeek->flags();
    v.workt = ui.clbWorkT->flags();
    v.restt = ui.clbRestT->flags();
    v.sudangt = ui.clbSudangt->flags();
    v.gongt = ui.clbGongt->flags();
    v.insurt = ui.clbInsurt->flags();
    v.taxt = ui.clbTaxt->flags();
    return v;
}

void TfrmIpmIcMast::btnAppClick() {
    guarded([this] {
        // Add mode needs an open list, because foSaveInputCheck refuses to save without one.
        if (!cdstIcMast.Active()) {
            fnMsgBox(QStringLiteral(" 조회 작업 후 추가 할 수 있습니다."), QString(), MsgBox::OK);
            return;
        }
        // Clears the editor only. The list row stays where it is and nothing is inserted until the
        // save.
        pInit();
        pResetTap();
        m_takeOverCard.clear();
        // Only in add mode can the number be typed or proposed. 추가 and 삭제 stay off until a save or
        // a scroll brings browsing back.
        m_adding = true;
        ui.sbtnSwno->setEnabled(true);
        ui.edtSwno->setEnabled(true);
        ui.btnApp->setEnabled(false);
        ui.btnDel->setEnabled(false);
        ui.edtName->setFocus();
    });
}

void TfrmIpmIcMast::sbtnSwnoClick() {
    guarded([this] {
        // The year and month come from the server date, not the local clock.
        const QString yymm = fsSwnoYymm(fsServerDate());
        fbTableOpen(frmMainLinks().sckiTotal, cdstSql, kFind, fsSwnoMaxSql(gsMId, gsHcode, yymm));
        // An empty result here leads fsNextSwno to propose yymm001.
        const QString largest = cdstSql.FieldByName(QStringLiteral("inswno")).AsString();
        cdstSql.Close();
        ui.edtSwno->setText(fsNextSwno(yymm, largest));
    });
}

// ---- check-list guards

void TfrmIpmIcMast::pApplyGuard(TCheckListBox* list, const QList<TGuardStep>& steps) {
    // Each step unchecks its item before showing its message, so the list is already corrected
    // while the box is up; steps run in order, one box each.
    for (const TGuardStep& s : steps) {
        list->setChecked(s.uncheck, false);
        fnMsgBox(s.message, QString(), MsgBox::OK);
    }
}

void TfrmIpmIcMast::clbWorkTClickCheck(int) {
    // The work and rest guards apply every step they return, whichever item was toggled.
    pApplyGuard(ui.clbWorkT, foWorkPeriodCheck(ui.clbWorkT->Items(), ui.clbWorkT->CheckedList()));
}

void TfrmIpmIcMast::clbRestTClickCheck(int) {
    pApplyGuard(ui.clbRestT, foRestPeriodCheck(ui.clbRestT->Items(), ui.clbRestT->CheckedList()));
}

void TfrmIpmIcMast::clbSudangtClickCheck(int index) {
    QList<TGuardStep> steps = foNoneItemCheck(ui.clbSudangt->Items(), ui.clbSudangt->CheckedList());
    // Only a step that unchecks the item just toggled is kept. The click that broke the rule is
    // undone and the other items stay as they are.
    steps.removeIf([index](const TGuardStep& s) { return s.uncheck != index; });
    pApplyGuard(ui.clbSudangt, steps);
}

void TfrmIpmIcMast::clbGongtClickCheck(int index) {
    QList<TGuardStep> steps = foNoneItemCheck(ui.clbGongt->Items(), ui.clbGongt->CheckedList());
    steps.removeIf([index](const TGuardStep& s) { return s.uncheck != index; });
    pApplyGuard(ui.clbGongt, steps);
}

void TfrmIpmIcMast::clbTaxtClickCheck(int index) {
    // Income tax and local income tax always go together.
    const bool on = ui.clbTaxt->Checked(index);
    // Every item takes the clicked item's new state, so clicking any tax item checks or unchecks
    // all of them.
    for (int i = 0; i < ui.clbTaxt->Count(); ++i) ui.clbTaxt->setChecked(i, on);
}

void TfrmIpmIcMast::rgworkdayClick() {
    // Changing the work-day choice drops the day flags picked for the earlier choice.
    ui.clbWeek->clearChecks();
    ui.clbWeek->setVisible(ui.rgworkday->ItemIndex() == 3);
}

// ---- date and address buttons

void TfrmIpmIcMast::sbtnInClick(QToolButton* sender) {
    guarded([this, sender] { pOpenCalendar(sender); });
}

void TfrmIpmIcMast::pOpenCalendar(QToolButton* button) {
    // sbtnIn targets the hire date, sbtnOut the resignation date, and any other button the birth
    // date.
    QLineEdit* target = button == ui.sbtnIn ? ui.edtIdate : button == ui.sbtnOut ? ui.edtOdate : ui.edtBirth;
    QString typed = target->text();
    // Dashes and dots are removed, so delimited input reaches foStrToDate in the same undelimited
    // form as fsServerDate.
    typed.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    typed = fsTrim(typed);
    std::optional<QDate> start;
    if (!typed.isEmpty()) {
        try {
            // Text that cannot be parsed does not block the calendar; it opens at the default
            // instead.
            start = foStrToDate(typed);
        } catch (const std::exception&) {
            start.reset();
        }
    }
    if (!start) {
        // The birth date starts from a fixed past day; the other dates start from the server's
        // date.
        start = target == ui.edtBirth ? std::optional<QDate>(QDate(1980, 1, 1))
                                      : foStrToDate(fsServerDate());
    }
    // The target is recorded before the panel opens. chosen writes into it until closed clears it.
    m_calendarTarget = target;
    pSetPanelOpen(true);
    ui.pnlCalendar->popup(button, start.value_or(QDate::currentDate()));
}

void TfrmIpmIcMast::SphcodeClick() {
    guarded([this] {
        // The address search is given cdstIcMast, so it needs an open list holding a row.
        if (!cdstIcMast.Active() || cdstIcMast.IsEmpty()) {
            fnMsgBox(QStringLiteral("선택된 직원이 없습니다."), QString(), MsgBox::OK);
            return;
        }
        // A row whose inmid is empty counts as no employee chosen.
        if (fbEmpty(cdstIcMast.FieldByName(QStringLiteral("inmid")).AsString())) {
            fnMsgBox(QStringLiteral("변경할 직원을 선택하신후 작업을 진행 하세요"), QString(), MsgBox::OK);
            ui.edtName->setFocus();
            return;
        }
        ZipSearch::fbStart(&cdstIcMast, ui.edtzip, ui.edtAddr1, ui.edtAddr2);
    });
}
