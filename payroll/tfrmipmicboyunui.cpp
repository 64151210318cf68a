// The controls of the tax table screen: the two tabs, the table tab with its grid and high-income
// panel, the insurance tab with its two panels.
#include "tfrmipmicboyun.h"

#include "datasetmodel.h"
#include "gridcolumns.h"
#include "multilinegrid.h"
#include "screenparts.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The bound columns and every second dependant column are tinted, so a row reads across.
const QColor kTint(0xE8, 0xF0, 0xFA);
// Selected-row colour, set for both the active and inactive groups below.
const QColor kSelected(0xF1, 0xF1, 0xF1);
const QString kAmountFormat = QStringLiteral("###,###,###,###");
// Lower-bound title; its text up to the "(" decides the bound columns' width.
const QString kLowerTitle = QStringLiteral("   월급여액    (이상)");

struct TGridGeometry {
    QFont titleFont;
    int boundWidth = 0;
    int dependantWidth = 0;
    int twoLineHeight = 0; // a title row that holds two lines by the title rule
};

// Column widths from the fonts: the titles break into "월급여액" / "(이상)" and
// "공제대상가족" / "n명" by the title rule, and the largest amounts still fit. Where the Hangul of
// the title font is narrow against the digits of the cells, the break before "(" would need a
// column too narrow for "10,000,000": the titles then grow a little instead.
TGridGeometry foGridGeometry(const QFont& cellFont, QFont titleFont) {
    // beforeBreak is the title up to and including its "("; its width plus 3 is the room the title
    // needs to break there.
    const QString beforeBreak = kLowerTitle.left(kLowerTitle.indexOf(QLatin1Char('(')) + 1);
    const QFontMetrics cells(cellFont);
    // Width of the widest bound in the cell font, plus 8.
    const int numberWidth = cells.horizontalAdvance(QStringLiteral("10,000,000")) + 8;
    auto breakWidth = [&] { return QFontMetrics(titleFont).horizontalAdvance(beforeBreak) + 3; };
    // The title font grows by at most 8 steps of 0.5 pt, or 1 px for a pixel-sized font, stopping
    // once the break width reaches the number width: with break 70 and number 76, it grows until
    // the break is at least 76.
    for (int step = 0; step < 8 && breakWidth() < numberWidth; ++step) {
        if (titleFont.pointSizeF() > 0) titleFont.setPointSizeF(titleFont.pointSizeF() + 0.5);
        else titleFont.setPixelSize(titleFont.pixelSize() + 1);
    }
    const QFontMetrics titles(titleFont);
    TGridGeometry g;
    g.titleFont = titleFont;
    // The larger of the two, so the number still fits when eight steps were not enough.
    g.boundWidth = std::max(breakWidth(), numberWidth);
    // Dependant columns fit "공제대상가족" in the title font and "1,507,400" in the cell font.
    g.dependantWidth = std::max(titles.horizontalAdvance(QStringLiteral("공제대상가족")) + 8,
                                cells.horizontalAdvance(QStringLiteral("1,507,400")) + 8);
    // Two lines of the height of "Wg" plus 2 + 2 + 4 pixels of padding.
    g.twoLineHeight = 2 + 2 * titles.size(Qt::TextSingleLine, QStringLiteral("Wg")).height() + 2 + 4;
    return g;
}

QLabel* named(QLabel* label, const QString& name) {
    label->setObjectName(name);
    return label;
}

// A figure of a panel: right-aligned in a sunken box, as read-only values are shown.
QLabel* valueLabel(const QString& name, int width, QWidget* parent) {
    auto* l = named(new QLabel(parent), name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(width);
    return l;
}

QComboBox* versionList(const QString& name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumWidth(120);
    return c;
}

} // namespace

void TfrmIpmIcBoyun::buildUi() {
    auto* outer = new QVBoxLayout(this);
    pScreenMargins(outer, false);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    buildTaxTab();
    buildRateTab();
    PageControl1->addTab(TabSheet1, QStringLiteral(" 근로소득 간이세액표"));
    PageControl1->addTab(TabSheet2, QStringLiteral(" 건강보험/국민연금"));
    outer->addWidget(PageControl1);
    // The window is at least 1010 wide, or the full grid plus 40 so no column scrolls; buildTaxTab
    // has set m_gridWidth by then.
    resize(std::max(1010, m_gridWidth + 40), 720);
}

