// orvantik-loaddriver --env STACK_ENV [--clients 64] [--seconds 60] [--restart-at 30]
//                     --pg-stop "command" --pg-start "command"
// Keep-alive clients send mixed reads and writes to the stack's member server while PostgreSQL
// is stopped and started again in the middle. Afterwards it reports the errors and when they
// happened relative to the restart, how soon service was whole again, and whether every write
// answered as done is in the database. Exit code 0 when all of that is as it must be.
#include "stackenv.h"
#include "wireclient.h"

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Times are seconds on the steady clock from t0, so they compare directly with the restart's
// timestamps.
struct Record {
    double start, end; // seconds since the run began
    bool write, ok;
    std::string error; // for failures
};

struct Options {
    std::string env, pgStop, pgStart;
    int clients = 64;
    double seconds = 60, restartAt = 30;
};

Options parse(int argc, char** argv) {
    Options o;
    // Flags come in flag-value pairs, so i steps by two. An unknown flag throws, which main
    // reports with exit code 2.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--env") o.env = v;
        else if (k == "--clients") o.clients = std::stoi(v);
        else if (k == "--seconds") o.seconds = std::stod(v);
        else if (k == "--restart-at") o.restartAt = std::stod(v);
        else if (k == "--pg-stop") o.pgStop = v;
        else if (k == "--pg-start") o.pgStart = v;
        else throw std::runtime_error("unknown option " + k);
    }
    if (o.env.empty() || o.pgStop.empty() || o.pgStart.empty())
        throw std::runtime_error("usage: orvantik-loaddriver --env FILE --pg-stop CMD --pg-start CMD [--clients N] "
                                 "[--seconds S] [--restart-at S]");
    return o;
}

PGconn* connectDb(const std::string& conninfo) {
    PGconn* c = PQconnectdb(conninfo.c_str());
    if (PQstatus(c) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(c));
    return c;
}

void exec(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    auto st = PQresultStatus(r);
    // The error text is copied before PQclear frees the result it lives in.
    std::string err = PQresultErrorMessage(r);
    PQclear(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) throw std::runtime_error(err);
}

} // namespace

