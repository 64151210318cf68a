// The monthly pay screen's calculations: the period calendar of one row, "예상금액계산" over every
// row, and "보험/세금계산" for the monthly salaries, with progress and cancelling between rows.
#include "tfrmipmicmpay.h"

#include "datasetmodel.h"
#include "dates.h"
#include "insurtax.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "multilinegrid.h"
#include "payperiod.h"
#include "paypivotprefetch.h"
#include "payrowfields.h"
#include "payrowrun.h"
#include "paytaxtables.h"
#include "tpayprogresspanel.h"
#include "tperiodcalendarpanel.h"
#include "trangecalendar.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QGuiApplication>

#include <optional>

namespace {

// Pops every stacked override cursor, so a busy cursor left by a failing step does not stay over
// the message box.
void showError(const std::exception& e) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    fnMsgBox(QString::fromUtf8(e.what()), QString(), MsgBox::OK);
}

// Reads a field of the current record as text.
QString text(const TClientDataSet& ds, const char* field) { return ds.FieldByName(QLatin1String(field)).AsString(); }

} // namespace

// Forwards to m_calc, which the shared constructor bound to cdsIpmIcCom and the cycle. Callers
// move the cursor onto the row before calling.
void TfrmIpmIcMPay::pCalcWorkTime(const QString& asStart, const QString& asEnd, const QString& asSwno) {
    m_calc.pCalcWorkTime(asStart, asEnd, asSwno);
}

// ---- the period calendar ----

void TfrmIpmIcMPay::mdbgPayDblClick(int row, int column) {
    // Ignored during a run, and outside the period column calcop1.
    if (m_running || column != fiColumnOf(QStringLiteral("calcop1"))) return;
    pOpenCalendar(row);
}

void TfrmIpmIcMPay::mdbgPayCellClick(int row, int column) {
    // Only moves a calendar that is already open; a single click never opens one.
    if (pnlCalendar->isHidden() || column != fiColumnOf(QStringLiteral("calcop1"))) return;
    pOpenCalendar(row);
}

void TfrmIpmIcMPay::pOpenCalendar(int row) {
    // Grid rows count from 0 but setRecNo counts from 1, so grid row 0 is record 1.
    if (!cdsIpmIcCom.Active() || row < 0 || row >= cdsIpmIcCom.RecordCount()) return;
    cdsIpmIcCom.setRecNo(row + 1);
    // Keeps the record's identity rather than its position, so btnCalSelectClick can find the same
    // row after the cursor has moved.
    m_calendarRecord = cdsIpmIcCom.recordAt(row);
    // Before any query m_rowsPayDate is empty and the picker's date is used; after a query the
    // date of the shown rows wins.
    const QDate payDate = m_rowsPayDate.isEmpty() ? dtpPayDate->date()
                                                  : QDate::fromString(m_rowsPayDate, QStringLiteral("yyyyMMdd"));
    // The row's stored period (inpaynalop1 and inpaynalop2), together with the pay date, sets the
    // range the calendar opens with.
    const TPeriod range = foCalendarRange(text(cdsIpmIcCom, "inpaynalop1"), text(cdsIpmIcCom, "inpaynalop2"), payDate);
    pnlCalendar->MonthCalendar1->setRange(range.start, range.end);
    // Beside the row's period cell.
    const QRect cell = mdbgPay->visualRect(m_model->index(row, fiColumnOf(QStringLiteral("calcop1"))));
    // Four pixels right of the cell's top-right corner, mapped from the viewport into this
    // widget's coordinates.
    pnlCalendar->popupAt(mdbgPay->viewport()->mapTo(this, cell.topRight() + QPoint(4, 0)));
    // Disables the top and bottom bars while the calendar is open.
    pPanelsChanged();
}

