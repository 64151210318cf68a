// TClientDataSet on local data: editing, calculated fields, the change log, refusing inserts,
// and the signals a grid listens to.
#include "clientdataset.h"
#include "dataerror.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Pay rows: a base amount and an allowance; the calculated total is their sum.
struct PayRows : ::testing::Test {
    TClientDataSet ds{nullptr, QStringLiteral("cdstPay")};
    int calcRuns = 0;

    void SetUp() override {
        ds.AddFieldDef("inswno", ftString);
        ds.AddFieldDef("inname", ftString);
        ds.AddFieldDef("inkum", ftFMTBcd);
        ds.AddFieldDef("insu1", ftFMTBcd);
        ds.AddCalcField("total", ftFMTBcd);
        ds.OnCalcFields = [this](TClientDataSet& d) {
            ++calcRuns;
            d.FieldByName("total").SetAsDecimal(d.FieldByName("inkum").AsDecimal() + d.FieldByName("insu1").AsDecimal());
        };
        ds.CreateDataSet();
        add("003", "홍길동", "2000000", "150000");
        add("001", "김철수", "1800000.50", "0");
        add("002", "이영희", "2100000", "99999.50");
        ds.MergeChangeLog();
        ds.First();
    }
    void add(const char* no, const char* name, const char* kum, const char* su) {
        ds.Append();
        ds.FieldByName("inswno").SetAsString(no);
        ds.FieldByName("inname").SetAsString(u(name));
        ds.FieldByName("inkum").SetAsString(kum);
        ds.FieldByName("insu1").SetAsString(su);
        ds.Post();
    }
    QString total() { return ds.FieldByName("total").AsString(); }
};

TEST_F(PayRows, CalculatedFieldsFollowEveryPost) {
    EXPECT_EQ(total(), "2150000");
    ds.Next();
    EXPECT_EQ(total(), "1800000.50");
    ds.Edit();
    ds.FieldByName("insu1").SetAsString("200000");
    EXPECT_EQ(total(), "1800000.50"); // not before the Post
    ds.Post();
    EXPECT_EQ(total(), "2000000.50");
    EXPECT_THROW(ds.FieldByName("total").SetAsString("1"), EOrvError); // only the callback writes it
    // Reading the calculated field through the grid's path gives the same value.
    EXPECT_EQ(ds.FieldByName("total").At(ds.RecNo() - 1).AsString(), "2000000.50");
}

TEST_F(PayRows, CalculatedFieldsAfterPostInAnIndexedDataSet) {
    ds.setIndexFieldNames("inname");
    ds.FindKey({u("홍길동")});
    ds.Edit();
    ds.FieldByName("inname").SetAsString(u("가나다"));
    ds.FieldByName("inkum").SetAsString("1");
    ds.Post();
    // The record moved to the front of the order, the cursor with it.
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_EQ(ds.FieldByName("inswno").AsString(), "003");
    EXPECT_EQ(total(), "150001");
}

TEST_F(PayRows, ChangeCountCountsChangedRecords) {
    EXPECT_EQ(ds.ChangeCount(), 0);
    ds.Edit();
    ds.FieldByName("inkum").SetAsString("1");
    ds.Post();
    ds.Edit();
    ds.FieldByName("inkum").SetAsString("2"); // the same record again
    ds.Post();
    EXPECT_EQ(ds.ChangeCount(), 1);
    ds.Next();
    ds.Edit();
    ds.FieldByName("inkum").SetAsString("1800000.50"); // the value it already has
    ds.Post();
    EXPECT_EQ(ds.ChangeCount(), 1);
    ds.Edit();
    ds.FieldByName("inname").SetAsString("x");
    ds.Next(); // moving posts the edit
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(ds.ChangeCount(), 2);
    add("004", "new", "1", "1");
    EXPECT_EQ(ds.ChangeCount(), 3);
    ds.Delete(); // the new record: gone from the log again
    EXPECT_EQ(ds.ChangeCount(), 2);
    ds.First();
    ds.Delete();
    EXPECT_EQ(ds.ChangeCount(), 2); // already counted as changed
    EXPECT_EQ(ds.RecordCount(), 2);

    ds.CancelUpdates();
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(ds.RecordCount(), 3);
    ds.First();
    EXPECT_EQ(ds.FieldByName("inkum").AsString(), "2000000");
    EXPECT_EQ(total(), "2150000");
    ds.Next();
    EXPECT_EQ(ds.FieldByName("inname").AsString(), u("김철수"));
}

