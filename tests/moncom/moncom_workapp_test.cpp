// The month's approved requests read in one statement give exactly what one statement per
// employee gave: same employees in the same order, same requests in the same order, same
// values. Checked on the fixture (with a request filed in another branch and states stored
// three ways) and on a generated branch of several hundred employees.
#include "moncommodel.h"
#include "moncomsql.h"
#include "teststack.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using orvtest::pgQuery;
using orvtest::Row;

namespace {

std::string s(const QString& q) { return q.toStdString(); }

// The per-employee way: the count statement for the order, then one detail statement each.
std::vector<Row> perEmployee(const QString& mid, const QString& hcode, const QString& first, const QString& last) {
    std::vector<Row> out;
    for (const Row& c : pgQuery("orvmember", s(fsWorkAppCountSql(mid, hcode, first, last)))) {
        const auto rows = pgQuery("orvmember", s(fsWorkAppDetailSql(mid, hcode, first, last,
                                                                    QString::fromStdString(*c[0]))));
        out.insert(out.end(), rows.begin(), rows.end());
    }
    return out;
}

// The one statement, without its count column.
std::vector<Row> oneStatement(const QString& mid, const QString& hcode, const QString& first, const QString& last) {
    auto rows = pgQuery("orvmember", s(fsWorkAppMonthSql(mid, hcode, first, last)));
    for (Row& r : rows) r.pop_back();
    return rows;
}

QString col(const Row& r, int i) { return r[size_t(i)] ? QString::fromStdString(*r[size_t(i)]) : QString(); }

// The rows as the screen keeps them (the detail columns' order: inwswno, inwidcode, inwseq,
// inwdate, inwgubn, inwgubn1, inwdate1, inwdate2, inwchangetime, inwtime1, inwtime2, gubun).
QList<TWorkAppEntry> entries(const std::vector<Row>& rows) {
    QList<TWorkAppEntry> out;
    for (const Row& r : rows) {
        TWorkAppEntry e;
        e.inwswno = col(r, 0);
        e.inwidcode = col(r, 1);
        e.inwseq = col(r, 2).toInt();
        e.inwdate = col(r, 3);
        e.inwgubn = col(r, 4);
        e.inwdate1 = col(r, 6);
        e.inwdate2 = col(r, 7);
        e.inwtime1 = col(r, 9);
        e.inwtime2 = col(r, 10);
        e.gubun = col(r, 11);
        out << e;
    }
    return out;
}

struct Month {
    const char *mid, *hcode, *first, *last;
};

// Compares both ways for a month and checks the grouping the screen makes of the one list;
// returns how many requests the month has.
size_t compareMonth(const Month& m) {
    const QString mid = QString::fromLatin1(m.mid), hcode = QString::fromLatin1(m.hcode),
                  first = QString::fromLatin1(m.first), last = QString::fromLatin1(m.last);
    const auto expected = perEmployee(mid, hcode, first, last);
    const auto got = oneStatement(mid, hcode, first, last);
    EXPECT_EQ(got, expected) << m.mid << ' ' << m.hcode << ' ' << m.first;

    pSetWorkApp(entries(got));
    const auto counts = pgQuery("orvmember", s(fsWorkAppCountSql(mid, hcode, first, last)));
    EXPECT_EQ(grrswcnt, int(counts.size()) - 1);
    EXPECT_EQ(grrWorkApp.size(), qsizetype(counts.size()));
    int widest = -1;
    for (size_t i = 0; i < counts.size() && i < size_t(grrWorkApp.size()); ++i) {
        const QString swno = QString::fromStdString(*counts[i][0]);
        EXPECT_EQ(grrWorkApp[qsizetype(i)].first().inwswno, swno);
        EXPECT_EQ(grrWorkApp[qsizetype(i)].size(), std::stoi(*counts[i][1]));
        for (const TWorkAppEntry& e : grrWorkApp[qsizetype(i)]) EXPECT_EQ(e.inwswno, swno);
        EXPECT_EQ(foWorkAppOf(swno).size(), grrWorkApp[qsizetype(i)].size());
        widest = qMax(widest, int(grrWorkApp[qsizetype(i)].size()) - 1);
    }
    EXPECT_EQ(grrcnt, widest);
    EXPECT_TRUE(foWorkAppOf(QStringLiteral("nobody")).isEmpty());
    return expected.size();
}

TEST(MonComWorkApp, OneStatementEqualsOnePerEmployeeOnTheFixture) {
    const Month months[] = {
        {"FIXA", "B01", "20240501", "20240531"},
        {"FIXA", "B01", "20240401", "20240430"},
        {"FIXA", "B02", "20240501", "20240531"},
        {"FIXA", "B01", "20240601", "20240630"}, // none
        {"NOSUCH", "B01", "20240501", "20240531"},
    };
    size_t total = 0;
    for (const Month& m : months) total += compareMonth(m);
    EXPECT_GT(total, 0u) << "the fixture has no approved request in these months";
    pClearWorkApp();
    EXPECT_EQ(grrswcnt, -1);
    EXPECT_EQ(grrcnt, -1);
}

std::string shellQuote(const std::string& v) {
    std::string out = "'";
    for (char c : v) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

TEST(MonComWorkApp, OneStatementEqualsOnePerEmployeeOnALargeBranch) {
    const auto& stack = orvtest::Stack::get();
    std::string pattern = (fs::temp_directory_path() / "orvantik-large-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::string gen = shellQuote(stack.buildDir + "/db/orvantik-demogen") + " --out " + shellQuote(dir.string()) +
                            " --base-server 127.0.0.1 --member-server 127.0.0.1 --db-host 127.0.0.1"
                            " --today 20240515 --employees 400";
    ASSERT_EQ(std::system(gen.c_str()), 0) << gen;
    const std::string load = "PGPASSFILE=" + shellQuote(stack.passfile) + " psql -X -q -v ON_ERROR_STOP=1 -h " +
                             stack.pgHost + " -p " + std::to_string(stack.pgPort) + " -U orvapp -d orvmember -f " +
                             shellQuote((dir / "member.sql").string()) + " >/dev/null";
    ASSERT_EQ(std::system(load.c_str()), 0) << load;

    EXPECT_EQ(orvtest::pgValue("orvmember", "select count(*) from inmast where inhcode = 'GANGNAM'"), "400");
    size_t total = 0;
    for (const char* hcode : {"GANGNAM", "HONGDAE"})
        for (const auto& [first, last] : {std::pair{"20240201", "20240229"}, {"20240301", "20240331"},
                                          {"20240401", "20240430"}, {"20240501", "20240531"}})
            total += compareMonth({"DEMO", hcode, first, last});
    EXPECT_GT(total, 100u) << "the large branch has too few approved requests to show anything";
    pClearWorkApp();
    fs::remove_all(dir);
    stack.reset();
}

} // namespace
