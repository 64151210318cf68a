// The computed columns of a pay row set, on a set of its own built with the columns and kinds
// the screens' query gives: the totals of every row as it is read and after each change, and the
// display columns of each pay cycle.
#include "clientdataset.h"
#include "payrowfields.h"

#include "qtprint.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

using Values = QMap<QString, QString>;

// A standalone dataset with the same string and FMTBcd columns as the pay query, plus the computed
// columns. Its handler computes them for a fixed cycle. add appends and posts one row; n and s
// read a column of the current row as a number or as text.
class PayRowSet {
public:
    explicit PayRowSet(TPayCycle cycle) {
        // Plain string columns, including the flag strings insudangt, ingongt, ininsurt and intaxt
        // and the allowance kinds insuchk1 to insuchk5.
        for (const char* f : {"inpaynalop1", "inpaynalop2", "inworktime", "inworkday", "inwksudang", "inpaygubn",
                              "insudangt", "ingongt", "ininsurt", "intaxt", "insuchk1", "insuchk2", "insuchk3",
                              "insuchk4", "insuchk5"})
            ds.AddFieldDef(QLatin1String(f), ftString);
        // Amount columns: pay, allowances, deductions, insurances and taxes.
        for (const char* f : {"inworkckum", "inworkweek", "inkumsum", "insu1", "insu2", "insu3", "insu4", "insu5", "ingo1",
                              "ingo2", "ingo3", "ingo4", "ingo5", "ininsh", "ininsnp", "ininso", "ininse", "inintax",
                              "inintax1"})
            ds.AddFieldDef(QLatin1String(f), ftFMTBcd);
        // The definitions, computed columns and handler are all in place before CreateDataSet
        // builds the set.
        pAddPayCalcFields(ds);
        // The cycle is captured by value, so each set keeps the cycle it was built with.
        ds.OnCalcFields = [cycle](TClientDataSet& d) { pCalcPayFields(d, cycle); };
        ds.CreateDataSet();
    }
    // Each value is set as text and converted by its column's kind. Columns not listed stay empty.
    void add(const Values& v) {
        ds.Append();
        for (auto it = v.cbegin(); it != v.cend(); ++it) ds.FieldByName(it.key()).SetAsString(it.value());
        ds.Post();
    }
    qint64 n(const char* field) const { return ds.FieldByName(QLatin1String(field)).AsLargeInt(); }
    QString s(const char* field) const { return ds.FieldByName(QLatin1String(field)).AsString(); }

    TClientDataSet ds;
};

// inkumsum 2,000,000; allowance 1 taxable 100,000, allowance 2 not taxed 200,000; insurances
// 150,000; taxes 30,000; deduction 20,000; every flag on.
Values example() {
    // Worked totals: gross 2,000,000 + 100,000 + 200,000 = 2,300,000. Taxable leaves out allowance
    // 2 (kind "1"), giving 2,100,000. Deductions are insurances 150,000, taxes 27,270 + 2,730 and
    // deduction 1 of 20,000, giving 200,000. Net is 2,100,000.
    return {{"inkumsum", "2000000"}, {"insu1", "100000"}, {"insu2", "200000"}, {"insuchk1", "0"}, {"insuchk2", "1"},
            {"ininsh", "80000"},     {"ininsnp", "50000"}, {"ininso", "10000"}, {"ininse", "10000"},
            {"inintax", "27270"},    {"inintax1", "2730"}, {"ingo1", "20000"},  {"insudangt", "11111"},
            {"ingongt", "11111"},    {"ininsurt", "1111"}, {"intaxt", "11"},    {"inpaygubn", "2"}};
}

} // namespace

TEST(PayRowFields, TotalsOfTheExampleRow) {
    PayRowSet set(TPayCycle::Monthly);
    set.add(example());
    EXPECT_EQ(set.n("calcsil"), 2300000);
    EXPECT_EQ(set.n("calcsiltax"), 2100000);
    EXPECT_EQ(set.n("calcgong"), 200000);
    EXPECT_EQ(set.n("calctotkum"), 2100000);
}

