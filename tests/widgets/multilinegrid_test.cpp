/*
 * Tests how TMultiLineGrid paints its title header by grabbing the header as an image and counting
 * dark pixels in chosen bands. GridFixture builds a 3-by-2 model, gives every title a pale
 * background, and shows the grid at 400x200 so that layout and painting really happen. inkIn
 * counts pixels darker than mid-grey inside a rectangle, and inkSpan turns that into the first and
 * last inked column of a section. With these the tests check several behaviours: the title height
 * and the relayout it causes, wrapping onto a second line, clipping at the default height,
 * alignment margins, and the raised edge that is drawn only together with grid lines.
 */
#include "multilinegrid.h"
#include "multilineheader.h"
#include "qtprint.h"

#include <QFontMetrics>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

// Light enough that qGray gives about 246, far above the ink threshold, so the background never
// counts as text.
const QColor kTitleColour(255, 255, 200);

struct GridFixture {
    QStandardItemModel model{3, 2};
    TMultiLineGrid grid;

    GridFixture(const QString& title0, const QString& title1) {
        model.setHorizontalHeaderLabels({title0, title1});
        for (int c = 0; c < 2; ++c) model.setHeaderData(c, Qt::Horizontal, QBrush(kTitleColour), Qt::BackgroundRole);
        grid.setModel(&model);
        grid.resize(400, 200);
        // Shown so the header gets real geometry; otherwise grab would not render the sizes the
        // tests measure.
        grid.show();
    }
    QImage header() { return grid.horizontalHeader()->grab().toImage(); }
    int lineHeight() const {
        return QFontMetrics(grid.horizontalHeader()->font()).size(Qt::TextSingleLine, "Wg").height();
    }
};

// The ink threshold is the middle of the grey scale.
bool isInk(QRgb p) { return qGray(p) < 128; }

// Dark pixels inside [x0, x1) x [y0, y1).
int inkIn(const QImage& image, int x0, int x1, int y0, int y1) {
    int n = 0;
    // Bounds are clipped to the image, so callers may pass rectangles that reach past its edges.
    for (int y = qMax(0, y0); y < qMin(image.height(), y1); ++y)
        for (int x = qMax(0, x0); x < qMin(image.width(), x1); ++x) n += isInk(image.pixel(x, y));
    return n;
}

// First and last column with ink between rows y0 and y1 of the section [x0, x1).
std::pair<int, int> inkSpan(const QImage& image, int x0, int x1, int y0, int y1) {
    // Both stay -1 when the section has no ink at all.
    int first = -1, last = -1;
    for (int x = x0; x < x1; ++x)
        if (inkIn(image, x, x + 1, y0, y1) > 0) {
            if (first < 0) first = x;
            last = x;
        }
    // Each column is checked on its own with a one-pixel-wide inkIn call.
    return {first, last};
}

} // namespace

TEST(MultiLineGrid, TitleHeightDefaultsTo17AndRelaysOut) {
    GridFixture f("성명", "금액");
    EXPECT_EQ(f.grid.TitleHeight(), 17);
    EXPECT_EQ(f.grid.horizontalHeader()->height(), 17);
    const int viewportTop = f.grid.viewport()->geometry().top();

    f.grid.setTitleHeight(45);
    EXPECT_EQ(f.grid.property("TitleHeight").toInt(), 45);
    EXPECT_EQ(f.grid.horizontalHeader()->height(), 45);
    // The header grows from 17 to 45 pixels, so the viewport below it must move down by the
    // difference of 28.
    EXPECT_EQ(f.grid.viewport()->geometry().top(), viewportTop + 28);
    EXPECT_EQ(f.header().height(), 45);
}

TEST(MultiLineGrid, WrappedTitleIsPaintedOnTwoLines) {
    GridFixture f("   월급여액    (이상)", "급여");
    const QFontMetrics fm(f.grid.horizontalHeader()->font());
    // Four pixels wider than the first run of the title, so the whole title does not fit but its
    // first part does.
    const int narrow = fm.horizontalAdvance("   월급여액    ") + 4;
    f.grid.setColumnWidth(0, narrow);
    f.grid.setColumnWidth(1, narrow);
    const int lh = f.lineHeight();
    // A 2-pixel top margin, two lines of lh + 2 each, and a 2-pixel bottom margin.
    f.grid.setTitleHeight(2 + 2 * (lh + 2) + 2);
    // Asserted rather than expected, because the pixel bands checked below assume exactly two
    // lines.
    ASSERT_EQ(f.grid.titleHeader()->titleLines(0, narrow).size(), 2);

    const QImage image = f.header();
    const int line1Top = 2, line2Top = 2 + lh + 2;
    EXPECT_GT(inkIn(image, 0, narrow, line1Top, line1Top + lh), 0);
    EXPECT_GT(inkIn(image, 0, narrow, line2Top, line2Top + lh), 0) << "the second line is drawn";
    // A title that fits stays on the first line.
    EXPECT_GT(inkIn(image, narrow, 2 * narrow, line1Top, line1Top + lh), 0);
    // Column 2's "급여" fits on one line, so its second band stays blank. The range is inset by one
    // pixel at each side to leave out the section borders.
    EXPECT_EQ(inkIn(image, narrow + 1, 2 * narrow - 1, line2Top, line2Top + lh), 0);
    // The cell is filled with the title's colour.
    EXPECT_EQ(image.pixel(narrow + 3, image.height() - 3), kTitleColour.rgb());
}

