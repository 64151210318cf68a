// The month calendar's geometry: where the 1st falls, how many week rows a month takes, and
// which cells show which date.
#include "monthcalendar.h"

#include <gtest/gtest.h>

namespace {

TEST(MonthCalendar, FirstWeekdayAndRows) {
    const struct {
        int year, month, firstWeekday, rows;
    } cases[] = {
        {2024, 2, 5, 5},  // leap February from a Thursday
        {2015, 2, 1, 4},  // 28 days from a Sunday: exactly four rows
        {2025, 3, 7, 6},  // 31 days from a Saturday: six rows
        {2024, 6, 7, 6},  // 30 days from a Saturday still spill into a sixth row
        {2024, 9, 1, 5},  // 30 days from a Sunday
        {2023, 12, 6, 6}, // 31 days from a Friday
        {2024, 5, 4, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        EXPECT_EQ(fiFirstWeekday(c.year, c.month), c.firstWeekday);
        EXPECT_EQ(fiCalendarRows(c.year, c.month), c.rows);
    }
}

TEST(MonthCalendar, CellDates) {
    const struct {
        int year, month, col, row;
        const char* caption; // "" = hidden cell
    } cases[] = {
        {2024, 2, 4, 1, ""},      // before the 1st
        {2024, 2, 5, 1, "02/01"}, // the 1st in the Thursday column
        {2024, 2, 7, 1, "02/03"},
        {2024, 2, 1, 2, "02/04"}, // the next row starts on Sunday
        {2024, 2, 5, 5, "02/29"}, // leap day ends the last row
        {2024, 2, 6, 5, ""},      // after the last day
        {2024, 2, 1, 6, ""},      // a row past the month
        {2023, 2, 4, 5, ""},      // no 29th in a common year
        {2023, 2, 3, 5, "02/28"},
        {2025, 3, 7, 1, "03/01"},
        {2025, 3, 2, 6, "03/31"}, // the sixth row in use
        {2025, 3, 3, 6, ""},
        {2015, 2, 7, 4, "02/28"},
        {2015, 2, 1, 5, ""},
        {2024, 5, 0, 1, ""},      // outside the grid
        {2024, 5, 8, 1, ""},
        {2024, 5, 1, 7, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << " col " << c.col << " row " << c.row);
        const QDate d = foCalendarCellDate(c.year, c.month, c.col, c.row);
        EXPECT_EQ(fsCalendarCaption(d).toStdString(), std::string(c.caption));
        EXPECT_EQ(d.isValid(), *c.caption != '\0');
    }
}

TEST(MonthCalendar, EveryDayShownOnceInItsWeekdayColumn) {
    for (int year : {2023, 2024, 2100}) {
        for (int month = 1; month <= 12; ++month) {
            QList<QDate> shown;
            for (int row = 1; row <= 6; ++row)
                for (int col = 1; col <= 7; ++col) {
                    const QDate d = foCalendarCellDate(year, month, col, row);
                    if (!d.isValid()) continue;
                    EXPECT_EQ(d.dayOfWeek() % 7 + 1, col) << d.toString().toStdString();
                    EXPECT_LE(row, fiCalendarRows(year, month));
                    shown << d;
                }
            ASSERT_EQ(shown.size(), QDate(year, month, 1).daysInMonth()) << year << "-" << month;
            for (int i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].day(), i + 1);
        }
    }
}

TEST(MonthCalendar, WeekdayTitlesSundayFirst) {
    const char* titles[] = {"일", "월", "화", "수", "목", "금", "토"};
    for (int col = 1; col <= 7; ++col) EXPECT_EQ(fsCalendarWeekday(col), QString::fromUtf8(titles[col - 1]));
    EXPECT_TRUE(fsCalendarWeekday(0).isEmpty());
    EXPECT_TRUE(fsCalendarWeekday(8).isEmpty());
}

} // namespace
