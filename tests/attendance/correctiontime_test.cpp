// What the correction panel's date and time boxes turn into before anything is sent: a
// timestamp, no correction, or a refusal with a message.
#include "correctiontime.h"

#include <gtest/gtest.h>

// Each case passes a date box and a time box to foCorrectionTime with the label 출근. It expects one
// of three results: a timestamp with ok; no value with ok, when the time box is empty, blank or
// missing; or no value with ok false.
TEST(CorrectionTime, BoxesBecomeTimestampsOrNothingOrAreRefused) {
    const struct {
        const char* what;
        const char *date, *time;
        const char* value;  // nullptr: no correction (NULL)
        bool ok;
    } cases[] = {
        {"date and time", "2024-05-01", "09:30", "2024-05-01 09:30:00", true},
        {"first hour digit blank", "2024-05-01", " 9:30", "2024-05-01 09:30:00", true},
        {"the mask's text with a blank hour digit", "2024-05-01", "9:30", "2024-05-01 09:30:00", true},
        {"the day before, late evening", "2024-04-30", "23:59", "2024-04-30 23:59:00", true},
        {"midnight", "2024-05-02", "00:00", "2024-05-02 00:00:00", true},
        {"empty box", "2024-05-01", ":", nullptr, true},
        {"empty box of blanks", "2024-05-01", "  :  ", nullptr, true},
        {"nothing at all", "", "", nullptr, true},
        {"a date alone is no correction", "2024-05-01", "", nullptr, true},
        {"hour and minute out of range", "2024-05-01", "25:70", nullptr, false},
        {"minute out of range", "2024-05-01", "09:60", nullptr, false},
        {"hour 24", "2024-05-01", "24:00", nullptr, false},
        {"half-filled minutes", "2024-05-01", "09:3", nullptr, false},
        {"minutes missing", "2024-05-01", "09:", nullptr, false},
        {"hour missing", "2024-05-01", ":30", nullptr, false},
        {"a time without a date", "", "09:00", nullptr, false},
        {"letters", "2024-05-01", "ab:cd", nullptr, false},
    };
    for (const auto& c : cases) {
        // All the cases share one test, so the trace tags each failure with its case's
        // description.
        SCOPED_TRACE(c.what);
        const TCorrectionTime t =
            foCorrectionTime(QString::fromLatin1(c.date), QString::fromLatin1(c.time), QStringLiteral("출근"));
        EXPECT_EQ(t.ok, c.ok);
        if (c.value) {
            ASSERT_TRUE(t.value.has_value());
            EXPECT_EQ(*t.value, QString::fromLatin1(c.value));
        } else {
            EXPECT_FALSE(t.value.has_value());
        }
        // A refusal must have an error text that begins with the label passed in, so the message
        // names the box it is about.
        if (c.ok) EXPECT_TRUE(t.error.isEmpty());
        else EXPECT_TRUE(t.error.startsWith(QStringLiteral("출근"))) << t.error.toStdString();
    }
}

TEST(CorrectionTime, BoxTextOfAStoredCorrection) {
    // Seconds are dropped, not rounded: 09:05:59 shows as 09:05. A null QDateTime gives an empty
    // box text.
    EXPECT_EQ(fsCorrectionBoxText(QDateTime(QDate(2024, 5, 1), QTime(9, 5, 59))), QStringLiteral("09:05"));
    EXPECT_EQ(fsCorrectionBoxText(QDateTime()), QString());
}
