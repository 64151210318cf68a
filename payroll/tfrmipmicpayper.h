// "개인별 급여조회": the branch's employees on the left; on the right every saved pay row of one
// year of the employee chosen there, with the year's totals, and the export of that list. Nothing
// here writes to the database.
#pragma once

#include "clientdataset.h"

#include <QWidget>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class TDataSetModel;
class TMultiLineGrid;
enum class TPayslipOutput;

class TfrmIpmIcPayPer : public QWidget {
    Q_OBJECT
public:
    explicit TfrmIpmIcPayPer(QWidget* parent = nullptr);

    static constexpr int kTitleHeight = 32;

    // Left: which employees, the list and its "조회".
    QButtonGroup* rgGubun = nullptr;
    QRadioButton* rbAll = nullptr;    // 전체
    QRadioButton* rbServing = nullptr; // 재직자
    QRadioButton* rbRetired = nullptr; // 퇴직자
    QPushButton* Button1 = nullptr;
    QTableView* dbgIcMast = nullptr;
    TClientDataSet cdsIpmicMast{nullptr, QStringLiteral("cdsIpmicMast")};

    // Right: the year, its "조회", the export, closing; the pay grid and the year's totals.
    QSpinBox* spnYear = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* btnExcel = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnPayslip = nullptr; // 명세서 of the selected pay row
    TMultiLineGrid* mdbgPay = nullptr;
    TClientDataSet cdsIpmIcCom{nullptr, QStringLiteral("cdsIpmIcCom")};
    TClientDataSet cdstExe{nullptr, QStringLiteral("cdstExe")};
    QLineEdit* aggsil = nullptr;     // 지급총액
    QLineEdit* agggong = nullptr;    // 공제총액
    QLineEdit* aggtotkumk = nullptr; // 수령액

    void Button1Click();
    void Button2Click();
    void btnExcelClick();
    void btnCloseClick();
    // "명세서": the wage statement of the pay row selected in the year's list.
    void pIssuePayslip(TPayslipOutput output);

    TDataSetModel* payModel() const { return m_payModel; }
    // The employee and year of the rows shown (empty before a year was loaded).
    const QString& shownSwno() const { return m_shownSwno; }
    const QString& shownName() const { return m_shownName; }
    const QString& shownYear() const { return m_shownYear; }

private:
    // Builds the controls (in tfrmipmicpayperui.cpp).
    void buildUi();
    QWidget* pBuildLeft();
    QWidget* pBuildRight();
    void pBuildPayGrid();
    // Titles and visibility of the allowance and deduction columns from the branch's settings.
    void pOpenColumns();
    // Visibility of the optional columns from the employee's flags (cdstExe).
    void pFlagColumns();
    void pUpdateTotals();
    static void pShowError(const std::exception& e);

    TDataSetModel* m_mastModel = nullptr;
    TDataSetModel* m_payModel = nullptr;
    QString m_shownSwno, m_shownName, m_shownYear;
};
