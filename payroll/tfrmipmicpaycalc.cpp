// The pay screens' calculations: the period calendar of one row (daily: its work date) and
// "예상금액계산" over every row, with progress and cancelling between rows.
#include "tfrmipmicpay.h"

#include "datasetmodel.h"
#include "dates.h"
#include "expectedcopy.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "multilinegrid.h"
#include "payperiod.h"
#include "paypivotprefetch.h"
#include "payrowrun.h"
#include "tpayprogresspanel.h"
#include "tperiodcalendarpanel.h"
#include "trangecalendar.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLocale>


namespace {


// Reads a field of the current record as text.
QString text(const TClientDataSet& ds, const char* field) { return ds.FieldByName(QLatin1String(field)).AsString(); }

} // namespace

// Forwards to m_calc, bound to cdsIpmIcCom and the cycle in the constructor. Callers position the
// cursor on the row first.
void TfrmIpmIcPay::pCalcWorkTime(const QString& asStart, const QString& asEnd, const QString& asSwno) {
    m_calc.pCalcWorkTime(asStart, asEnd, asSwno);
}

// ---- the period calendar ----

bool TfrmIpmIcPay::fbCalendarColumn(int column) const {
    // Columns below 0 never count. Otherwise the calendar column is calcop1 on every cycle, and
    // also gubun on the daily cycle.
    if (column < 0) return false;
    // The daily work date is also picked from the pay type beside it.
    return column == fiColumnOf(QStringLiteral("calcop1")) ||
           (m_cycle == TPayCycle::Daily && column == fiColumnOf(QStringLiteral("gubun")));
}

// A double click opens the calendar unless a run is going.
void TfrmIpmIcPay::mdbgPayDblClick(int row, int column) {
    if (m_running || !fbCalendarColumn(column)) return;
    pOpenCalendar(row);
}

// A single click only moves a calendar that is already open onto this row.
void TfrmIpmIcPay::mdbgPayCellClick(int row, int column) {
    if (pnlCalendar->isHidden() || !fbCalendarColumn(column)) return;
    pOpenCalendar(row);
}

// Grid row n is record n+1. The record identity is kept so the pick lands on this row even if the
// cursor moves.
void TfrmIpmIcPay::pOpenCalendar(int row) {
    if (!cdsIpmIcCom.Active() || row < 0 || row >= cdsIpmIcCom.RecordCount()) return;
    cdsIpmIcCom.setRecNo(row + 1);
    m_calendarRecord = cdsIpmIcCom.recordAt(row);
    // Empty before a query, so the picker's date is used; afterwards it is the shown rows' date.
    const QDate payDate = m_rowsPayDate.isEmpty() ? dtpPayDate->date()
                                                  : QDate::fromString(m_rowsPayDate, QStringLiteral("yyyyMMdd"));
    const TPeriod range = foCalendarRange(text(cdsIpmIcCom, "inpaynalop1"), text(cdsIpmIcCom, "inpaynalop2"), payDate);
    // The daily calendar holds one date: the row's work date.
    pnlCalendar->MonthCalendar1->setRange(range.start, m_cycle == TPayCycle::Daily ? range.start : range.end);
    // Beside the row's period cell.
    const QRect cell = mdbgPay->visualRect(m_model->index(row, fiColumnOf(QStringLiteral("calcop1"))));
    // Placed just right of the row's calcop1 cell, even when the click was on gubun.
    pnlCalendar->popupAt(mdbgPay->viewport()->mapTo(this, cell.topRight() + QPoint(4, 0)));
    pPanelsChanged();
}

