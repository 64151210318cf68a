// The texts of the tax table screen: version entries, rates as stored, the high-income panel's
// line rules and formula texts, the insurance panels' figures, and values quoted into its SQL.
#include "boyunsql.h"
#include "boyuntexts.h"

#include <gtest/gtest.h>

namespace {

// The brackets above 10,000,000 of the current tables.
const QList<THighIncomeRow> kCurrent = {
    {10000000, 14000000, 25000, 98000, 35000},        {14000000, 28000000, 1397000, 98000, 38000},
    {28000000, 30000000, 6610600, 98000, 40000},      {30000000, 45000000, 7394600, 100000, 40000},
    {45000000, 87000000, 13394600, 100000, 42000},    {87000000, 9999999999LL, 31034600, 100000, 45000},
};

// Cycles through kCurrent, so n above six repeats brackets. firstRows(4) is the first four current
// brackets.
QList<THighIncomeRow> firstRows(int n) {
    QList<THighIncomeRow> rows;
    for (int i = 0; i < n; ++i) rows << kCurrent[i % kCurrent.size()];
    return rows;
}

} // namespace

TEST(BoyunTexts, VersionEntriesAndBack) {
    EXPECT_EQ(fsVersionText("20240301"), "2024-03-01");
    EXPECT_EQ(fsVersionText("2024031"), "2024031"); // not a date: shown as it is
    EXPECT_EQ(fsVersionText(""), "");
    EXPECT_EQ(fsVersionDigits("2024-03-01"), "20240301");
    // Round trip: the shown form turns back into the stored digits.
    EXPECT_EQ(fsVersionDigits(fsVersionText("20230228")), "20230228");
}

TEST(BoyunTexts, RatesAsStoredWithoutTrailingZeros) {
    // Rates are stored in thousandths. 3545 reads 3.545, 12810 drops its trailing zero to 12.81,
    // and -1250 keeps its sign as -1.25.
    const struct {
        TRateMilli rate;
        const char* text;
    } cases[] = {{98000, "98"}, {100000, "100"}, {3545, "3.545"}, {12810, "12.81"},
                 {900, "0.9"},  {0, "0"},        {35500, "35.5"}, {-1250, "-1.25"}};
    for (const auto& c : cases) EXPECT_EQ(fsRateText(c.rate), c.text) << c.rate;
}

TEST(BoyunTexts, FirstLineShowsItsFixedAddition) {
    const THighIncomeLines lines = foHighIncomeLines(kCurrent);
    // The two spaces before 98 are part of the expected wording.
    EXPECT_EQ(lines[0].formula, "(1천만원인 경우의 해당세액) + (25,000원) + (10,000,000원을 초과하는 금액 중  98 "
                                "퍼센트를 곱한 금액의 35 퍼센트 상당액)");
    EXPECT_EQ(lines[1].formula, "(1천만원인 경우의 해당세액) + (1,397,000원) + (14,000,000원을 초과하는 금액 중  98 "
                                "퍼센트를 곱한 금액의 38 퍼센트 상당액)");
    EXPECT_EQ(lines[5].formula, "(1천만원인 경우의 해당세액) + (31,034,600원) + (87,000,000원을 초과하는 금액 중  100 "
                                "퍼센트를 곱한 금액의 45 퍼센트 상당액)");
}

TEST(BoyunTexts, NoFixedAdditionLeavesItsPartOut) {
    const THighIncomeRow row{10000000, 14000000, 0, 98000, 35000};
    // Without a fixed addition, the "(N원) +" part drops out and the second percentage is also
    // preceded by two spaces.
    EXPECT_EQ(fsHighIncomeFormula(row), "(1천만원인 경우의 해당세액) + (10,000,000원을 초과하는 금액 중  98 퍼센트를 "
                                        "곱한 금액의  35 퍼센트 상당액)");
    const THighIncomeRow fractional{20000000, 30000000, 100000, 60000, 35500};
    // 35500 thousandths reads 35.5 in the formula. With a fixed addition, the second percentage
    // keeps a single space.
    EXPECT_EQ(fsHighIncomeFormula(fractional), "(1천만원인 경우의 해당세액) + (100,000원) + (20,000,000원을 초과하는 "
                                               "금액 중  60 퍼센트를 곱한 금액의 35.5 퍼센트 상당액)");
}