TEST_F(PayRows, MergeChangeLogAcceptsTheEdits) {
    ds.Edit();
    ds.FieldByName("inkum").SetAsString("5");
    ds.Post();
    ds.Last();
    ds.Delete();
    ds.MergeChangeLog();
    EXPECT_EQ(ds.ChangeCount(), 0);
    ds.CancelUpdates(); // nothing left to revert
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.FieldByName("inkum").AsString(), "5");
}

TEST_F(PayRows, CancelAndUntouchedNewRecords) {
    ds.Edit();
    ds.FieldByName("inkum").SetAsString("7");
    ds.Cancel();
    EXPECT_EQ(ds.FieldByName("inkum").AsString(), "2000000");
    ds.Append();
    ds.Next(); // a new record nobody wrote into is dropped, not posted
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_THROW(ds.FieldByName("inkum").SetAsString("1"), EOrvError); // browsing: not writable
    EXPECT_THROW(ds.Post(), EOrvError);
}

TEST_F(PayRows, InsertGoesBeforeTheCurrentRecord) {
    ds.setRecNo(2);
    ds.Insert();
    ds.FieldByName("inswno").SetAsString("009");
    ds.Post();
    EXPECT_EQ(ds.RecNo(), 2);
    ds.Next();
    EXPECT_EQ(ds.FieldByName("inswno").AsString(), "001");
}

TEST_F(PayRows, RefusingInsertsAndReadOnly) {
    int asked = 0;
    ds.BeforeInsert = [&](TClientDataSet&) { ++asked; return false; };
    EXPECT_FALSE(ds.Append());
    EXPECT_FALSE(ds.Insert());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(ds.RecordCount(), 3);
    ds.Edit(); // editing stays allowed
    ds.FieldByName("inkum").SetAsString("1");
    ds.Post();
    ds.setReadOnly(true);
    EXPECT_THROW(ds.Edit(), EOrvError);
    EXPECT_THROW(ds.Delete(), EOrvError);
}

TEST_F(PayRows, CalculationErrorsReachTheCaller) {
    ds.OnCalcFields = [](TClientDataSet& d) { d.FieldByName("inkum").SetAsString("1"); }; // a data field
    ds.Edit();
    ds.FieldByName("inname").SetAsString("z");
    EXPECT_THROW(ds.Post(), EOrvError);
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(ds.FieldByName("inname").AsString(), "z");
}

TEST_F(PayRows, SignalsForGrids) {
    QSignalSpy before(&ds, &TClientDataSet::beforeReset), after(&ds, &TClientDataSet::afterReset),
        changed(&ds, &TClientDataSet::rowChanged), scrolled(&ds, &TClientDataSet::scrolled);
    ds.Next();
    EXPECT_EQ(scrolled.count(), 1);
    EXPECT_EQ(scrolled.last().at(0).toInt(), 1);
    ds.Edit();
    ds.FieldByName("inkum").SetAsString("1");
    ds.Post();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.last().at(0).toInt(), 1);
    EXPECT_EQ(before.count(), 0);
    ds.setIndexFieldNames("inname");
    EXPECT_EQ(before.count(), 1);
    EXPECT_EQ(after.count(), 1);

    // A loop under DisableControls sends one reset at the end instead of one per change.
    ds.DisableControls();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ds.Edit();
        ds.FieldByName("insu1").SetAsString("0");
        ds.Post();
    }
    EXPECT_EQ(before.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    ds.EnableControls();
    EXPECT_EQ(before.count(), 2);
    EXPECT_EQ(after.count(), 2);
    ds.Close();
    EXPECT_EQ(after.count(), 3);
}

TEST_F(PayRows, LocalRecordsCannotBeApplied) {
    ds.Edit();
    ds.FieldByName("inkum").SetAsString("1");
    ds.Post();
    EXPECT_THROW(ds.ApplyUpdates(-1), EOrvError); // no provider behind it
}

} // namespace
