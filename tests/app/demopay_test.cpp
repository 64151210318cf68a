// The demo's saved pay: which runs it makes for a day, and one run made through the pay screen
// against the stack, its rows saved with the expected amount paid and insurance and tax worked out.
#include "appfixture.h"

#include "demopayrun.h"
#include "teststack.h"

#include <gtest/gtest.h>

using apptest::AppTest;

namespace {

QString ymd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

TEST(DemoPayRuns, TheLastTwoMonthsOfEachCycle) {
    const struct {
        const char* today;
        const char* months; // pay date:from-to of the two monthly runs
        const char* firstFriday;
        const char* lastFriday;
    } cases[] = {
        {"20261217", "20261110:20261001-20261031 20261210:20261101-20261130", "20261023", "20261211"},
        // before the 10th: the month's pay is not yet due
        {"20260305", "20260110:20251201-20251231 20260210:20260101-20260131", "20260109", "20260227"},
        // on a Friday and on the 10th: both paid that day
        {"20260710", "20260610:20260501-20260531 20260710:20260601-20260630", "20260522", "20260710"},
    };
    for (const auto& c : cases) {
        const QDate today = QDate::fromString(QString::fromLatin1(c.today), QStringLiteral("yyyyMMdd"));
        const QList<TDemoPayRun> runs = foDemoPayRuns(today);
        QStringList months;
        QList<TDemoPayRun> weeks, days;
        for (const TDemoPayRun& r : runs) {
            EXPECT_LE(r.payDate, today) << c.today;
            EXPECT_LT(r.to, r.payDate.addDays(r.cycle == TPayCycle::Daily ? 1 : 0)) << c.today;
            if (r.cycle == TPayCycle::Monthly)
                months << ymd(r.payDate) + QLatin1Char(':') + ymd(r.from) + QLatin1Char('-') + ymd(r.to);
            else if (r.cycle == TPayCycle::Weekly) weeks << r;
            else days << r;
        }
        EXPECT_EQ(months.join(QLatin1Char(' ')), QString::fromLatin1(c.months)) << c.today;
        ASSERT_EQ(weeks.size(), 8) << c.today;
        EXPECT_EQ(ymd(weeks.first().payDate), QString::fromLatin1(c.firstFriday)) << c.today;
        EXPECT_EQ(ymd(weeks.last().payDate), QString::fromLatin1(c.lastFriday)) << c.today;
        for (const TDemoPayRun& w : weeks) {
            EXPECT_EQ(w.payDate.dayOfWeek(), Qt::Friday);
            EXPECT_EQ(w.from.dayOfWeek(), Qt::Monday);
            EXPECT_EQ(w.from.daysTo(w.to), 6);
        }
        ASSERT_EQ(days.size(), 10) << c.today;
        EXPECT_EQ(days.last().payDate, today.addDays(-1));
        for (const TDemoPayRun& d : days) EXPECT_EQ(d.from, d.payDate);
    }
}

class DemoPay : public AppTest {};

TEST_F(DemoPay, ARunIsSavedThroughThePayScreenOnce) {
    login(QStringLiteral("FIXA"), QStringLiteral("B01"), QStringLiteral("pw01"));
    const TDemoPayRun may{TPayCycle::Monthly, QDate(2024, 6, 10), QDate(2024, 5, 1), QDate(2024, 5, 31)};
    const QStringList made = fsMakeDemoPay({may});
    ASSERT_EQ(made, QStringList{QStringLiteral("월급 2024-06-10: 3명")});
    // Each row: paid what was expected, the health insurance of salaried staff worked out.
    const std::string rows = orvtest::pgValue(
        "orvmember", "select string_agg(concat_ws('|', inswno, inmgubun, inkumsum = inworkckum, "
                     "inmgubun <> '2' or ininsh > 0, intotkum > 0), ' ' order by inswno) from inpay "
                     "where inmid = 'FIXA' and inhcode = 'B01' and inpaynal = '20240610' and inpaygubn = '2'");
    EXPECT_EQ(rows, "2401001|2|t|t|t 2401002|0|t|t|t 2403001|2|t|t|t");
    // Made again: the pay date has its rows, nothing is redone.
    EXPECT_TRUE(fsMakeDemoPay({may}).isEmpty());
}

} // namespace
