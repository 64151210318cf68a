// "지점정보": the current branch's master data behind the administrator password, or, opened
// while the main window adds a branch, a new branch of the member with its two duplicate checks.
// Stopping a branch ends the program. Closing the screen always ends the adding state.
#pragma once

#include "clientdataset.h"
#include "hcodesql.h"
#include "tsettingsscreen.h"

class QCalendarWidget;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class TfrmIpmIcHcode : public TSettingsScreen {
    Q_OBJECT
public:
    // The mode follows gbAddHcode as it stands now.
    explicit TfrmIpmIcHcode(QWidget* parent = nullptr);
    ~TfrmIpmIcHcode() override;

    bool adding() const { return m_adding; }

    // Password bar (editing).
    QFrame* Panel35 = nullptr;
    QPushButton* btnSClose = nullptr;
    // Detail panel.
    QFrame* pnlDetail = nullptr;
    QLineEdit *edtHcode = nullptr, *edtHname = nullptr, *edtRpw = nullptr, *edtRpwCheck = nullptr,
              *edtEno = nullptr, *edtOwner = nullptr, *edtItem = nullptr, *edtStatus = nullptr,
              *edtTel = nullptr, *edtHman = nullptr, *edtIdate = nullptr, *edtHp = nullptr,
              *edtOdate = nullptr, *edtzip = nullptr, *edtAddr1 = nullptr, *edtAddr2 = nullptr;
    QPushButton *btnCheck = nullptr, *btnCheckNo = nullptr, *btnSave = nullptr, *btnStop = nullptr;
    QToolButton *Sphcode = nullptr, *sbtnIn = nullptr, *sbtnOut = nullptr;
    QGroupBox *rgGubun = nullptr, *rgVersion = nullptr;
    QRadioButton *rbCorp = nullptr, *rbPerson = nullptr, *rbShow = nullptr, *rbHide = nullptr;
    // Calendar panel.
    QFrame* pnlDate = nullptr;
    QCalendarWidget* calDate = nullptr;
    QPushButton *btnDateSelect = nullptr, *btnDateClose = nullptr;
    TClientDataSet cdstHcode{nullptr, QStringLiteral("cdstHcode")};

    void FormShow();
    void btnLoginClick();
    void btnCheckClick();
    void btnCheckNoClick();
    void sbtnInClick(QToolButton* sender);
    void btnDateSelectClick();
    void btnDateCloseClick();
    void SphcodeClick();
    void btnSaveClick();
    void btnStopClick();
    void btnCloseClick();

    THcodeInput input() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void pLoadBranch();
    void pClearFields();
    QWidget* fieldOf(THcodeCheck::Field field) const;

    bool m_adding = false;
    bool m_hcodeChecked = false;
    bool m_enoChecked = false;
    QLineEdit* m_dateTarget = nullptr;
};
