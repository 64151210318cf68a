// "회원가입": a new business agrees to the terms and registers itself as a member with its
// first branch on the server that receives new members. Opened from the login dialog.
#pragma once

#include "memjoin.h"
#include "zipreceivers.h"

#include <QDialog>
#include <QPointer>

class QCalendarWidget;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedLayout;
class QToolButton;
class TZipStartPage;

class TfrmIpmMjoin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIpmMjoin(QWidget* parent = nullptr);
    ~TfrmIpmMjoin() override;

    // Page 1: the terms and the privacy policy.
    QFrame* pnlMain1 = nullptr;
    QPlainTextEdit* memService = nullptr;
    QPlainTextEdit* memPrivacy = nullptr;
    QCheckBox* chkService = nullptr;
    QCheckBox* chkPrivacy = nullptr;
    QCheckBox* chkAll = nullptr;
    QPushButton* btnAgree = nullptr;
    QPushButton* btnDisagree = nullptr;
    // Page 2: the member-service terms.
    QFrame* pnlMain2 = nullptr;
    QPlainTextEdit* memMember = nullptr;
    QCheckBox* chkConfirm = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel2 = nullptr;
    // Page 3: the member and its first branch.
    QFrame* pnlMain3 = nullptr;
    QLineEdit* edtMid = nullptr;
    QPushButton* btnMidChk = nullptr;
    QLineEdit* edtMpw1 = nullptr;
    QLineEdit* edtMpw2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* edtHcode = nullptr;
    QLineEdit* edtHname = nullptr;
    QLineEdit* edtRpw = nullptr;
    QLineEdit* edtRpwCheck = nullptr;
    QLineEdit* edtEno = nullptr;
    QPushButton* btnCheckNo = nullptr;
    QLineEdit* edtOwner = nullptr;
    QLineEdit* edtItem = nullptr;
    QLineEdit* edtStatus = nullptr;
    QLineEdit* edtTel = nullptr;
    QLineEdit* edtHman = nullptr;
    QLineEdit* edtIdate = nullptr;
    QToolButton* sbtnIn = nullptr;
    QLineEdit* edtHp = nullptr;
    QLineEdit* edtzip = nullptr;
    QToolButton* Sphcode = nullptr;
    QLineEdit* edtAddr1 = nullptr;
    QLineEdit* edtAddr2 = nullptr;
    QGroupBox* rgGubun = nullptr;
    QRadioButton* rbCorp = nullptr;
    QRadioButton* rbPerson = nullptr;
    QPushButton* btnPrev = nullptr;
    QPushButton* btnJoin = nullptr;
    QPushButton* btnCancel = nullptr;
    // The calendar of the opening date.
    QFrame* pnlDate = nullptr;
    QCalendarWidget* calDate = nullptr;
    QPushButton* btnDateSelect = nullptr;
    QPushButton* btnDateClose = nullptr;

    void chkAllClick();
    void chkAgreeClick();
    void btnAgreeClick();
    void btnNextClick();
    // "가입취소" of pages 2 and 3.
    void btnCancelClick();
    void btnPrevClick();
    void btnMidChkClick();
    void edtMpw1Exit();
    void edtMpw2Exit();
    void btnCheckNoClick();
    void sbtnInClick();
    void btnDateSelectClick();
    void btnDateCloseClick();
    void SphcodeClick();
    // Writes the member and its branch. True when both rows were written (the dialog closes).
    bool btnJoinClick();

    bool midChecked() const { return vsMidChk; }
    bool enoChecked() const { return m_enoChecked; }
    // The dialog's own hidden browser of the postal address search.
    TZipStartPage* zipPage();
    // A finished postal search: the code, the road address and the detail into this dialog's fields.
    void pZipResult(const TZipResult& result);

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void showPage(QFrame* page);
    TMemJoinInput input() const;
    QWidget* fieldOf(TMemJoinCheck::Field field) const;
    void pOpenConnections();
    void pAnonymous();
    void pOpenCentral();
    // Writes the member on the central server, then member and first branch on the member's
    // server; a retry after a failure of the second step finishes it.
    bool pJoin(const TMemJoinInput& in);

    QStackedLayout* m_pages = nullptr;
    bool vsMidChk = false;
    bool m_enoChecked = false;
    bool m_inExit = false; // a leave check's own box must not start another one
    QString m_centralTried, m_centralWritten; // the id this dialog sent to / wrote on the central server
    QPointer<TZipStartPage> m_zipPage;
};
