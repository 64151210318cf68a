/*
 * Checks that the DisplayFormat helpers turn numbers, exact decimals and date-times into text by a
 * pattern. Each case gives a pattern, an input and the exact text expected.
 */
#include "displayformat.h"

#include <gtest/gtest.h>

namespace {

using DisplayFormat::formatDateTime;
using DisplayFormat::formatDecimal;
using DisplayFormat::formatFloat;

TEST(DisplayFormat, Numbers) {
    // Patterns made only of # print nothing for values that round to zero, as 0 and 0.4 show,
    // while a 0 placeholder keeps the digit. Rounding is half away from zero: 999.5 gives "1,000"
    // and -1234.5 gives "-1,235". A second ;-section formats negatives without their minus, so -5
    // gives "(5)". A third section replaces zero itself. An empty pattern prints the plain value.
    const struct { const char* pattern; double value; const char* out; } cases[] = {
        {"###,###,###,###", 0, ""},            // amount columns leave zero empty
        {"###,###,###,###", 1234567, "1,234,567"},
        {"###,###,###,###", -1234567, "-1,234,567"},
        {"###,###,###,###", 0.4, ""},
        {"#,##0", 0, "0"},
        {"#,##0", 999.5, "1,000"},
        {"#,##0", -1234.5, "-1,235"},
        {"#,##0", -0.4, "0"},
        {"#,##0.00", 1234.5, "1,234.50"},
        {"#,##0.##", 1234.567, "1,234.57"},
        {"#,##0.##", 1234, "1,234"},
        {"0.0", 0.05, "0.1"},
        {"00", 7, "07"},
        {"#,##0원", 5000, "5,000원"},
        {"'₩'#,##0", 5000, "₩5,000"},
        {"#,##0;(#,##0)", -5, "(5)"},
        {"#,##0;(#,##0);-", 0, "-"},
        {"", 2.5, "2.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.out)) << c.pattern << " " << c.value;
}

TEST(DisplayFormat, DecimalsStayExact) {
    // The decimal path keeps every digit of a value too long for a double, and it rounds 0.5 up to
    // 1.
    EXPECT_EQ(formatDecimal("#,##0", TDecimal::fromString("123456789012345")), "123,456,789,012,345");
    EXPECT_EQ(formatDecimal("#,##0.00", TDecimal::fromString("99999999999999999999.99")),
              "99,999,999,999,999,999,999.99");
    EXPECT_EQ(formatDecimal("#,##0", TDecimal::fromString("0.5")), "1");
}

TEST(DisplayFormat, DatesAndTimes) {
    // The 42 ms makes the zzz case show its zero padding as "042".
    const QDateTime t(QDate(2024, 3, 7), QTime(8, 5, 9, 42));
    // "mm" right after an hour reads as minutes, "nn" as minutes anywhere, and single letters
    // print unpadded. Quoted text is copied through as it stands.
    const struct { const char* pattern; const char* out; } cases[] = {
        {"yyyymmdd", "20240307"},
        {"yyyy-mm-dd", "2024-03-07"},
        {"hh:nn", "08:05"},
        {"hh:mm", "08:05"},               // minutes right after an hour
        {"yyyy-mm-dd hh:nn:ss", "2024-03-07 08:05:09"},
        {"yy/m/d", "24-3-7"},
        {"hh:nn:ss.zzz", "08:05:09.042"},
        {"yyyy\"년\" m\"월\"", "2024년 3월"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatDateTime(QString::fromUtf8(c.pattern), t), QString::fromUtf8(c.out)) << c.pattern;
    // An invalid QDateTime formats as empty text whatever the pattern.
    EXPECT_EQ(formatDateTime("yyyymmdd", QDateTime()), "");
}

} // namespace