// Checks the chosen period, finds the row the calendar was opened for, stores both dates and
// computes its expected pay again.
void TfrmIpmIcMPay::btnCalSelectClick() {
    const QDate start = pnlCalendar->MonthCalendar1->rangeStart();
    const QDate end = pnlCalendar->MonthCalendar1->rangeEnd();
    // A rejected period is reset to the start plus a corrected end, and the calendar stays open
    // for another pick.
    if (!fbPeriodOk(start, end)) {
        fnMsgBox(QStringLiteral("기간이 올바르지 않거나 한달 이상을 초과 할수 없습니다."), QString(), MsgBox::OK);
        pnlCalendar->MonthCalendar1->setRange(start, fdCorrectedEnd(start));
        return;
    }
    // The row the calendar was opened for, wherever the cursor went since; a row deleted
    // meanwhile takes nothing.
    bool found = false;
    // The search stops at the first match; found also ends the loop.
    for (int p = 0; p < cdsIpmIcCom.RecordCount() && !found; ++p)
        if (cdsIpmIcCom.recordAt(p) == m_calendarRecord) {
            cdsIpmIcCom.setRecNo(p + 1);
            found = true;
        }
    if (!found) {
        pnlCalendar->hide();
        pPanelsChanged();
        return;
    }
    try {
        // The edit, both dates and the calculation share one try. On an error, CheckBrowseMode
        // leaves edit mode.
        cdsIpmIcCom.Edit();
        cdsIpmIcCom.FieldByName(QStringLiteral("inpaynalop1")).SetAsString(fsDateToStr(start));
        cdsIpmIcCom.FieldByName(QStringLiteral("inpaynalop2")).SetAsString(fsDateToStr(end));
        pCalcWorkTime(fsDateToStr(start), fsDateToStr(end), text(cdsIpmIcCom, "inswno"));
    } catch (const std::exception& e) {
        cdsIpmIcCom.CheckBrowseMode();
        showError(e);
    }
    // Closed on every path past the search, since the calculation may have opened it.
    frmMainLinks().SQLConnection1.Close();
    pnlCalendar->hide();
    pPanelsChanged();
}

// ---- runs over every row ----

TRowRunResult TfrmIpmIcMPay::foRun(const QString& what, const std::function<void()>& step) {
    // While m_running is set, double clicks, new runs and closing are refused; pPanelsChanged
    // disables the bars and the grid.
    m_running = true;
    pnlProgress->start(what, cdsIpmIcCom.RecordCount());
    pPanelsChanged();
    TRowRunResult result;
    try {
        // foRunRows calls step for each row and the callback after each one. Returning false stops
        // the run between two rows.
        result = foRunRows(cdsIpmIcCom, step, [this](int done, int total) {
            pnlProgress->setDone(done);
            emit runProgress(done, total);
            // Lets "취소" be pressed; the rest of the screen is disabled meanwhile.
            QCoreApplication::processEvents();
            return !pnlProgress->cancelRequested();
        });
    } catch (const std::exception& e) {
        result.cancelled = true; // ended by the error: nothing more follows
        showError(e);
    }
    // Reset after both outcomes, because the catch swallows the error.
    m_running = false;
    pnlProgress->finish();
    pPanelsChanged();
    // Totals are refreshed even after a stopped run, since rows already posted keep their new
    // amounts.
    pUpdateTotals();
    return result;
}

void TfrmIpmIcMPay::AdvGlowButton5Click() {
    // Quietly does nothing during a run, before a query, or with no rows.
    if (m_running || !cdsIpmIcCom.Active() || cdsIpmIcCom.IsEmpty()) return;
    cdsIpmIcCom.CheckBrowseMode();
    // prefetch lives on this stack frame. The pivot source that refers to it is cleared after the
    // run, before prefetch is destroyed.
    TPayPivotPrefetch prefetch(cdsIpmIcCom, TPayCycle::Monthly, m_pivotBatch);
    // With a batch of 1, m_calc keeps its own query for each row.
    if (m_pivotBatch > 1)
        m_calc.setPivotSource([&prefetch](const QString& swno, const QDate& start, const QDate& end) {
            return prefetch.pivot(swno, start, end);
        });
    // Each row is computed again from its own period and employee number.
    foRun(QStringLiteral("예상금액계산"), [this] {
        pCalcWorkTime(text(cdsIpmIcCom, "inpaynalop1"), text(cdsIpmIcCom, "inpaynalop2"), text(cdsIpmIcCom, "inswno"));
    });
    m_calc.setPivotSource({});
    frmMainLinks().SQLConnection1.Close();
}

