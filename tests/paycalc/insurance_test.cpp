// Social-insurance contributions from the reference rate rows, the rows in force on a pay date,
// and the insurance-and-tax amounts of one pay row.
#include "insurtax.h"
#include "referencecsv.h"

#include <gtest/gtest.h>

namespace {

// The reference rate rows are loaded once per process and shared by every test here.
const QList<TBoyuntaxRow>& rates() {
    static const QList<TBoyuntaxRow> rows = loadBoyuntaxCsv();
    return rows;
}

// A missing row fails the expectation but returns an empty row so the test goes on.
TBoyuntaxRow rateOn(const char* kind, const char* payDate) {
    const auto r = foRateRow(rates(), QString::fromLatin1(kind), QString::fromLatin1(payDate));
    EXPECT_TRUE(r.has_value()) << kind << " " << payDate;
    return r.value_or(TBoyuntaxRow{});
}

} // namespace

TEST(Insurance, ContributionsAgainstTheReferenceRates) {
    enum Kind { Health, Care, Pension, Employment };
    struct Case {
        Kind kind;
        const char* payDate;
        qint64 amount;
        qint64 contribution;
    };
    // Worked from the cases: health on 3,000,000 at 3.595 % in 2026 is 107,850; pension on
    // 9,000,000 is held to 6,590,000, and 313,025 cut to tens is 313,020; the 2024 pension case
    // gives 105,525 on 2,345,000, cut to 105,520; zero or negative pay gives zero.
    const Case cases[] = {
        {Health, "20261115", 3000000, 107850},
        {Health, "20240615", 3000000, 106350},
        {Health, "20240615", 2001234, 70940},      // 70,943.7 cut to tens
        {Health, "20261115", 200000000, 7190000},  // the rows carry no limits: none applies
        {Care, "20261115", 107850, 14170},         // × 13.14 %: 14,171.49
        {Care, "20240615", 106350, 13770},         // × 12.95 %
        {Care, "20261115", 0, 0},
        {Pension, "20261115", 3000000, 142500},
        {Pension, "20261115", 9000000, 313020},    // upper limit 6,590,000 from July 2026
        {Pension, "20260315", 9000000, 302570},    // upper limit 6,370,000 before it
        {Pension, "20261115", 300000, 19470},      // lower limit 410,000
        {Pension, "20240615", 2345678, 105520},    // computed on 2,345,000
        {Pension, "20261115", 410999, 19470},
        {Employment, "20240615", 2001234, 18010},  // 18,011.106 cut to tens
        {Employment, "20261115", 3000000, 27000},
        {Health, "20261115", 0, 0},
        {Pension, "20261115", -5, 0},
        {Employment, "20261115", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.payDate + " " + std::to_string(c.amount));
        // Health and care both take the row of kind B, so care is tested on health amounts;
        // pension takes Y and employment K.
        switch (c.kind) {
        case Health: EXPECT_EQ(fnHealthInsurance(c.amount, rateOn("B", c.payDate)), c.contribution); break;
        case Care: EXPECT_EQ(fnLongTermCare(c.amount, rateOn("B", c.payDate)), c.contribution); break;
        case Pension: EXPECT_EQ(fnNationalPension(c.amount, rateOn("Y", c.payDate)), c.contribution); break;
        case Employment: EXPECT_EQ(fnEmploymentInsurance(c.amount, rateOn("K", c.payDate)), c.contribution); break;
        }
    }
}

TEST(Insurance, HealthBaseHeldWithinTheRowsLimits) {
    TBoyuntaxRow b;
    b.bygubn = QStringLiteral("B");
    b.bygkumk = 1000000;
    b.byhkumk = 5000000;
    // fnRateMilli reads the percent text in thousandths, 3.545 becoming 3545, the scale byrate1
    // shows in the test below.
    b.byrate1 = fnRateMilli(QStringLiteral("3.545"));
    const std::pair<qint64, qint64> cases[] = {
        {500000, 35450}, {1000000, 35450}, {1000001, 35450}, {3000000, 106350}, {5000000, 177250}, {9000000, 177250}};
    for (auto [amount, contribution] : cases) EXPECT_EQ(fnHealthInsurance(amount, b), contribution) << amount;
}

