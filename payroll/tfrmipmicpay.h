// What the monthly, weekly and daily pay screens share: the pay rows of one pay date for the
// employees of one pay cycle. Rows are received from the employee register or copied from an
// earlier pay date, their work periods (daily: work dates) picked in a calendar, expected pay
// computed from the attendance records, amounts typed, totals shown, and everything saved, reset,
// deleted or exported. Each screen is this with its cycle; the monthly one adds the insurance and
// tax calculation.
#pragma once

#include "clientdataset.h"
#include "paycycle.h"
#include "payrows.h"
#include "payworkcalc.h"

#include <QDate>
#include <QSet>
#include <QWidget>

#include <functional>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class TDataSetModel;
class TMultiLineGrid;
class TPayCopyPanel;
class TPayDateListPanel;
class TPayProgressPanel;
class TPayReceivePanel;
class TPeriodCalendarPanel;
struct TRowRunResult;
enum class TPayslipOutput;

class TfrmIpmIcPay : public QWidget {
    Q_OBJECT
public:
    TfrmIpmIcPay(TPayCycle cycle, const QString& formName, QWidget* parent);

    TPayCycle cycle() const { return m_cycle; }

    // Top bar.
    QFrame* pnlTop;
    QLabel* lblHcode;
    QDateEdit* dtpPayDate;
    QPushButton* Button1;         // 조회
    QPushButton* Button7;         // 직원수신
    QPushButton* Button3 = nullptr; // 보험/세금계산: the monthly screen only
    QPushButton* Button5;         // 초기화
    QPushButton* Button4;         // 저장
    QPushButton* Button6;         // 복사
    QComboBox* cbSearch;          // 직원이름 / 직원번호
    QLineEdit* edtSearch;
    QPushButton* paydayBtn;       // 월별/주별/일별 지급일자
    QPushButton* btnExcel;        // 엑셀저장
    QPushButton* AdvGlowButton5;  // 예상금액계산
    QPushButton* btnKumCopy;      // 예상금액 → 지급금액
    QPushButton* AdvGlowButton1;  // 닫기
    QPushButton* btnPayslip;      // 명세서 (a menu: preview or PDF files, the selected row or all)

    TMultiLineGrid* mdbgPay;
    QFrame* pnlBottom;
    QLineEdit* edtSumSil;   // 지급총액
    QLineEdit* edtSumGong;  // 공제총액
    QLineEdit* edtSumTotKum; // 수령액
    QStatusBar* StatusBar1;

    TPayReceivePanel* pnlReceive;
    TPayCopyPanel* pnlCopy;
    TPeriodCalendarPanel* pnlCalendar;
    TPayDateListPanel* pnlPayDate;
    TPayProgressPanel* pnlProgress;

    TClientDataSet cdsIpmIcCom{nullptr, QStringLiteral("cdsIpmIcCom")};

    // Commands of the top bar.
    void Button1Click();
    void Button7Click();
    void Button5Click();
    void Button4Click();
    void Button6Click();
    void paydayBtnClick();
    void btnExcelClick();
    void AdvGlowButton5Click();
    void btnKumCopyClick();
    void AdvGlowButton1Click();
    void cbSearchChange();
    void edtSearchChange();
    // "명세서": the wage statements of the current row, or of every row in the grid's order.
    void pIssuePayslips(bool all, TPayslipOutput output);

    // The panels.
    void btnReceiveRunClick();
    void dtpworkdayEndExit();
    void btnCopyRunClick();
    void btnSourceClick();
    void dtpworkdayEnd1Exit();
    void pPayDateChosen(const QString& inpaynal, const QString& date1, const QString& date2);

    // The grid: a double click on the period cell (daily: the work date or the pay type beside it)
    // opens the calendar; a click on such a cell of another row moves an open calendar there;
    // Ctrl+Delete deletes the current row.
    void mdbgPayDblClick(int row, int column);
    void mdbgPayCellClick(int row, int column);
    void mdbgPayCtrlDelete();
    void btnCalSelectClick();

    // The work-time calculation of the current row (the calendar's "선택", "예상금액계산").
    void pCalcWorkTime(const QString& asStart, const QString& asEnd, const QString& asSwno);
    // Reads the rows of the pay date (no save question); false when the query failed.
    bool pQuery();

    // The pay date of the rows shown (empty before a query): saves, deletes and the export work
    // on the rows shown, whatever the date picker says since.
    const QString& rowsPayDate() const { return m_rowsPayDate; }
    bool fbRunning() const { return m_running; }
    // How many rows' pivots "예상금액계산" reads in one statement (1: each row its own query).
    void setPivotBatch(int rows) { m_pivotBatch = std::max(rows, 1); }
    int pivotBatch() const { return m_pivotBatch; }
    int fiColumnOf(const QString& field) const;
    TDataSetModel* model() const { return m_model; }
    TPayRows& payRows() { return m_rows; }
    // Employee numbers of the rows a stopped run did not reach (shown grey).
    const QSet<QString>& notComputed() const { return m_notComputed; }

signals:
    // After each row of a run; a test may press "취소" from here.
    void runProgress(int done, int total);

protected:
    static void pShowError(const std::exception& e);
    // Rows are shown: otherwise (or during a run) says why not, before a query or with none.
    bool fbHaveRows(const QString& beforeQuery, const QString& noRows);
    // Runs step over every row with progress and "취소". A run that stops early (cancelled or by
    // an error) says how many rows it did and marks the rest (notComputed) until they are
    // computed or read again.
    TRowRunResult foRun(const QString& what, const std::function<void()>& step);

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Builds the controls (in tfrmipmicpayui.cpp).
    void buildUi();
    void pBuildTopBar();
    void pBuildGrid();
    void pBuildBottom();
    void pBuildPanels();
    void pOpenColumns();
    void pUpdateTotals();
    // After "예상금액계산": names the rows whose ordinary hourly wage is below the minimum wage.
    void pWarnMinWage();
    void pPanelsChanged();
    bool fbPanelOpen() const;
    void pOpenCalendar(int row);
    bool fbCheckPeriod(QDateEdit* start, QDateEdit* end, const QString& message);
    bool fbAskSaveChanges();
    QString fsPayDate() const;
    bool fbCalendarColumn(int column) const;

protected:
    const TPayCycle m_cycle;
    TPayRows m_rows;
    QString m_rowsPayDate;
    QSet<QString> m_notComputed;

private:
    TDataSetModel* m_model = nullptr;
    TPayWorkCalc m_calc;
    int m_calendarRecord = -1;
    bool m_running = false;
    // Rows sharing a work period are read a hundred at a time: the same results as one query per
    // row (each row is still calculated, posted and counted on its own) for a tenth of the time.
    int m_pivotBatch = 100;
};