void TfrmIpmIcBoyun::buildTaxTab() {
    auto* page = new QVBoxLayout(TabSheet1);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("적용 시작일"), TabSheet1));
    cbDateT = versionList(QStringLiteral("cbDateT"), TabSheet1);
    top->addWidget(cbDateT);
    top->addStretch();
    page->addLayout(top);

    dgrdIcTax = new TMultiLineGrid(TabSheet1);
    dgrdIcTax->setObjectName(QStringLiteral("dgrdIcTax"));
    dgrdIcTax->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgrdIcTax->setSelectionMode(QAbstractItemView::SingleSelection);
    dgrdIcTax->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgrdIcTax->verticalHeader()->hide();
    // Each row is the cell text height plus 6.
    dgrdIcTax->verticalHeader()->setDefaultSectionSize(QFontMetrics(dgrdIcTax->font()).height() + 6);
    QPalette selection = dgrdIcTax->palette();
    // With equal colours in both groups, the selected row looks the same after the grid loses
    // focus.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        selection.setColor(g, QPalette::Highlight, kSelected);
        selection.setColor(g, QPalette::HighlightedText, Qt::black);
    }
    dgrdIcTax->setPalette(selection);
    cdstIcTax.setReadOnly(true);
    dsIcTax = foReadOnlyListModel(&cdstIcTax, dgrdIcTax);
    // The header takes the possibly enlarged title font that the widths were measured with.
    const TGridGeometry geometry = foGridGeometry(dgrdIcTax->font(), dgrdIcTax->horizontalHeader()->font());
    dgrdIcTax->horizontalHeader()->setFont(geometry.titleFont);
    // Every column is centred and shows amounts with thousands separators.
    auto column = [this](const QString& field, int width, bool tinted, const QString& title) {
        pAddColumnToGrid(dgrdIcTax, field, width, tinted ? kTint : QColor(), title, Qt::AlignCenter, 0, QColor(),
                         QColor(), false)
            .displayFormat = kAmountFormat;
    };
    column(QStringLiteral("tgkumk"), geometry.boundWidth, true, kLowerTitle);
    column(QStringLiteral("thkumk"), geometry.boundWidth, true, QStringLiteral("   월급여액    (미만)"));
    // Columns with an even count (2, 4, …, 10) are tinted.
    for (int n = 1; n <= 11; ++n)
        column(QStringLiteral("tkumk%1").arg(n), geometry.dependantWidth, n % 2 == 0,
               QStringLiteral("공제대상가족 %1명").arg(n));
    // The title row is never below kTitleHeight.
    dgrdIcTax->setTitleHeight(std::max(kTitleHeight, geometry.twoLineHeight));
    // Two bound columns, eleven dependant columns, the vertical scroll bar and the frame on both
    // sides.
    m_gridWidth = 2 * geometry.boundWidth + 11 * geometry.dependantWidth +
                  dgrdIcTax->verticalScrollBar()->sizeHint().width() + 2 * dgrdIcTax->frameWidth();
    page->addWidget(dgrdIcTax, 1);

    buildHighIncomePanel(TabSheet1);
    page->addWidget(pnlHigh);
}

