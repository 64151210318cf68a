// The work-time pivot of many employees in one statement gives each employee exactly the row
// (and so the calculation) of that employee's own statement, for every pay cycle's variant.
#include "payfixture.h"

#include "clientdataset.h"
#include "mainlinks.h"
#include "paypivotbatch.h"
#include "paypivotprefetch.h"
#include "payrowfields.h"
#include "payrowrun.h"
#include "payrowsql.h"
#include "payworkcalc.h"
#include "pivotsql.h"
#include "session.h"
#include "tableopen.h"

#include "qtprint.h"

using namespace paytest;

namespace {

// Adds nothing to PayTest. Each test builds its employees and records with the inherited
// addEmployee, addRecord and addPayRow helpers.
class PivotBatchTest : public PayTest {};

// Reads one employee's pivot through the single-employee statement, on the same connection and
// dataset name as the batch. The resulting row is what each batch row must equal. EXPECT_TRUE is
// used because gtest's ASSERT macros only work in functions that return void.
TPivotRow single(TWorkVariant v, const QString& swno, const QDate& start, const QDate& end) {
    TClientDataSet ds;
    EXPECT_TRUE(fbTableOpen(frmMainLinks().sckiTotal, ds, QStringLiteral("dstpOpen3"),
                            fsInoutPivotSql(v, gsMId, gsHcode, swno, start, end)));
    return foPivotRow(ds);
}

TEST_F(PivotBatchTest, EveryEmployeeGetsTheRowOfItsOwnQuery) {
    // 2406004 gets no records. The batch must still give it a row of its own.
    for (const char* swno : {"2406001", "2406002", "2406003", "2406004"}) addEmployee(worker(swno, "직원"));
    // The records differ in shape: two on one day, one with a fifth timestamp, one with only an
    // entry time, one crossing midnight, and one dated after every case's end.
    addRecord("2406001", "20240503", "2024-05-03 09:00:00", "2024-05-03 12:00:00");
    addRecord("2406001", "20240503", "2024-05-03 13:00:00", "2024-05-03 18:00:59");
    addRecord("2406001", "20240515", "2024-05-15 08:10:00", "2024-05-15 17:00:00", "2024-05-15 08:00:00");
    addRecord("2406001", "20240614", "2024-06-14 09:00:00", "2024-06-14 18:00:00");
    addRecord("2406001", "20240615", "2024-06-15 09:00:00", "2024-06-15 18:00:00"); // after every period
    addRecord("2406002", "20240507", "", "", "2024-05-07 09:00:00", "2024-05-07 18:00:00");
    addRecord("2406002", "20240503", "2024-05-03 10:00:00", "");
    addRecord("2406003", "20240520", "2024-05-20 22:00:00", "2024-05-21 06:00:00");
    addRecord("2406003", "20240508", "2024-05-08 09:00:00", "2024-05-08 18:00:00");
    // 2401001 is not added here, so the batch also has to cover an employee the test did not
    // create. Five keys are expected back.
    const QStringList swnos{"2406001", "2406002", "2406003", "2406004", "2401001"};

    // Each case is one pay cycle's variant with a period. The second monthly case spans May 1 to
    // June 1, so day 1 falls inside it twice. The daily case is May 3, which holds both of
    // 2406001's split records and 2406002's entry-only record.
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
        // The rows of one statement are split by employee number. Only the numbers in swnos become
        // keys.
        const QHash<QString, TPivotRow> batch = foPivotRowsBySwno(ds, swnos);
        // Every requested employee, with or without records, must come back as a key. That gives
        // five entries.
        ASSERT_EQ(batch.size(), swnos.size());
        for (const QString& swno : swnos) {
            const TPivotRow own = single(c.variant, swno, c.start, c.end);
            // A label added to each failed expectation: the employee, the variant as a number, and
            // the start date.
            const std::string what = q(swno) + " " + std::to_string(int(c.variant)) + " " + q(c.start.toString());
            EXPECT_EQ(batch.value(swno), own) << what;
            // The same calculation input is run over the batch row and the single row. Matching
            // rows must also give the same minutes, days and pay.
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

// A run over pay rows of two periods reads each period's rows together, in as many statements
// as the batch size asks, and computes exactly what one query per row computes.
TEST_F(PivotBatchTest, ARunReadsTheRowsOfAPeriodTogetherWithTheSameResults) {
    // Each period is a SQL value fragment. Three rows cover all of May and two start on the 2nd,
    // so the prefetch sees two distinct periods.
    const char* may = "'20240501', '20240531'";
    const char* half = "'20240502', '20240531'";
    struct Row {
        const char* swno;
        const char* period;
    } rows[] = {{"2401001", may}, {"2401002", half}, {"2403001", may}, {"2406001", may}, {"2406002", half}};
    for (const char* swno : {"2406001", "2406002"}) addEmployee(worker(swno, "사원"));
    // 2406001 works 08:00 to 17:00 on the 2nd, inside its period that starts that day.
    addRecord("2406001", "20240502", "2024-05-02 08:00:00", "2024-05-02 17:00:00");
    // 2406002's only record is on the 1st, one day before its period. Its row must come out empty.
    addRecord("2406002", "20240501", "2024-05-01 08:00:00", "2024-05-01 17:00:00"); // before its period
    for (const Row& r : rows)
        addPayRow("20240610", r.swno, "2", "inmgubun, inkum, inpaynalop1, inpaynalop2", std::string("'0', 10000, ") + r.period);

    // Runs every pay row with a prefetch of the given batch size. The number of statements it
    // issued is returned through the pointer, and each row comes back as "swno time days pay".
    auto run = [](int batch, int* statements) {
        TClientDataSet ds(nullptr, QStringLiteral("cdsIpmIcCom"));
        pAddPayCalcFields(ds);
        ds.OnCalcFields = [](TClientDataSet& d) { pCalcPayFields(d, TPayCycle::Monthly); };
        // Sorting by inswno fixes the visit and output order: 2401001, 2401002, 2403001, 2406001,
        // 2406002. The positions checked at the end rely on this order.
        ds.setIndexFieldNames(QStringLiteral("inswno"));
        EXPECT_TRUE(fbTableOpen(frmMainLinks().sckiTotal, ds, QStringLiteral("dstpOpen1"),
                                PayRowSql::fsOpenSql(gsMId, gsHcode, QStringLiteral("20240610"), TPayCycle::Monthly, false)));
        // The calculation takes its pivot rows from the prefetch instead of querying once per row.
        // The prefetch reads the periods of all rows in ds.
        TPayWorkCalc calc(ds, TPayCycle::Monthly);
        TPayPivotPrefetch prefetch(ds, TPayCycle::Monthly, batch);
        calc.setPivotSource([&](const QString& swno, const QDate& start, const QDate& end) {
            return prefetch.pivot(swno, start, end);
        });
        // For each row, the calculation gets that row's period and employee number and writes
        // inworktime, inworkday and inworkckum.
        foRunRows(ds, [&] {
            calc.pCalcWorkTime(ds.FieldByName(QStringLiteral("inpaynalop1")).AsString(),
                               ds.FieldByName(QStringLiteral("inpaynalop2")).AsString(),
                               ds.FieldByName(QStringLiteral("inswno")).AsString());
        });
        *statements = prefetch.statements();
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(QStringLiteral("inswno")).AsString() + QLatin1Char(' ') +
                       ds.FieldByName(QStringLiteral("inworktime")).AsString() + QLatin1Char(' ') +
                       ds.FieldByName(QStringLiteral("inworkday")).AsString() + QLatin1Char(' ') +
                       ds.FieldByName(QStringLiteral("inworkckum")).AsString();
        return out;
    };
    int one = 0, grouped = 0, pairs = 0;
    // The same rows are run with batch sizes 1, 100 and 2. All three outputs must match.
    const QStringList perRow = run(1, &one), together = run(100, &grouped), byTwo = run(2, &pairs);
    // With a batch size of 1, each of the five rows costs one statement.
    EXPECT_EQ(one, 5);
    EXPECT_EQ(grouped, 2);  // the three rows of May, then the two from the 2nd
    EXPECT_EQ(pairs, 3);    // May: two, then one; from the 2nd: two
    EXPECT_EQ(together, perRow);
    EXPECT_EQ(byTwo, perRow);
    // No rest is configured in this run, so the whole 9 hours count. At the row's inkum of 10000
    // that gives 90000.
    EXPECT_EQ(perRow.at(3), u("2406001 9시0분 1일 90000")); // no rest periods: 08:00-17:00 whole
    // The time column is empty, which leaves two spaces between the number and "0일".
    EXPECT_EQ(perRow.at(4), u("2406002  0일 0"));
}

} // namespace
