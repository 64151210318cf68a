/*
 * Tests the shared number helpers with tables of inputs and exact expected outputs. fdStrToFloat
 * strips grouping and decoration before converting and raises EConvertError on what it cannot
 * read. fdPointCut drops the fraction after first printing the value to a fixed number of digits.
 * fsNumbersep, fsKumkDisp2, fsKumkEnter and fsFloattostr turn doubles into display text, or entry
 * text back into plain digits. Each check streams the input as its failure note.
 */
#include "econverterror.h"
#include "numbers.h"
#include "qtprint.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>
#include <limits>

// Blanks, '#', commas, ASCII letters and square or curly brackets are all removed before
// converting, so "USD 1,200.50" becomes "1200.50". An empty or all-blank text yields 0 rather than
// an error.
TEST(Numbers, fdStrToFloatDropsSeparatorsLettersAndBrackets) {
    struct Case {
        QString text;
        double expected;
    } cases[] = {
        {"1,234,567", 1234567},
        {"", 0},
        {"   ", 0},
        {" 1 234 ", 1234},
        {"#1,000", 1000},
        {"[12.5]", 12.5},
        {"{-3}", -3},
        {"USD 1,200.50", 1200.5},
        {"-0.25", -0.25},
        {"+7", 7},
        {".5", 0.5},
        {"5.", 5},
        {"1E5", 15}, // the exponent letter goes like any other letter
        {"123,456,789,012,345", 123456789012345.0},
    };
    for (const Case& c : cases) EXPECT_EQ(fdStrToFloat(c.text), c.expected) << c.text.toStdString();
}

TEST(Numbers, fdStrToFloatRaisesOnWhatRemains) {
    // Each input still holds something outside the removed set after stripping: a Hangul letter, a
    // second point, a doubled or trailing minus, a tab, '%' or round brackets.
    for (const QString text : {"1000원", "1.2.3", "abc", "--1", "1-", "\t1", "1%", "(5)"}) {
        try {
            fdStrToFloat(text);
            ADD_FAILURE() << "no conversion error for " << text.toStdString();
        } catch (const EConvertError& e) {
            // The user sees the text that failed.
            QString rest = text;
            // Rebuilds the text the function was left with by removing the same set it strips.
            // "1000원" stays whole because the Hangul letter is not in A-Za-z, so the message must
            // quote '1000원'.
            rest.remove(QRegularExpression("[ #,A-Za-z\\[\\]{}]"));
            EXPECT_TRUE(e.message().contains("'" + rest + "'")) << e.message().toStdString();
        }
    }
}

TEST(Numbers, fdPointCutTruncatesTheFifteenDigitText) {
    struct Case {
        double value, expected;
    } cases[] = {
        {-7.9, -7},
        {0.0005, 0},
        {1234.5, 1234},
        {2.9999999999999996, 3},       // 15 significant digits make it 3
        {1.9999999, 1},
        {0.0009, 0},
        {0.001, 0},
        {-2.99999999999999, -3},      // negatives go through ten decimals
        {-2.9999999, -2},
        {123456789012345.7, 123456789012346.0}, // the fifteenth digit rounds first
        {999999999999999.0, 999999999999999.0},
        {1e15 + 2, 1e15 + 2},
        {0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(fdPointCut(c.value), c.expected) << c.value;
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign of a truncated -0.5 needs its own
    // signbit check.
    EXPECT_FALSE(std::signbit(fdPointCut(-0.5))) << "no negative zero";
}

// fsNumbersep groups thousands with commas and keeps at most two decimals, dropping trailing
// zeros, so 999.995 carries to "1,000". A value of exactly zero, of either sign, gives an empty
// text. A value that only rounds to zero, like 0.001, gives "0" with no minus.
TEST(Numbers, fsNumbersep) {
    struct Case {
        double value;
        QString expected;
    } cases[] = {
        {0, ""},
        {-0.0, ""},
        {1234.567, "1,234.57"},
        {-1234.567, "-1,234.57"},
        {1000000, "1,000,000"},
        {999, "999"},
        {0.5, "0.5"},
        {1234.1, "1,234.1"},
        {1.005, "1.01"},    // decided on "1.005", not on the binary value below it
        {999.995, "1,000"},
        {0.001, "0"},
        {-0.001, "0"},
        {0.1 + 0.2, "0.3"},
        {123456789012345.0, "123,456,789,012,345"},
        {-50000, "-50,000"},
    };
    for (const Case& c : cases) EXPECT_EQ(fsNumbersep(c.value), c.expected) << c.value;
}

TEST(Numbers, fsKumkDisp2) {
    struct Case {
        double value;
        int length;
        QString expected;
    } cases[] = {
        {1234.6, 8, "   1,235"},
        {1234.4, 3, "1,234"}, // longer than the length: not cut
        {0, 3, "  0"},
        {-1234.5, 8, "  -1,235"},
        {2.5, 0, "3"},        // halves away from zero
        {-2.5, 0, "-3"},
        {0.49999999999999994, 1, "0"},
        {-0.4, 2, " 0"},
        {123456789012345.0, 0, "123,456,789,012,345"},
    };
    for (const Case& c : cases) EXPECT_EQ(fsKumkDisp2(c.value, c.length), c.expected) << c.value;
}

// fsKumkEnter trims the entry and removes the mask's first character wherever it occurs. An empty
// entry turns into "0" but an all-blank one into an empty text, so the two inputs are not
// interchangeable.
TEST(Numbers, fsKumkEnter) {
    EXPECT_EQ(fsKumkEnter("", ","), "0");
    EXPECT_EQ(fsKumkEnter("1,234,567", ","), "1234567");
    EXPECT_EQ(fsKumkEnter(" 1,000 ", ","), "1000");
    EXPECT_EQ(fsKumkEnter("1, 000", ", "), "1 000"); // the mask loses its first character only
    EXPECT_EQ(fsKumkEnter("abc", ""), "abc");
    EXPECT_EQ(fsKumkEnter("   ", ","), "");
}

// fsFloattostr prints the shortest text within 15 significant digits, so 0.1 + 0.2 reads "0.3".
// From 1e15 up, and for small values like 1.5e-5, it switches to an upper-case E with no padded
// exponent, while 0.0001 stays plain. Negative zero, NaN and infinity all print as "0".
TEST(Numbers, fsFloattostr) {
    struct Case {
        double value;
        QString expected;
    } cases[] = {
        {0.1 + 0.2, "0.3"},
        {1234.5, "1234.5"},
        {100, "100"},
        {-2.5, "-2.5"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e-5, "1.5E-5"},
        {0.0001, "0.0001"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(fsFloattostr(c.value), c.expected) << c.value;
}