void TfrmIpmIcBoyun::buildHighIncomePanel(QWidget* parent) {
    pnlHigh = new QFrame(parent);
    pnlHigh->setObjectName(QStringLiteral("pnlHigh"));
    pnlHigh->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* lines = new QVBoxLayout(pnlHigh);
    lines->setSpacing(2);
    // Bound labels fit "000,000,000" in the form's font, plus 8.
    const int boundWidth = QFontMetrics(font()).horizontalAdvance(QStringLiteral("000,000,000")) + 8;
    // The loop runs kHighIncomeBoundedLines + 1 times; the last pass builds the closing line.
    for (int i = 0; i <= kHighIncomeBoundedLines; ++i) {
        const bool closing = i == kHighIncomeBoundedLines;
        const QString n = QString::number(i + 1);
        auto* line = new QWidget(pnlHigh);
        line->setObjectName(QStringLiteral("pnlLine") + n);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        lblGkumk[size_t(i)] = named(new QLabel(line), QStringLiteral("lblGkumk") + n);
        lblGkumk[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblGkumk[size_t(i)]->setFixedWidth(boundWidth);
        row->addWidget(lblGkumk[size_t(i)]);
        row->addWidget(new QLabel(QStringLiteral("천원 초과"), line));
        // The closing line keeps the room of the upper bound, so its formula lines up.
        auto* upper = new QLabel(line);
        upper->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        upper->setFixedWidth(boundWidth);
        auto* upperCaption = new QLabel(QStringLiteral("천원 이하"), line);
        row->addWidget(upper);
        row->addWidget(upperCaption);
        if (closing) {
            // Retaining size when hidden keeps the layout reserving the upper bound's room.
            for (QWidget* w : {static_cast<QWidget*>(upper), static_cast<QWidget*>(upperCaption)}) {
                QSizePolicy p = w->sizePolicy();
                p.setRetainSizeWhenHidden(true);
                w->setSizePolicy(p);
                w->hide();
            }
        } else {
            // Only bounded lines register their upper label; lblHkumk has no slot for the closing
            // line.
            lblHkumk[size_t(i)] = named(upper, QStringLiteral("lblHkumk") + n);
        }
        row->addSpacing(12);
        lblFormula[size_t(i)] = named(new QLabel(line), QStringLiteral("lblFormula") + n);
        lblFormula[size_t(i)]->setWordWrap(true); // a long formula takes two lines, not the window's width
        row->addWidget(lblFormula[size_t(i)], 1);
        pnlLine[size_t(i)] = line;
        lines->addWidget(line);
    }
}

QWidget* TfrmIpmIcBoyun::buildRatePanel(const QString& title, const QString& kind) {
    // "B" is the health kind, the same code the viewer passes as kHealth.
    const bool health = kind == QLatin1String("B");
    auto* box = new QGroupBox(title, TabSheet2);
    box->setObjectName(health ? QStringLiteral("pnlHealth") : QStringLiteral("pnlPension"));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    grid->addWidget(new QLabel(QStringLiteral("적용 시작일"), box), 0, 0);
    QComboBox* list = versionList(health ? QStringLiteral("cbdateB") : QStringLiteral("cbDateY"), box);
    grid->addWidget(list, 0, 1);
    // The prefix plus each name gives lblBGkumk, lblYRate1 and so on, the members' own object
    // names.
    const QString prefix = QStringLiteral("lbl") + kind;
    const QStringList captions = {QStringLiteral("하 한 액  :"), QStringLiteral("상 한 액  :"),
                                  QStringLiteral("본인적용율:"), QStringLiteral("회사적용율:")};
    const QStringList names = {QStringLiteral("Gkumk"), QStringLiteral("Hkumk"), QStringLiteral("Rate1"),
                               QStringLiteral("Rate2")};
    QList<QLabel*> values;
    for (int r = 0; r < captions.size(); ++r) {
        grid->addWidget(new QLabel(captions[r], box), r + 1, 0);
        values << valueLabel(prefix + names[r], 120, box);
        grid->addWidget(values.last(), r + 1, 1);
    }
    // Health adds row 5 for the long-term care rate, with its note in column 2.
    if (health) {
        cbdateB = list;
        lblBGkumk = values[0];
        lblBHkumk = values[1];
        lblBRate1 = values[2];
        lblBRate2 = values[3];
        grid->addWidget(new QLabel(QStringLiteral("노인장기요양 보험율 :"), box), 5, 0);
        lblBRate3 = valueLabel(QStringLiteral("lblBRate3"), 120, box);
        grid->addWidget(lblBRate3, 5, 1);
        grid->addWidget(new QLabel(QStringLiteral("(건강보험금액의)"), box), 5, 2);
    } else {
        cbDateY = list;
        lblYGkumk = values[0];
        lblYHkumk = values[1];
        lblYRate1 = values[2];
        lblYRate2 = values[3];
    }
    // Column 3 takes the spare width so the figures stay packed left, and row 6 takes the spare
    // height so the rows stay at the top.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(6, 1);
    return box;
}

void TfrmIpmIcBoyun::buildRateTab() {
    auto* page = new QVBoxLayout(TabSheet2);
    auto* panels = new QHBoxLayout;
    // Pension is built first, so it sits on the left.
    QWidget* pension = buildRatePanel(QStringLiteral("국민연금"), QStringLiteral("Y"));
    QWidget* health = buildRatePanel(QStringLiteral("건강보험"), QStringLiteral("B"));
    // Side by side at the height of the taller one; the shorter keeps its rows at the top.
    const int height = std::max(pension->sizeHint().height(), health->sizeHint().height());
    for (QWidget* box : {pension, health}) {
        box->setFixedHeight(height);
        panels->addWidget(box, 1);
    }
    page->addLayout(panels);
    page->addStretch();
}
