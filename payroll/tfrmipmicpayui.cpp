// The controls of the pay screens: the top bar (the pay date and the query on the first row, the
// run's steps on the second, saving and the outputs on the third), the grid, the notes and totals
// under it, the note line, and the panels that open over the grid.
#include "tfrmipmicpay.h"

#include "controls.h"
#include "multilinegrid.h"
#include "payslipissue.h"
#include "paytotaledit.h"
#include "screenparts.h"
#include "session.h"
#include "tpaycopypanel.h"
#include "tpaydatelistpanel.h"
#include "tpayprogresspanel.h"
#include "tpayreceivepanel.h"
#include "tperiodcalendarpanel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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

void TfrmIpmIcPay::buildUi() {
    pBuildTopBar();
    pBuildGrid();
    pBuildBottom();
    // The daily screen's work date is picked the same way but the line names only the deletion.
    const QString status = m_cycle == TPayCycle::Daily
                               ? QStringLiteral("※ 한줄삭제 Ctrl + Delete")
                               : QStringLiteral("※ 근무기간변경 : 근무기간 Double Click      ※ 한줄삭제 Ctrl + Delete");
    StatusBar1 = foNoteBar(this, {status});

    auto* layout = new QVBoxLayout(this);
    pScreenMargins(layout, true);
    layout->setSpacing(4);
    layout->addWidget(pnlTop);
    layout->addWidget(mdbgPay, 1);
    layout->addWidget(pnlBottom);
    layout->addWidget(StatusBar1);
    pBuildPanels();
    resize(1086, 680);
}

void TfrmIpmIcPay::pBuildTopBar() {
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
    if (m_cycle == TPayCycle::Monthly)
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
    static const char* const kPaydayNames[] = {"dpaydayBtn", "wpaydayBtn", "mpaydayBtn"};
    paydayBtn = foButton(fsPayDateButtonText(m_cycle), QString::fromLatin1(kPaydayNames[int(m_cycle)]), pnlTop);
    btnExcel = foButton(QStringLiteral("엑셀저장"), QStringLiteral("btnExcel"), pnlTop);
    AdvGlowButton5 = foButton(QStringLiteral("예상금액계산"), QStringLiteral("AdvGlowButton5"), pnlTop);
    btnKumCopy = foButton(QStringLiteral("예상금액 → 지급금액"), QStringLiteral("btnKumCopy"), pnlTop);
    AdvGlowButton1 = foButton(QStringLiteral("닫기"), QStringLiteral("AdvGlowButton1"), pnlTop);
    btnPayslip = foPayslipButton(pnlTop, true, [this](bool all, TPayslipOutput out) { pIssuePayslips(all, out); });

    auto* first = new QHBoxLayout;
    first->addWidget(lblHcode);
    first->addSpacing(10);
    first->addWidget(new QLabel(QStringLiteral("지급일자"), pnlTop));
    first->addWidget(dtpPayDate);
    first->addWidget(paydayBtn);
    first->addWidget(Button1);
    first->addSpacing(16);
    first->addWidget(cbSearch);
    first->addWidget(edtSearch);
    first->addStretch();
    first->addWidget(AdvGlowButton1);
    // The run's steps in order on one row, saving and the outputs on the next: one row of all
    // of them is wider than the main window's free area on a 1366-wide display.
    auto row = [](std::initializer_list<QPushButton*> buttons) {
        auto* r = new QHBoxLayout;
        for (QPushButton* b : buttons)
            if (b) r->addWidget(b);
        r->addStretch();
        return r;
    };
    auto* bar = new QVBoxLayout(pnlTop);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(4);
    bar->addLayout(first);
    bar->addLayout(row({Button7, Button6, AdvGlowButton5, btnKumCopy, Button3}));
    bar->addLayout(row({Button4, Button5, btnExcel, btnPayslip}));
}

void TfrmIpmIcPay::pBuildBottom() {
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
    // What the expected amount adds to the base by law (the branch's pay settings decide).
    // On two lines: one would widen the screen past a 1366-wide display's free area.
    formulas->addWidget(note(QStringLiteral("※예상금액 : 기준 + 주휴 수당액"), pnlBottom));
    formulas->addWidget(note(QStringLiteral("      + 연장·야간·휴일 수당(5인 이상)"), pnlBottom));
    formulas->addStretch();

    edtSumSil = foPayTotalEdit(pnlBottom, QStringLiteral("edtSumSil"));
    edtSumGong = foPayTotalEdit(pnlBottom, QStringLiteral("edtSumGong"));
    edtSumTotKum = foPayTotalEdit(pnlBottom, QStringLiteral("edtSumTotKum"));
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

void TfrmIpmIcPay::pBuildPanels() {
    pnlReceive = new TPayReceivePanel(m_cycle, this);
    pnlCopy = new TPayCopyPanel(m_cycle, this);
    pnlCalendar = new TPeriodCalendarPanel(this, m_cycle == TPayCycle::Daily);
    pnlPayDate = new TPayDateListPanel(m_cycle, this);
    pnlProgress = new TPayProgressPanel(this);
}
