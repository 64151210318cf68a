// The controls of "개인별 급여조회": the employee list on the left; the year, its commands, the pay
// grid and the year's totals on the right.
#include "tfrmipmicpayper.h"

#include "controls.h"
#include "datasetmodel.h"
#include "gridcolumns.h"
#include "multilinegrid.h"
#include "payslipissue.h"
#include "paypersql.h"
#include "paytotaledit.h"
#include "screenparts.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

// Puts the fixed-width employee panel on the left and the right panel on the right. The right
// panel gets stretch factor 1, so only it grows when the window is resized.
void TfrmIpmIcPayPer::buildUi() {
    auto* layout = new QHBoxLayout(this);
    pScreenMargins(layout, false);
    layout->setSpacing(6);
    layout->addWidget(pBuildLeft());
    layout->addWidget(pBuildRight(), 1);
    resize(1086, 620);
}

// Builds the status filter (전체/재직자/퇴직자) and its query button on one row, with the employee list
// from cdsIpmicMast under them.
QWidget* TfrmIpmIcPayPer::pBuildLeft() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlLeft"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedWidth(240);

    rgGubun = new QButtonGroup(panel);
    rgGubun->setObjectName(QStringLiteral("rgGubun"));
    rbAll = foRadio(QStringLiteral("전체"), QStringLiteral("rbAll"), panel);
    rbServing = foRadio(QStringLiteral("재직자"), QStringLiteral("rbServing"), panel);
    rbRetired = foRadio(QStringLiteral("퇴직자"), QStringLiteral("rbRetired"), panel);
    // The button ids are the TPayPerStatus values as ints, so the group's checked id converts
    // straight back to a status. 전체 is checked when the screen opens.
    rgGubun->addButton(rbAll, int(TPayPerStatus::All));
    rgGubun->addButton(rbServing, int(TPayPerStatus::Serving));
    rgGubun->addButton(rbRetired, int(TPayPerStatus::Retired));
    rbAll->setChecked(true);
    Button1 = foButton(QStringLiteral("조회"), QStringLiteral("Button1"), panel);

    dbgIcMast = new QTableView(panel);
    dbgIcMast->setObjectName(QStringLiteral("dbgIcMast"));
    // The list shows whatever cdsIpmicMast holds, through a read-only model built over that
    // dataset.
    m_mastModel = foReadOnlyListModel(&cdsIpmicMast, dbgIcMast);
    dbgIcMast->setModel(m_mastModel);
    // Whole rows, one at a time, never edited: the list is only for choosing an employee.
    dbgIcMast->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgIcMast->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgIcMast->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgIcMast->verticalHeader()->setVisible(false);
    dbgIcMast->verticalHeader()->setDefaultSectionSize(22);
    // The chosen employee stays readable whether or not the list has the focus.
    dbgIcMast->setStyleSheet(QStringLiteral("QTableView { selection-background-color: #F1F1F1; selection-color: black; }"));
    // The one header colour used by all three columns.
    const QColor title(0xdd, 0xe6, 0xf2);
    // The columns are bound by field name: inswno, inname and gubun. Their widths of 72 + 80 + 56
    // = 208 fit inside the 240-wide panel with room for the frame and margins.
    pAddColumnToGrid(dbgIcMast, QStringLiteral("inswno"), 72, QColor(), QStringLiteral("직원번호"), Qt::AlignCenter,
                     fsBold, title, Qt::black, true);
    pAddColumnToGrid(dbgIcMast, QStringLiteral("inname"), 80, QColor(), QStringLiteral("이름"), Qt::AlignCenter, fsBold,
                     title, Qt::black, false);
    pAddColumnToGrid(dbgIcMast, QStringLiteral("gubun"), 56, QColor(), QStringLiteral("급여 형태"), Qt::AlignCenter,
                     fsBold, title, Qt::black, false)
        .alignment = Qt::AlignCenter;

    auto* choice = new QHBoxLayout;
    // The three radios sit on the left. The stretch pushes 조회 to the right edge of the same row.
    for (QRadioButton* b : {rbAll, rbServing, rbRetired}) choice->addWidget(b);
    choice->addStretch();
    choice->addWidget(Button1);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 4, 4, 4);
    column->addLayout(choice);
    // Stretch 1 gives the list all of the panel's height below the filter row.
    column->addWidget(dbgIcMast, 1);
    return panel;
}

// Builds the year bar with its commands, the pay grid, and the row of year totals under the grid.
QWidget* TfrmIpmIcPayPer::pBuildRight() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlRight"));

    spnYear = new QSpinBox(panel);
    spnYear->setObjectName(QStringLiteral("spnYear"));
    // Only four-digit years can be entered.
    spnYear->setRange(1900, 9999);
    foArrowsOnly(spnYear);
    spnYear->setMinimumWidth(80);
    Button2 = foButton(QStringLiteral("조회"), QStringLiteral("Button2"), panel);
    btnExcel = foButton(QStringLiteral("엑셀저장"), QStringLiteral("btnExcel"), panel);
    btnClose = foButton(QStringLiteral("닫기"), QStringLiteral("btnClose"), panel);
    // The lambda ignores the button's bool. Every issue goes to pIssuePayslip with just the chosen
    // output.
    btnPayslip = foPayslipButton(panel, false, [this](bool, TPayslipOutput out) { pIssuePayslip(out); });

    // The command bar takes three groups of widgets: the year and its query, the excel and payslip
    // outputs, and close.
    QHBoxLayout* bar = foCommandBar({new QLabel(QStringLiteral("작업년월"), panel), spnYear, Button2},
                                    {btnExcel, btnPayslip}, {btnClose});

    // pBuildPayGrid must create mdbgPay before this line uses it. The grid is then reparented into
    // this panel so it belongs to the right side.
    pBuildPayGrid();
    mdbgPay->setParent(panel);

    // The three totals are the paid total, the deducted total and the amount received, in the same
    // order as their labels below.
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

    // The grid takes all the height between the command bar and the totals row.
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bar);
    column->addWidget(mdbgPay, 1);
    column->addLayout(footer);
    return panel;
}