TEST(MultiLineGrid, DefaultHeightShowsOnlyTheFirstLine) {
    GridFixture f("   월급여액    (이상)", "급여");
    const QFontMetrics fm(f.grid.horizontalHeader()->font());
    const int narrow = fm.horizontalAdvance("   월급여액    ") + 4;
    f.grid.setColumnWidth(0, narrow);
    const QImage shortRow = f.header();
    // Wrapping does not raise the header above its default of 17 pixels.
    EXPECT_EQ(shortRow.height(), 17) << "the title row does not grow to fit";
    EXPECT_GT(inkIn(shortRow, 0, narrow, 2, 15), 0);

    // The same first line, cut off below rather than squeezed or re-centred.
    f.grid.setTitleHeight(60);
    const QImage tallRow = f.header();
    // Only rows 1 to 14 and the inner columns are compared, which leaves out the edge lines that
    // move when the height changes.
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < narrow - 1; ++x)
            ASSERT_EQ(shortRow.pixel(x, y), tallRow.pixel(x, y)) << x << "," << y;
}

TEST(MultiLineGrid, AlignmentMargins) {
    GridFixture f("급여", "급여");
    // Alignment is set on the model after the grid is shown, so the next grab must reflect a
    // changed header.
    f.model.setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    f.model.setHeaderData(1, Qt::Horizontal, int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    f.grid.setColumnWidth(0, 120);
    f.grid.setColumnWidth(1, 120);
    f.grid.setTitleHeight(30);
    const QImage image = f.header();
    const int lh = f.lineHeight();
    const auto [leftStart, leftEnd] = inkSpan(image, 0, 120, 2, 2 + lh);
    EXPECT_GE(leftStart, 2);
    // A small range is allowed because glyphs start a little inside their advance.
    EXPECT_LE(leftStart, 5) << "left titles start 2 pixels in";
    const auto [rightStart, rightEnd] = inkSpan(image, 120, 240, 2, 2 + lh);
    // 240 - 3 - 1 = 236 is the last column allowed to hold ink, and 233 the first that must still
    // be reached.
    EXPECT_LE(rightEnd, 240 - 3 - 1);
    EXPECT_GE(rightEnd, 240 - 3 - 4) << "right titles end 3 pixels before the edge";

    // Centred: about as much room on either side.
    f.model.setHeaderData(0, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    const QImage centred = f.header();
    const auto [cStart, cEnd] = inkSpan(centred, 0, 120, 2, 2 + lh);
    // The left gap (cStart) and the right gap (119 - cEnd) may differ by at most 3 pixels.
    EXPECT_LE(std::abs(cStart - (120 - 1 - cEnd)), 3);
}

TEST(MultiLineGrid, RaisedEdgeOnlyWithGridLines) {
    GridFixture f("성명", "금액");
    f.grid.setColumnWidth(0, 100);
    // The raised edge is drawn in the palette's Light colour on the top and left, and in its Dark
    // colour on the bottom and right.
    const QColor light = f.grid.horizontalHeader()->palette().color(QPalette::Light);
    const QColor dark = f.grid.horizontalHeader()->palette().color(QPalette::Dark);
    ASSERT_NE(light, kTitleColour);
    QImage image = f.header();
    // Probed points: (50,0) the top line, (50,16) the bottom line of the 17-pixel header, (0,8)
    // the left edge and (99,8) the right edge of the 100-pixel column.
    EXPECT_EQ(image.pixel(50, 0), light.rgb()) << "pixel 50,0";
    EXPECT_EQ(image.pixel(50, 16), dark.rgb()) << "pixel 50,16";
    EXPECT_EQ(image.pixel(0, 8), light.rgb()) << "pixel 0,8";
    EXPECT_EQ(image.pixel(99, 8), dark.rgb()) << "pixel 99,8";

    f.grid.setShowGrid(false);
    image = f.header();
    // Without grid lines the title colour fills the cell right up to its top and bottom rows.
    EXPECT_EQ(image.pixel(50, 0), kTitleColour.rgb()) << "pixel 50,0";
    EXPECT_EQ(image.pixel(50, 16), kTitleColour.rgb()) << "pixel 50,16";
}
