/*
 * Tests TAdvGridExcelIO::XLSExport by exporting grids over a generated pay list to .xls files and
 * reading them back cell by cell with orvtest::readXls. fillPayList fills a model with text,
 * qint64, double and int values, empty cells, alignment roles, and a custom Won type that a
 * registered converter turns into a double. Taken together the tests check four things. Hidden
 * rows and columns are left out and moved columns follow their visual order. Widths, alignments
 * and cell kinds are kept. An existing file is overwritten only after a Yes through the prompt
 * service, answered here by ScriptedPrompt. Display text is used once plain text is turned off,
 * and start-column and file-creation failures raise EFCreateError naming the path.
 */
#include "advgridexcelio.h"
#include "efcreateerror.h"
#include "multilinegrid.h"
#include "numbers.h"
#include "qtprint.h"
#include "scriptedprompt.h"
#include "xlsreadback.h"

#include <QFile>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A money type of a data layer that knows its number.
struct Won {
    // The amount Won carries; the registered converter turns it into a double.
    qint64 value = 0;
};

// What a list screen's model does: amounts shown formatted, edited as plain numbers.
class FormattedAmounts : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        // The display role is read from the edit role, so the raw number is what gets formatted;
        // every other role passes through unchanged.
        const QVariant v = QIdentityProxyModel::data(index, role == Qt::DisplayRole ? Qt::EditRole : role);
        // Only double and qint64 values are formatted, so int values such as Deduct and text
        // values come back as they are.
        if (role == Qt::DisplayRole && (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong))
            return fsNumbersep(v.toDouble());
        return v;
    }
};

// ColumnCount is the last enumerator, so it equals the number of columns, 9.
enum Col { Name, Dept, PayDate, Base, Total, Hours, Deduct, Remark, Money, ColumnCount };

