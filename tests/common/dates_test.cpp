/*
 * These tests cover the shared date helpers. They turn short-date text into yyyyMMdd with a
 * two-digit-year window, apply the Gregorian leap rule and month ends, and parse strict
 * eight-digit text into an optional date, throwing for year 0000. They also fall back to a work
 * date, format dates, and step months and days. Some cases set the process-wide short-date format
 * first, because fsToday and fbDateChk run under it.
 */
#include "dates.h"
#include "econverterror.h"
#include "qtprint.h"

#include <gtest/gtest.h>

// Two-digit years 00–49 become 20xx and 50–99 become 19xx. A dash, a slash or no separator is
// accepted, and six digits are read as yyMMdd.
TEST(Dates, fsShortDateToYmd) {
    struct Case {
        QString shortDate, expected;
    } cases[] = {
        {"2024-05-06", "20240506"},
        {"1999/12/31", "19991231"},
        {"24-05-06", "20240506"},
        {"49-01-01", "20490101"},
        {"50-01-01", "19500101"},
        {"99-12-31", "19991231"},
        {"20240506", "20240506"}, // eight characters get their points
        {"240506", "20240506"},
    };
    for (const Case& c : cases) EXPECT_EQ(fsShortDateToYmd(c.shortDate), c.expected) << c.shortDate.toStdString();
}

TEST(Dates, fsTodayIsTheLocalDate) {
    // The date is read before and after the call so a midnight rollover cannot fail the test. The
    // result is yyyyMMdd whatever display format is set.
    for (const QString format : {"yyyy-MM-dd", "yy/MM/dd", "yyyyMMdd"}) {
        pSetShortDateFormat(format);
        const QString before = QDate::currentDate().toString("yyyyMMdd");
        const QString today = fsToday();
        const QString after = QDate::currentDate().toString("yyyyMMdd");
        EXPECT_TRUE(today == before || today == after) << format.toStdString() << ": " << today.toStdString();
    }
    // The short-date format is process-wide, so it is put back for the tests that follow.
    pSetShortDateFormat("yyyy-MM-dd");
}

// A year is leap if divisible by 4, except centuries not divisible by 400. fnLastDay returns 0 for
// a month outside 1..12.
TEST(Dates, LeapYearsAndMonthEnds) {
    EXPECT_TRUE(fbLeapYear(2024));
    EXPECT_FALSE(fbLeapYear(2023));
    EXPECT_FALSE(fbLeapYear(1900));
    EXPECT_TRUE(fbLeapYear(2000));
    EXPECT_FALSE(fbLeapYear(2100));

    struct Case {
        int year, month, days;
    } cases[] = {{2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28}, {2000, 2, 29}, {2023, 1, 31},
                 {2023, 4, 30}, {2023, 6, 30}, {2023, 9, 30}, {2023, 11, 30}, {2023, 12, 31},
                 {2023, 0, 0},  {2023, 13, 0}};
    for (const Case& c : cases) EXPECT_EQ(fnLastDay(c.year, c.month), c.days) << c.year << "-" << c.month;
}

// Malformed or impossible text gives an empty optional. The first eight characters must be digits
// and later digits are ignored. Both the value and has_value are checked, so an invalid QDate
// never sits inside a filled optional.
TEST(Dates, foStrToDate) {
    struct Case {
        QString text;
        QDate expected; // invalid = -9999
    } cases[] = {
        {"20230229", QDate()},
        {"20240229", QDate(2024, 2, 29)},
        {"2024-02-29", QDate()},
        {"20231231", QDate(2023, 12, 31)},
        {"20231232", QDate()},
        {"20230431", QDate()},
        {"20231301", QDate()},
        {"20230001", QDate()},
        {"20230100", QDate()},
        {"19000229", QDate()},
        {"20000229", QDate(2000, 2, 29)},
        {"2023010", QDate()},           // fewer than eight
        {"202401019999", QDate(2024, 1, 1)}, // digits after the eighth are ignored
        {"20240101x", QDate()},         // but must be digits
        {" 20240101", QDate()},
        {"", QDate()},
    };
    for (const Case& c : cases) {
        const std::optional<QDate> got = foStrToDate(c.text);
        EXPECT_EQ(got.value_or(QDate()), c.expected) << c.text.toStdString();
        EXPECT_EQ(got.has_value(), c.expected.isValid()) << c.text.toStdString();
    }
    // Year zero is an error rather than an empty result.
    EXPECT_THROW(foStrToDate("00000101"), EConvertError);
}