// Daily rows use one date as both start and end and skip the one-month check. Periods that fail
// the check reset the calendar and keep it open.
void TfrmIpmIcPay::btnCalSelectClick() {
    const QDate start = pnlCalendar->MonthCalendar1->rangeStart();
    const bool daily = m_cycle == TPayCycle::Daily;
    const QDate end = daily ? start : pnlCalendar->MonthCalendar1->rangeEnd();
    if (!daily && !fbPeriodOk(start, end)) {
        fnMsgBox(QStringLiteral("기간이 올바르지 않거나 한달 이상을 초과 할수 없습니다."), QString(), MsgBox::OK);
        // The calendar is reset to the start plus a corrected end, so the next press of 선택 can
        // succeed.
        pnlCalendar->MonthCalendar1->setRange(start, fdCorrectedEnd(start));
        return;
    }
    // The row the calendar was opened for, wherever the cursor went since; a row deleted
    // meanwhile takes nothing.
    bool found = false;
    // Searches by the identity stored in pOpenCalendar and stops at the first match.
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
        // The pay law for the rows' date is loaded before the edit, so a failure there leaves the
        // row unedited.
        m_calc.pLoadPayLaw(m_rowsPayDate);
        cdsIpmIcCom.Edit();
        cdsIpmIcCom.FieldByName(QStringLiteral("inpaynalop1")).SetAsString(fsDateToStr(start));
        // Daily rows store only inpaynalop1, but the calculation still gets start as the end date
        // too.
        if (!daily) cdsIpmIcCom.FieldByName(QStringLiteral("inpaynalop2")).SetAsString(fsDateToStr(end));
        pCalcWorkTime(fsDateToStr(start), fsDateToStr(end), text(cdsIpmIcCom, "inswno"));
    } catch (const std::exception& e) {
        cdsIpmIcCom.CheckBrowseMode();
        pShowError(e);
    }
    // Closed on every path past the search.
    frmMainLinks().SQLConnection1.Close();
    pnlCalendar->hide();
    pPanelsChanged();
}

// ---- runs over every row ----

TRowRunResult TfrmIpmIcPay::foRun(const QString& what, const std::function<void()>& step) {
    // Sets m_running before the panels are disabled; only the progress panel's 취소 stays usable.
    m_running = true;
    pnlProgress->start(what, cdsIpmIcCom.RecordCount());
    pPanelsChanged();
    // The rows in the order the run takes them, to tell afterwards which it did not reach.
    QStringList order;
    // The column index is looked up once and read by position for each row.
    const int swno = cdsIpmIcCom.FieldByName(QStringLiteral("inswno")).Index();
    for (int p = 0; p < cdsIpmIcCom.RecordCount(); ++p) order << cdsIpmIcCom.valueAt(p, swno).AsString();
    TRowRunResult result;
    int done = 0;
    try {
        // done is captured by reference, so the catch knows how many rows finished before the
        // error.
        result = foRunRows(cdsIpmIcCom, step, [this, &done](int rows, int total) {
            done = rows;
            pnlProgress->setDone(rows);
            emit runProgress(rows, total);
            // Lets "취소" be pressed; the rest of the screen is disabled meanwhile.
            QCoreApplication::processEvents();
            return !pnlProgress->cancelRequested();
        });
    } catch (const std::exception& e) {
        result.cancelled = true; // ended by the error: nothing more follows
        // For example, if row 6 of 12 throws, the last callback left done at 5 and total becomes
        // 12.
        result.done = done;
        result.total = int(order.size());
        pShowError(e);
    }
    m_running = false;
    pnlProgress->finish();
    // Reached rows lose their grey mark. With 12 rows and 5 done, the first 5 employee numbers are
    // cleared, the last 7 are marked, and the message reports 12, 5 and 7.
    for (const QString& s : order.mid(0, result.done)) m_notComputed.remove(s);
    if (result.done < int(order.size())) {
        // Rows the run did not reach keep figures of their old amounts: marked until computed or
        // read again, and counted for the user.
        for (const QString& s : order.mid(result.done)) m_notComputed.insert(s);
        fnMsgBox(QStringLiteral("%1 작업이 중단되었습니다.\r전체 %2건 중 %3건을 계산했고, %4건은 계산하지 못했습니다.\r"
                                "계산하지 못한 행은 회색으로 표시됩니다.")
                     .arg(what)
                     .arg(order.size())
                     .arg(result.done)
                     .arg(order.size() - result.done),
                 QString(), MsgBox::OK);
    }
    // Repaints the whole grid, since marks may change in any row. An empty model has no range to
    // report.
    if (m_model->rowCount() > 0) // the grey marks changed
        emit m_model->dataChanged(m_model->index(0, 0),
                                  m_model->index(m_model->rowCount() - 1, m_model->columnCount() - 1));
    pPanelsChanged();
    pUpdateTotals();
    return result;
}

