/*
 * Tests TDecimal, the exact decimal type. The checks cover parsing and printing PostgreSQL numeric
 * text, refusing other text, exact arithmetic and comparison, half-away-from-zero rounding,
 * conversion from double and raising EOrvError on overflow. D() goes through fromString, which
 * raises on bad text, while parse() reports bad text by testing false.
 */
#include "dataerror.h"
#include "tdecimal.h"

#include <gtest/gtest.h>

namespace {

TDecimal D(const char* s) { return TDecimal::fromString(QString::fromLatin1(s)); }

TEST(TDecimal, ParsesAndPrintsPostgresText) {
    const struct { const char* in; const char* out; } cases[] = {
        {"0", "0"},           {"12.50", "12.50"},   {"-12.50", "-12.50"},  {".5", "0.5"},
        {"+7", "7"},          {"007", "7"},          {"-0.05", "-0.05"},    {" 42 ", "42"},
        {"123456789012345", "123456789012345"},      {"99999999999999999999.99", "99999999999999999999.99"},
        {"12345678901234567890123456789012345678", "12345678901234567890123456789012345678"},
    };
    // Trailing zeros are kept ("12.50"), a plus sign and leading zeros are dropped and spaces are
    // trimmed. The 38-digit case is the largest accepted.
    for (const auto& c : cases) EXPECT_EQ(D(c.in).toString(), QString::fromLatin1(c.out)) << c.in;
}

TEST(TDecimal, RefusesWhatIsNotADecimal) {
    for (const char* bad : {"", "-", ".", "1.2.3", "1e5", "NaN", "Infinity", "12a", "1,000",
                            "123456789012345678901234567890123456789"}) {
        EXPECT_FALSE(TDecimal::parse(QStringView(QString::fromLatin1(bad)))) << bad;
    }
    EXPECT_THROW(D("abc"), EOrvError);
}

TEST(TDecimal, ArithmeticIsExact) {
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    EXPECT_EQ((D("0.1") + D("0.2")).toString(), "0.3");
    // Fifteen-digit amounts summed many times stay exact, unlike doubles past 2^53.
    TDecimal sum;
    // 1000 × 999999999999999 = 999999999999999000 must come out digit for digit.
    for (int i = 0; i < 1000; ++i) sum += D("999999999999999");
    EXPECT_EQ(sum.toString(), "999999999999999000");
    // 1234.5 × 0.045 = 55.5525, whose four decimals are the sum of the operands' one and three.
    EXPECT_EQ((D("1234.5") * D("0.045")).toString(), "55.5525");
    EXPECT_EQ((D("10") - D("10.01")).toString(), "-0.01");
    // Equality ignores trailing zeros.
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_LT(D("-2"), D("1.99"));
    EXPECT_GT(D("100000000000000000000"), D("99999999999999999999.99"));
}

TEST(TDecimal, RoundsHalfAwayFromZero) {
    const struct { const char* in; int places; const char* out; } cases[] = {
        {"2.5", 0, "3"},     {"-2.5", 0, "-3"},   {"2.49", 0, "2"},   {"1.005", 2, "1.01"},
        {"-1.005", 2, "-1.01"}, {"12.345", 5, "12.345"}, {"0.4", 0, "0"}, {"999.5", 0, "1000"},
    };
    for (const auto& c : cases) EXPECT_EQ(D(c.in).rounded(c.places).toString(), c.out) << c.in;
    // truncated() cuts toward zero, while toInt64 rounds half away from zero: 2.5 gives 3 and -2.5
    // gives -3.
    EXPECT_EQ(D("-7.9").truncated().toString(), "-7");
    EXPECT_EQ(D("2.5").toInt64(), 3);
    EXPECT_EQ(D("-2.5").toInt64(), -3);
}

TEST(TDecimal, FromDoubleKeepsFifteenSignificantDigits) {
    EXPECT_EQ(TDecimal::fromDouble(0.1).toString(), "0.1");
    // Keeping fifteen significant digits turns 2.9999999999999996 into 3.
    EXPECT_EQ(TDecimal::fromDouble(2.9999999999999996).toString(), "3");
    EXPECT_EQ(TDecimal::fromDouble(1234567.891).toString(), "1234567.891");
    EXPECT_EQ(TDecimal::fromDouble(1e20).toString(), "100000000000000000000");
    EXPECT_EQ(TDecimal::fromDouble(-0.000125).toString(), "-0.000125");
    EXPECT_THROW(TDecimal::fromDouble(std::nan("")), EOrvError);
}

TEST(TDecimal, OverflowRaises) {
    // Thirty-eight nines is the largest value, so adding 1 or multiplying by 10 must raise.
    const TDecimal big = D("99999999999999999999999999999999999999");
    EXPECT_THROW(big + TDecimal(1), EOrvError);
    EXPECT_THROW(big * TDecimal(10), EOrvError);
}

} // namespace
