// orvantik-payrunbench [--employees N] [--days D] [--rounds R] [--batch B]
//
// "예상금액계산" (the expected amounts of every pay row) of the monthly pay screen for N monthly
// employees with D days of attendance records each (generated, default 1,000 x 31), run on the
// real screen (offscreen) through the real member server, against the same pivot queries sent
// straight through libpq. The libpq query of each row runs right after the screen has done that
// row (from the screen's progress signal) and its time is taken out of the command's, so the two
// take turns row by row and a machine that gets busier or quieter meanwhile weighs on both
// alike. Also the same command with the pivots of B rows (default 100) read in one statement.
// Prints the medians over the rounds, the ratio with its target, and whether both screen runs
// computed the same rows; exits 1 when the target is missed or the results differ. The screen
// logs in through the member server as the generated member's branch (its password made for the
// run), as a user does, and the libpq side connects as that member's database role.
#include "payrundata.h"
#include "benchstack.h"

#include "clientdataset.h"
#include "installsettings.h"
#include "mainlinks.h"
#include "pivotsql.h"
#include "serverauth.h"
#include "session.h"
#include "tableopen.h"
#include "tfrmipmicmpay.h"

#include <QApplication>
#include <QDateEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(const std::function<void()>& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// What a run computed, row by row in the order shown.
QStringList results(TClientDataSet& ds) {
    QStringList out;
    const QStringList fields{"inswno", "inworktime", "inworkday", "inworkckum", "inworkweek"};
    for (int p = 0; p < ds.RecordCount(); ++p) {
        QStringList row;
        for (const QString& f : fields) row << ds.FieldByName(f).At(p).AsString();
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

// One employee's pivot query, as the screen sends it.
QByteArray pivotSql(const QString& swno) {
    return fsInoutPivotSql(TWorkVariant::Monthly, QString::fromLatin1(payrundata::kMid),
                           QString::fromLatin1(payrundata::kHcode), swno, QDate(2024, 5, 1), QDate(2024, 5, 31))
        .toUtf8();
}

long readAll(PGconn* c, const QByteArray& sql) {
    PGresult* r = PQexec(c, sql.constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const std::string error = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(error);
    }
    long values = 0;
    for (int j = 0; j < PQnfields(r); ++j)
        if (!PQgetisnull(r, 0, j) && PQgetvalue(r, 0, j)[0]) ++values;
    PQclear(r);
    return values;
}

} // namespace

int main(int argc, char** argv) {
    int employees = 1000, days = 31, rounds = 5, batch = 100;
    for (int i = 1; i < argc; ++i) {
        auto next = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
        if (!std::strcmp(argv[i], "--employees")) employees = next();
        else if (!std::strcmp(argv[i], "--days")) days = next();
        else if (!std::strcmp(argv[i], "--rounds")) rounds = next();
        else if (!std::strcmp(argv[i], "--batch")) batch = next();
        else {
            std::fprintf(stderr, "usage: %s [--employees N] [--days D] [--rounds R] [--batch B]\n", argv[0]);
            return 2;
        }
    }
    if (employees < 1 || days < 1 || days > 31 || rounds < 1 || batch < 2) {
        std::fprintf(stderr, "employees and rounds at least 1, days 1 to 31, batch at least 2\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        BenchStack stack;
        payrundata::Conn pg = payrundata::connect(stack.conninfo("orvmember"));
        payrundata::Conn central = payrundata::connect(stack.conninfo("orvbase"));
        const payrundata::Generated generated = payrundata::create(central.get(), pg.get(), employees, days);
        const long records = generated.records;
        // The baseline runs as the member's own role, under row-level security, as the server
        // runs the screen's requests; set-up and data loading stay with the administrative login.
        payrundata::Conn asMember = payrundata::connect(stack.memberConninfo("orvmember", payrundata::kMid));

        InstallSettings::setFilePath(QString::fromStdString(stack.value("ORV_CLIENT_INI")));
        gsMId = QString::fromLatin1(payrundata::kMid);
        gsHcode = gsUser = QString::fromLatin1(payrundata::kHcode);
        gsDate = QStringLiteral("20240610");
        TMainLinks& links = frmMainLinks();
        pConnectServerPort(links.SQLConnection1, QStringLiteral("HostName= 127.0.0.1"), QString::number(stack.memberPort()));
        // The servers answer nothing before a login: the screen works as the generated branch.
        payrundata::logIn(links.SQLConnection1, generated.branchPassword);

        bool ok = true;
        std::vector<double> perRow, viaLibpq, batched, ratios;
        int statements = 0;
        {
            TfrmIpmIcMPay screen;
            screen.dtpPayDate->setDate(QDate(2024, 6, 10));
            if (!screen.pQuery() || screen.cdsIpmIcCom.RecordCount() != employees)
                throw std::runtime_error("the pay rows could not be read");
            QStringList swnos;
            for (int p = 0; p < screen.cdsIpmIcCom.RecordCount(); ++p)
                swnos << screen.cdsIpmIcCom.FieldByName(QStringLiteral("inswno")).At(p).AsString();
            // The libpq query of the row the screen has just done, when asked to.
            bool alongside = false;
            double straight = 0;
            QObject::connect(&screen, &TfrmIpmIcMPay::runProgress, [&](int done, int) {
                if (alongside) straight += seconds([&] { readAll(asMember.get(), pivotSql(swnos.at(done - 1))); });
            });
            QStringList first, second;
            auto run = [&](int rowsPerStatement, bool withLibpq, QStringList& out) {
                screen.setPivotBatch(rowsPerStatement);
                alongside = withLibpq;
                straight = 0;
                const double t = seconds([&] { screen.AdvGlowButton5Click(); });
                alongside = false;
                if (screen.cdsIpmIcCom.ChangeCount() != employees) throw std::runtime_error("a run stopped early");
                out = results(screen.cdsIpmIcCom);
                screen.pQuery(); // back to the rows as stored
                return t - straight;
            };
            run(1, true, first); // warm-up of every path
            for (int r = 0; r < rounds; ++r) {
                perRow.push_back(run(1, true, first));
                viaLibpq.push_back(straight);
                ratios.push_back(perRow.back() / viaLibpq.back());
                batched.push_back(run(batch, false, second));
            }
            ok &= first == second;
            if (first != second) std::fprintf(stderr, "the batched run computed other results\n");
            // How many statements a batched run sends.
            statements = (employees + batch - 1) / batch;
        }
        payrundata::drop(central.get(), pg.get());
        pServerLogout();
        links.SQLConnection1.Close();
        asMember.reset();
        if (generated.madeRole) payrundata::dropRole(stack);

        const double screenRun = median(perRow), libpq = median(viaLibpq), grouped = median(batched);
        const double ratio = median(ratios);
        std::printf("\n\"예상금액계산\" of %d monthly employees x %d days (%ld records), medians of %d rounds\n", employees,
                    days, records, rounds);
        std::printf("%-52s %9.3f s  %7.2f ms/row\n", "pivot queries straight through libpq (baseline)", libpq,
                    libpq * 1000 / employees);
        std::printf("%-52s %9.3f s  %7.2f ms/row  %5.2fx  <= 1.30x  %s\n", "screen, one pivot query per row (server)",
                    screenRun, screenRun * 1000 / employees, ratio, ratio <= 1.3 ? "ok" : "MISSED");
        QStringList each;
        for (double r : ratios) each << QString::number(r, 'f', 2);
        std::printf("%-52s (median of the rounds' ratios: %s)\n", "", each.join(QLatin1Char(' ')).toUtf8().constData());
        std::printf("%-52s %9.3f s  %7.2f ms/row  %5.2fx  (%d statements)\n",
                    ("screen, pivots of " + std::to_string(batch) + " rows per statement (server)").c_str(), grouped,
                    grouped * 1000 / employees, grouped / libpq, statements);
        std::printf("results of the two screen runs: %s\n", ok ? "identical" : "DIFFERENT");
        ok &= ratio <= 1.3;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvantik-payrunbench: %s\n", e.what());
        return 1;
    }
}
