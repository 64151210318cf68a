// The monthly pay screen: construction, layout, opening and closing. The grid is built in
// tfrmipmicmpaygrid.cpp, the commands in tfrmipmicmpaycmds.cpp, the calendar and the runs over
// all rows in tfrmipmicmpaycalc.cpp.
#include "tfrmipmicmpay.h"
#include "controls.h"

#include "msgbox.h"
#include "multilinegrid.h"
#include "session.h"
#include "tpaycopypanel.h"
#include "tpaydatelistpanel.h"
#include "tpayprogresspanel.h"
#include "tpayreceivepanel.h"
#include "tperiodcalendarpanel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

QLabel* note(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: #404040;"));
    return l;
}

} // namespace

TfrmIpmIcMPay::TfrmIpmIcMPay(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmIpmIcMPay"));
    setWindowTitle(QStringLiteral("월별 급여관리"));
    setAttribute(Qt::WA_DeleteOnClose);

    pBuildTopBar();
    pBuildGrid();
    pBuildBottom();
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(QStringLiteral("※ 근무기간변경 : 근무기간 Double Click      ※ 한줄삭제 Ctrl + Delete"),
                                     StatusBar1),
                          1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->setSpacing(4);
    layout->addWidget(pnlTop);
    layout->addWidget(mdbgPay, 1);
    layout->addWidget(pnlBottom);
    layout->addWidget(StatusBar1);
    pBuildPanels();
    resize(1086, 680);

    pOpenColumns();
}

void TfrmIpmIcMPay::pBuildTopBar() {
    pnlTop = new QFrame(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    lblHcode = new QLabel(QStringLiteral("지점: ") + gsHcode, pnlTop);
    lblHcode->setObjectName(QStringLiteral("lblHcode"));
    dtpPayDate = new QDateEdit(QDate::currentDate(), pnlTop);
    dtpPayDate->setObjectName(QStringLiteral("dtpPayDate"));
    dtpPayDate->setCalendarPopup(true);
    dtpPayDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpPayDate->setMinimumWidth(112);
    Button1 = foButton(QStringLiteral("조회"), QStringLiteral("Button1"), pnlTop);
    Button7 = foButton(QStringLiteral("직원수신"), QStringLiteral("Button7"), pnlTop);
    Button3 = foButton(QStringLiteral("보험/세금계산"), QStringLiteral("Button3"), pnlTop);
    Button5 = foButton(QStringLiteral("초기화"), QStringLiteral("Button5"), pnlTop);
    Button4 = foButton(QStringLiteral("저장"), QStringLiteral("Button4"), pnlTop);
    Button6 = foButton(QStringLiteral("복사"), QStringLiteral("Button6"), pnlTop);
    cbSearch = new QComboBox(pnlTop);
    cbSearch->setObjectName(QStringLiteral("cbSearch"));
    cbSearch->addItems({QStringLiteral("직원이름"), QStringLiteral("직원번호")});
    edtSearch = new QLineEdit(pnlTop);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setMaximumWidth(130);
    mpaydayBtn = foButton(QStringLiteral("월별 지급일자"), QStringLiteral("mpaydayBtn"), pnlTop);
    btnExcel = foButton(QStringLiteral("엑셀저장"), QStringLiteral("btnExcel"), pnlTop);
    AdvGlowButton5 = foButton(QStringLiteral("예상금액계산"), QStringLiteral("AdvGlowButton5"), pnlTop);
    AdvGlowButton1 = foButton(QStringLiteral("닫기"), QStringLiteral("AdvGlowButton1"), pnlTop);

    auto* first = new QHBoxLayout;
    first->addWidget(lblHcode);
    first->addSpacing(10);
    first->addWidget(new QLabel(QStringLiteral("지급일자"), pnlTop));
    first->addWidget(dtpPayDate);
    first->addWidget(mpaydayBtn);
    first->addWidget(Button1);
    first->addSpacing(16);
    first->addWidget(cbSearch);
    first->addWidget(edtSearch);
    first->addStretch();
    first->addWidget(AdvGlowButton1);
    auto* second = new QHBoxLayout;
    for (QPushButton* b : {Button7, Button6, AdvGlowButton5, Button3, Button4, Button5, btnExcel}) second->addWidget(b);
    second->addStretch();
    auto* bar = new QVBoxLayout(pnlTop);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(4);
    bar->addLayout(first);
    bar->addLayout(second);

    connect(Button1, &QPushButton::clicked, this, &TfrmIpmIcMPay::Button1Click);
    connect(Button7, &QPushButton::clicked, this, &TfrmIpmIcMPay::Button7Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmIpmIcMPay::Button3Click);
    connect(Button5, &QPushButton::clicked, this, &TfrmIpmIcMPay::Button5Click);
    connect(Button4, &QPushButton::clicked, this, &TfrmIpmIcMPay::Button4Click);
    connect(Button6, &QPushButton::clicked, this, &TfrmIpmIcMPay::Button6Click);
    connect(mpaydayBtn, &QPushButton::clicked, this, &TfrmIpmIcMPay::mpaydayBtnClick);
    connect(btnExcel, &QPushButton::clicked, this, &TfrmIpmIcMPay::btnExcelClick);
    connect(AdvGlowButton5, &QPushButton::clicked, this, &TfrmIpmIcMPay::AdvGlowButton5Click);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &TfrmIpmIcMPay::AdvGlowButton1Click);
    connect(cbSearch, &QComboBox::currentIndexChanged, this, &TfrmIpmIcMPay::cbSearchChange);
    connect(edtSearch, &QLineEdit::textChanged, this, &TfrmIpmIcMPay::edtSearchChange);
}

