// "일일 근무시간 관리": for one day, every serving employee of the session branch with each of the
// day's records, the worked time from the device times and with the corrections, and the panel
// where a manager enters corrected check-in and check-out times. Corrections go to their own
// columns; the device times are never written.
#pragma once

#include "clientdataset.h"

#include <QDate>
#include <QWidget>

class QDateEdit;
class QFrame;
class QPushButton;
class QStatusBar;
class TCorrectionPanel;
class TDataSetModel;
class TMultiLineGrid;

class TfrmIpmIcCmtWrite : public QWidget {
    Q_OBJECT
public:
    explicit TfrmIpmIcCmtWrite(QWidget* parent = nullptr);

    QFrame* pnlTop;
    QDateEdit* dtpDate;
    QPushButton* btnQuery;
    QPushButton* btnClose;
    QPushButton* btnTimeChange;
    TMultiLineGrid* dbgIpmIcCom;
    QStatusBar* StatusBar1;
    TCorrectionPanel* pnlTimeChange;
    TClientDataSet cdsIpmIcCom{nullptr, QStringLiteral("cdsIpmIcCom")};

    // The date changed (and once at opening): the panel's date lists follow it, and a list of
    // another day is put away so that no correction can be saved under the wrong day.
    void dtpDateChange();
    // "조회"
    void btnQueryClick();
    void btnCloseClick();
    // "시간변경": opens the correction panel on the current row.
    void btnTimeChangeClick();
    // The panel's "저장": writes the correction of the current row.
    void btnSaveClick();
    // The panel's "닫기".
    void btnPanelCloseClick();
    // Every change of the current row refills an open panel.
    void cdsIpmIcComAfterScroll();

    // The day the list shows (invalid while no list is loaded).
    QDate listDate() const { return m_listDate; }
    bool correcting() const { return m_correcting; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Builds the controls (in tfrmipmiccmtwriteui.cpp).
    void buildUi();
    void pFitTitleColumns();
    bool fbQuery();
    void pFillPanel();
    void pPlacePanel();

    TDataSetModel* m_model = nullptr;
    QDate m_listDate;
    bool m_correcting = false; // the panel is open and the top bar disabled
    bool m_panelPlaced = false;
};
