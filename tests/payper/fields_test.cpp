// The personal pay inquiry's computed fields over a local row set: dates for display, the totals
// of each row under the employee's flags and the branch's tax kinds, and the year's sums.
#include "clientdataset.h"
#include "payperfields.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One row's pay date, period start, period end and cycle, with the three display strings expected
// from them.
struct DateCase {
    const char* inpaynal;
    const char* op1;
    const char* op2;
    const char* cycle;
    const char* payNal;
    const char* shownOp1;
    const char* shownOp2;
};

// Pay dates show as yyyy.MM.dd and periods as yyyy-MM-dd. Cycle "0" shows the start date alone in
// both period columns. Any other cycle shows "start ~ end" and then the end date, so "20240110" as
// op2 is ignored for a daily row.
TEST(PayPerDates, PayDateAndPeriodAsShown) {
    const DateCase cases[] = {
        {"20240510", "20240101", "20240131", "2", "2024.05.10", "2024-01-01 ~ 2024-01-31", "2024-01-31"},
        {"20240510", "20240429", "20240505", "1", "2024.05.10", "2024-04-29 ~ 2024-05-05", "2024-05-05"},
        // Daily: the work date alone, also as the second period column.
        {"20240105", "20240105", "", "0", "2024.01.05", "2024-01-05", "2024-01-05"},
        {"20240105", "20240105", "20240110", "0", "2024.01.05", "2024-01-05", "2024-01-05"},
        // Any cycle but "0" counts as a period, an unknown one included.
        {"20240105", "20240101", "20240107", "", "2024.01.05", "2024-01-01 ~ 2024-01-07", "2024-01-07"},
        // Empty dates show as nothing, not as bare dashes.
        {"", "", "", "2", "", "", ""},
        {"20241231", "", "", "0", "2024.12.31", "", ""},
    };
    for (const DateCase& c : cases) {
        // The trace prints the four inputs, so a failing case can be told apart from the others.
        SCOPED_TRACE(std::string(c.inpaynal) + "/" + c.op1 + "/" + c.op2 + "/" + c.cycle);
        EXPECT_EQ(fsPayPerPayNal(QString::fromLatin1(c.inpaynal)), QString::fromUtf8(c.payNal));
        EXPECT_EQ(fsPayPerOp1(QString::fromLatin1(c.op1), QString::fromLatin1(c.op2), QString::fromLatin1(c.cycle)),
                  QString::fromUtf8(c.shownOp1));
        EXPECT_EQ(fsPayPerOp2(QString::fromLatin1(c.op1), QString::fromLatin1(c.op2), QString::fromLatin1(c.cycle)),
                  QString::fromUtf8(c.shownOp2));
    }
}

// A local pay row set with the columns the screen reads.
class PayPerRows : public ::testing::Test {
public:
    // One pay row's amounts and flag strings. Defaults mean zero amounts and empty flags, and
    // insuchk holds each allowance's tax kind.
    struct Row {
        qint64 inkumsum = 0;
        std::array<qint64, 5> insu{}, ingo{};
        qint64 ininsh = 0, ininsnp = 0, ininso = 0, ininse = 0, inintax = 0, inintax1 = 0;
        const char* insudangt = "";
        const char* ingongt = "";
        const char* ininsurt = "";
        const char* intaxt = "";
        std::array<const char*, 5> insuchk{"", "", "", "", ""};
        bool nullAmounts = false; // every amount NULL, as a row saved without figures reads
    };

protected:
    // Adds the stored columns as strings (dates, cycle, flags) or large integers (amounts), then
    // the calculated fields and pCalcPayPerFields as their handler, and only then creates the data
    // set.
    void SetUp() override {
        for (const char* f : {"inpaynal", "inpaygubn", "inpaynalop1", "inpaynalop2", "insudangt", "ingongt", "ininsurt",
                              "intaxt", "insuchk1", "insuchk2", "insuchk3", "insuchk4", "insuchk5"})
            ds.AddFieldDef(QLatin1String(f), ftString);
        for (const char* f : {"inkumsum", "insu1", "insu2", "insu3", "insu4", "insu5", "ingo1", "ingo2", "ingo3", "ingo4",
                              "ingo5", "ininsh", "ininsnp", "ininso", "ininse", "inintax", "inintax1"})
            ds.AddFieldDef(QLatin1String(f), ftLargeint);
        pAddPayPerCalcFields(ds);
        ds.OnCalcFields = [](TClientDataSet& d) { pCalcPayPerFields(d); };
        ds.CreateDataSet();
    }