int main(int argc, char** argv) {
    try {
        Options o = parse(argc, argv);
        StackEnv env = StackEnv::read(o.env);
        std::string conninfo = env.conninfo("orvmember");
        int port = std::stoi(env["ORV_MEMBER_PORT"]);
        {
            PGconn* c = connectDb(conninfo);
            // The table is made afresh so stored rows come from this run only. The key (client,
            // seq) identifies each acknowledged write, and the grant lets orv_member insert and
            // read.
            exec(c, "set client_min_messages = warning; drop table if exists srvload; create table srvload "
                    "(client int, seq int, payload text, primary key (client, seq)); "
                    "grant select, insert on srvload to orv_member");
            PQfinish(c);
        }
        // Over TLS when the stack serves it, as its clients would.
        if (env["ORV_TLS"] == "1") WireClient::useTls(env["ORV_CA_FILE"]);
        WireClient::loginFixture(port);

        auto t0 = Clock::now();
        auto since = [&] { return std::chrono::duration<double>(Clock::now() - t0).count(); };
        std::atomic<bool> stop{false};
        std::mutex m;
        std::vector<Record> records;
        std::map<int, std::vector<int>> acked; // client -> seqs answered as written

        std::vector<std::thread> clients;
        for (int k = 0; k < o.clients; ++k) {
            clients.emplace_back([&, k] {
                WireClient w(port);
                // Each thread seeds its generator with its own index, so each client's mix repeats
                // from run to run. Each keeps its own connection, records and sequence numbers, so
                // no lock is taken per request.
                std::mt19937 rng(static_cast<unsigned>(k));
                std::vector<Record> mine;
                std::vector<int> myAcked;
                int seq = 0;
                while (!stop) {
                    // About three requests in ten are writes; of the reads, about half fetch the
                    // client's latest 20 rows and half count them.
                    Record r{since(), 0, rng() % 10 < 3, false, {}};
                    std::string ks = std::to_string(k);
                    std::string sql;
                    if (r.write) {
                        // seq advances before each write attempt, so a failed write's number is
                        // never reused; only numbers answered with 200 enter myAcked.
                        ++seq;
                        sql = "insert into srvload values (" + ks + ", " + std::to_string(seq) + ", '부하 시험 " + ks +
                              "-" + std::to_string(seq) + "')";
                    } else if (rng() % 2) {
                        sql = "select seq, payload from srvload where client = " + ks + " order by seq desc limit 20";
                    } else {
                        sql = "select count(*) from srvload where client = " + ks;
                    }
                    try {
                        WireResponse res = r.write ? w.execute("dstpFind1", sql) : w.open("dstpFind1", sql);
                        r.ok = res.status == 200;
                        if (!r.ok) r.error = std::to_string(res.status) + " " + res.body.substr(0, 120);
                        if (r.ok && r.write) myAcked.push_back(seq);
                    } catch (const std::exception& e) {
                        r.error = std::string("transport: ") + e.what();
                    }
                    r.end = since();
                    mine.push_back(std::move(r));
                    // After a transport failure the thread waits 10 ms, so clients do not spin
                    // while the database or server is down.
                    if (!mine.back().ok && mine.back().error.rfind("transport", 0) == 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                // Results are merged only once, when a thread ends, under the one mutex.
                std::lock_guard lock(m);
                records.insert(records.end(), mine.begin(), mine.end());
                acked[k] = std::move(myAcked);
            });
        }

        std::this_thread::sleep_for(std::chrono::duration<double>(o.restartAt));
        double stopBegan = since();
        int rc1 = std::system(o.pgStop.c_str());
        double stopped = since();
        // std::system blocks, so back is when the start command returned.
        int rc2 = std::system(o.pgStart.c_str());
        double back = since();
        if (rc1 != 0 || rc2 != 0) std::fprintf(stderr, "warning: the restart commands failed (%d, %d)\n", rc1, rc2);
        // The run continues to o.seconds in all; if the restart ran past that, the wait is zero
        // and stop is set at once.
        std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, o.seconds - since())));
        stop = true;
        for (auto& t : clients) t.join();
        double total = since();

        // Every write answered as done must be there.
        PGconn* c = connectDb(conninfo);
        PGresult* res = PQexec(c, "select client, seq from srvload");
        std::set<std::pair<int, int>> stored;
        for (int i = 0; i < PQntuples(res); ++i)
            stored.emplace(std::atoi(PQgetvalue(res, i, 0)), std::atoi(PQgetvalue(res, i, 1)));
        PQclear(res);
        exec(c, "drop table srvload");
        PQfinish(c);
        long ackedWrites = 0, missing = 0;
        // Each acknowledged (client, seq) pair must be stored: client 3 answered for seqs 1, 2 and
        // 4, with only (3,1) and (3,2) stored, counts one missing.
        for (const auto& [k, seqs] : acked)
            for (int s : seqs) {
                ++ackedWrites;
                if (!stored.count({k, s})) ++missing;
            }

        long reads = 0, writes = 0, errors = 0, outside = 0;
        double firstError = -1, lastError = -1, lastErrorEnd = -1, firstOkAfterBack = -1, maxLatencyAfterBack = 0;
        std::map<std::string, long> kinds;
        for (const auto& r : records) {
            (r.write ? writes : reads)++;
            // Counts only requests sent at or after back, failed ones included, since it comes
            // before the success branch.
            if (r.start >= back && r.end - r.start > maxLatencyAfterBack) maxLatencyAfterBack = r.end - r.start;
            if (r.ok) {
                // Stays -1 when no request succeeded after back, which fails the run.
                if (r.end >= back && (firstOkAfterBack < 0 || r.end < firstOkAfterBack)) firstOkAfterBack = r.end;
                continue;
            }
            ++errors;
            // Errors are grouped by their first 100 characters, so messages differing only later
            // are counted together.
            ++kinds[r.error.substr(0, 100)];
            // In flight at the restart: sent before the database was back, answered after it began to stop.
            if (!(r.start < back && r.end >= stopBegan)) ++outside;
            if (firstError < 0 || r.end < firstError) firstError = r.end;
            lastError = std::max(lastError, r.end);
            lastErrorEnd = std::max(lastErrorEnd, r.end);
        }
        // Back at 32.0 s with the last failure at 33.2 s gives 1.2 s; failures all ending before
        // back give 0.
        double fullService = lastErrorEnd > back ? lastErrorEnd - back : 0;

        std::printf("clients %d, %.1f s, %ld requests (%ld reads, %ld writes), %.0f requests/s\n", o.clients, total,
                    reads + writes, reads, writes, (reads + writes) / total);
        std::printf("PostgreSQL stop began at +%.3f s, stopped at +%.3f s, back at +%.3f s\n", stopBegan, stopped, back);
        std::printf("errors: %ld", errors);
        if (errors)
            std::printf(", first %+.0f ms and last %+.0f ms from the stop's beginning", (firstError - stopBegan) * 1000,
                        (lastError - stopBegan) * 1000);
        std::printf("\n");
        for (const auto& [text, n] : kinds) std::printf("  %5ld x %s\n", n, text.c_str());
        std::printf("errors outside the restart window: %ld\n", outside);
        std::printf("full service: last failed request %.0f ms after the database was back; first success %.0f ms "
                    "after; slowest request sent after it %.0f ms\n",
                    fullService * 1000, (firstOkAfterBack - back) * 1000, maxLatencyAfterBack * 1000);
        std::printf("writes answered as done: %ld, missing from the database: %ld\n", ackedWrites, missing);
        // Passing needs no failure outside the window, no missing acknowledged write, failures
        // ending within 2 s of back, and a success after it. The exit code is 0 on a pass and 1
        // otherwise.
        bool good = outside == 0 && missing == 0 && fullService <= 2.0 && firstOkAfterBack >= 0;
        std::printf("%s\n", good ? "RESULT: PASS" : "RESULT: FAIL");
        return good ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvantik-loaddriver: %s\n", e.what());
        return 2;
    }
}
