// A run over every pay row: the rows are visited in the order shown, the order and the cursor
// come back afterwards, and a cancelled or failed run keeps what the rows before it got.
#include "clientdataset.h"
#include "payrowrun.h"

#include "qtprint.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Five rows read in number order, shown by name.
void fill(TClientDataSet& ds) {
    ds.AddFieldDef(QStringLiteral("inswno"), ftString);
    ds.AddFieldDef(QStringLiteral("inname"), ftString);
    ds.AddFieldDef(QStringLiteral("inkumsum"), ftFMTBcd);
    ds.CreateDataSet();
    const char* rows[][2] = {{"1", "마"}, {"2", "가"}, {"3", "라"}, {"4", "나"}, {"5", "다"}};
    for (const auto& r : rows) {
        ds.Append();
        ds.FieldByName(QStringLiteral("inswno")).SetAsString(QLatin1String(r[0]));
        ds.FieldByName(QStringLiteral("inname")).SetAsString(QString::fromUtf8(r[1]));
        ds.Post();
    }
    ds.MergeChangeLog();
    ds.setIndexFieldNames(QStringLiteral("inname;inswno"));
}

QStringList shown(TClientDataSet& ds) {
    QStringList out;
    for (int p = 0; p < ds.RecordCount(); ++p) out << ds.valueAt(p, 0).AsString();
    return out;
}

} // namespace

TEST(PayRowRun, VisitsRowsInTheShownOrderAndRestoresOrderAndCursor) {
    TClientDataSet ds;
    fill(ds);
    ds.setRecNo(3); // 다 (5)
    int resets = 0;
    QObject::connect(&ds, &TClientDataSet::afterReset, [&resets] { ++resets; });
    QStringList visited;
    QList<int> progress;
    const TRowRunResult r = foRunRows(
        ds,
        [&] {
            visited << ds.FieldByName(QStringLiteral("inswno")).AsString();
            ds.Edit();
            ds.FieldByName(QStringLiteral("inkumsum")).SetAsInteger(visited.size() * 100);
            ds.Post();
        },
        [&](int done, int total) {
            progress << done;
            EXPECT_EQ(total, 5);
            return true;
        });
    EXPECT_EQ(visited, (QStringList{"2", "4", "5", "3", "1"}));
    EXPECT_EQ(progress, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(r.done, 5);
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(shown(ds), (QStringList{"2", "4", "5", "3", "1"}));
    EXPECT_EQ(ds.IndexFieldNames(), QStringLiteral("inname;inswno"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("inswno")).AsString(), QStringLiteral("5"));
    EXPECT_EQ(ds.ChangeCount(), 5);
    // The grid hears of the run once, at its end, not once per row.
    EXPECT_EQ(resets, 1);
}

TEST(PayRowRun, CancelAndFailureKeepTheRowsDoneBefore) {
    {
        TClientDataSet ds;
        fill(ds);
        const TRowRunResult r = foRunRows(
            ds,
            [&] {
                ds.Edit();
                ds.FieldByName(QStringLiteral("inkumsum")).SetAsInteger(1);
                ds.Post();
            },
            [](int done, int) { return done < 2; });
        EXPECT_TRUE(r.cancelled);
        EXPECT_EQ(r.done, 2);
        EXPECT_EQ(ds.ChangeCount(), 2);
        ds.First();
        EXPECT_EQ(ds.FieldByName(QStringLiteral("inkumsum")).AsLargeInt(), 1); // 가, the first shown
        EXPECT_EQ(shown(ds), (QStringList{"2", "4", "5", "3", "1"}));
    }
    {
        TClientDataSet ds;
        fill(ds);
        int calls = 0;
        EXPECT_THROW(foRunRows(ds,
                               [&] {
                                   if (++calls == 3) throw std::runtime_error("row 3 failed");
                                   ds.Edit();
                                   ds.FieldByName(QStringLiteral("inkumsum")).SetAsInteger(calls);
                                   ds.Post();
                               }),
                     std::runtime_error);
        EXPECT_EQ(ds.ChangeCount(), 2);
        EXPECT_EQ(shown(ds), (QStringList{"2", "4", "5", "3", "1"}));
        EXPECT_EQ(ds.IndexFieldNames(), QStringLiteral("inname;inswno"));
    }
    // Cancelling on the last row is no cancel: every row is done.
    TClientDataSet ds;
    fill(ds);
    const TRowRunResult last = foRunRows(ds, [] {}, [](int done, int total) { return done != total; });
    EXPECT_FALSE(last.cancelled);
    EXPECT_EQ(last.done, 5);
}
