// The work-time pivot and the tax-table reads run on the real member database, with attendance
// records of a scratch employee inserted for the test and removed after it.
#include "insurance.h"
#include "pivotsql.h"
#include "taxcalc.h"
#include "worktime.h"

#include "teststack.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QStringList>

#include <memory>

namespace {

// kMid is also spelled out literally in clear(), so the two must stay equal; every inserted record
// carries kMid and kHcode.
const QString kMid = QStringLiteral("ZZPAYCALC"), kHcode = QStringLiteral("PC1");
// kOther works on the same day as kSwno, and no expected total includes its nine hours, so the
// pivot must filter by employee number.
const QString kSwno = QStringLiteral("990000000001"), kOther = QStringLiteral("990000000002");

struct Table {
    QStringList names;
    // std::nullopt keeps an SQL null apart from an empty string, which pivot() and the checks
    // below rely on.
    QList<QList<std::optional<QString>>> rows;
};

// Opens a new connection per call, closed by the unique_ptr deleter even when an exception leaves
// early. A failed connection or any result other than rows throws, so only row-returning
// statements fit here.
Table query(const QString& sql) {
    std::unique_ptr<PGconn, decltype(&PQfinish)> c(PQconnectdb(orvtest::Stack::get().conninfo("orvmember").c_str()),
                                                   &PQfinish);
    if (PQstatus(c.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(c.get()));
    std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(c.get(), sql.toUtf8().constData()), &PQclear);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) throw std::runtime_error(PQresultErrorMessage(r.get()));
    Table t;
    for (int j = 0; j < PQnfields(r.get()); ++j) t.names << QString::fromUtf8(PQfname(r.get(), j));
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        QList<std::optional<QString>> row;
        for (int j = 0; j < PQnfields(r.get()); ++j)
            row << (PQgetisnull(r.get(), i, j) ? std::nullopt
                                                 : std::optional<QString>(QString::fromUtf8(PQgetvalue(r.get(), i, j))));
        t.rows << row;
    }
    return t;
}

// The pivot's one row as the screen hands it to the calculation.
TPivotRow pivot(const QString& sql) {
    const Table t = query(sql);
    // When no row comes back the check fails but the function goes on: value() then yields nullopt
    // for each column, so every column holds an invalid time.
    EXPECT_EQ(t.rows.size(), 1);
    TPivotRow row;
    for (int j = 0; j < t.names.size(); ++j) {
        const auto& v = t.rows.value(0).value(j);
        // A null column becomes an invalid QDateTime, the same as an empty slot in fixture-built
        // rows. Values are parsed in the seconds format the database returns.
        row.insert(t.names[j], v ? QDateTime::fromString(*v, QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QDateTime());
    }
    return row;
}

QString ts(const char* t) {
    // Quotes a timestamp as an SQL literal, or writes null for a missing one.
    return t ? QStringLiteral("'%1'").arg(QString::fromLatin1(t)) : QStringLiteral("null");
}

class PivotDb : public ::testing::Test {
protected:
    // Inserted once for the whole suite, since the tests only read them. Clearing first removes
    // records left by a run that stopped before TearDownTestSuite.
    static void SetUpTestSuite() {
        clear();
        // Rows of one employee and day get their sequence numbers in insert order.
        add(kSwno, "20240114", "2024-01-14 09:00:00", "2024-01-14 10:00:00", nullptr, nullptr); // before the period
        // These two records of 20 January are numbered in this order, so the 13:00 record is the
        // later one.
        add(kSwno, "20240120", "2024-01-20 08:00:00", "2024-01-20 10:00:00", nullptr, nullptr);
        add(kSwno, "20240120", "2024-01-20 13:00:00", "2024-01-20 17:00:00", nullptr, nullptr); // the day's latest
        add(kOther, "20240120", "2024-01-20 09:00:00", "2024-01-20 18:00:00", nullptr, nullptr);
        add(kSwno, "20240201", "2024-02-01 09:00:00", "2024-02-01 09:45:00", nullptr, nullptr);
        // Recorded in at 09:00 but corrected to 10:00; the corrected time is the one the pivot is
        // expected to return.
        add(kSwno, "20240203", "2024-02-03 09:00:00", "2024-02-03 18:00:00", "2024-02-03 10:00:00", nullptr);
        add(kSwno, "20240205", nullptr, nullptr, "2024-02-05 09:00:00", "2024-02-05 12:00:00"); // corrected only
        add(kSwno, "20240206", "2024-02-06 09:00:00", nullptr, nullptr, nullptr);                // no check-out
        add(kSwno, "20240219", "2024-02-19 09:00:00", "2024-02-19 10:00:00", nullptr, nullptr);
        add(kSwno, "20240301", "2024-03-01 09:00:00", "2024-03-01 09:30:00", nullptr, nullptr);
        add(kSwno, "20240318", "2024-03-18 09:00:00", "2024-03-18 11:00:00", nullptr, nullptr);
    }
    static void TearDownTestSuite() { clear(); }

    static void clear() {
        // Deletes by member id alone, so kOther's record goes too.
        orvtest::pgExec("orvmember", "delete from ininout where inmid = 'ZZPAYCALC'");
    }
    static void add(const QString& swno, const char* day, const char* in, const char* out, const char* inw,
                    const char* outw) {
        orvtest::pgExec("orvmember", QStringLiteral("insert into ininout (inmid, inhcode, inswno, innal, inintime, "
                                                    "inouttime, inintimew, inouttimew) values ('%1', '%2', '%3', '%4', "
                                                    "%5, %6, %7, %8)")
                                         .arg(kMid, kHcode, swno, QString::fromLatin1(day), ts(in), ts(out), ts(inw), ts(outw))
                                         .toStdString());
    }

    // Every call uses daily pay ("1") of 100,000, so inworkckum is 100,000 per worked day.
    // worktcnf "10000" and inrestt "00000" deduct no rest, so minutes are the plain in-to-out
    // spans. The member id goes in lower-cased here but as inserted in
    // MonthlyRowHasEveryDayOfTheMonth, and both are expected to find the records.
    static TWorkTimeResult calc(TWorkVariant v, const QDate& start, const QDate& end, const QString& swno = kSwno) {
        TWorkTimeInput in;
        in.variant = v;
        in.start = start;
        in.end = end;
        in.worktcnf = QStringLiteral("10000");
        in.inrestt = QStringLiteral("00000");
        in.inmgubun = QStringLiteral("1");
        in.inkum = 100000;
        return pCalcWorkTime(in, pivot(fsInoutPivotSql(v, kMid.toLower(), kHcode, swno, start, end)));
    }
};

} // namespace

