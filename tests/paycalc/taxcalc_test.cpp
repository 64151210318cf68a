// Income tax from the reference withholding table, and the version in force on a pay date.
#include "referencecsv.h"
#include "taxcalc.h"

#include <gtest/gtest.h>

namespace {

const QList<TIntaxRow>& table2026() {
    static const QList<TIntaxRow> rows = foIntaxVersion(loadIntaxCsv(), QStringLiteral("20260315"));
    return rows;
}

} // namespace

TEST(IncomeTax, AmountsAndDependantsAgainstTheReferenceTable) {
    struct Case {
        qint64 amount;
        const char* dependants;
        qint64 tax;
    };
    const Case cases[] = {
        {500000, "1", 0},          // below the table
        {769999, "1", 0},
        {1059999, "1", 0},         // last won of the bracket below
        {1060000, "1", 1040},      // a bracket's lower bound belongs to it
        {1063000, "1", 1040},
        {1064999, "1", 1040},
        {1065000, "1", 1110},      // its upper bound belongs to the next
        {2500000, "1", 35600},
        {2500000, "", 35600},      // empty and "0" count as one dependant
        {2500000, "0", 35600},
        {2500000, "3", 16530},
        {2500000, "11", 0},
        {2509999, "1", 35600},
        {2510000, "1", 35940},
        {3000000, "2", 56850},
        {9999999, "1", 1503990},
        {10000000, "1", 1507400},  // exactly 10,000천원: the table amount, nothing added
        {10000000, "3", 1200840},
        {10000000, "11", 960840},
        {10000001, "1", 1532400},  // 1,507,400 + 25,000 + 0.343 won, cut
        {12000000, "1", 2218400},  // + 2,000,000 × 98 % × 35 %
        {12345678, "1", 2336960},  // 2,336,967.55 cut below ten won
        {12500000, "3", 2083340},
        {14000000, "1", 2904400},  // shared bound: the lower bracket (초과/이하)
        {15000000, "1", 3276800},
        {29000000, "1", 8510000},
        {40000000, "1", 12902000},
        {50000000, "2", 16926170},
        {100000000, "1", 38392000},
        {3330000, "12", 3630},     // beyond 11 dependants: 7,010 − (10,390 − 7,010)
        {3330000, "14", 0},        // and never below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " / " + c.dependants);
        EXPECT_EQ(fnIncomeTax(table2026(), c.amount, QString::fromLatin1(c.dependants)), c.tax);
    }
}

// Every shared bound belongs to one bracket: in the printed table the one it opens, above it the
// one it closes; 10,000,000 itself to none (its tax is the table's top amount).
TEST(IncomeTax, SharedBoundsBelongToOneBracket) {
    const QList<TIntaxRow>& rows = table2026();
    for (const TIntaxRow& r : rows) {
        for (qint64 amount : {r.tgkumk, r.thkumk}) {
            const TIntaxRow* b = foIntaxBracket(rows, amount);
            if (amount == kTaxTableTop) {
                EXPECT_EQ(b, nullptr);
            } else if (amount < kTaxTableTop) {
                ASSERT_NE(b, nullptr) << amount;
                EXPECT_EQ(b->tgkumk, amount);
            } else {
                ASSERT_NE(b, nullptr) << amount;
                EXPECT_EQ(b->thkumk, amount);
            }
        }
    }
}

TEST(IncomeTax, LocalIncomeTaxIsATenthCutToTens) {
    const std::pair<qint64, qint64> cases[] = {{12340, 1230}, {35600, 3560}, {1040, 100}, {90, 0}, {2083340, 208330}, {0, 0}};
    for (auto [tax, local] : cases) EXPECT_EQ(fnLocalIncomeTax(tax), local) << tax;
}

TEST(TaxVersion, VersionInForceOnThePayDate) {
    const QStringList versions = {QStringLiteral("20240301"), QStringLiteral("20230228"), QStringLiteral("20260301")};
    const std::pair<const char*, const char*> cases[] = {
        {"20230228", "20230228"}, {"20240229", "20230228"}, {"20240301", "20240301"}, {"20260228", "20240301"},
        {"20260301", "20260301"}, {"20991231", "20260301"},
        {"20200101", "20230228"}, // before every version: the oldest
    };
    for (auto [payDate, version] : cases)
        EXPECT_EQ(fsVersionInForce(versions, QString::fromLatin1(payDate)), QString::fromLatin1(version)) << payDate;
    EXPECT_EQ(fsVersionInForce({}, QStringLiteral("20240101")), QString());
}

// Two versions that differ: a pay run for an earlier month keeps the older amounts.
TEST(TaxVersion, EarlierPayDateUsesTheOlderTable) {
    auto row = [](const char* tdate, int tseq, qint64 lo, qint64 hi, qint64 tax) {
        TIntaxRow r;
        r.tdate = QString::fromLatin1(tdate);
        r.tseq = tseq;
        r.tgkumk = lo;
        r.thkumk = hi;
        r.tkumk.fill(tax);
        return r;
    };
    const QList<TIntaxRow> all = {row("20250101", 2, 2000000, 3000000, 50000), row("20240101", 1, 1000000, 2000000, 10000),
                                  row("20240101", 2, 2000000, 3000000, 40000), row("20250101", 1, 1000000, 2000000, 20000)};
    const QList<TIntaxRow> old = foIntaxVersion(all, QStringLiteral("20241231"));
    ASSERT_EQ(old.size(), 2);
    EXPECT_EQ(old[0].tseq, 1);
    EXPECT_EQ(fnIncomeTax(old, 2500000, 1), 40000);
    EXPECT_EQ(fnIncomeTax(foIntaxVersion(all, QStringLiteral("20250101")), 2500000, 1), 50000);
}

TEST(TaxVersion, RatesAreReadExactly) {
    const std::pair<const char*, TRateMilli> cases[] = {{"3.545", 3545}, {"98", 98000}, {"0.9", 900}, {"12.81", 12810},
                                                         {"", 0}, {"100.000", 100000}, {"1.2345", 1235}, {"-0.5", -500}};
    for (auto [text, milli] : cases) EXPECT_EQ(fnRateMilli(QString::fromLatin1(text)), milli) << text;
    for (const char* bad : {"abc", "1.2.3", ".", "1e3"})
        EXPECT_THROW(fnRateMilli(QString::fromLatin1(bad)), std::invalid_argument) << bad;
}
