// "개인 월별 출/퇴근사진": one employee's month, as the list of clocking records ("시간보기") or as
// a calendar of that day's check-in or check-out photos ("사진보기"), which can be printed.
// Nothing is edited here.
#pragma once

#include "clientdataset.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class TPicDayPanel;

class TfrmIpmIcPerCmt : public QWidget {
    Q_OBJECT
public:
    explicit TfrmIpmIcPerCmt(QWidget* parent = nullptr);

    QGroupBox* RadioGroup1;
    QRadioButton* rbAll;
    QRadioButton* rbWorking;
    QRadioButton* rbRetired;
    QComboBox* ComboBox1;
    QLineEdit* edtSearch;
    QPushButton* Button2;
    QTableView* DBGrid1;
    QLabel* imgPic;
    QSpinBox* spnYear;
    QSpinBox* spnMon;
    QPushButton* Button1;
    QTabWidget* pcList;
    QTableView* DBGrid2;
    QRadioButton* rg1;
    QRadioButton* rg2;
    QPushButton* btnPrt;
    QPushButton* Button3;
    QLabel* lblLoading;

    TClientDataSet cdstIcMast{nullptr, QStringLiteral("cdstIcMast")};
    TClientDataSet cdstIcOnepic{nullptr, QStringLiteral("cdstIcOnepic")};
    TClientDataSet cdsIpmIcCom{nullptr, QStringLiteral("cdsIpmIcCom")};
    TClientDataSet cdsIpmIcComPic{nullptr, QStringLiteral("cdsIpmIcComPic")};

    // The day cell of column 1..7 (Sunday first) and week row 1..6.
    TPicDayPanel* pnlCal(int col, int row) const { return m_cells[row - 1][col - 1]; }
    // Whether the registered photo shows the placeholder.
    bool showsPlaceholder() const { return m_placeholder; }

    // "직원조회"
    void Button2Click();
    // Moving to another employee.
    void cdstIcMastAfterScroll();
    void edtSearchChange();
    // "조회"
    void Button1Click();
    // "프린트"
    void btnPrtClick();
    // "닫기"
    void Button3Click();

    // The current month as YYYYMM.
    QString month() const;
    // The day's photos for the print, read again with both photos (false when it fails).
    bool fbLoadPrintMonth(const QString& imageServer);

private:
    // Builds the controls (in tfrmipmicpercmtui.cpp).
    void buildUi();
    void pShowCalendar();
    void pTabChanged();
    bool fbHaveEmployees();

    TPicDayPanel* m_cells[6][7] = {};
    QString m_lastTimeSql;
    QString m_lastPicSql;
    bool m_placeholder = true;
};
