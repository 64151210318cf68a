/*
 * Tests fbPnoChk, which validates a 14-character resident number: six digits, a separator and
 * seven digits. The weighted sum is taken mod 11, and the check digit is (11 - remainder) mod 10.
 * When the digit after the separator is 5 to 8, two is added to that result mod 10. The separator
 * position is never examined, and every other position must be an ASCII digit.
 */
#include "dates.h"
#include "qtprint.h"

#include <gtest/gtest.h>

// Sums below are worked out by hand: digits 1-6 times 2..7, digits 8-13 times 8,9,2,3,4,5.
TEST(ResidentNumber, fbPnoChk) {
    struct Case {
        QString number;
        bool valid;
        const char* why;
    } cases[] = {
        {"800101-1234560", true, "sum 122, 11 - 1 = 10 -> 0"},
        {"900315-2345670", true, "sum 199 -> 0"},
        {"900315-2345678", false, "wrong check digit"},
        {"010000-1000001", true, "sum 11: 11 - 0 = 11 -> 1"},
        {"000000-1000003", true, "sum 8 -> 3"},
        {"800101-4234568", true, "sum 146 -> 8"},
        {"800101-9234561", true, "9 is not a foreigner's digit: sum 186 -> 1"},
        {"800101-5234563", true, "foreigner: sum 154 -> 1, + 2 = 3"},
        {"800101-6234565", true, "foreigner: sum 162 -> 3, + 2 = 5"},
        {"800101-6234563", false, "foreigner checked by the nationals' rule"},
        {"800101-8234561", true, "foreigner: sum 178 -> 9, + 2 wraps to 1"},
        {"800101-7234568", true, "foreigner: sum 170 -> 6, + 2 = 8"},
        {"800101-7234566", false, "foreigner checked by the nationals' rule"},
        {"800101 1234560", true, "the separator is not looked at"},
        {"800101x1234560", true, "the separator is not looked at"},
        {"8001011234560", false, "13 characters"},
        {"800101-12345600", false, "15 characters"},
        {"80010A-1234560", false, "letter in the birth date"},
        {"800101-123456X", false, "letter as check digit"},
        {QString::fromUtf16(u"\uFF18") + "00101-1234560", false, "full-width digit"},
        {"", false, "empty"},
    };
    // Each failure names the number and the case's reason, so a wrong table row can be found
    // without recomputing its sum.
    for (const Case& c : cases) EXPECT_EQ(fbPnoChk(c.number), c.valid) << c.number.toStdString() << ": " << c.why;
}