    // Adds and posts one row with pay date 20240510 and cycle "2" fixed. With nullAmounts, the
    // amount fields are never set and stay NULL, while the flag and tax-kind strings are still
    // written.
    void append(const Row& r) {
        ASSERT_TRUE(ds.Append());
        auto set = [this, &r](const QString& f, qint64 v) {
            if (!r.nullAmounts) ds.FieldByName(f).SetAsInteger(v);
        };
        ds.FieldByName(QStringLiteral("inpaynal")).SetAsString(QStringLiteral("20240510"));
        ds.FieldByName(QStringLiteral("inpaygubn")).SetAsString(QStringLiteral("2"));
        set(QStringLiteral("inkumsum"), r.inkumsum);
        for (int k = 1; k <= 5; ++k) {
            set(QStringLiteral("insu%1").arg(k), r.insu[size_t(k - 1)]);
            set(QStringLiteral("ingo%1").arg(k), r.ingo[size_t(k - 1)]);
            ds.FieldByName(QStringLiteral("insuchk%1").arg(k)).SetAsString(QString::fromLatin1(r.insuchk[size_t(k - 1)]));
        }
        set(QStringLiteral("ininsh"), r.ininsh);
        set(QStringLiteral("ininsnp"), r.ininsnp);
        set(QStringLiteral("ininso"), r.ininso);
        set(QStringLiteral("ininse"), r.ininse);
        set(QStringLiteral("inintax"), r.inintax);
        set(QStringLiteral("inintax1"), r.inintax1);
        ds.FieldByName(QStringLiteral("insudangt")).SetAsString(QString::fromLatin1(r.insudangt));
        ds.FieldByName(QStringLiteral("ingongt")).SetAsString(QString::fromLatin1(r.ingongt));
        ds.FieldByName(QStringLiteral("ininsurt")).SetAsString(QString::fromLatin1(r.ininsurt));
        ds.FieldByName(QStringLiteral("intaxt")).SetAsString(QString::fromLatin1(r.intaxt));
        // The tests read the calculated fields straight after this Post, at the row just added.
        ds.Post();
    }

    // Reads a field of the current row as a 64-bit integer.
    qint64 value(const char* field) const { return ds.FieldByName(QLatin1String(field)).AsLargeInt(); }

    TClientDataSet ds{nullptr, QStringLiteral("cdsTest")};
};

// A row and its expected calcsil (gross), calcsiltax (taxable gross), calcgong (deductions) and
// calctotkum (gross minus deductions).
struct TotalsCase {
    const char* what;
    PayPerRows::Row row;
    qint64 sil, siltax, gong, totkum;
};

