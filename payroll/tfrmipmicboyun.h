// "근로소득 간이세액표 및 건강보험/국민연금 요율": a viewer of the income tax table and of the
// health insurance and national pension rates, one version of each at a time. The tables are
// maintained centrally; nothing here writes.
#pragma once

#include "boyuntexts.h"
#include "clientdataset.h"

#include <QWidget>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QTabWidget;
class TDataSetModel;
class TMultiLineGrid;

class TfrmIpmIcBoyun : public QWidget {
    Q_OBJECT
public:
    explicit TfrmIpmIcBoyun(QWidget* parent = nullptr);

    // The title row holds two lines: 30 pixels, more when the font needs it.
    static constexpr int kTitleHeight = 30;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // " 근로소득 간이세액표"
    QWidget* TabSheet2 = nullptr; // " 건강보험/국민연금"

    // Tab 1: the version, the table proper, the brackets above it.
    QComboBox* cbDateT = nullptr;
    TMultiLineGrid* dgrdIcTax = nullptr;
    TClientDataSet cdstIcTax{nullptr, QStringLiteral("cdstIcTax")};
    TDataSetModel* dsIcTax = nullptr;
    QFrame* pnlHigh = nullptr;
    // Lines 1 to 5 and the closing line (index 5), which has no upper bound.
    std::array<QWidget*, kHighIncomeBoundedLines + 1> pnlLine{};
    std::array<QLabel*, kHighIncomeBoundedLines + 1> lblGkumk{};
    std::array<QLabel*, kHighIncomeBoundedLines> lblHkumk{};
    std::array<QLabel*, kHighIncomeBoundedLines + 1> lblFormula{};

    // Tab 2: national pension and health insurance.
    QComboBox* cbDateY = nullptr;
    QLabel* lblYGkumk = nullptr; // 하한액
    QLabel* lblYHkumk = nullptr; // 상한액
    QLabel* lblYRate1 = nullptr; // 본인적용율
    QLabel* lblYRate2 = nullptr; // 회사적용율
    QComboBox* cbdateB = nullptr;
    QLabel* lblBGkumk = nullptr;
    QLabel* lblBHkumk = nullptr;
    QLabel* lblBRate1 = nullptr;
    QLabel* lblBRate2 = nullptr;
    QLabel* lblBRate3 = nullptr; // 노인장기요양 보험율

    // Fills the three version lists, shows the newest version of each and lets the member's
    // connection go again.
    void FormShow();
    void cbDateTChange();
    void cbDateYChange();
    void cbdateBChange();

private:
    // Builds the controls (in tfrmipmicboyunui.cpp).
    void buildUi();
    void buildTaxTab();
    void buildHighIncomePanel(QWidget* parent);
    void buildRateTab();
    QWidget* buildRatePanel(const QString& title, const QString& kind);

    // Reads one column of versions into a list, newest first, and selects the first.
    void pFillVersions(QComboBox* list, const QString& sql, const QString& field);
    void pShowTaxVersion();
    void pShowRateVersion(const QString& kind);
    void pClearRatePanel(const QString& kind);
    // Runs a step; an error reaches the user with its text and ends the step.
    bool fbShowErrors(const std::function<void()>& step);
    void pOpen(TClientDataSet& dataset, const QString& provider, const QString& sql);

    TClientDataSet cdstTemp{nullptr, QStringLiteral("cdstTemp")};
    int m_gridWidth = 0; // every column without scrolling
};