// fdStrToDate never fails. Any text foStrToDate rejects or throws on, such as 00000101, yields
// gsDate parsed instead.
TEST(Dates, fdStrToDateFallsBackToTheWorkDate) {
    const QString gsDate = "20240315";
    struct Case {
        QString text;
        QDate expected;
    } cases[] = {
        {"", QDate(2024, 3, 15)},
        {"   ", QDate(2024, 3, 15)},
        {"20240101", QDate(2024, 1, 1)},
        {"20240230", QDate(2024, 3, 15)},
        {"abcdefgh", QDate(2024, 3, 15)},
        {"2024010", QDate(2024, 3, 15)},
        {"2024-01-01", QDate(2024, 3, 15)},
        {"00000101", QDate(2024, 3, 15)},
    };
    for (const Case& c : cases) EXPECT_EQ(fdStrToDate(c.text, gsDate), c.expected) << c.text.toStdString();
}

TEST(Dates, fsDateToStr) {
    EXPECT_EQ(fsDateToStr(QDate(2024, 1, 5)), "20240105");
    // Years are padded to four digits, and an invalid date gives an empty string.
    EXPECT_EQ(fsDateToStr(QDate(999, 12, 31)), "09991231");
    EXPECT_EQ(fsDateToStr(QDate()), "");
}

// Only the first six characters are read as yyyyMM, so 20240115 gives 202402. December rolls into
// January of the next year. Short text, month 0 or 13, and non-digits throw.
TEST(Dates, fsNextMonth) {
    EXPECT_EQ(fsNextMonth("202312"), "202401");
    EXPECT_EQ(fsNextMonth("202401"), "202402");
    EXPECT_EQ(fsNextMonth("202411"), "202412");
    EXPECT_EQ(fsNextMonth("099912"), "100001");
    EXPECT_EQ(fsNextMonth("20240115"), "202402");
    for (const QString bad : {"2023", "202313", "202300", "abcdef", ""})
        EXPECT_THROW(fsNextMonth(bad), EConvertError) << bad.toStdString();
}

// The year, month and day must be four, two and two characters, so month "2" gives an empty
// result. Days may be negative or zero. 2023 is not leap, so adding 365 to 2023-01-31 lands on
// 2024-01-31.
TEST(Dates, fsComputeDate) {
    struct Case {
        QString y, m, d;
        int days;
        QString expected;
    } cases[] = {
        {"2023", "12", "31", 1, "20240101"},
        {"2024", "02", "28", 1, "20240229"},
        {"2024", "03", "01", -1, "20240229"},
        {"2023", "03", "01", -1, "20230228"},
        {"2023", "01", "01", 0, "20230101"},
        {"2023", "01", "31", 365, "20240131"},
        {"2023", "02", "30", 1, ""}, // no such day: no date, not a date of 1872
        {"2023", "2", "28", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fsComputeDate(c.y, c.m, c.d, c.days), c.expected) << (c.y + c.m + c.d).toStdString();
}

// The check accepts dots, slashes and dashes, unpadded month and day, and two- or four-digit
// years. It rejects impossible days, month 13, a missing day and non-dates.
TEST(Dates, fbDateChk) {
    pSetShortDateFormat("yy/MM/dd");
    struct Case {
        QString text;
        bool expected;
    } cases[] = {
        {"2023/02/30", false},
        {"20230228", true},
        {"2023.02.28", true},
        {"2023-2-3", true},
        {"20230229", false},
        {"2024/02/29", true},
        {"23-02-28", true},
        {"2023022", true}, // read as 2023-02-2
        {"2023-02", false},
        {"", false},
        {"abc", false},
        {"2023-13-01", false},
    };
    for (const Case& c : cases) EXPECT_EQ(fbDateChk(c.text), c.expected) << c.text.toStdString();
    // After the checks, the stored format is expected to read yyyy-MM-dd, although yy/MM/dd was
    // set at the start.
    EXPECT_EQ(fsShortDateFormat(), "yyyy-MM-dd");
}