TEST(Insurance, RateRowInForceOnThePayDate) {
    // A row takes effect on its bydate: 31 December 2025 still gets the 3.545 % row, 1 January
    // 2026 the 3.595 % one.
    EXPECT_EQ(rateOn("B", "20251231").byrate1, 3545);
    EXPECT_EQ(rateOn("B", "20251231").byrate3, 12950);
    EXPECT_EQ(rateOn("B", "20260101").byrate1, 3595);
    EXPECT_EQ(rateOn("Y", "20260630").byhkumk, 6370000);
    EXPECT_EQ(rateOn("Y", "20260701").byhkumk, 6590000);
    EXPECT_EQ(rateOn("Y", "20220101").byhkumk, 5530000); // before every row: the oldest
    // An unknown kind yields no row rather than a row of another kind.
    EXPECT_FALSE(foRateRow(rates(), QStringLiteral("X"), QStringLiteral("20260101")).has_value());

    TBoyuntaxRow a, b;
    a.bygubn = b.bygubn = QStringLiteral("K");
    a.bydate = b.bydate = QStringLiteral("20240101");
    a.bycode = QStringLiteral("02");
    a.byrate1 = 1;
    b.bycode = QStringLiteral("01");
    b.byrate1 = 2;
    // Two rows of one kind and date: the lower bycode wins, though it comes second in the list.
    EXPECT_EQ(foRateRow({a, b}, QStringLiteral("K"), QStringLiteral("20240501"))->byrate1, 2); // first by bycode
}

// "보험/세금계산" on one monthly-salary row, pay date November 2026, one dependant.
TEST(InsurTax, AmountsTheEmployeesFlagsAskFor) {
    // The tables are built for the November 2026 pay date, so the 2026 rows apply.
    const TTaxTables tables = foTaxTables(loadIntaxCsv(), rates(), QStringLiteral("20261115"));
    struct Case {
        const char* what;
        qint64 taxable;
        const char* ininsurt;
        const char* intaxt;
        TInsurTax expected; // health, pension, care, employment, income tax, local tax
    };
    // Worked: at 500,000 health is 17,975 cut to 17,970, care 13.14 % of that is 2,361.2 cut to
    // 2,360, and income tax is 0 below the table; "1" gives health alone, so a short flag string
    // counts its missing flags as off.
    const Case cases[] = {
        {"everything", 3000000, "1111", "11", {107850, 142500, 14170, 27000, 74350, 7430}},
        {"nothing asked", 3000000, "0000", "00", {0, 0, 0, 0, 0, 0}},
        {"care without health", 3000000, "0010", "10", {0, 0, 0, 0, 74350, 7430}},
        {"second tax flag alone", 3000000, "1111", "01", {107850, 142500, 14170, 27000, 0, 0}},
        {"no taxable pay", 0, "1111", "11", {0, 0, 0, 0, 0, 0}},
        {"pay below the tax table", 500000, "1111", "11", {17970, 23750, 2360, 4500, 0, 0}},
        {"short flag string", 3000000, "1", "1", {107850, 0, 0, 0, 74350, 7430}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second argument is the dependant count as text; "0010" asks for care alone yet care
        // stays 0, since care is reckoned on the health amount, and only the first intaxt flag
        // brings income and local tax.
        const TInsurTax r = foInsurTax(c.taxable, QStringLiteral("1"), QString::fromLatin1(c.ininsurt),
                                       QString::fromLatin1(c.intaxt), tables);
        EXPECT_EQ(r.ininsh, c.expected.ininsh);
        EXPECT_EQ(r.ininsnp, c.expected.ininsnp);
        EXPECT_EQ(r.ininso, c.expected.ininso);
        EXPECT_EQ(r.ininse, c.expected.ininse);
        EXPECT_EQ(r.inintax, c.expected.inintax);
        EXPECT_EQ(r.inintax1, c.expected.inintax1);
    }
}
