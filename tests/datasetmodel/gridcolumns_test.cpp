// pAddColumnToGrid / pAddColumnToGridAdv on a real grid, and the grid's .xls export read back.
#include "advgridexcelio.h"
#include "dataerror.h"
#include "datasetmodel.h"
#include "multilinegrid.h"
#include "xlsreadback.h"

#include <QFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The model is created with the grid as parent and is deleted along with it; the grid is declared
// after the dataset, so it goes first and the model never outlives its dataset.
struct GridColumns : ::testing::Test {
    TClientDataSet ds{nullptr, "cdstPay"};
    TMultiLineGrid grid;
    TDataSetModel* model = nullptr;

    void SetUp() override {
        ds.AddFieldDef("inswno", ftString);
        ds.AddFieldDef("inname", ftString);
        ds.AddFieldDef("inkum", ftFMTBcd);
        ds.AddFieldDef("indays", ftInteger);
        open();
        model = new TDataSetModel(&ds, &grid);
        grid.setModel(model);
    }
    void open() {
        ds.CreateDataSet();
        // A nullptr leaves that field NULL, so row 3 has neither amount nor days; row 1's 15-digit
        // amount tests the widest format.
        const char* rows[][4] = {{"001", "홍길동", "123456789012345", "22"}, {"002", "O'Neil", "0", "0"},
                                 {"003", "이영희", nullptr, nullptr}};
        for (auto& r : rows) {
            ds.Append();
            for (int f = 0; f < 4; ++f)
                if (r[f]) ds.Fields(f).SetAsString(u(r[f]));
            ds.Post();
        }
        ds.First();
    }
};

TEST_F(GridColumns, AddsColumnsWithTheirTitlesAndWidths) {
    // From the checks below, the arguments are field, width, cell colour, title, title alignment,
    // title font styles, title background, title foreground and whether to clear the existing
    // columns first.
    pAddColumnToGrid(&grid, "inswno", 60, QColor(), "사번", Qt::AlignCenter, 0, QColor(), QColor(), false);
    TGridColumn& kum = pAddColumnToGrid(&grid, "inkum", 120, Qt::yellow, "기본급", Qt::AlignRight, fsBold | fsItalic,
                                        Qt::blue, Qt::white, false);
    kum.displayFormat = "###,###,###,###";
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(grid.columnWidth(0), 60);
    EXPECT_EQ(grid.columnWidth(1), 120);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), u("기본급"));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    const QFont f = model->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>();
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_FALSE(f.underline());
    // A column added without font styles gives no header font at all.
    EXPECT_FALSE(model->headerData(0, Qt::Horizontal, Qt::FontRole).isValid());
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), "123,456,789,012,345");
    EXPECT_EQ(model->data(model->index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));

    // Reopening the dataset keeps the grid's layout.
    ds.Close();
    // Reopening calls CreateDataSet again on the same dataset, and the column's width survives.
    open();
    EXPECT_EQ(grid.columnWidth(1), 120);

    // The last argument clears what was there.
    pAddColumnToGrid(&grid, "inname", 80, QColor(), "성명", Qt::AlignLeft, 0, QColor(), QColor(), true);
    ASSERT_EQ(model->columnCount(), 1);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), u("성명"));
    EXPECT_EQ(grid.columnWidth(0), 80);
}

TEST_F(GridColumns, TheAdvancedGridAddsFixedAndCellAlignment) {
    TGridColumn& c = pAddColumnToGridAdv(&grid, "inname", 90, QColor(), "성명", Qt::AlignCenter, fsUnderline, QColor(),
                                         QColor(), true, Qt::AlignHCenter, true);
    EXPECT_TRUE(c.fixed);
    EXPECT_EQ(model->data(model->index(0, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_TRUE(model->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().underline());
}

TEST_F(GridColumns, AGridWithoutADataSetModelIsRefused) {
    TMultiLineGrid plain;
    // Adding a column needs a TDataSetModel behind the grid; any other grid is refused with
    // EOrvError.
    EXPECT_THROW(pAddColumnToGrid(&plain, "x", 10, QColor(), "x", Qt::AlignLeft, 0, QColor(), QColor(), false), EOrvError);
}

TEST_F(GridColumns, ExportWritesNumbersTitlesAndEmptyNulls) {
    pAddColumnToGridAdv(&grid, "inname", 90, QColor(), "성명", Qt::AlignCenter, 0, QColor(), QColor(), false,
                        Qt::AlignLeft, true);
    pAddColumnToGridAdv(&grid, "inkum", 120, QColor(), "기본급", Qt::AlignCenter, 0, QColor(), QColor(), false,
                        Qt::AlignRight, false)
        .displayFormat = "###,###,###,###";
    // The empty alignment leaves the days column to its default.
    pAddColumnToGridAdv(&grid, "indays", 50, QColor(), "일수", Qt::AlignCenter, 0, QColor(), QColor(), false, {}, false);
    QTemporaryDir dir;
    TAdvGridExcelIO excel;
    IniAdvGridExcelIo(&excel, nullptr, &grid);
    // Without this the export would ask whether to replace an existing file.
    excel.setAskOverwrite(false);
    const QString file = dir.filePath("pay.xls");
    ASSERT_TRUE(excel.XLSExport(file));

    const orvtest::XlsReadback xls = orvtest::readXls(file);
    ASSERT_TRUE(xls.ok) << xls.errors.toStdString();
    EXPECT_TRUE(xls.errors.isEmpty()) << xls.errors.toStdString();
    const auto& rows = xls.sheets.at(0).rows;
    // One title row followed by the three data rows.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0].text, u("성명"));
    EXPECT_EQ(rows[0][1].text, u("기본급"));
    EXPECT_EQ(rows[1][0].text, u("홍길동"));
    EXPECT_EQ(rows[1][1].kind, orvtest::XlsCell::Number);
    EXPECT_DOUBLE_EQ(rows[1][1].number, 123456789012345.0);
    // The amount is written as a number, not as the formatted text on screen, with the cell's
    // right alignment, which is 3 in the xls alignment codes.
    EXPECT_EQ(rows[1][1].hAlign, 3);
    EXPECT_EQ(rows[2][0].text, "O'Neil");
    EXPECT_EQ(rows[2][1].kind, orvtest::XlsCell::Number); // zero shows empty on screen but exports as 0
    EXPECT_EQ(rows[2][1].number, 0.0);
    EXPECT_EQ(rows[2][2].kind, orvtest::XlsCell::Number);
    EXPECT_EQ(rows[3][1].kind, orvtest::XlsCell::Empty);  // NULL
    EXPECT_EQ(rows[3][2].kind, orvtest::XlsCell::Empty);
}

} // namespace