// 1,000 employees: Hangul names and departments, amounts as numbers, empty cells.
void fillPayList(QStandardItemModel& model, int rows) {
    model.setColumnCount(ColumnCount);
    model.setHorizontalHeaderLabels({"성명", "부서", "지급일", "기본급", "지급총액", "근무시간", "공제액", "비고", "원화"});
    // Only Base (right) and Name (left) get a title alignment; the other titles keep the header
    // default, which the export writes as centred.
    model.setHeaderData(Base, Qt::Horizontal, int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    model.setHeaderData(Name, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    const QString depts[] = {"총무부", "영업부", "생산부", "관리부"};
    for (int r = 0; r < rows; ++r) {
        QList<QStandardItem*> items;
        for (int c = 0; c < ColumnCount; ++c) items << new QStandardItem;
        items[Name]->setData(QString("홍길동%1").arg(r), Qt::EditRole);
        items[Dept]->setData(depts[r % 4], Qt::EditRole);
        // The day is padded to two digits, 01 to 28; for example r = 0 gives "20240101".
        items[PayDate]->setData(QString("202401%1").arg(r % 28 + 1, 2, 10, QChar('0')), Qt::EditRole);
        items[Base]->setData(qint64(2500000) + r * 1000, Qt::EditRole);
        // Larger than a 32-bit integer, and different in each row.
        items[Total]->setData(123456789012345.0 - r, Qt::EditRole);
        items[Hours]->setData(r * 0.5, Qt::EditRole);
        if (r % 3) items[Deduct]->setData(-r * 10, Qt::EditRole); // every third empty
        if (r % 2) items[Remark]->setData(QString("비고 %1").arg(r), Qt::EditRole);
        items[Money]->setData(QVariant::fromValue(Won{r * 7}), Qt::EditRole);
        for (int c : {Base, Total, Hours, Deduct})
            items[c]->setData(int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
        items[Dept]->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
        model.appendRow(items);
    }
}

QString fileText(const QString& path) {
    QFile f(path);
    // Returns an empty string when the file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// Needed so Won can be stored with QVariant::fromValue and converted.
Q_DECLARE_METATYPE(Won)

TEST(XlsExport, GridWithHiddenAndMovedColumnsReadsBackCellForCell) {
    QMetaType::registerConverter<Won, double>([](const Won& w) { return double(w.value); });
    QStandardItemModel model;
    const int rows = 1000;
    fillPayList(model, rows);
    TMultiLineGrid grid;
    grid.setModel(&model);
    grid.setColumnHidden(PayDate, true);
    // Puts logical column Remark at visual position 1, which is why `shown` lists Remark second.
    grid.horizontalHeader()->moveSection(Remark, 1); // shown right after the name
    const int widths[ColumnCount] = {90, 70, 80, 100, 150, 60, 80, 200, 70};
    for (int c = 0; c < ColumnCount; ++c)
        if (c != PayDate) grid.setColumnWidth(c, widths[c]);
    // The sheet skips hidden row 5, and the comparison loop skips it too, with sheetRow not
    // advancing for it.
    grid.setRowHidden(5, true);

    QTemporaryDir dir;
    const QString path = dir.filePath("월별급여_20240125.xls");
    TAdvGridExcelIO excel;
    IniAdvGridExcelIo(&excel, nullptr, &grid);
    // Nothing is scripted; the file does not exist yet, so no question should come.
    orvtest::ScriptedPrompt prompts; // a new file: no question
    ASSERT_TRUE(excel.XLSExport(path));

    const std::vector<int> shown = {Name, Remark, Dept, Base, Total, Hours, Deduct, Money};
    const orvtest::XlsReadback book = orvtest::readXls(path);
    ASSERT_TRUE(book.ok) << book.errors.toStdString();
    EXPECT_EQ(book.errors, "");
    const orvtest::XlsSheet& sheet = book.sheets.at(0);
    // 1000 rows, minus one hidden row, plus the title row.
    ASSERT_EQ(sheet.rows.size(), size_t(rows - 1 + 1)) << "one hidden row, one title row";
    ASSERT_EQ(sheet.rows[0].size(), shown.size());
    // Indexed by logical column, with 1 for left, 2 for centre and 3 for right: Name is left, Base
    // is right and the rest keep the centred default.
    const int titleAlign[ColumnCount] = {1, 2, 2, 3, 2, 2, 2, 2, 2}; // header default: centred
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(sheet.rows[0][i].text, model.headerData(shown[i], Qt::Horizontal).toString());
        EXPECT_EQ(sheet.rows[0][i].hAlign, titleAlign[shown[i]]) << i;
        // Pixel widths are exported as width × 256 / 7 rounded; for example 90 pixels gives 3291.
        EXPECT_EQ(sheet.widths.at(i), std::lround(widths[shown[i]] * 256.0 / 7.0)) << i;
    }
    int mismatches = 0;
    // At most 10 failures are reported so that one systematic error does not flood the output.
    for (int r = 0, sheetRow = 1; r < rows && mismatches < 10; ++r) {
        if (r == 5) continue;
        for (size_t i = 0; i < shown.size(); ++i) {
            const QVariant want = model.index(r, shown[i]).data(Qt::EditRole);
            const orvtest::XlsCell& got = sheet.rows[sheetRow][i];
            bool same;
            if (!want.isValid())
                same = got.kind == orvtest::XlsCell::Empty;
            else if (want.typeId() == QMetaType::QString)
                same = got.kind == orvtest::XlsCell::Text && got.text == want.toString();
            else
                same = got.kind == orvtest::XlsCell::Number && got.number == want.toDouble(); // Won converts too
            const QVariant align = model.index(r, shown[i]).data(Qt::TextAlignmentRole);
            // The same codes as the titles, and 0 when the cell has no alignment; for example
            // Dept's AlignCenter contains AlignHCenter, giving 2.
            const int wantAlign = !align.isValid() ? 0 : (align.toInt() & Qt::AlignRight) ? 3 : (align.toInt() & Qt::AlignHCenter) ? 2 : 1;
            // An empty cell's alignment is not compared.
            if (got.kind != orvtest::XlsCell::Empty) same = same && got.hAlign == wantAlign;
            if (!same) {
                ++mismatches;
                ADD_FAILURE() << "row " << r << " column " << shown[i] << ": kind " << got.kind << " "
                              << got.text.toStdString() << " " << got.number << " align " << got.hAlign;
            }
        }
        ++sheetRow;
    }

    // The file is also converted to CSV by ssconvert as an independent reader; its first titles
    // must follow the visual column order.
    const orvtest::SsconvertResult converted = orvtest::ssconvertToCsv(path);
    EXPECT_EQ(converted.exitCode, 0);
    EXPECT_EQ(converted.stderrText, "");
    EXPECT_TRUE(converted.csv.startsWith("성명,비고,부서,기본급")) << converted.csv.left(80).toStdString();
}

TEST(XlsExport, OverwriteIsAskedThroughMsgBox) {
    QStandardItemModel model;
    fillPayList(model, 3);
    QTableView grid;
    grid.setModel(&model);
    QTemporaryDir dir;
    const QString path = dir.filePath("일일출퇴근현황_20240125.xls");
    // An existing file with known content, so the test can show it was left alone.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    TAdvGridExcelIO excel;
    IniAdvGridExcelIo(&excel, &grid, nullptr);
    orvtest::ScriptedPrompt prompts;
    // Answering No makes XLSExport return false and leave the old file in place.
    prompts.no();
    EXPECT_FALSE(excel.XLSExport(path));
    EXPECT_EQ(fileText(path), "old");
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].text, "이미 화일 " + path + " 존재합니다. 겹쳐쓰시겠습니까? ");
    EXPECT_EQ(MsgBox::buttons(prompts.prompts()[0].flag), MsgBox::YesNo);

    prompts.yes();
    EXPECT_TRUE(excel.XLSExport(path));
    const orvtest::XlsReadback book = orvtest::readXls(path);
    ASSERT_TRUE(book.ok) << book.errors.toStdString();
    // Three rows plus the title row.
    EXPECT_EQ(book.sheets.at(0).rows.size(), 4u);

    // A screen that overwrites without asking turns the question off.
    excel.setAskOverwrite(false);
    // With the question turned off the prompt count stays at the 2 recorded before.
    EXPECT_TRUE(excel.XLSExport(path));
    EXPECT_EQ(prompts.prompts().size(), 2);
}

TEST(XlsExport, DisplayTextsWhenNotPlain) {
    QStandardItemModel source;
    fillPayList(source, 2);
    FormattedAmounts model;
    model.setSourceModel(&source);
    QTableView grid;
    grid.setModel(&model);
    QTemporaryDir dir;
    TAdvGridExcelIO excel;
    IniAdvGridExcelIo(&excel, nullptr, &grid);

    const QString plain = dir.filePath("plain.xls");
    ASSERT_TRUE(excel.XLSExport(plain));
    // Plain text is the default; with it off the display text is exported. rows[2] is model row 1
    // because row 0 holds the titles.
    excel.setPlainText(false);
    const QString shown = dir.filePath("shown.xls");
    ASSERT_TRUE(excel.XLSExport(shown));

    const orvtest::XlsReadback a = orvtest::readXls(plain), b = orvtest::readXls(shown);
    ASSERT_TRUE(a.ok && b.ok) << a.errors.toStdString() << b.errors.toStdString();
    EXPECT_EQ(a.sheets[0].rows[2][Base].kind, orvtest::XlsCell::Number);
    EXPECT_EQ(a.sheets[0].rows[2][Base].number, 2501000);
    EXPECT_EQ(b.sheets[0].rows[2][Base].kind, orvtest::XlsCell::Text);
    EXPECT_EQ(b.sheets[0].rows[2][Base].text, "2,501,000");
}

TEST(XlsExport, StartColumnShiftsTheSheet) {
    QStandardItemModel model;
    fillPayList(model, 2);
    QTableView grid;
    grid.setModel(&model);
    TAdvGridExcelIO excel;
    IniAdvGridExcelIo(&excel, nullptr, &grid);
    // Two empty columns come before the first title.
    excel.setStartColumn(2);
    orvtest::ScriptedPrompt prompts; // the file is new, then too wide: never a question
    QTemporaryDir dir;
    const QString path = dir.filePath("shifted.xls");
    ASSERT_TRUE(excel.XLSExport(path));
    const orvtest::XlsReadback book = orvtest::readXls(path);
    ASSERT_TRUE(book.ok) << book.errors.toStdString();
    const auto& titles = book.sheets.at(0).rows.at(0);
    ASSERT_EQ(titles.size(), size_t(2 + ColumnCount));
    EXPECT_EQ(titles[0].kind, orvtest::XlsCell::Empty);
    EXPECT_EQ(titles[2].text, "성명");

    // More columns than a sheet has.
    excel.setStartColumn(250);
    try {
        excel.XLSExport(path);
        ADD_FAILURE() << "exported past the last sheet column";
    } catch (const EFCreateError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
}

TEST(XlsExport, FailuresNameTheFile) {
    QTableView noModel;
    TAdvGridExcelIO excel;
    IniAdvGridExcelIo(&excel, nullptr, &noModel);
    // A view without a model cannot be exported.
    EXPECT_THROW(excel.XLSExport("/tmp/x.xls"), EFCreateError);

    QStandardItemModel model;
    fillPayList(model, 1);
    QTableView grid;
    grid.setModel(&model);
    IniAdvGridExcelIo(&excel, &grid, nullptr);
    QTemporaryDir dir;
    // The folder does not exist, so the file cannot be created, and the exception must name the
    // path.
    const QString path = dir.filePath("없는폴더/a.xls");
    try {
        excel.XLSExport(path);
        ADD_FAILURE() << "exported into a missing folder";
    } catch (const EFCreateError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
}
