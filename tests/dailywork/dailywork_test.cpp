// Worked time of one day's record from the device times and with corrections.
#include "dailywork.h"

#include <gtest/gtest.h>

namespace {

// A null or empty text gives an invalid QDateTime, meaning no time recorded. Texts longer than 16
// characters are read with seconds.
QDateTime stamp(const char* text) {
    if (!text || !*text) return {};
    const QString s = QString::fromLatin1(text);
    return QDateTime::fromString(s, s.size() > 16 ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Each works and rests entry is start hour, start minute, end hour, end minute. works[1] is the
// period chosen when the second work flag is set, and rests[3] runs across midnight.
TDailyWorkInput branch() {
    TDailyWorkInput in;
    in.works[0] = {9, 0, 18, 0};
    in.works[1] = {8, 30, 17, 30};
    in.rests[0] = {12, 0, 13, 0};
    in.rests[1] = {15, 0, 15, 30};
    in.rests[2] = {0, 0, 1, 0}; // starts at 00:00: never deducted
    in.rests[3] = {23, 30, 0, 30};
    in.rests[4] = {2, 0, 3, 0}; // a night shift's rest after midnight
    return in;
}

} // namespace

// inrestt holds one flag per rest slot, '1' meaning that rest is deducted, so "11000" takes off
// 12:00-13:00 and 15:00-15:30. calchm comes from the device times in1/out1. calchmw comes from the
// corrected times, a missing corrected time falling back to the device one. An empty result means
// no time is shown.
TEST(DailyWork, WorkedTimeFromDeviceAndCorrectedTimes) {
    struct Case {
        const char* what;
        const char *in1, *out1, *inw, *outw;
        const char* inrestt;
        const char *calchm, *calchmw;
    };
    const Case cases[] = {
        {"lunch taken", "2024-05-01 09:00", "2024-05-01 18:00", "", "", "10000", "8시 00분", ""},
        {"lunch and a break", "2024-05-01 09:00", "2024-05-01 18:00", "", "", "11000", "7시 30분", ""},
        {"came in after lunch began", "2024-05-01 12:30", "2024-05-01 18:00", "", "", "10000", "5시 30분", ""},
        {"left during lunch", "2024-05-01 09:00", "2024-05-01 12:40", "", "", "10000", "3시 00분", ""},
        {"rest not ticked", "2024-05-01 09:00", "2024-05-01 18:00", "", "", "00000", "9시 00분", ""},
        {"rest at 00:00 never deducted", "2024-05-01 00:00", "2024-05-01 09:05", "", "", "00100", "9시 05분", ""},
        {"seconds dropped", "2024-05-01 09:00:59", "2024-05-01 18:00:00", "", "", "00000", "9시 00분", ""},
        {"night shift corrected across midnight", "", "2024-05-01 06:00", "2024-04-30 22:00", "", "10000", "", "8시 00분"},
        {"device shift across midnight shows nothing", "2024-04-30 22:00", "2024-05-01 06:00", "", "", "10000", "", ""},
        {"corrected check-out", "2024-05-01 09:00", "2024-05-01 18:00", "", "2024-05-01 19:00", "10000", "8시 00분", "9시 00분"},
        {"corrected check-in only, no check-out anywhere", "", "", "2024-05-01 09:00", "", "10000", "", ""},
        {"corrected to nothing", "2024-05-01 09:00", "2024-05-01 18:00", "2024-05-01 18:00", "2024-05-01 18:00", "10000",
         "8시 00분", ""},
        // A long corrected shift past midnight takes off the lunch it covered, not the hours up to
        // the next day's lunch end.
        {"corrected shift past midnight over lunch", "", "", "2024-05-01 10:00", "2024-05-02 01:00", "10000", "", "14시 00분"},
        {"rest across midnight", "", "", "2024-05-01 20:00", "2024-05-02 04:00", "00010", "", "7시 00분"},
        {"night shift takes its rest after midnight", "", "", "2024-05-01 22:00", "2024-05-02 07:00", "00001", "", "8시 00분"},
        {"rest across midnight, same-day shift", "2024-05-01 14:00", "2024-05-01 23:50", "", "", "00010", "9시 30분", ""},
    };
    // Every case starts from the same branch settings, so only the times and rest flags differ.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDailyWorkInput in = branch();
        in.in1 = stamp(c.in1);
        in.out1 = stamp(c.out1);
        in.inintimew = stamp(c.inw);
        in.inouttimew = stamp(c.outw);
        in.inrestt = QString::fromLatin1(c.inrestt);
        // For the same-day 14:00 to 23:50 case, the 20 minutes of the 23:30-00:30 rest inside the
        // span come off its 9 hours 50, giving 9시 30분.
        const TDailyWork w = foDailyWork(in);
        EXPECT_EQ(w.calchm, QString::fromUtf8(c.calchm));
        EXPECT_EQ(w.calchmw, QString::fromUtf8(c.calchmw));
    }
}

// inworkt flags the work periods the same way, and calcin and calcout come from the first flagged
// one as HH:mm. "01100" picks works[1], 08:30 to 17:30, and with no flag set both texts are empty.
TEST(DailyWork, FirstFlaggedWorkPeriod) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"10000", "09:00", "18:00"}, {"01100", "08:30", "17:30"}, {"00000", "", ""}, {"", "", ""}};
    for (auto [flags, in, out] : cases) {
        TDailyWorkInput d = branch();
        d.inworkt = QString::fromLatin1(flags);
        const TDailyWork w = foDailyWork(d);
        EXPECT_EQ(w.calcin, QString::fromLatin1(in)) << flags;
        EXPECT_EQ(w.calcout, QString::fromLatin1(out)) << flags;
    }
}