// 15 January to 14 February: which records each screen counts.
TEST_F(PivotDb, RecordsEachVariantCounts) {
    struct Case {
        const char* what;
        TWorkVariant variant;
        QDate start, end;
        qint64 minutes;
        int days;
    };
    // No case counts 14 January, kOther's record or the 6 February record without a check-out.
    // Monthly keeps the day's latest record and skips the corrected-only one, while weekly takes
    // both. Three months: 1 Feb 45 + 3 Feb 480 + 19 Feb 60 + 1 Mar 30 = 615. Five weeks: 19 Feb 60
    // + 1 Mar 30 + 18 Mar 120 = 210. Daily counts neither a corrected-only record nor one without
    // a check-out.
    const Case cases[] = {
        // 20 Jan: the later record only (240); 1 Feb 45; 3 Feb corrected in at 10:00 (480).
        {"monthly", TWorkVariant::Monthly, QDate(2024, 1, 15), QDate(2024, 2, 14), 765, 3},
        // both records of 20 Jan (360) and the corrected-only record of 5 Feb (180) as well.
        {"weekly", TWorkVariant::Weekly, QDate(2024, 1, 15), QDate(2024, 2, 14), 1065, 4},
        {"daily, two records", TWorkVariant::Daily, QDate(2024, 1, 20), QDate(2024, 1, 20), 360, 1},
        {"daily, corrected only", TWorkVariant::Daily, QDate(2024, 2, 5), QDate(2024, 2, 5), 0, 0},
        {"daily, no check-out", TWorkVariant::Daily, QDate(2024, 2, 6), QDate(2024, 2, 6), 0, 0},
        // 31 Jan to 1 Mar crosses February whole; 1 Mar and 1 Feb keep their own columns.
        {"monthly over three months", TWorkVariant::Monthly, QDate(2024, 1, 31), QDate(2024, 3, 1), 615, 4},
        // 19 Feb and 18 Mar are both Mondays of a "week 3".
        {"weekly over five weeks", TWorkVariant::Weekly, QDate(2024, 2, 19), QDate(2024, 3, 24), 210, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TWorkTimeResult r = calc(c.variant, c.start, c.end);
        EXPECT_EQ(r.totalMinutes, c.minutes);
        EXPECT_EQ(r.workedDays, c.days);
        // 100,000 per worked day, from the daily pay set in calc.
        EXPECT_EQ(r.inworkckum, 100000 * c.days);
    }
}

TEST_F(PivotDb, MonthlyRowHasEveryDayOfTheMonth) {
    const Table t = query(fsInoutPivotSql(TWorkVariant::Monthly, kMid, kHcode, kSwno, QDate(2024, 2, 1), QDate(2024, 2, 29)));
    ASSERT_EQ(t.rows.size(), 1);
    // 310 = 31 days × 5 slots × in and out, so a 29-day February still has columns up to day 31
    // (inmon311 is day 31, slot 1).
    EXPECT_EQ(t.names.size(), 310);
    EXPECT_TRUE(t.names.contains(QStringLiteral("inmon311")));
    // Day 03, slot 1 holds the corrected check-in of 10:00, not the recorded 09:00; the check-out
    // has no correction and stays at 18:00.
    EXPECT_EQ(t.rows[0][t.names.indexOf(QStringLiteral("inmon031"))], QStringLiteral("2024-02-03 10:00:00"));
    EXPECT_EQ(t.rows[0][t.names.indexOf(QStringLiteral("outmon031"))], QStringLiteral("2024-02-03 18:00:00"));
}

// Values reach the statement as literals only.
TEST_F(PivotDb, EmployeeNumberWithAQuoteIsAValue) {
    // Spliced into the statement text, the trailing condition would match every row; zero minutes
    // and days show the number is compared as one value.
    const TWorkTimeResult r = calc(TWorkVariant::Weekly, QDate(2024, 1, 15), QDate(2024, 1, 21), QStringLiteral("99' or ''='"));
    EXPECT_EQ(r.totalMinutes, 0);
    EXPECT_EQ(r.workedDays, 0);
}

TEST(TaxTablesDb, VersionInForceAndRatesAsStored) {
    const Table v2025 = query(fsIntaxVersionSql(QStringLiteral("20250115")));
    // The version in force on 15 January 2025 is the one dated 20240301, with 652 rows; every row
    // of the result carries that date.
    ASSERT_EQ(v2025.rows.size(), 652);
    QList<TIntaxRow> rows;
    for (const auto& c : v2025.rows) {
        EXPECT_EQ(c[0], QStringLiteral("20240301"));
        TIntaxRow r;
        r.tdate = *c[0];
        r.tseq = c[1]->toInt();
        r.tgkumk = c[2]->toLongLong();
        r.thkumk = c[3]->toLongLong();
        // Columns 4 to 14 are eleven amounts, and 16 and 17 are rate texts converted by
        // fnRateMilli, in the same positions loadIntaxCsv reads.
        for (int n = 0; n < 11; ++n) r.tkumk[n] = c[4 + n]->toLongLong();
        r.tkkumk = c[15]->toLongLong();
        r.tkrate1 = fnRateMilli(*c[16]);
        r.tkrate2 = fnRateMilli(*c[17]);
        rows << r;
    }
    EXPECT_EQ(fnIncomeTax(rows, 2500000, QStringLiteral("1")), 35600);
    EXPECT_EQ(fnIncomeTax(rows, 12500000, QStringLiteral("3")), 2083340);

    // Even 1 January 2020, earlier than 20230228, returns rows of the 20230228 version.
    const Table before = query(fsIntaxVersionSql(QStringLiteral("20200101")));
    ASSERT_FALSE(before.rows.isEmpty());
    EXPECT_EQ(before.rows[0][0], QStringLiteral("20230228"));

    // Only the columns the health check needs are filled; the amounts of columns 5 to 7 and the
    // second rate stay at their defaults.
    const Table rates = query(fsBoyuntaxSql());
    EXPECT_EQ(rates.rows.size(), 16);
    QList<TBoyuntaxRow> list;
    for (const auto& c : rates.rows) {
        TBoyuntaxRow r;
        r.bygubn = *c[0];
        r.bydate = *c[1];
        r.bycode = *c[2];
        r.bygkumk = c[3]->toLongLong();
        r.byhkumk = c[4]->toLongLong();
        r.byrate1 = fnRateMilli(*c[8]);
        r.byrate3 = fnRateMilli(*c[10]);
        list << r;
    }
    // The health row of kind "B" that applies on 15 November 2026.
    const auto health = foRateRow(list, QStringLiteral("B"), QStringLiteral("20261115"));
    ASSERT_TRUE(health.has_value());
    EXPECT_EQ(fnHealthInsurance(3000000, *health), 107850);
    // Long-term care is computed from the health premium of 107,850, not from the wage.
    EXPECT_EQ(fnLongTermCare(107850, *health), 14170);
}
