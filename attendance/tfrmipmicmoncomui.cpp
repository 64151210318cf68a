// The controls of "월별 출/퇴근 관리": the month and its commands, the colour legend, the day
// header over the matrix, the matrix with its name column fixed, the note under it.
#include "tfrmipmicmoncom.h"

#include "controls.h"
#include "frozencolumns.h"
#include "monthspinners.h"
#include "screenparts.h"
#include "tmoncomdelegate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The screen's matrix sizes are these: 90 for the name column, 37 per day, 48 per employee band
// and 34 for the day header. The header labels and the grid share them so the two stay aligned.
constexpr int kNameWidth = 90;
constexpr int kDayWidth = 37;
constexpr int kBandHeight = 48;
constexpr int kHeaderHeight = 34;

// Only the text colour changes; the background stays as the palette gives it.
QLabel* colouredLabel(const QString& text, const QColor& colour, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

} // namespace

void TfrmIpmIcMonCom::buildUi() {
    spnYear = foArrowsOnly(foYearSpinner(this));
    spnMon = foArrowsOnly(foMonthSpinner(this));
    lblhcode = new QLabel(this);
    lblhcode->setObjectName(QStringLiteral("lblhcode"));
    // lblhcode and edtHname stay hidden. They carry the session branch's code and name, which
    // Button1Click and the printed footer read.
    lblhcode->hide();
    edtHname = new QLineEdit(this);
    edtHname->setObjectName(QStringLiteral("edtHname"));
    edtHname->hide();
    Button1 = foButton(QStringLiteral("조회"), QStringLiteral("Button1"), this);
    btnPicSend = foButton(QStringLiteral("출/퇴근 자료 재연결"), QStringLiteral("btnPicSend"), this);
    btnPicSend->setToolTip(QStringLiteral("연결안된 출/퇴근 자료가 있습니다. 재연결하여 가져옵니다."));
    // This button is shown only after a query finds unlinked taps.
    btnPicSend->hide();
    btnPrt = foButton(QStringLiteral("프린트"), QStringLiteral("btnPrt"), this);
    Button3 = foButton(QStringLiteral("닫기"), QStringLiteral("Button3"), this);

    QHBoxLayout* top = foCommandBar({new QLabel(QStringLiteral("년도"), this), spnYear,
                                     new QLabel(QStringLiteral("월"), this), spnMon},
                                    {Button1, btnPicSend}, {btnPrt, Button3});

    auto* legend = new QHBoxLayout;
    legend->setSpacing(0);
    legend->addWidget(colouredLabel(QStringLiteral("※시간 : 파란색(정상출근)"), Qt::blue, this));
    legend->addWidget(colouredLabel(QStringLiteral(", 빨간색 (정상퇴근)"), Qt::red, this));
    legend->addWidget(colouredLabel(QStringLiteral(", 시간변경시 검정색으로 표시"), Qt::black, this));
    legend->addStretch();

    // The day header sits on its own row of labels, as wide as the matrix's columns. Where the
    // window is narrower than the month, the days scroll sideways with the matrix under a strip
    // that clips them, and the name column stays.
    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    header->setContentsMargins(1, 0, 0, 0);
    auto* lblName = new QLabel(QStringLiteral("이름\n직원번호"), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setAlignment(Qt::AlignCenter);
    lblName->setFixedSize(kNameWidth, kHeaderHeight);
    header->addWidget(lblName);
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("pnlDays"));
    strip->setFixedHeight(kHeaderHeight);
    // The strip is at most the month's width and at least one day wide. A narrower strip clips the
    // days widget inside it.
    strip->setMaximumWidth(31 * kDayWidth);
    strip->setMinimumWidth(kDayWidth);
    auto* days = new QWidget(strip);
    // The labels keep the full month's width whatever the strip's size. Only their position moves
    // when the matrix scrolls.
    days->setFixedSize(31 * kDayWidth, kHeaderHeight);
    for (int d = 1; d <= 31; ++d) {
        auto* l = new QLabel(days);
        l->setObjectName(QStringLiteral("lblDay%1").arg(d));
        l->setAlignment(Qt::AlignCenter);
        // Day d starts at (d − 1) × 37, so day 31 sits at 1110, just as grid column 31 does.
        l->setGeometry((d - 1) * kDayWidth, 0, kDayWidth, kHeaderHeight);
        l->setAutoFillBackground(true);
        l->setWordWrap(true);
        lblDays << l;
    }
    header->addWidget(strip, 1);
    // headerEnd takes the width of the vertical scroll bar plus the frame, so the day labels end
    // where the grid's day columns end.
    auto* headerEnd = new QWidget(this); // over the matrix's own scroll bar
    header->addWidget(headerEnd);

    DBCtrlGrid1 = new QTableView(this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->setModel(&m_model);
    DBCtrlGrid1->horizontalHeader()->hide();
    DBCtrlGrid1->verticalHeader()->hide();
    DBCtrlGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBCtrlGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBCtrlGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBCtrlGrid1->setShowGrid(false);
    DBCtrlGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    DBCtrlGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The vertical bar is always on, so its width is always taken and headerEnd keeps matching it.
    DBCtrlGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBCtrlGrid1->setItemDelegate(new TMonComDelegate(DBCtrlGrid1));
    DBCtrlGrid1->verticalHeader()->setDefaultSectionSize(kBandHeight);
    // Column 0 holds the names; columns 1..31 hold the days.
    DBCtrlGrid1->setColumnWidth(0, kNameWidth);
    for (int d = 1; d <= 31; ++d) DBCtrlGrid1->setColumnWidth(d, kDayWidth);
    // The grid is never wider than the names, 31 days, its frame and its scroll bar: 90 + 1147
    // plus the frame and bar.
    const int gridWidth = kNameWidth + 31 * kDayWidth + 2 * DBCtrlGrid1->frameWidth() +
                          DBCtrlGrid1->verticalScrollBar()->sizeHint().width();
    DBCtrlGrid1->setMaximumWidth(gridWidth);
    // The smallest grid still shows the names and four days, ten bands high.
    DBCtrlGrid1->setMinimumWidth(kNameWidth + 4 * kDayWidth);
    DBCtrlGrid1->setMinimumHeight(10 * kBandHeight + 2 * DBCtrlGrid1->frameWidth());
    // Wheel events over the matrix go to eventFilter, which moves one employee per notch.
    DBCtrlGrid1->viewport()->installEventFilter(this);
    headerEnd->setFixedWidth(DBCtrlGrid1->verticalScrollBar()->sizeHint().width() + DBCtrlGrid1->frameWidth());
    // The first column stays fixed while the days scroll. Its viewport gets the same wheel filter.
    auto* names = new TFrozenColumns(DBCtrlGrid1, 1);
    names->viewport()->installEventFilter(this);
    // Per-pixel scrolling lets the days widget move by the exact offset of the grid, so the labels
    // stay over their columns.
    connect(DBCtrlGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, days, [days](int x) { days->move(-x, 0); });

    StatusBar1 = foNoteBar(this, {QStringLiteral(" 출/퇴근시간(정정)이 반영된 내용입니다.")});

    auto* layout = new QVBoxLayout(this);
    pScreenMargins(layout, true);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addLayout(legend);
    layout->addLayout(header);
    layout->addWidget(DBCtrlGrid1, 1);
    layout->addWidget(StatusBar1);
    // Designed to show the whole month; a smaller area scrolls the days.
    resize(gridWidth + 40, 640);
}
