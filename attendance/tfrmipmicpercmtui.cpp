// The controls of "개인 월별 출/퇴근사진": the employee list and the registered photo on the left;
// the month, the commands and the two tabs (the records, the calendar of photos) on the right.
#include "tfrmipmicpercmt.h"

#include "controls.h"
#include "datasetmodel.h"
#include "listcolumns.h"
#include "monthspinners.h"
#include "screenparts.h"
#include "tpicdaypanel.h"
#include "weekgrid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

void pListGrid(QTableView* grid) {
    pListGridLook(grid);
    grid->verticalHeader()->hide();
}

} // namespace

void TfrmIpmIcPerCmt::buildUi() {
    // Left: the employee list and the registered photo.
    RadioGroup1 = new QGroupBox(this);
    // Parenting the three filter radios to RadioGroup1 makes them mutually exclusive as siblings.
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    rbAll = foRadio(QStringLiteral("전체"), QStringLiteral("rbAll"), RadioGroup1);
    rbWorking = foRadio(QStringLiteral("재직자"), QStringLiteral("rbWorking"), RadioGroup1);
    rbRetired = foRadio(QStringLiteral("퇴직자"), QStringLiteral("rbRetired"), RadioGroup1);
    // The list starts with the All filter.
    rbAll->setChecked(true);
    auto* rgLayout = new QHBoxLayout(RadioGroup1);
    rgLayout->setContentsMargins(4, 2, 4, 2);
    rgLayout->addWidget(rbAll);
    rgLayout->addWidget(rbWorking);
    rgLayout->addWidget(rbRetired);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Button2Click treats index 1 as listing and searching by employee number.
    ComboBox1->addItems({QStringLiteral("직원이름"), QStringLiteral("직원번호")});
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    Button2 = foButton(QStringLiteral("직원조회"), QStringLiteral("Button2"), this);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    pListGrid(DBGrid1);
    // DBGrid1 shows cdstIcMast's rows read-only, and moving in that dataset drives the registered
    // photo.
    foReadOnlyListModel(&cdstIcMast, DBGrid1);
    pAddListColumns(DBGrid1, {{"inname", 80, "이름", Qt::AlignLeft, ""},
                              {"inswno", 80, "직원번호", Qt::AlignCenter, ""},
                              {"gubun", 50, "구분", Qt::AlignCenter, ""}});
    DBGrid1->setFixedWidth(240);

    imgPic = new QLabel(this);
    imgPic->setObjectName(QStringLiteral("imgPic"));
    imgPic->setFixedSize(120, 150);
    // The photo is stretched to the fixed 120×150 box, whatever its size.
    imgPic->setScaledContents(true);
    imgPic->setFrameShape(QFrame::Box);

    auto* search = new QHBoxLayout;
    search->addWidget(ComboBox1);
    search->addWidget(edtSearch, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(RadioGroup1);
    left->addLayout(search);
    left->addWidget(Button2);
    left->addWidget(DBGrid1, 1);
    left->addWidget(imgPic, 0, Qt::AlignHCenter);

    // Right: the month, the two tabs and the commands.
    spnYear = foYearSpinner(this);
    spnMon = foMonthSpinner(this);
    Button1 = foButton(QStringLiteral("조회"), QStringLiteral("Button1"), this);
    rg1 = foRadio(QStringLiteral("출근사진"), QStringLiteral("rg1"), this);
    rg2 = foRadio(QStringLiteral("퇴근사진"), QStringLiteral("rg2"), this);
    // Check-in photos are the default for the calendar.
    rg1->setChecked(true);
    // The two photo choices sit among other controls: a group keeps them exclusive.
    auto* photoChoice = new QButtonGroup(this);
    photoChoice->addButton(rg1);
    photoChoice->addButton(rg2);
    btnPrt = foButton(QStringLiteral("프린트"), QStringLiteral("btnPrt"), this);
    Button3 = foButton(QStringLiteral("닫기"), QStringLiteral("Button3"), this);
    lblLoading = new QLabel(QStringLiteral("사진 Loading ..."), this);
    lblLoading->setObjectName(QStringLiteral("lblLoading"));
    // Shown only while pShowCalendar fills the cells.
    lblLoading->hide();

    QHBoxLayout* top = foCommandBar({new QLabel(QStringLiteral("작업년월"), this), spnYear, spnMon, Button1},
                                    {rg1, rg2, lblLoading}, {btnPrt, Button3});

    pcList = new QTabWidget(this);
    pcList->setObjectName(QStringLiteral("pcList"));
    // Created without a parent; addTab below gives it the tab widget as parent.
    DBGrid2 = new QTableView;
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    pListGrid(DBGrid2);
    // Tab 0 shows cdsIpmIcCom, which Button1Click fills when this tab is current.
    foReadOnlyListModel(&cdsIpmIcCom, DBGrid2);
    pAddListColumns(DBGrid2, {{"innal", 76, "날짜", Qt::AlignCenter, ""},
                              {"inintime", 108, "출근시간", Qt::AlignCenter, "mm-dd hh:nn"},
                              {"inintimew", 108, "출근시간(정정)", Qt::AlignCenter, "mm-dd hh:nn"},
                              {"inouttime", 108, "퇴근시간", Qt::AlignCenter, "mm-dd hh:nn"},
                              {"inouttimew", 108, "퇴근시간(정정)", Qt::AlignCenter, "mm-dd hh:nn"}});
    // This must stay index 0: pTabChanged and Button1Click treat index 0 as records and index 1 as
    // photos.
    pcList->addTab(DBGrid2, QStringLiteral("시간보기"));

    auto* calendar = new QWidget;
    calendar->setObjectName(QStringLiteral("tsPic"));
    // The factory stores each cell in m_cells, so pnlCal(col, row) can reach it from
    // pShowCalendar.
    calendar->setLayout(foWeekGrid(calendar, 22, false, [this, calendar](int col, int row) {
        auto* cell = new TPicDayPanel(QStringLiteral("pnlCal%1%2").arg(col).arg(row),
                                      QStringLiteral("imgCal%1%2").arg(col).arg(row), calendar);
        cell->setMinimumSize(64, 64); // seven days across a small display
        m_cells[row - 1][col - 1] = cell;
        return cell;
    }));
    // Index 1, which shows the photo radios and the print button.
    pcList->addTab(calendar, QStringLiteral("사진보기"));

    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addWidget(pcList, 1);

    auto* layout = new QHBoxLayout(this);
    pScreenMargins(layout, false);
    layout->addLayout(left);
    // The right side takes all the extra width; the left column's width is set by the fixed-width
    // list.
    layout->addLayout(right, 1);
}