// Bounds stand beside "천원" captions: thousands of won. The closing line has no upper bound.
TEST(BoyunTexts, BoundsInThousands) {
    const THighIncomeLines lines = foHighIncomeLines(kCurrent);
    EXPECT_EQ(lines[0].lower, "10,000");
    EXPECT_EQ(lines[0].upper, "14,000");
    EXPECT_EQ(lines[4].lower, "45,000");
    EXPECT_EQ(lines[4].upper, "87,000");
    EXPECT_EQ(lines[5].lower, "87,000");
    EXPECT_EQ(lines[5].upper, "");
    // Won divided by 1,000, keeping a decimal: 10,000,500 won is 10,000.5, and zero gives an empty
    // text.
    EXPECT_EQ(fsThousandWonText(10000500), "10,000.5");
    EXPECT_EQ(fsThousandWonText(0), "");
}

// Which bracket each line shows for a number of brackets: lines 1 to 5, then the closing line
// (0 = not shown). The brackets are told apart by their lower bounds.
TEST(BoyunTexts, LineRulesByNumberOfBrackets) {
    // Each case builds its brackets with lower bounds of k × 10,000,000, so a shown line's lower
    // bound tells which bracket it carries.
    const struct {
        int rows;
        std::array<int, 6> shows;
    } cases[] = {
        {0, {0, 0, 0, 0, 0, 0}}, {1, {0, 0, 0, 0, 0, 1}}, {3, {1, 2, 0, 0, 0, 3}}, {4, {1, 2, 3, 0, 0, 4}},
        {5, {1, 2, 3, 4, 0, 5}}, {6, {1, 2, 3, 4, 5, 6}}, {11, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        QList<THighIncomeRow> rows;
        // The upper bound is the next bracket's lower bound. The fixed addition is k, and both
        // rates are 1000 thousandths.
        for (int k = 1; k <= c.rows; ++k) rows << THighIncomeRow{k * 10000000LL, (k + 1) * 10000000LL, k, 1000, 1000};
        const THighIncomeLines lines = foHighIncomeLines(rows);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int expected = c.shows[i];
            EXPECT_EQ(lines[i].shown, expected > 0) << "line " << i + 1;
            // Hidden lines must have an empty lower bound.
            EXPECT_EQ(lines[i].lower, expected ? fsThousandWonText(expected * 10000000LL) : QString()) << "line " << i + 1;
        }
    }
    // With four brackets, the closing line carries the fourth bracket's formula.
    EXPECT_EQ(foHighIncomeLines(firstRows(4))[5].formula, fsHighIncomeFormula(kCurrent[3]));
}

TEST(BoyunTexts, RatePanelFigures) {
    // Limits are in won and rates in thousandths: 4500 reads "4.5 %".
    TBoyuntaxRow pension;
    pension.bygkumk = 370000;
    pension.byhkumk = 5900000;
    pension.byrate1 = 4500;
    pension.byrate2 = 4750;
    const TRatePanelTexts p = foRatePanelTexts(pension);
    EXPECT_EQ(p.gkumk, "370,000");
    EXPECT_EQ(p.hkumk, "5,900,000");
    EXPECT_EQ(p.rate1, "4.5 %");
    EXPECT_EQ(p.rate2, "4.75 %");

    // Zero limits read as empty text, while a zero rate still reads "0 %".
    TBoyuntaxRow health; // no limits
    health.byrate1 = 3545;
    health.byrate3 = 12810;
    const TRatePanelTexts h = foRatePanelTexts(health);
    EXPECT_EQ(h.gkumk, "");
    EXPECT_EQ(h.hkumk, "");
    EXPECT_EQ(h.rate1, "3.545 %");
    EXPECT_EQ(h.rate2, "0 %");
    EXPECT_EQ(h.rate3, "12.81 %");
}

TEST(BoyunSql, ValuesEnterAsLiterals) {
    // Each quote must come out doubled inside one literal, so the whole text stays a single value
    // in all three builders.
    const QString evil = QStringLiteral("2024' or '1'='1");
    for (const QString& sql : {BoyunSql::fsTaxTableSql(evil), BoyunSql::fsHighIncomeSql(evil),
                               BoyunSql::fsRateRowSql(QStringLiteral("B"), evil)})
        EXPECT_TRUE(sql.contains(QStringLiteral("'2024'' or ''1''=''1'"))) << sql.toStdString();
    // A trailing quote is doubled as well: Y' becomes 'Y'''.
    EXPECT_TRUE(BoyunSql::fsRateVersionsSql(QStringLiteral("Y'")).contains(QStringLiteral("'Y'''")));
}
