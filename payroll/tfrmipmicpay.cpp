// The pay screens' construction, opening and closing. The controls are built in
// tfrmipmicpayui.cpp, the grid in tfrmipmicpaygrid.cpp, the commands in tfrmipmicpaycmds.cpp, the
// calendar and the runs over all rows in tfrmipmicpaycalc.cpp.
#include "tfrmipmicpay.h"

#include "msgbox.h"
#include "multilinegrid.h"
#include "payerror.h"
#include "screenframe.h"
#include "session.h"
#include "tpaycopypanel.h"
#include "tpaydatelistpanel.h"
#include "tpayprogresspanel.h"
#include "tpayreceivepanel.h"
#include "tperiodcalendarpanel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

// m_rows and m_calc both take cdsIpmIcCom. It is declared before them in the class, so it is
// constructed first; keep that order.
TfrmIpmIcPay::TfrmIpmIcPay(TPayCycle cycle, const QString& formName, QWidget* parent)
    : QWidget(parent), m_cycle(cycle), m_rows(cdsIpmIcCom, cycle), m_calc(cdsIpmIcCom, cycle) {
    setObjectName(formName);
    setWindowTitle(fsPayScreenTitle(cycle));
    // The widget deletes itself once a close is accepted, so closeEvent decides its lifetime.
    setAttribute(Qt::WA_DeleteOnClose);

    // The controls must exist before the connections below dereference them.
    buildUi();

    connect(Button1, &QPushButton::clicked, this, &TfrmIpmIcPay::Button1Click);
    connect(Button7, &QPushButton::clicked, this, &TfrmIpmIcPay::Button7Click);
    connect(Button5, &QPushButton::clicked, this, &TfrmIpmIcPay::Button5Click);
    connect(Button4, &QPushButton::clicked, this, &TfrmIpmIcPay::Button4Click);
    connect(Button6, &QPushButton::clicked, this, &TfrmIpmIcPay::Button6Click);
    connect(paydayBtn, &QPushButton::clicked, this, &TfrmIpmIcPay::paydayBtnClick);
    connect(btnExcel, &QPushButton::clicked, this, &TfrmIpmIcPay::btnExcelClick);
    connect(AdvGlowButton5, &QPushButton::clicked, this, &TfrmIpmIcPay::AdvGlowButton5Click);
    connect(btnKumCopy, &QPushButton::clicked, this, &TfrmIpmIcPay::btnKumCopyClick);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &TfrmIpmIcPay::AdvGlowButton1Click);
    connect(cbSearch, &QComboBox::currentIndexChanged, this, &TfrmIpmIcPay::cbSearchChange);
    connect(edtSearch, &QLineEdit::textChanged, this, &TfrmIpmIcPay::edtSearchChange);
    connect(pnlReceive->btnReceiveRun, &QPushButton::clicked, this, &TfrmIpmIcPay::btnReceiveRunClick);
    connect(pnlReceive, &TPayReceivePanel::endDateLeft, this, &TfrmIpmIcPay::dtpworkdayEndExit);
    // Each panel's closed signal goes to pPanelsChanged, which enables the bars and the grid
    // again.
    connect(pnlReceive, &TPayReceivePanel::closed, this, &TfrmIpmIcPay::pPanelsChanged);
    connect(pnlCopy->btnCopyRun, &QPushButton::clicked, this, &TfrmIpmIcPay::btnCopyRunClick);
    connect(pnlCopy->btnSource, &QPushButton::clicked, this, &TfrmIpmIcPay::btnSourceClick);
    connect(pnlCopy, &TPayCopyPanel::endDateLeft, this, &TfrmIpmIcPay::dtpworkdayEnd1Exit);
    connect(pnlCopy, &TPayCopyPanel::closed, this, &TfrmIpmIcPay::pPanelsChanged);
    connect(pnlCalendar->btnCalSelect, &QPushButton::clicked, this, &TfrmIpmIcPay::btnCalSelectClick);
    connect(pnlCalendar, &TPeriodCalendarPanel::closed, this, &TfrmIpmIcPay::pPanelsChanged);
    connect(pnlPayDate, &TPayDateListPanel::chosen, this, &TfrmIpmIcPay::pPayDateChosen);
    connect(pnlPayDate, &TPayDateListPanel::closed, this, &TfrmIpmIcPay::pPanelsChanged);

    // Runs after buildUi, once the grid and its model exist.
    pOpenColumns();
}

// True when any of the four pop-up panels is showing; the progress panel does not count.
bool TfrmIpmIcPay::fbPanelOpen() const {
    return !pnlReceive->isHidden() || !pnlCopy->isHidden() || !pnlPayDate->isHidden() || !pnlCalendar->isHidden();
}

// A list panel (receive, copy or pay date) disables all three areas. The calendar disables the two
// bars only. A run disables everything.
void TfrmIpmIcPay::pPanelsChanged() {
    const bool list = !pnlReceive->isHidden() || !pnlCopy->isHidden() || !pnlPayDate->isHidden();
    const bool calendar = !pnlCalendar->isHidden();
    // The period calendar leaves the grid usable: a click on another row's period moves it there.
    pnlTop->setEnabled(!list && !calendar && !m_running);
    mdbgPay->setEnabled(!list && !m_running);
    pnlBottom->setEnabled(!list && !calendar && !m_running);
}

// Every error of the screens is shown through pShowPayError.
void TfrmIpmIcPay::pShowError(const std::exception& e) { pShowPayError(e); }

// True when closing may go on: there is nothing to save, the user declines, or the save succeeds.
// False only when the save throws.
bool TfrmIpmIcPay::fbAskSaveChanges() {
    // With no active data set, or no logged changes, nothing is asked.
    if (!cdsIpmIcCom.Active() || cdsIpmIcCom.ChangeCount() == 0) return true;
    if (fnMsgBox(QStringLiteral("변경 사항이 있습니다. 저장 하시겠습니까?"), QStringLiteral("저장"), MsgBox::YesNo) !=
        MsgBox::IdYes)
        return true;
    try {
        // Saves under m_rowsPayDate, the date of the rows shown.
        m_rows.pSaveTotal(m_rowsPayDate);
        // Clears the change log, so a second close does not ask again.
        cdsIpmIcCom.MergeChangeLog(); // written: not asked about again
        return true;
    } catch (const std::exception& e) {
        pShowError(e);
        return false; // the changes are still here: nothing goes before they are written
    }
}

void TfrmIpmIcPay::closeEvent(QCloseEvent* event) {
    if (m_running) {
        // A run ends between two rows; the window closes when the user asks again.
        pnlProgress->requestCancel();
        // Refusing the close keeps the self-deleting widget alive while the run's loop is still on
        // the stack.
        event->ignore();
        return;
    }
    // Ends any edit in progress first, so the change count checked next includes it.
    cdsIpmIcCom.CheckBrowseMode();
    if (!fbAskSaveChanges()) {
        event->ignore();
        return;
    }
    event->accept();
}

void TfrmIpmIcPay::AdvGlowButton1Click() { pCloseScreen(this); }

// Ctrl+Delete on the grid is consumed here and deletes the current row; every other event goes on
// to the default filter.
bool TfrmIpmIcPay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdbgPay && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
            mdbgPayCtrlDelete();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