// Refuses during a run. An inactive data set and an empty one get separate messages, then the user
// must confirm that saving follows.
void TfrmIpmIcMPay::Button3Click() {
    if (m_running) return;
    if (!cdsIpmIcCom.Active()) {
        fnMsgBox(QStringLiteral(" 조회 작업 후 계산작업 할 수 있습니다."), QString(), MsgBox::OK);
        return;
    }
    if (cdsIpmIcCom.IsEmpty()) {
        fnMsgBox(QStringLiteral("작업 할 내용이 없습니다."), QString(), MsgBox::OK);
        return;
    }
    if (fnMsgBox(QStringLiteral(" 보험 및 세금계산을 하시겠습니까? \r\r 계산 후 자료가 저장됩니다. \r\r 계산이 안될 경우 "
                                "4대보험 및 세액 체크를 확인하세요. "),
                 QStringLiteral("보험 및 세금계산"), MsgBox::YesNo) != MsgBox::IdYes)
        return;
    cdsIpmIcCom.CheckBrowseMode();
    TMainLinks& links = frmMainLinks();
    // The tables in force on the pay date, read once for the whole run.
    std::optional<TTaxTables> tables;
    try {
        // The load comes before the run, so a failure leaves every row untouched and closes the
        // connection.
        tables = foLoadTaxTables(links.sckiTotal, m_rowsPayDate);
    } catch (const std::exception& e) {
        links.SQLConnection1.Close();
        showError(e);
        return;
    }
    links.SQLConnection1.Close();
    // The step dereferences tables, which holds because the load above either filled it or
    // returned.
    const TRowRunResult run = foRun(QStringLiteral("보험/세금계산"), [this, &tables] {
        if (text(cdsIpmIcCom, "inmgubun") != QLatin1String("2")) return; // hourly and daily rows keep theirs
        const TInsurTax r = foInsurTax(fnAmount(cdsIpmIcCom, QStringLiteral("calcsiltax")),
                                       text(cdsIpmIcCom, "inbuinwon"), text(cdsIpmIcCom, "ininsurt"),
                                       text(cdsIpmIcCom, "intaxt"), *tables);
        cdsIpmIcCom.Edit();
        cdsIpmIcCom.FieldByName(QStringLiteral("ininsh")).SetAsInteger(r.ininsh);
        cdsIpmIcCom.FieldByName(QStringLiteral("ininsnp")).SetAsInteger(r.ininsnp);
        cdsIpmIcCom.FieldByName(QStringLiteral("ininso")).SetAsInteger(r.ininso);
        cdsIpmIcCom.FieldByName(QStringLiteral("ininse")).SetAsInteger(r.ininse);
        cdsIpmIcCom.FieldByName(QStringLiteral("inintax")).SetAsInteger(r.inintax);
        cdsIpmIcCom.FieldByName(QStringLiteral("inintax1")).SetAsInteger(r.inintax1);
        cdsIpmIcCom.Post();
    });
    // A cancelled run leaves what it computed as unsaved changes; a whole run is saved.
    if (run.cancelled) return;
    try {
        // Saves under m_rowsPayDate, the date of the rows on screen.
        m_rows.pSaveTotal(m_rowsPayDate);
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    // The picker is set back to the saved date before the rows are read again.
    dtpPayDate->setDate(QDate::fromString(m_rowsPayDate, QStringLiteral("yyyyMMdd")));
    pQuery();
    fnMsgBox(QStringLiteral("보험 및 세금계산이 완료되었습니다."), QString(), MsgBox::OK);
}
