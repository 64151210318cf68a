// The personal pay inquiry's construction, layout and the employee list. The pay grid is built
// in tfrmipmicpaypergrid.cpp, the year's query and the export in tfrmipmicpaypercmds.cpp.
#include "tfrmipmicpayper.h"

#include "controls.h"
#include "datasetmodel.h"
#include "gridcolumns.h"
#include "mainlinks.h"
#include "msgbox.h"
#include "multilinegrid.h"
#include "payerror.h"
#include "payslipissue.h"
#include "screenframe.h"
#include "paypersql.h"
#include "paytotaledit.h"
#include "session.h"
#include "tableopen.h"

#include <QButtonGroup>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

TfrmIpmIcPayPer::TfrmIpmIcPayPer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmIpmIcPayPer"));
    setWindowTitle(QStringLiteral("개인별 급여조회"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(pBuildLeft());
    layout->addWidget(pBuildRight(), 1);
    resize(1086, 620);

    pOpenColumns();
    pUpdateTotals();
}

QWidget* TfrmIpmIcPayPer::pBuildLeft() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlLeft"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedWidth(240);

    rgGubun = new QButtonGroup(panel);
    rgGubun->setObjectName(QStringLiteral("rgGubun"));
    rbAll = new QRadioButton(QStringLiteral("전체"), panel);
    rbAll->setObjectName(QStringLiteral("rbAll"));
    rbServing = new QRadioButton(QStringLiteral("재직자"), panel);
    rbServing->setObjectName(QStringLiteral("rbServing"));
    rbRetired = new QRadioButton(QStringLiteral("퇴직자"), panel);
    rbRetired->setObjectName(QStringLiteral("rbRetired"));
    rgGubun->addButton(rbAll, int(TPayPerStatus::All));
    rgGubun->addButton(rbServing, int(TPayPerStatus::Serving));
    rgGubun->addButton(rbRetired, int(TPayPerStatus::Retired));
    rbAll->setChecked(true);
    Button1 = foButton(QStringLiteral("조회"), QStringLiteral("Button1"), panel);

    dbgIcMast = new QTableView(panel);
    dbgIcMast->setObjectName(QStringLiteral("dbgIcMast"));
    m_mastModel = foReadOnlyListModel(&cdsIpmicMast, dbgIcMast);
    dbgIcMast->setModel(m_mastModel);
    dbgIcMast->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgIcMast->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgIcMast->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgIcMast->verticalHeader()->setVisible(false);
    dbgIcMast->verticalHeader()->setDefaultSectionSize(22);
    // The chosen employee stays readable whether or not the list has the focus.
    dbgIcMast->setStyleSheet(QStringLiteral("QTableView { selection-background-color: #F1F1F1; selection-color: black; }"));
    const QColor title(0xdd, 0xe6, 0xf2);
    pAddColumnToGrid(dbgIcMast, QStringLiteral("inswno"), 72, QColor(), QStringLiteral("직원번호"), Qt::AlignCenter,
                     fsBold, title, Qt::black, true);
    pAddColumnToGrid(dbgIcMast, QStringLiteral("inname"), 80, QColor(), QStringLiteral("이름"), Qt::AlignCenter, fsBold,
                     title, Qt::black, false);
    pAddColumnToGrid(dbgIcMast, QStringLiteral("gubun"), 56, QColor(), QStringLiteral("급여 형태"), Qt::AlignCenter,
                     fsBold, title, Qt::black, false)
        .alignment = Qt::AlignCenter;

    auto* choice = new QHBoxLayout;
    for (QRadioButton* b : {rbAll, rbServing, rbRetired}) choice->addWidget(b);
    choice->addStretch();
    choice->addWidget(Button1);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 4, 4, 4);
    column->addLayout(choice);
    column->addWidget(dbgIcMast, 1);

    connect(Button1, &QPushButton::clicked, this, &TfrmIpmIcPayPer::Button1Click);
    return panel;
}

QWidget* TfrmIpmIcPayPer::pBuildRight() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlRight"));

    spnYear = new QSpinBox(panel);
    spnYear->setObjectName(QStringLiteral("spnYear"));
    spnYear->setRange(1900, 9999);
    bool ok = false;
    const int year = gsDate.left(4).toInt(&ok);
    spnYear->setValue(ok && year >= 1900 ? year : QDate::currentDate().year());
    // The year is stepped with the arrows only.
    if (auto* edit = spnYear->findChild<QLineEdit*>()) edit->setReadOnly(true);
    spnYear->setMinimumWidth(80);
    Button2 = foButton(QStringLiteral("조회"), QStringLiteral("Button2"), panel);
    btnExcel = foButton(QStringLiteral("엑셀저장"), QStringLiteral("btnExcel"), panel);
    btnClose = foButton(QStringLiteral("닫기"), QStringLiteral("btnClose"), panel);
    btnPayslip = foPayslipButton(panel, false, [this](bool, TPayslipOutput out) { pIssuePayslip(out); });

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("작업년월"), panel));
    bar->addWidget(spnYear);
    bar->addWidget(Button2);
    bar->addSpacing(12);
    bar->addWidget(btnExcel);
    bar->addWidget(btnPayslip);
    bar->addStretch();
    bar->addWidget(btnClose);

    pBuildPayGrid();
    mdbgPay->setParent(panel);

    aggsil = foPayTotalEdit(panel, QStringLiteral("aggsil"));
    agggong = foPayTotalEdit(panel, QStringLiteral("agggong"));
    aggtotkumk = foPayTotalEdit(panel, QStringLiteral("aggtotkumk"));
    auto* footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(new QLabel(QStringLiteral("지급총액"), panel));
    footer->addWidget(aggsil);
    footer->addSpacing(10);
    footer->addWidget(new QLabel(QStringLiteral("공제총액"), panel));
    footer->addWidget(agggong);
    footer->addSpacing(10);
    footer->addWidget(new QLabel(QStringLiteral("수령액"), panel));
    footer->addWidget(aggtotkumk);

    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bar);
    column->addWidget(mdbgPay, 1);
    column->addLayout(footer);

    connect(Button2, &QPushButton::clicked, this, &TfrmIpmIcPayPer::Button2Click);
    connect(btnExcel, &QPushButton::clicked, this, &TfrmIpmIcPayPer::btnExcelClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmIpmIcPayPer::btnCloseClick);
    return panel;
}

void TfrmIpmIcPayPer::Button1Click() {
    TMainLinks& links = frmMainLinks();
    const auto status = TPayPerStatus(rgGubun->checkedId() < 0 ? 0 : rgGubun->checkedId());
    const QString sql = PayPerSql::fsEmployeeListSql(gsMId, gsHcode, status);
    links.Memo1.setText(sql);
    try {
        pTableOpenOrRaise(links.sckiTotal, cdsIpmicMast, QStringLiteral("dstpOpen1"), sql);
    } catch (const std::exception& e) {
        cdsIpmicMast.Close();
        pShowError(e);
    }
    links.SQLConnection1.Close();
}

void TfrmIpmIcPayPer::btnCloseClick() { pCloseScreen(this); }

void TfrmIpmIcPayPer::pShowError(const std::exception& e) { pShowPayError(e); }