TEST_F(PayPerRows, TotalsFollowFlagsAndTaxKinds) {
    using R = PayPerRows::Row;
    // Starts from a default Row and applies one change, so each case states only what differs.
    const auto row = [](auto change) {
        R r;
        change(r);
        return r;
    };
    const TotalsCase cases[] = {
        {"non-taxable allowance: gross only",
         row([](R& r) { r.inkumsum = 1000000; r.insu[0] = 50000; r.insudangt = "10000"; r.insuchk = {"1", "", "", "", ""}; }),
         1050000, 1000000, 0, 1050000},
        {"tax kind 2 is non-taxable too",
         row([](R& r) { r.inkumsum = 1000000; r.insu[1] = 70000; r.insudangt = "01000"; r.insuchk = {"", "2", "", "", ""}; }),
         1070000, 1000000, 0, 1070000},
        {"tax kind 0 is taxable",
         row([](R& r) { r.inkumsum = 1000000; r.insu[0] = 50000; r.insudangt = "10000"; r.insuchk = {"0", "", "", "", ""}; }),
         1050000, 1050000, 0, 1050000},
        {"empty tax kind is taxable",
         row([](R& r) { r.inkumsum = 1000000; r.insu[4] = 30000; r.insudangt = "00001"; }),
         1030000, 1030000, 0, 1030000},
        {"allowance whose flag is off counts nowhere",
         row([](R& r) { r.inkumsum = 1000000; r.insu[2] = 90000; r.insudangt = "11011"; }),
         1000000, 1000000, 0, 1000000},
        {"deduction and insurance under flags that are off are not deducted",
         row([](R& r) {
             // ingongt "01000" deducts only ingo2 (20,000). ininsurt "1010" deducts ininsh 70,000
             // and ininso 9,000. That makes 99,000 in deductions and 1,901,000 net.
             r.inkumsum = 2000000; r.ingo = {10000, 20000, 0, 0, 0}; r.ingongt = "01000";
             r.ininsh = 70000; r.ininsnp = 90000; r.ininso = 9000; r.ininse = 18000; r.ininsurt = "1010";
         }),
         2000000, 2000000, 20000 + 70000 + 9000, 2000000 - 99000},
        {"taxes only by position 1 of intaxt (01: none)",
         row([](R& r) { r.inkumsum = 2000000; r.inintax = 30000; r.inintax1 = 3000; r.intaxt = "01"; }),
         2000000, 2000000, 0, 2000000},
        {"taxes by position 1 of intaxt, both amounts (10)",
         row([](R& r) { r.inkumsum = 2000000; r.inintax = 30000; r.inintax1 = 3000; r.intaxt = "10"; }),
         2000000, 2000000, 33000, 1967000},
        {"the whole example",
         row([](R& r) {
             // Gross is 2,000,000 + 100,000 + 200,000 = 2,300,000. Allowance 2 has tax kind "1",
             // so taxable gross is 2,100,000. Deductions are ininsh 100,000 + ininse 50,000 +
             // taxes 30,000 + ingo5 20,000 = 200,000, leaving 2,100,000 net.
             r.inkumsum = 2000000; r.insu = {100000, 200000, 0, 0, 0}; r.insudangt = "11000";
             r.insuchk = {"0", "1", "", "", ""}; r.ininsh = 100000; r.ininse = 50000; r.ininsurt = "1001";
             r.inintax = 27000; r.inintax1 = 3000; r.intaxt = "11"; r.ingo[4] = 20000; r.ingongt = "00001";
         }),
         2300000, 2100000, 200000, 2100000},
        {"deductions above the pay give a negative net",
         row([](R& r) { r.inkumsum = 10000; r.ingo[0] = 25000; r.ingongt = "1"; }), 10000, 10000, 25000, -15000},
        {"empty flag strings count only the pay",
         row([](R& r) { r.inkumsum = 500000; r.insu[0] = 1; r.ingo[0] = 2; r.ininsh = 3; r.inintax = 4; }),
         500000, 500000, 0, 500000},
        {"NULL amounts read as zero", row([](R& r) { r.nullAmounts = true; r.insudangt = "11111"; r.ininsurt = "1111"; }),
         0, 0, 0, 0},
    };
    // Every case appends another row to the same data set, and the checks read the row just
    // appended, so earlier cases do not affect later ones.
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.what);
        append(c.row);
        EXPECT_EQ(value("calcsil"), c.sil);
        EXPECT_EQ(value("calcsiltax"), c.siltax);
        EXPECT_EQ(value("calcgong"), c.gong);
        EXPECT_EQ(value("calctotkum"), c.totkum);
        // The pay date comes from append, so every row shows it the same way.
        EXPECT_EQ(ds.FieldByName(QStringLiteral("calcpaynal")).AsString(), QStringLiteral("2024.05.10"));
    }
}

// Year sums add each row's gross, deductions and net. Row a gives 2,100,000 / 70,000 / 2,030,000.
// Row b leaves its allowance out (empty insudangt) and deducts both taxes, giving 80,000 / 1,100 /
// 78,900.
TEST_F(PayPerRows, YearSumsAddEveryRowsTotals) {
    // Before any row is appended, the sums are zero.
    EXPECT_EQ(foPayPerSums(ds).aggsil, 0); // no rows: nothing
    PayPerRows::Row a;
    a.inkumsum = 2000000;
    a.insu[0] = 100000;
    a.insudangt = "10000";
    a.ininsh = 70000;
    a.ininsurt = "1000";
    PayPerRows::Row b;
    b.inkumsum = 80000;
    b.inintax = 1000;
    b.inintax1 = 100;
    b.intaxt = "10";
    b.insu[0] = 5000; // flag off
    append(a);
    append(b);
    const TPayPerSums s = foPayPerSums(ds);
    EXPECT_EQ(s.aggsil, 2100000 + 80000);
    EXPECT_EQ(s.agggong, 70000 + 1100);
    EXPECT_EQ(s.aggtotkumk, 2030000 + 78900);

    // A data set that was never created also sums to zero.
    TClientDataSet closed(nullptr, QStringLiteral("cdsClosed"));
    pAddPayPerCalcFields(closed);
    EXPECT_EQ(foPayPerSums(closed).aggtotkumk, 0);
}

} // namespace
