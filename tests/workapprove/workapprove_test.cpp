// The correction an approved request writes, and how a request's state reads.
#include "workapprove.h"
#include "workapprovesql.h"

#include <gtest/gtest.h>

namespace {

// Empty text yields a null QDateTime, which the "no device time" case relies on; any other text is
// read with the fixed "yyyy-MM-dd HH:mm:ss" pattern.
QDateTime stamp(const char* text) {
    if (!*text) return {};
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

TEST(ApprovalCorrection, TimeChangesWriteTheRequestedTimeOnTheRecordsDay) {
    // The device time being replaced names the record but not the day: a check-out tapped by
    // mistake may lie on either side of the wanted time. A check-out before the record's
    // check-in is moved to the next day by the statement (nextDay).
    struct Case {
        // Label shown by SCOPED_TRACE when a case fails.
        const char* what;
        // Inputs to foApprovalCorrection: kind code, the record's day as yyyyMMdd, the requested
        // time as typed, and the device time being replaced, given in the form stamp reads.
        const char *kind, *day, *time, *changed;
        // Expected outputs: the column that gets the requested time, the device column that names
        // the record, that device time as yyyyMMddHHmmss, and the requested time placed on the
        // record's day.
        const char *column, *device, *oldTime, *newTime;
        bool nextDay;
    };
    // The requested time goes on the record's day as typed, with no check. For example, day
    // 20240503 with time 0630 gives "2024-05-03 06:30:00", even though the device time is on
    // 05-04. "2570" passes through as "25:70:00". "930" splits into "93" and "0".
    const Case cases[] = {
        {"check-out change", "2", "20240501", "1830", "2024-05-01 18:02:15", "inouttimew", "inouttime",
         "20240501180215", "2024-05-01 18:30:00", true},
        {"check-in change", "1", "20240502", "0900", "2024-05-02 09:10:00", "inintimew", "inintime", "20240502091000",
         "2024-05-02 09:00:00", false},
        {"kind padded with a blank", "2 ", "20240501", "1830", "2024-05-01 18:02:15", "inouttimew", "inouttime",
         "20240501180215", "2024-05-01 18:30:00", true},
        {"night shift check-out after midnight", "2", "20240503", "0630", "2024-05-04 06:00:00", "inouttimew",
         "inouttime", "20240504060000", "2024-05-03 06:30:00", true},
        {"a mistaken check-out tap more than twelve hours away", "2", "20261130", "2000", "2026-12-01 07:50:00",
         "inouttimew", "inouttime", "20261201075000", "2026-11-30 20:00:00", true},
        {"check-in tapped after midnight stays on the record's day", "1", "20240504", "2330", "2024-05-04 00:10:00",
         "inintimew", "inintime", "20240504001000", "2024-05-04 23:30:00", false},
        {"no device time: the record's day", "2", "20240501", "1830", "", "inouttimew", "inouttime", "",
         "2024-05-01 18:30:00", true},
        {"no time the database can read", "2", "20240501", "2570", "2024-05-01 18:02:15", "inouttimew", "inouttime",
         "20240501180215", "2024-05-01 25:70:00", true},
        {"a time with too few digits", "2", "20240501", "930", "2024-05-01 09:10:00", "inouttimew", "inouttime",
         "20240501091000", "2024-05-01 93:0:00", true},
    };
    // Every case here is kind 1 or 2 (check-in or check-out), so each one is expected to write. An
    // empty device time gives an empty oldTime but still a newTime.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TApprovalCorrection r = foApprovalCorrection(QString::fromLatin1(c.kind), QString::fromLatin1(c.day),
                                                           QString::fromLatin1(c.time), stamp(c.changed));
        EXPECT_TRUE(r.writes);
        EXPECT_EQ(r.column, QString::fromLatin1(c.column));
        EXPECT_EQ(r.deviceColumn, QString::fromLatin1(c.device));
        EXPECT_EQ(r.recordDay, QString::fromLatin1(c.day));
        EXPECT_EQ(r.oldTime, QString::fromLatin1(c.oldTime));
        EXPECT_EQ(r.newTime, QString::fromLatin1(c.newTime));
        EXPECT_EQ(r.nextDayBeforeCheckIn, c.nextDay);
    }
}

TEST(ApprovalCorrection, OtherKindsWriteNothingButTheRequest) {
    // Only "1" and "2" (a trailing blank allowed) write a correction. "12", the empty code, and
    // the letter kinds all leave attendance untouched.
    for (const char* kind : {"5", "8", "7", "6", "4", "A", "D", "H", "", "3", "12"}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(foApprovalCorrection(QString::fromLatin1(kind), QStringLiteral("20240510"),
                                          QStringLiteral("1300"), stamp("2024-05-10 13:00:00"))
                         .writes);
    }
}

// "0", a null code, and a blank all read as waiting, and only waiting requests can still be
// decided. A trailing blank on "2" still reads as approved.
TEST(RequestState, NamesAndWhatCanStillBeDecided) {
    const struct {
        QString code;
        const char* name;
        bool waiting;
    } cases[] = {
        {QStringLiteral("0"), "대기", true},  {QString(), "대기", true},     {QStringLiteral(" "), "대기", true},
        {QStringLiteral("1"), "반려", false}, {QStringLiteral("2"), "승인", false}, {QStringLiteral("2 "), "승인", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(fsRequestStateName(c.code), QString::fromUtf8(c.name));
        EXPECT_EQ(fbRequestWaiting(c.code), c.waiting);
    }
}

// For request-date order, dots are inserted after the fourth and sixth typed digits, so a partial
// entry like "20240" becomes "2024.0" and can prefix-match the dotted list text. Text that already
// has dots, and the other orders, pass through unchanged.
TEST(RequestSearch, TypedDatesGetTheDotsOfTheList) {
    const struct {
        TRequestOrder order;
        const char *typed, *key;
    } cases[] = {
        {TRequestOrder::RequestDate, "2024", "2024"},
        {TRequestOrder::RequestDate, "20240", "2024.0"},
        {TRequestOrder::RequestDate, "202405", "2024.05"},
        {TRequestOrder::RequestDate, "2024050", "2024.05.0"},
        {TRequestOrder::RequestDate, "20240502", "2024.05.02"},
        {TRequestOrder::RequestDate, "2024.05", "2024.05"},
        {TRequestOrder::RequestDate, "", ""},
        {TRequestOrder::Number, "240100", "240100"},
        {TRequestOrder::Name, "김", "김"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(fsRequestSearchKey(c.order, QString::fromUtf8(c.typed)), QString::fromUtf8(c.key));
    }
}
