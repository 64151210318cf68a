// "시간변경 및 휴가 신청": the time-change and leave requests of the session branch's employees,
// filtered by state and period, and the panel where a manager approves or returns a waiting one.
// Approving a time change also writes the requested time as the correction of the record.
#pragma once

#include "clientdataset.h"
#include "workapprovesql.h"

#include <QWidget>

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TDataSetModel;
class TRequestPanel;

class TfrmIpmIcWork : public QWidget {
    Q_OBJECT
public:
    explicit TfrmIpmIcWork(QWidget* parent = nullptr);

    QGroupBox* rgState;
    QRadioButton* rbAll;
    QRadioButton* rbWait;
    QRadioButton* rbReturn;
    QRadioButton* rbApprove;
    QLabel* lblPeriod;
    QDateEdit* dtpFrom;
    QDateEdit* dtpTo;
    QGroupBox* rgOrder;
    QRadioButton* rbName;
    QRadioButton* rbNumber;
    QRadioButton* rbDate;
    QLineEdit* edtSearch;
    QPushButton* btnQuery;
    QPushButton* btnClose;
    QLabel* lblHint;
    QTableView* dbgIcMast;
    TRequestPanel* pnlRequest;
    TClientDataSet cdstIcMast{nullptr, QStringLiteral("cdstIcMast")};

    TRequestState state() const;
    TRequestOrder order() const;

    // A state choice: the period's title, and whether it applies.
    void rgStateClick();
    // "조회"
    void btnQueryClick();
    void btnCloseClick();
    // Each change of the search box: the nearest row by the list's first key.
    void edtSearchChange();
    // Double click on a row: the request panel.
    void dbgIcMastDblClick();
    // The panel's "승인", "반려" and "닫기".
    void btnApproveClick();
    void btnReturnClick();
    void btnPanelCloseClick();

private:
    // Builds the controls (in tfrmipmicworkui.cpp).
    void buildUi();
    void pShowColumns();
    bool fbQuery();
    // Decides the request the panel shows; false when it failed or was decided elsewhere.
    bool fbDecide(const QString& sql);
    QString fsField(const char* name) const;
    void pPlacePanel();

    TDataSetModel* m_model = nullptr;
    QButtonGroup* m_stateGroup = nullptr;
    QButtonGroup* m_orderGroup = nullptr;
    bool m_panelPlaced = false;
    TRequestOrder m_listOrder = TRequestOrder::Name; // the order of the loaded list
    // The request the panel shows, taken when it opened: the grid may move meanwhile, and the
    // panel's commands decide this request only.
    struct TShownRequest {
        TRequestKey key;
        QString kind, day1, time1;
        QDateTime changed;
    } m_shown;
};
