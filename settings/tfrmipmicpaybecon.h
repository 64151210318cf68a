// "ORVANTIK 기기리스트": the check-in devices of the branch on the central database. Assigns a
// free device registered for the business number by its serial number, and releases one again
// (Ctrl+Delete in the list). Everything is behind the administrator password.
#pragma once

#include "clientdataset.h"
#include "tsettingsscreen.h"

class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataSetModel;

class TfrmIpmIcPayBecon : public TSettingsScreen {
    Q_OBJECT
public:
    explicit TfrmIpmIcPayBecon(QWidget* parent = nullptr);

    QPushButton* btnAdd = nullptr; // "기기 추가"
    QFrame* pnlTime = nullptr;
    QTableView* dbgBecon = nullptr; // "등록된 기기"
    QGroupBox* pnlAdd = nullptr;    // "기기 추가"
    QLineEdit* Edit1 = nullptr;     // S/N
    QPushButton* btnSave = nullptr;
    TClientDataSet cdstBecon{nullptr, QStringLiteral("cdstBecon")};
    TDataSetModel* dsBecon = nullptr;

    void btnLoginClick();
    void btnAddClick();
    void btnSaveClick();
    void btnCloseClick();
    // Releases the device of the list's current row after the question (Ctrl+Delete).
    void pReleaseDevice();
    // Reads the branch's devices into the list.
    void pListDevices();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildUi();
    void pAssignDevice();
};
