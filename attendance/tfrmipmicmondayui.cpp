// The controls of "월별 일일 출/퇴근인원": the month and its commands over the month calendar.
#include "tfrmipmicmonday.h"

#include "controls.h"
#include "monthspinners.h"
#include "screenparts.h"
#include "tcaldaypanel.h"
#include "weekgrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

void TfrmIpmIcMonDay::buildUi() {
    spnYear = foYearSpinner(this);
    spnMon = foMonthSpinner(this);
    lblhcode = new QLabel(this);
    lblhcode->setObjectName(QStringLiteral("lblhcode"));
    // lblhcode and edtHname are never shown; they carry the session branch code and name for the
    // query and the empty-branch check.
    lblhcode->hide();
    edtHname = new QLineEdit(this);
    edtHname->setObjectName(QStringLiteral("edtHname"));
    edtHname->hide();
    Button1 = foButton(QStringLiteral("조회"), QStringLiteral("Button1"), this);
    Button3 = foButton(QStringLiteral("닫기"), QStringLiteral("Button3"), this);

    QHBoxLayout* top =
        foCommandBar({new QLabel(QStringLiteral("작업년월"), this), spnYear, spnMon}, {Button1}, {Button3});

    // The factory runs once for each column and row; storing each cell in m_cells is what lets
    // pnlcal(col, row) find it later.
    QGridLayout* grid = foWeekGrid(this, 24, true, [this](int col, int row) {
        auto* cell = new TCalDayPanel(QStringLiteral("pnlcal%1%2").arg(col).arg(row), this);
        cell->setMinimumSize(110, 80);
        m_cells[row - 1][col - 1] = cell;
        return cell;
    });

    auto* layout = new QVBoxLayout(this);
    pScreenMargins(layout, false);
    layout->addLayout(top);
    // The stretch factor of 1 gives the calendar all the extra height, while the command bar keeps
    // its natural height.
    layout->addLayout(grid, 1);
}
