// The work-time pivot of many employees in one statement gives each employee exactly the row
// (and so the calculation) of that employee's own statement, for every pay cycle's variant.
#include "payfixture.h"

#include "clientdataset.h"
#include "mainlinks.h"
#include "paypivotbatch.h"
#include "payworkcalc.h"
#include "pivotsql.h"
#include "session.h"
#include "tableopen.h"

#include "qtprint.h"

using namespace paytest;

namespace {

class PivotBatchTest : public PayTest {};

TPivotRow single(TWorkVariant v, const QString& swno, const QDate& start, const QDate& end) {
    TClientDataSet ds;
    EXPECT_TRUE(fbTableOpen(frmMainLinks().sckiTotal, ds, QStringLiteral("dstpOpen3"),
                            fsInoutPivotSql(v, gsMId, gsHcode, swno, start, end)));
    return foPivotRow(ds);
}

TEST_F(PivotBatchTest, EveryEmployeeGetsTheRowOfItsOwnQuery) {
    for (const char* swno : {"2406001", "2406002", "2406003", "2406004"}) addEmployee(worker(swno, "직원"));
    addRecord("2406001", "20240503", "2024-05-03 09:00:00", "2024-05-03 12:00:00");
    addRecord("2406001", "20240503", "2024-05-03 13:00:00", "2024-05-03 18:00:59");
    addRecord("2406001", "20240515", "2024-05-15 08:10:00", "2024-05-15 17:00:00", "2024-05-15 08:00:00");
    addRecord("2406001", "20240614", "2024-06-14 09:00:00", "2024-06-14 18:00:00");
    addRecord("2406001", "20240615", "2024-06-15 09:00:00", "2024-06-15 18:00:00"); // after every period
    addRecord("2406002", "20240507", "", "", "2024-05-07 09:00:00", "2024-05-07 18:00:00");
    addRecord("2406002", "20240503", "2024-05-03 10:00:00", "");
    addRecord("2406003", "20240520", "2024-05-20 22:00:00", "2024-05-21 06:00:00");
    addRecord("2406003", "20240508", "2024-05-08 09:00:00", "2024-05-08 18:00:00");
    const QStringList swnos{"2406001", "2406002", "2406003", "2406004", "2401001"};

    struct Case {
        TWorkVariant variant;
        QDate start, end;
    } cases[] = {
        {TWorkVariant::Monthly, QDate(2024, 5, 15), QDate(2024, 6, 14)},
        {TWorkVariant::Monthly, QDate(2024, 5, 1), QDate(2024, 6, 1)}, // 32 days: the 1st twice
        {TWorkVariant::Weekly, QDate(2024, 5, 1), QDate(2024, 5, 31)},
        {TWorkVariant::Daily, QDate(2024, 5, 3), QDate(2024, 5, 3)},
    };
    for (const Case& c : cases) {
        TClientDataSet ds;
        ASSERT_TRUE(fbTableOpen(frmMainLinks().sckiTotal, ds, QStringLiteral("dstpOpen3"),
                                fsInoutPivotBatchSql(c.variant, gsMId, gsHcode, swnos, c.start, c.end)));
        const QHash<QString, TPivotRow> batch = foPivotRowsBySwno(ds, swnos);
        ASSERT_EQ(batch.size(), swnos.size());
        for (const QString& swno : swnos) {
            const TPivotRow own = single(c.variant, swno, c.start, c.end);
            const std::string what = q(swno) + " " + std::to_string(int(c.variant)) + " " + q(c.start.toString());
            EXPECT_EQ(batch.value(swno), own) << what;
            TWorkTimeInput in;
            in.variant = c.variant;
            in.start = c.start;
            in.end = c.end;
            in.worktcnf = QStringLiteral("10000");
            in.inrestt = QStringLiteral("10000");
            in.inmgubun = QStringLiteral("0");
            in.inkum = 10000;
            in.rests[0] = {12, 0, 13, 0};
            const TWorkTimeResult a = pCalcWorkTime(in, batch.value(swno)), b = pCalcWorkTime(in, own);
            EXPECT_EQ(a.totalMinutes, b.totalMinutes) << what;
            EXPECT_EQ(a.inworkday, b.inworkday) << what;
            EXPECT_EQ(a.inworkckum, b.inworkckum) << what;
        }
        // Employees with records really have them in the batch.
        if (c.variant == TWorkVariant::Monthly && c.start.day() == 15) {
            TWorkTimeInput any;
            any.start = c.start;
            any.end = c.end;
            any.worktcnf = QStringLiteral("1");
            EXPECT_GT(pCalcWorkTime(any, batch.value(QStringLiteral("2406001"))).totalMinutes, 0);
        }
    }
}

} // namespace
