// The pay screens' commands: query, receive, copy, save, reset, delete one row, the pay date list
// and the spreadsheet export. Only the monthly screen checks the periods of its panels.
#include "tfrmipmicpay.h"

#include "dates.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "multilinegrid.h"
#include "paygridexport.h"
#include "payperiod.h"
#include "payrowsql.h"
#include "session.h"
#include "tableopen.h"
#include "tpaycopypanel.h"
#include "tpaydatelistpanel.h"
#include "tpayreceivepanel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QPushButton>

namespace {

// Each command first returns while m_running is set. It then moves any open cell edit into
// cdsIpmIcCom with CheckBrowseMode, offers to save where a reload would drop edits, and works
// through the row store m_rows. Most commands end in pQuery, which reloads the rows for the picked
// pay date and records that date in m_rowsPayDate. Save, reset, delete and the export use
// m_rowsPayDate, not the date picker, so a date picked without querying does not redirect them.
// Each show or hide of the receive, copy or pay date panel is followed by pPanelsChanged. The pay
// date list's forCopy property sends its choice either to the copy panel or to the screen's own
// date.
const QString kPeriodRefused = QStringLiteral("기간이 올바르지 않거나 한달이상을 초과 할수 없습니다.");


// Parses the eight-digit year, month, day form kept in m_rowsPayDate and returned by the pay date
// list; any other shape gives an invalid QDate.
QDate fromYmd(const QString& ymd) { return QDate::fromString(ymd, QStringLiteral("yyyyMMdd")); }

} // namespace

// The picker's date as text. It can differ from m_rowsPayDate, the date of the rows shown, until
// the next successful query.
QString TfrmIpmIcPay::fsPayDate() const { return fsDateToStr(dtpPayDate->date()); }

// Opens cdsIpmIcCom for the picker's date. The last argument of fsOpenSql is true unless the
// search combo's second entry (number order) is chosen. A throwing open closes the set so no rows
// of an earlier date stay, and the function returns false. In every case the connection is closed,
// the grey marks are dropped and the totals are recomputed.
bool TfrmIpmIcPay::pQuery() {
    TMainLinks& links = frmMainLinks();
    const QString payDate = fsPayDate();
    const QString sql = PayRowSql::fsOpenSql(gsMId, gsHcode, payDate, m_cycle, cbSearch->currentIndex() != 1);
    links.Memo1.setText(sql);
    bool ok = true;
    try {
        pTableOpenOrRaise(links.sckiTotal, cdsIpmIcCom, QStringLiteral("dstpOpen1"), sql);
    } catch (const std::exception& e) {
        cdsIpmIcCom.Close();
        pShowError(e);
        ok = false;
    }
    links.SQLConnection1.Close();
    m_notComputed.clear();
    // On failure the rows' date is emptied, so save, reset and export do not act on a date whose
    // rows are not shown.
    m_rowsPayDate = ok ? payDate : QString();
    pUpdateTotals();
    return ok;
}

// The query button stops when fbAskSaveChanges returns false, which keeps the current rows and
// their edits.
void TfrmIpmIcPay::Button1Click() {
    if (m_running) return;
    cdsIpmIcCom.CheckBrowseMode();
    if (!fbAskSaveChanges()) return;
    pQuery();
}

// Returns true on the weekly and daily screens without looking at the dates. On the monthly screen
// a period refused by fbPeriodOk shows the message, moves the end date to fdCorrectedEnd of the
// start, and returns false so the run buttons stop. The exit handlers ignore the result, so
// leaving the end field only corrects it.
bool TfrmIpmIcPay::fbCheckPeriod(QDateEdit* start, QDateEdit* end, const QString& message) {
    // The weekly periods may be of any length; the daily screen has a single date.
    if (m_cycle != TPayCycle::Monthly || fbPeriodOk(start->date(), end->date())) return true;
    fnMsgBox(message, QString(), MsgBox::OK);
    end->setDate(fdCorrectedEnd(start->date()));
    return false;
}

// ---- receive ----

void TfrmIpmIcPay::Button7Click() {
    if (m_running) return;
    // The daily work date starts on the pay date.
    if (m_cycle == TPayCycle::Daily) pnlReceive->dtpworkday->setDate(dtpPayDate->date());
    pnlReceive->popup();
    pPanelsChanged();
}

void TfrmIpmIcPay::dtpworkdayEndExit() {
    fbCheckPeriod(pnlReceive->dtpworkday, pnlReceive->dtpworkdayEnd, kPeriodRefused);
}

// The daily screen sends an empty end date, its period being the single work date. The panel
// closes whether or not receiving worked, and the grid reloads only on success.
void TfrmIpmIcPay::btnReceiveRunClick() {
    if (!fbCheckPeriod(pnlReceive->dtpworkday, pnlReceive->dtpworkdayEnd, kPeriodRefused)) return;
    // The query that follows would drop the edits of the rows shown: offered for saving first.
    cdsIpmIcCom.CheckBrowseMode();
    if (!fbAskSaveChanges()) return;
    const bool daily = m_cycle == TPayCycle::Daily;
    const bool received = m_rows.fbReceive(fsPayDate(), fsDateToStr(pnlReceive->dtpworkday->date()),
                                           daily ? QString() : fsDateToStr(pnlReceive->dtpworkdayEnd->date()));
    pnlReceive->hide();
    pPanelsChanged();
    if (received) pQuery();
}

// ---- copy ----

