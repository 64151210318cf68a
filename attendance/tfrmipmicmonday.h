// "월별 일일 출/퇴근인원": one month of the session branch as a calendar whose day cells give
// the number of check-in and check-out records of that day. Reads only.
#pragma once

#include "clientdataset.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TCalDayPanel;

class TfrmIpmIcMonDay : public QWidget {
    Q_OBJECT
public:
    explicit TfrmIpmIcMonDay(QWidget* parent = nullptr);

    QSpinBox* spnYear;
    QSpinBox* spnMon;
    QLabel* lblhcode;
    QLineEdit* edtHname;
    QPushButton* Button1;
    QPushButton* Button3;
    TClientDataSet cdsIpmIcCom{nullptr, QStringLiteral("cdsIpmIcCom")};

    // The day cell of column 1..7 (Sunday first) and week row 1..6.
    TCalDayPanel* pnlcal(int col, int row) const { return m_cells[row - 1][col - 1]; }

    // "조회"
    void Button1Click();
    // "닫기"
    void Button3Click();

private:
    // Builds the controls (in tfrmipmicmondayui.cpp).
    void buildUi();
    void pFillCalendar(int year, int month);

    TCalDayPanel* m_cells[6][7] = {};
};
