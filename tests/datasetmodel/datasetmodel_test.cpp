// TDataSetModel over local datasets: roles, editing, inserting, colour rules, keeping a view
// and the dataset's cursor together, and its consistency under the model tester.
#include "datasetmodel.h"

#include <QAbstractItemModelTester>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// The test literals are UTF-8, so Hangul must go through fromUtf8 to compare as the same QString.
QString u(const char* s) { return QString::fromUtf8(s); }

// Seven stored fields and one calculated field give the model eight columns until a test adds its
// own; rows 2 and 3 hold a zero and a NULL amount so the formats can be checked on both.
struct PayGrid : ::testing::Test {
    TClientDataSet ds{nullptr, "cdstPay"};
    std::unique_ptr<TDataSetModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;

    void SetUp() override {
        ds.AddFieldDef("inswno", ftString);
        ds.AddFieldDef("inname", ftString);
        ds.AddFieldDef("inkum", ftFMTBcd);
        ds.AddFieldDef("indays", ftInteger);
        ds.AddFieldDef("inrate", ftFloat);
        ds.AddFieldDef("inpaynal", ftDate);
        ds.AddFieldDef("inpic", ftBlob);
        ds.AddCalcField("total", ftFMTBcd);
        // total is twice inkum, so the first row's 2500000 shows as 5000000.
        ds.OnCalcFields = [](TClientDataSet& d) {
            d.FieldByName("total").SetAsDecimal(d.FieldByName("inkum").AsDecimal() * TDecimal(2));
        };
        ds.CreateDataSet();
        add("001", "홍길동", "2500000", 22, 0.5, "2024-05-10");
        add("002", "김철수", "0", 0, 1.25, nullptr);
        add("003", "이영희", nullptr, 5, -3.5, "2024-05-31");
        // Merging the log makes the three rows the starting state, so ChangeCount counts only what
        // a test itself edits.
        ds.MergeChangeLog();
        ds.First();
        model = std::make_unique<TDataSetModel>(&ds);
        // The tester checks every signal and count the model reports, and in Fatal mode any
        // inconsistency ends the test at once.
        tester = std::make_unique<QAbstractItemModelTester>(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    // A null kum or date leaves that field NULL; every row gets the same two-byte photo.
    void add(const char* no, const char* name, const char* kum, int days, double rate, const char* date) {
        ds.Append();
        ds.FieldByName("inswno").SetAsString(no);
        ds.FieldByName("inname").SetAsString(u(name));
        if (kum) ds.FieldByName("inkum").SetAsString(kum);
        ds.FieldByName("indays").SetAsInteger(days);
        ds.FieldByName("inrate").SetAsFloat(rate);
        if (date) ds.FieldByName("inpaynal").SetAsString(date);
        ds.FieldByName("inpic").SetAsBytes("\xff\xd8");
        ds.Post();
    }
    // addColumn hands back a reference to the stored column, so a test can set further properties
    // after adding it; columns number in the order of these calls.
    TGridColumn& col(const char* field, const char* format = "") {
        TGridColumn c;
        c.fieldName = field;
        c.displayFormat = format;
        return model->addColumn(c);
    }
    QVariant at(int row, int column, int role = Qt::DisplayRole) { return model->data(model->index(row, column), role); }
};

TEST_F(PayGrid, WithoutColumnsEveryFieldIsShown) {
    // Seven field definitions plus the calculated total give eight; column 6 is the photo and
    // column 7 the total.
    ASSERT_EQ(model->columnCount(), 8);
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "inname");
    EXPECT_EQ(at(0, 1).toString(), u("홍길동"));
    EXPECT_EQ(at(0, 7).toString(), "5000000"); // the calculated field too
    EXPECT_EQ(at(0, 6).toString(), "");        // a photo is not text
}

TEST_F(PayGrid, DisplayAndEditRoles) {
    col("inname");
    col("inkum", "###,###,###,###");
    col("indays", "#,##0");
    col("inrate", "0.0");
    col("inpaynal", "yyyymmdd");
    col("total", "#,##0");
    col("nosuchfield");
    // Column 6 is the missing field, which gives empty text and an invalid edit value; the edit
    // types follow the field kind: decimals as double, integers as qint64, dates as ISO text, NULL
    // as an invalid QVariant.
    const struct { int row, column; const char* display; QVariant edit; } cases[] = {
        {0, 0, "홍길동", QVariant(u("홍길동"))},
        {0, 1, "2,500,000", QVariant(2500000.0)},
        {1, 1, "", QVariant(0.0)},            // zero shows empty in this format, yet exports as 0
        {2, 1, "", QVariant()},               // NULL
        {0, 2, "22", QVariant(qint64(22))},
        {1, 2, "0", QVariant(qint64(0))},
        {2, 3, "-3.5", QVariant(-3.5)},
        {0, 3, "0.5", QVariant(0.5)},
        {0, 4, "20240510", QVariant(QString("2024-05-10"))},
        {1, 4, "", QVariant()},
        {0, 5, "5,000,000", QVariant(5000000.0)},
        {0, 6, "", QVariant()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(at(c.row, c.column).toString(), u(c.display)) << c.row << "," << c.column;
        const QVariant edit = at(c.row, c.column, Qt::EditRole);
        EXPECT_EQ(edit.typeId(), c.edit.typeId()) << c.row << "," << c.column;
        EXPECT_EQ(edit, c.edit) << c.row << "," << c.column;
    }
}

TEST_F(PayGrid, ZeroAsEmptyAndEditFormats) {
    TGridColumn& days = col("indays", "#,##0");
    days.zeroAsEmpty = true;
    days.editFormat = "0";
    TGridColumn& kum = col("inkum", "#,##0");
    kum.editFormat = "#,##0";
    // zeroAsEmpty hides the zero days of row 2 on screen, while EditTextRole still gives 0 through
    // editFormat; a NULL amount gives empty edit text.
    EXPECT_EQ(at(1, 0).toString(), "");
    EXPECT_EQ(at(0, 0).toString(), "22");
    EXPECT_EQ(at(1, 0, TDataSetModel::EditTextRole).toString(), "0");
    EXPECT_EQ(at(0, 1, TDataSetModel::EditTextRole).toString(), "2,500,000");
    EXPECT_EQ(at(2, 1, TDataSetModel::EditTextRole).toString(), "");
}

TEST_F(PayGrid, AlignmentAndColours) {
    col("inname");
    TGridColumn& kum = col("inkum", "#,##0");
    kum.color = Qt::yellow;
    TGridColumn& name = model->column(0);
    name.alignment = Qt::AlignHCenter;
    EXPECT_EQ(at(0, 0, Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    // The name column was given centre alignment, while the amount column, given none, falls back
    // to the right alignment of numbers.
    EXPECT_EQ(at(0, 1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter)); // numbers right
    EXPECT_FALSE(at(0, 0, Qt::BackgroundRole).isValid());
    EXPECT_EQ(at(0, 1, Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));

    // The pay screens' rule: amounts below the rate's mark in red.
    model->setColorRule([](const TClientDataSet& d, int row, const TGridColumn& c) {
        TDataSetModel::CellColors colors;
        if (c.fieldName == "inkum" && d.FieldByName("inrate").At(row).AsFloat() < 0) {
            colors.background = Qt::red;
            colors.foreground = Qt::white;
        }
        return colors;
    });
    EXPECT_EQ(at(2, 1, Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(at(2, 1, Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(at(0, 1, Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_FALSE(at(2, 0, Qt::ForegroundRole).isValid());
}

TEST_F(PayGrid, EditingACellPostsAndRecalculates) {
    col("inname");
    col("inkum", "#,##0");
    col("total", "#,##0");
    TGridColumn& days = col("indays");
    days.readOnly = true;
    std::vector<int> changedRows;
    QObject::connect(model.get(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex&) { changedRows.push_back(from.row()); });

    // The text is parsed with its thousands separators; setData moves the cursor to the edited
    // record, posts it, recalculates total as 1234567 × 2 = 2469134 and signals the change for row
    // 1 only.
    EXPECT_TRUE(model->setData(model->index(1, 1), QString("1,234,567")));
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(ds.FieldByName("inkum").AsString(), "1234567");
    EXPECT_EQ(at(1, 2).toString(), "2,469,134");
    EXPECT_EQ(changedRows, std::vector<int>{1});
    EXPECT_EQ(ds.ChangeCount(), 1);

    // Text that does not parse as a number is refused: the error is kept, the edit is cancelled
    // back to browse, and neither the value nor the change count moves.
    EXPECT_FALSE(model->setData(model->index(0, 1), QString("12만")));
    EXPECT_FALSE(model->lastError().isEmpty());
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(at(0, 1).toString(), "2,500,000");
    EXPECT_EQ(ds.ChangeCount(), 1);

    // An empty string clears the amount to NULL rather than to zero.
    EXPECT_TRUE(model->setData(model->index(0, 1), QString("")));
    EXPECT_FALSE(at(0, 1, Qt::EditRole).isValid()); // cleared to NULL

    EXPECT_FALSE(model->flags(model->index(0, 3)) & Qt::ItemIsEditable);   // read-only column
    EXPECT_FALSE(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);   // calculated
    EXPECT_TRUE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    model->setReadOnly(true);
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->setData(model->index(0, 0), QString("x")));
}

TEST_F(PayGrid, NewRowsAndTheirRefusal) {
    // Inserting at the end appends a record and makes it current, so the new row can be filled
    // straight away.
    EXPECT_TRUE(model->insertRows(model->rowCount(), 1));
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(ds.RecNo(), 4);
    EXPECT_TRUE(model->setData(model->index(3, 1), u("새직원")));
    EXPECT_EQ(ds.FieldByName("inname").AsString(), u("새직원"));

    bool allow = false;
    // Both the model's insert rule and the dataset's BeforeInsert can refuse; each refusal leaves
    // the row count at 4.
    model->setInsertRule([&] { return allow; });
    EXPECT_FALSE(model->insertRows(model->rowCount(), 1));
    allow = true;
    ds.BeforeInsert = [](TClientDataSet&) { return false; };
    EXPECT_FALSE(model->insertRows(0, 1));
    EXPECT_EQ(model->rowCount(), 4);
}

TEST_F(PayGrid, FollowsTheDataSetThroughReopenAndIndex) {
    col("inname");
    // The model follows the index: sorted by name, the rows come in a new order without the model
    // being reset by hand.
    ds.setIndexFieldNames("inname");
    EXPECT_EQ(at(0, 0).toString(), u("김철수"));
    EXPECT_EQ(at(2, 0).toString(), u("홍길동"));
    ds.Close();
    EXPECT_EQ(model->rowCount(), 0);
    // The columns the test added stay after the dataset closes and reopens empty, and rows
    // appended later appear at once.
    ds.CreateDataSet();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->columnCount(), 1);
    add("009", "새", "1", 1, 1, nullptr);
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(at(0, 0).toString(), u("새"));
}

TEST_F(PayGrid, AReopenWhileSignalsAreHeldBackIsReadSafely) {
    col("inname");
    col("inpic");
    // The old calculation reads inkum, which the new field set lacks.
    ds.OnCalcFields = nullptr;
    // DisableControls holds back the dataset's notifications, so the model still believes in the
    // old fields until EnableControls.
    ds.DisableControls();
    ds.Close();
    ds.ClearFieldDefs();
    ds.AddFieldDef("x", ftString);
    ds.CreateDataSet(); // x and the calculated total: fewer fields than the model knows of
    ds.Append();
    ds.FieldByName("x").SetAsString("a");
    ds.Post();
    // Reads through the stale columns must not fail even though their fields are gone; once
    // notified, those columns read as empty.
    for (int c = 0; c < 2; ++c) at(0, c); // a repaint before the model was told: no crash
    ds.EnableControls();
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(at(0, 0).toString(), "");
    EXPECT_EQ(at(0, 1).toString(), "");
}

TEST_F(PayGrid, AViewAndTheCursorMoveTogether) {
    col("inswno");
    col("inname");
    QTableView view;
    int scrolls = 0;
    ds.AfterScroll = [&](TClientDataSet&) { ++scrolls; };
    // bindView ties the view's current index and the dataset's cursor together in both directions.
    model->bindView(&view);
    EXPECT_EQ(view.currentIndex().row(), 0);

    // A move in the view scrolls the dataset once; the move coming back from the dataset must not
    // scroll it a second time.
    view.setCurrentIndex(model->index(2, 1)); // the user clicks the third row
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(ds.FieldByName("inswno").AsString(), "003");

    ASSERT_TRUE(ds.Locate("inswno", QString("002")));
    EXPECT_EQ(view.currentIndex().row(), 1);
    EXPECT_EQ(view.currentIndex().column(), 1);
    EXPECT_EQ(scrolls, 2); // the view's move did not scroll the dataset again

    // Changing the index keeps the current record, and the view follows it to its new row.
    ds.setIndexFieldNames("inname"); // 김철수 moves to the top and stays current
    EXPECT_EQ(view.currentIndex().row(), 0);
    EXPECT_EQ(ds.FieldByName("inswno").AsString(), "002");
}

} // namespace