void TfrmIpmIcPay::Button6Click() {
    if (m_running) return;
    cdsIpmIcCom.CheckBrowseMode();
    // The copy panel opens only when fsCopySource returns a source date for the picked pay date.
    const QString source = m_rows.fsCopySource(fsPayDate());
    if (source.isEmpty()) return;
    pnlCopy->popup(fromYmd(source), dtpPayDate->date());
    pPanelsChanged();
}

void TfrmIpmIcPay::btnSourceClick() {
    // The pay date list also picks the screen's own date; forCopy makes pPayDateChosen hand the
    // choice to the copy panel instead.
    pnlPayDate->setProperty("forCopy", true);
    if (pnlPayDate->fbOpen(QStringLiteral("원본급여일자"), fsPayDate())) pPanelsChanged();
}

void TfrmIpmIcPay::dtpworkdayEnd1Exit() {
    fbCheckPeriod(pnlCopy->dtpworkday1, pnlCopy->dtpworkdayEnd1, kPeriodRefused);
}

// The source date comes from the copy panel's dtpSelect, the target is the picker's date. A failed
// copy leaves the panel open so its dates can be changed.
void TfrmIpmIcPay::btnCopyRunClick() {
    if (!fbCheckPeriod(pnlCopy->dtpworkday1, pnlCopy->dtpworkdayEnd1, kPeriodRefused)) return;
    cdsIpmIcCom.CheckBrowseMode();
    if (!fbAskSaveChanges()) return;
    const bool daily = m_cycle == TPayCycle::Daily;
    const bool copied = m_rows.fbCopy(fsDateToStr(pnlCopy->dtpSelect->date()), fsPayDate(),
                                      fsDateToStr(pnlCopy->dtpworkday1->date()),
                                      daily ? QString() : fsDateToStr(pnlCopy->dtpworkdayEnd1->date()));
    if (!copied) return;
    pnlCopy->hide();
    pPanelsChanged();
    pQuery();
}

// ---- pay date list ----

void TfrmIpmIcPay::paydayBtnClick() {
    if (m_running) return;
    // Cleared so that a list last opened for copying does not send this choice to the copy panel.
    pnlPayDate->setProperty("forCopy", false);
    if (pnlPayDate->fbOpen(fsPayDateListTitle(m_cycle))) pPanelsChanged();
}

// The picker is set before the query button's path asks about unsaved edits. If the user cancels
// there, the picker shows the new date while the rows and m_rowsPayDate keep the old one.
void TfrmIpmIcPay::pPayDateChosen(const QString& inpaynal, const QString& date1, const QString& date2) {
    if (pnlPayDate->property("forCopy").toBool()) {
        pnlCopy->setSource(fromYmd(inpaynal));
        return;
    }
    dtpPayDate->setDate(fromYmd(inpaynal));
    if (m_cycle != TPayCycle::Daily) { // a daily pay date has no period to take over
        pnlReceive->dtpworkday->setDate(fdStrToDate(date1, gsDate));
        pnlReceive->dtpworkdayEnd->setDate(fdStrToDate(date2, gsDate));
    }
    pnlPayDate->hide();
    pPanelsChanged();
    Button1Click();
}

// ---- save, reset, delete ----

void TfrmIpmIcPay::Button4Click() {
    if (m_running) return;
    cdsIpmIcCom.CheckBrowseMode();
    // Saves under the date the rows were loaded with and moves the picker back to it, so the
    // reload shows the saved rows even if another date was picked since.
    if (!m_rows.fbSave(m_rowsPayDate)) return;
    dtpPayDate->setDate(fromYmd(m_rowsPayDate));
    pQuery();
}

void TfrmIpmIcPay::Button5Click() {
    if (m_running) return;
    cdsIpmIcCom.CheckBrowseMode();
    // Asked before the reset, because the reset reloads the rows and would drop unsaved edits;
    // otherwise it follows the save pattern.
    if (!fbAskSaveChanges()) return;
    if (!m_rows.fbReset(m_rowsPayDate)) return;
    dtpPayDate->setDate(fromYmd(m_rowsPayDate));
    pQuery();
}

void TfrmIpmIcPay::mdbgPayCtrlDelete() {
    if (m_running) return;
    // The result is ignored and nothing is reloaded; only the footer totals are recomputed, and
    // focus returns to the grid.
    m_rows.fbDeleteRow(m_rowsPayDate);
    pUpdateTotals();
    mdbgPay->setFocus();
}

// ---- export ----

bool TfrmIpmIcPay::fbHaveRows(const QString& beforeQuery, const QString& noRows) {
    if (m_running) return false;
    if (!cdsIpmIcCom.Active()) {
        fnMsgBox(beforeQuery, QString(), MsgBox::OK);
        return false;
    }
    if (cdsIpmIcCom.IsEmpty()) {
        fnMsgBox(noRows, QString(), MsgBox::OK);
        return false;
    }
    return true;
}

void TfrmIpmIcPay::btnExcelClick() {
    if (!fbHaveRows(QStringLiteral(" 조회 작업 후 엑셀저장 할 수 있습니다."), QStringLiteral("저장할 내용이 없습니다."))) return;
    // Posts an open cell edit first, so the exported grid holds the value being typed.
    cdsIpmIcCom.CheckBrowseMode();
    // Named after the pay date of the rows shown, not a date picked since.
    pExportPayGrid(mdbgPay, fsExportPrefix(m_cycle) + m_rowsPayDate, QStringLiteral("저장 하시겠습니까"),
                   &pShowError);
}