// Loads the pay law once, runs the calculation over every row (through the batch prefetch when the
// batch size is above 1), clears the prefetch, closes the connection and then checks the minimum
// wage.
void TfrmIpmIcPay::AdvGlowButton5Click() {
    if (m_running || !cdsIpmIcCom.Active() || cdsIpmIcCom.IsEmpty()) return;
    cdsIpmIcCom.CheckBrowseMode();
    try {
        m_calc.pLoadPayLaw(m_rowsPayDate);
    } catch (const std::exception& e) {
        frmMainLinks().SQLConnection1.Close();
        pShowError(e);
        return;
    }
    // prefetch lives on this stack frame. The pivot source that refers to it is cleared after the
    // run, before prefetch is destroyed.
    TPayPivotPrefetch prefetch(cdsIpmIcCom, m_cycle, m_pivotBatch);
    // With a batch of 1, m_calc keeps its own query for each row.
    if (m_pivotBatch > 1)
        m_calc.setPivotSource([&prefetch](const QString& swno, const QDate& start, const QDate& end) {
            return prefetch.pivot(swno, start, end);
        });
    foRun(QStringLiteral("예상금액계산"), [this] {
        pCalcWorkTime(text(cdsIpmIcCom, "inpaynalop1"), text(cdsIpmIcCom, "inpaynalop2"), text(cdsIpmIcCom, "inswno"));
    });
    m_calc.setPivotSource({});
    frmMainLinks().SQLConnection1.Close();
    // Runs even after a stopped run, and checks incalcnote on every row, including rows the run
    // did not reach.
    pWarnMinWage();
}

void TfrmIpmIcPay::pWarnMinWage() {
    QStringList names;
    const int note = cdsIpmIcCom.FieldByName(QStringLiteral("incalcnote")).Index();
    const int name = cdsIpmIcCom.FieldByName(QStringLiteral("inname")).Index();
    // Names are collected in record order, one for each row whose note fbMinWageNoted accepts.
    for (int i = 0; i < cdsIpmIcCom.RecordCount(); ++i)
        if (fbMinWageNoted(cdsIpmIcCom.valueAt(i, note).AsString())) names << cdsIpmIcCom.valueAt(i, name).AsString();
    if (names.isEmpty()) return;
    // Formats minWage with Korean digit grouping; for example 10000 shows as 10,000.
    const QString wage = QLocale(QLocale::Korean).toString(m_calc.law().minWage);
    fnMsgBox(QStringLiteral("통상시급이 최저임금(시간당 %1원)보다 낮은 직원이 있습니다.\r\r%2")
                 .arg(wage, names.join(QStringLiteral(", "))),
             QStringLiteral("최저임금"), MsgBox::OK);
}

// Fills paid amounts from the expected ones. It asks whether to overwrite only when some row
// already has a paid amount, then reports how many rows changed.
void TfrmIpmIcPay::btnKumCopyClick() {
    if (!fbHaveRows(QStringLiteral(" 조회 작업 후 지급금액을 채울 수 있습니다."), QStringLiteral("작업 할 내용이 없습니다.")))
        return;
    cdsIpmIcCom.CheckBrowseMode();
    const QString caption = QStringLiteral("예상금액 → 지급금액");
    bool all = false;
    // With no paid amounts anywhere, all stays false, the mode the No answer describes as filling
    // only the empty ones.
    if (fiRowsWithPaidAmount(cdsIpmIcCom) > 0) {
        const int answer = fnMsgBox(QStringLiteral("지급금액이 입력된 직원이 있습니다.\r\r"
                                                   "예: 모든 직원의 지급금액을 예상금액으로 바꿉니다.\r"
                                                   "아니오: 지급금액이 비어 있는 직원만 채웁니다."),
                                    caption, MsgBox::YesNoCancel);
        // Any answer other than Yes or No, such as Cancel, stops with nothing changed.
        if (answer != MsgBox::IdYes && answer != MsgBox::IdNo) return;
        all = answer == MsgBox::IdYes;
    }
    // Returns the number of rows it filled, which the message then shows.
    const int changed = fiCopyExpectedToPaid(cdsIpmIcCom, all);
    pUpdateTotals();
    fnMsgBox(QStringLiteral("%1명의 지급금액에 예상금액을 넣었습니다.").arg(changed), caption, MsgBox::OK);
}