// An amount under a flag that is off stays in its column but counts nowhere.
TEST(PayRowFields, FlagsThatAreOffLeaveTheirAmountsOut) {
    // Each case changes only the listed columns of the example and gives the expected gross,
    // taxable and deduction totals.
    struct Case {
        const char* what;
        Values change;
        qint64 sil, siltax, gong;
    } cases[] = {
        {"allowance 1 off", {{"insudangt", "01111"}}, 2200000, 2000000, 200000},
        {"allowance 2 off", {{"insudangt", "10111"}}, 2100000, 2100000, 200000},
        {"a flag string too short", {{"insudangt", "1"}}, 2100000, 2100000, 200000},
        {"allowance 2 taxed when its kind is empty", {{"insuchk2", ""}}, 2300000, 2300000, 200000},
        {"vehicle upkeep not taxed", {{"insuchk1", "2"}}, 2300000, 2000000, 200000},
        {"deductions off", {{"ingongt", "00000"}}, 2300000, 2100000, 180000},
        {"health off", {{"ininsurt", "0111"}}, 2300000, 2100000, 120000},
        {"pension and care off", {{"ininsurt", "1001"}}, 2300000, 2100000, 140000},
        {"employment off", {{"ininsurt", "111"}}, 2300000, 2100000, 190000},
        {"intaxt 01 deducts no tax", {{"intaxt", "01"}}, 2300000, 2100000, 170000},
        {"intaxt 10 deducts both taxes", {{"intaxt", "10"}}, 2300000, 2100000, 200000},
        {"amounts never typed read as 0", {{"ingo1", ""}, {"inintax", ""}}, 2300000, 2100000, 152730},
    };
    // Each case gets a fresh set, so no change carries over into the next case.
    for (const Case& c : cases) {
        PayRowSet set(TPayCycle::Monthly);
        Values v = example();
        for (auto it = c.change.cbegin(); it != c.change.cend(); ++it) v[it.key()] = it.value();
        set.add(v);
        EXPECT_EQ(set.n("calcsil"), c.sil) << c.what;
        EXPECT_EQ(set.n("calcsiltax"), c.siltax) << c.what;
        EXPECT_EQ(set.n("calcgong"), c.gong) << c.what;
        // In every case the net total is the gross minus the deductions.
        EXPECT_EQ(set.n("calctotkum"), c.sil - c.gong) << c.what;
    }
}

// Posting an edit recomputes the totals. insu2 is not taxed, so raising it to 250,000 lifts the
// gross to 2,350,000 but not the taxable total. Health rising to 90,000 lifts deductions to
// 210,000.
TEST(PayRowFields, TotalsFollowEachPostedChange) {
    PayRowSet set(TPayCycle::Monthly);
    set.add(example());
    set.ds.Edit();
    set.ds.FieldByName(QStringLiteral("insu2")).SetAsString(QStringLiteral("250000"));
    set.ds.FieldByName(QStringLiteral("ininsh")).SetAsString(QStringLiteral("90000"));
    set.ds.Post();
    EXPECT_EQ(set.n("calcsil"), 2350000);
    EXPECT_EQ(set.n("calcsiltax"), 2100000);
    EXPECT_EQ(set.n("calcgong"), 210000);
    EXPECT_EQ(set.n("calctotkum"), 2140000);
}

TEST(PayRowFields, DisplayColumnsOfEachCycle) {
    // One calculated row. The loop only varies inpaygubn and the cycle of the set.
    const Values row{{"inpaynalop1", "20240501"}, {"inpaynalop2", "20240531"}, {"inworktime", "160시5분"},
                     {"inworkday", "21일"},       {"inworkckum", "1578422"},   {"inworkweek", "4.42"},
                     {"inwksudang", "2"}};
    // Per cycle: the expected period text, end date, cycle name and paid-holiday week column.
    struct Case {
        TPayCycle cycle;
        const char* paygubn;
        const char *op1, *op2, *pname, *week;
    } cases[] = {
        {TPayCycle::Monthly, "2", "2024-05-01 ~ 2024-05-31", "2024-05-31", "월급", ""},
        {TPayCycle::Weekly, "1", "2024-05-01 ~ 2024-05-31", "2024-05-31", "주급", "0"},
        {TPayCycle::Daily, "0", "2024-05-01", "", "일급", ""},
    };
    for (const Case& c : cases) {
        PayRowSet set(c.cycle);
        Values v = row;
        // The cycle codes paired in the cases are 2 monthly, 1 weekly and 0 daily.
        v[QStringLiteral("inpaygubn")] = QLatin1String(c.paygubn);
        set.add(v);
        EXPECT_EQ(set.s("calcop1"), QString::fromUtf8(c.op1)) << c.paygubn;
        EXPECT_EQ(set.s("calcop2"), QString::fromUtf8(c.op2)) << c.paygubn;
        EXPECT_EQ(set.s("calcpname"), QString::fromUtf8(c.pname)) << c.paygubn;
        EXPECT_EQ(set.s("calcweek"), QString::fromUtf8(c.week)) << c.paygubn;
        EXPECT_EQ(set.s("calchm1"), QStringLiteral("160시5분"));
        EXPECT_EQ(set.s("calcworkday"), QStringLiteral("21일"));
        // The expected pay is inworkckum shown as it stands, and calcwk repeats inworkweek.
        EXPECT_EQ(set.n("calckumk"), 1578422);
        EXPECT_EQ(set.s("calcwk"), QStringLiteral("4.42"));
    }
    // A weekly row whose paid-holiday weeks were never counted shows X; an uncalculated row no
    // expected pay at all.
    PayRowSet weekly(TPayCycle::Weekly);
    // Only the cycle code is given. Every amount and count is empty.
    weekly.add({{"inpaygubn", "1"}});
    EXPECT_EQ(weekly.s("calcweek"), QStringLiteral("X"));
    // calckumk stays null, while the net total of an empty row reads 0.
    EXPECT_TRUE(weekly.ds.FieldByName(QStringLiteral("calckumk")).IsNull());
    EXPECT_EQ(weekly.n("calctotkum"), 0);
}