void TfrmIpmIcMPay::pBuildBottom() {
    pnlBottom = new QFrame(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* notes = new QVBoxLayout;
    notes->setSpacing(0);
    for (const char* text : {"-급여형태에 따라 예상금액이 달라집니다. ", "-예상금액을 참조하여 지급금액을 입력하시기 바랍니다. ",
                             "-직원관리의 근무요일 및 근로시간을 체크후 근무 일수/시간이 계산됩니다.",
                             "-근무일수/근무시간: 출/퇴근시간(정정) 반영"})
        notes->addWidget(note(QString::fromUtf8(text), pnlBottom));
    auto* formulas = new QVBoxLayout;
    formulas->setSpacing(0);
    for (const char* text : {"※시급 : 기준금액(시급) * 근무시간", "※일급 : 기준금액(일급) * 근무일수", "※월급 : 기준금액(월급)"})
        formulas->addWidget(note(QString::fromUtf8(text), pnlBottom));
    formulas->addStretch();

    auto total = [this](const QString& name) {
        auto* e = new QLineEdit(pnlBottom);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setFixedWidth(130);
        return e;
    };
    edtSumSil = total(QStringLiteral("edtSumSil"));
    edtSumGong = total(QStringLiteral("edtSumGong"));
    edtSumTotKum = total(QStringLiteral("edtSumTotKum"));
    auto* totals = new QGridLayout;
    totals->addWidget(new QLabel(QStringLiteral("지급총액"), pnlBottom), 0, 0);
    totals->addWidget(edtSumSil, 0, 1);
    totals->addWidget(new QLabel(QStringLiteral("공제총액"), pnlBottom), 1, 0);
    totals->addWidget(edtSumGong, 1, 1);
    totals->addWidget(new QLabel(QStringLiteral("수령액"), pnlBottom), 2, 0);
    totals->addWidget(edtSumTotKum, 2, 1);

    auto* row = new QHBoxLayout(pnlBottom);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(notes);
    row->addSpacing(20);
    row->addLayout(formulas);
    row->addStretch();
    row->addLayout(totals);
}

void TfrmIpmIcMPay::pBuildPanels() {
    pnlReceive = new TPayReceivePanel(TPayCycle::Monthly, this);
    pnlCopy = new TPayCopyPanel(TPayCycle::Monthly, this);
    pnlCalendar = new TPeriodCalendarPanel(this);
    pnlPayDate = new TPayDateListPanel(TPayCycle::Monthly, this);
    pnlProgress = new TPayProgressPanel(this);

    connect(pnlReceive->btnReceiveRun, &QPushButton::clicked, this, &TfrmIpmIcMPay::btnReceiveRunClick);
    connect(pnlReceive, &TPayReceivePanel::endDateLeft, this, &TfrmIpmIcMPay::dtpworkdayEndExit);
    connect(pnlReceive, &TPayReceivePanel::closed, this, &TfrmIpmIcMPay::pPanelsChanged);
    connect(pnlCopy->btnCopyRun, &QPushButton::clicked, this, &TfrmIpmIcMPay::btnCopyRunClick);
    connect(pnlCopy->btnSource, &QPushButton::clicked, this, &TfrmIpmIcMPay::btnSourceClick);
    connect(pnlCopy, &TPayCopyPanel::endDateLeft, this, &TfrmIpmIcMPay::dtpworkdayEnd1Exit);
    connect(pnlCopy, &TPayCopyPanel::closed, this, &TfrmIpmIcMPay::pPanelsChanged);
    connect(pnlCalendar->btnCalSelect, &QPushButton::clicked, this, &TfrmIpmIcMPay::btnCalSelectClick);
    connect(pnlCalendar, &TPeriodCalendarPanel::closed, this, &TfrmIpmIcMPay::pPanelsChanged);
    connect(pnlPayDate, &TPayDateListPanel::chosen, this, &TfrmIpmIcMPay::pPayDateChosen);
    connect(pnlPayDate, &TPayDateListPanel::closed, this, &TfrmIpmIcMPay::pPanelsChanged);
}

bool TfrmIpmIcMPay::fbPanelOpen() const {
    return !pnlReceive->isHidden() || !pnlCopy->isHidden() || !pnlPayDate->isHidden() || !pnlCalendar->isHidden();
}

void TfrmIpmIcMPay::pPanelsChanged() {
    const bool list = !pnlReceive->isHidden() || !pnlCopy->isHidden() || !pnlPayDate->isHidden();
    const bool calendar = !pnlCalendar->isHidden();
    // The period calendar leaves the grid usable: a click on another row's period moves it there.
    pnlTop->setEnabled(!list && !calendar && !m_running);
    mdbgPay->setEnabled(!list && !m_running);
    pnlBottom->setEnabled(!list && !calendar && !m_running);
}

void TfrmIpmIcMPay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    frame->move(100, 50);
    frame->resize(1086, frame->height());
}

bool TfrmIpmIcMPay::fbAskSaveChanges() {
    if (!cdsIpmIcCom.Active() || cdsIpmIcCom.ChangeCount() == 0) return true;
    if (fnMsgBox(QStringLiteral("변경 사항이 있습니다. 저장 하시겠습니까?"), QStringLiteral("저장"), MsgBox::YesNo) !=
        MsgBox::IdYes)
        return true;
    try {
        m_rows.pSaveTotal(m_rowsPayDate);
        return true;
    } catch (const std::exception& e) {
        fnMsgBox(QString::fromUtf8(e.what()), QString(), MsgBox::OK);
        return false; // the changes are still here: nothing goes before they are written
    }
}

void TfrmIpmIcMPay::closeEvent(QCloseEvent* event) {
    if (m_running) {
        // A run ends between two rows; the window closes when the user asks again.
        pnlProgress->requestCancel();
        event->ignore();
        return;
    }
    cdsIpmIcCom.CheckBrowseMode();
    if (!fbAskSaveChanges()) {
        event->ignore();
        return;
    }
    event->accept();
}

void TfrmIpmIcMPay::AdvGlowButton1Click() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

bool TfrmIpmIcMPay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdbgPay && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
            mdbgPayCtrlDelete();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
