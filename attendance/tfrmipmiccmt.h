// "일일 출/퇴근 현황": for one day, every employee of the session branch who works that weekday,
// with the day's latest device times, the first work period, and the late and absent marks.
// Reads only; the list can be saved as a spreadsheet.
#pragma once

#include "clientdataset.h"

#include <QDate>
#include <QWidget>

class QDateEdit;
class QLabel;
class QPushButton;
class QStatusBar;
class QTableView;
class TDataSetModel;

class TfrmIpmIcCmt : public QWidget {
    Q_OBJECT
public:
    explicit TfrmIpmIcCmt(QWidget* parent = nullptr);

    QDateEdit* dtpDate;
    QPushButton* btnQuery;
    QPushButton* btnExcel;
    QPushButton* btnClose;
    QTableView* dbgIpmIcCom;
    QStatusBar* StatusBar1;
    TClientDataSet cdsIpmIcCom{nullptr, QStringLiteral("cdsIpmIcCom")};

    // "조회"
    void btnQueryClick();
    // "엑셀저장"
    void btnExcelClick();
    void btnCloseClick();

    // The day the list shows (invalid before the first query).
    QDate listDate() const { return m_listDate; }

private:
    // Builds the controls (in tfrmipmiccmtui.cpp).
    void buildUi();

    TDataSetModel* m_model = nullptr;
    QDate m_listDate;
};
