// orvantik-serverbench STACK_ENV
// The same queries through orvantik-server and straight through libpq, side by side in one run:
// a one-row lookup, a 1,000-row x 30-column select, a 50 KB photo row (medians, each including
// the decoding a client does), and the one-row lookup's throughput with 4 concurrent clients,
// with the server and PostgreSQL sharing two cores. Prints each figure as a ratio to libpq.
// Environment: ORV_BENCH_THREADS (server threads, 2), ORV_BENCH_POOL (pool size, 4),
// ORV_BENCH_PIN=0 (no pinning).
#include "memberlogin.h"
#include "stackenv.h"
#include "wireclient.h"

#include <libpq-fe.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

PGconn* connectDb(const std::string& conninfo) {
    PGconn* c = PQconnectdb(conninfo.c_str());
    if (PQstatus(c) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(c));
    return c;
}

void exec(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    auto st = PQresultStatus(r);
    std::string err = PQresultErrorMessage(r);
    PQclear(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) throw std::runtime_error(err);
}

// What a client does with the rows straight from libpq: read every value, unescape a photo.
size_t directQuery(PGconn* c, const std::string& sql, bool bytea) {
    PGresult* r = PQexec(c, sql.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) throw std::runtime_error(PQresultErrorMessage(r));
    size_t n = 0;
    for (int i = 0; i < PQntuples(r); ++i)
        for (int j = 0; j < PQnfields(r); ++j) {
            if (bytea && PQftype(r, j) == 17) {
                size_t len = 0;
                unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(r, i, j)), &len);
                n += len;
                PQfreemem(b);
            } else {
                n += static_cast<size_t>(PQgetlength(r, i, j)) + (PQgetisnull(r, i, j) ? 1 : 0);
            }
        }
    PQclear(r);
    return n;
}

// The same through the server: the JSON parsed into a document, as the client's layer does.
size_t serverQuery(WireClient& w, const std::string& sql) {
    WireResponse r = w.open("dstpFind1", sql);
    if (r.status != 200) throw std::runtime_error(r.body);
    rapidjson::Document d;
    d.Parse(r.body.c_str(), r.body.size());
    if (d.HasParseError()) throw std::runtime_error("bad JSON");
    return d["rows"].Size();
}

// Medians of two ways of doing the same thing, taken alternately so that both see the same load
// on a machine that is doing other work too.
std::pair<double, double> medianMicros(int iterations, const std::function<void(int)>& a,
                                       const std::function<void(int)>& b) {
    for (int i = 0; i < std::min(iterations / 10 + 5, 100); ++i) a(i), b(i); // warm-up
    std::vector<double> ta, tb;
    auto time = [](const std::function<void(int)>& f, int i) {
        auto s = Clock::now();
        f(i);
        return std::chrono::duration<double, std::micro>(Clock::now() - s).count();
    };
    for (int i = 0; i < iterations; ++i) {
        ta.push_back(time(a, i));
        tb.push_back(time(b, i));
    }
    auto median = [](std::vector<double>& t) {
        std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
        return t[t.size() / 2];
    };
    return {median(ta), median(tb)};
}

// Requests per second of `clients` threads, each with its own connection, for `seconds`.
template <class MakeWorker> double throughput(int clients, double seconds, MakeWorker make) {
    std::atomic<long> done{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int k = 0; k < clients; ++k)
        threads.emplace_back([&, k] {
            auto work = make(k);
            long n = 0;
            while (!stop) {
                work(static_cast<int>(n));
                ++n;
            }
            done += n;
        });
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& t : threads) t.join();
    return static_cast<double>(done) / seconds;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: orvantik-serverbench BUILD_DIR/test-stack.env\n");
        return 2;
    }
    try {
        StackEnv env = StackEnv::read(argv[1]);
        std::string conninfo = env.conninfo("orvmember");
        PGconn* setup = connectDb(conninfo);
        // 29 columns after the key, of the kinds the screens read.
        const std::pair<const char*, const char*> kinds[] = {
            {"text", "'직원 이름 ' || g"}, {"int", "g * 7"}, {"numeric(22,2)", "g * 1234.56"},
            {"timestamp", "timestamp '2024-01-01' + g * interval '1 hour'"}, {"text", "'20240101'"},
            {"boolean", "g % 2 = 0"}};
        std::string cols, select = "insert into srvbench_wide select g";
        for (int i = 1; i <= 29; ++i) {
            cols += ", c" + std::to_string(i) + " " + kinds[i % 6].first;
            select += std::string(", ") + kinds[i % 6].second;
        }
        exec(setup, "set client_min_messages = warning; drop table if exists srvbench_wide, srvbench_photo");
        exec(setup, "create table srvbench_wide (id int primary key" + cols + ")");
        exec(setup, select + " from generate_series(1, 1000) g");
        exec(setup, "create table srvbench_photo (id int primary key, photo bytea)");
        exec(setup, "insert into srvbench_photo select 1, decode(string_agg(lpad(to_hex((random() * 255)::int), 2, '0'),"
                    " ''), 'hex') from generate_series(1, 51200)");
        exec(setup, "grant select on srvbench_wide, srvbench_photo to orv_member");
        exec(setup, "analyze srvbench_wide; analyze srvbench_photo");

        // The server and PostgreSQL share cores 0 and 1; the clients run on the others.
        pid_t postmaster = env.postmasterPid();
        const char* pinEnv = std::getenv("ORV_BENCH_PIN");
        bool pinned = !(pinEnv && std::string(pinEnv) == "0") && pinTo(postmaster, "0,1");
        const char* threadsEnv = std::getenv("ORV_BENCH_THREADS");
        std::string threads = threadsEnv ? threadsEnv : "2";
        const char* poolEnv = std::getenv("ORV_BENCH_POOL");
        std::string pool = poolEnv ? poolEnv : "4";
        // TLS as the stack serves it (libpq then asks for it too), else plain HTTP on loopback; the
        // server's own checks log in as the gate role, the fixture member's requests as its role,
        // as the stack's servers do.
        const bool tls = env["ORV_TLS"] == "1";
        const std::string tlsDir = env["ORV_STACK_DIR"] + "/tls/";
        const std::string tlsConf = tls ? "[tls]\nenabled = true\ncert_file = " + tlsDir + "server.pem\nkey_file = " +
                                              tlsDir + "server.key\n"
                                        : "[tls]\nenabled = false\n";
        if (tls) WireClient::useTls(env["ORV_CA_FILE"]);
        const std::string gate = "host=" + env["ORV_PGHOST"] + " port=" + env["ORV_PGPORT"] +
                                 " dbname=orvmember user=" + env["ORV_GATE_USER"] + " passfile=" + env["ORV_PGPASSFILE"];
        ExtraServer server(env,
                           "role = member\nthreads = " + threads + "\n" + tlsConf + "[auth]\nsecret_file = " +
                               env["ORV_SECRET_FILE"] + "\n[database]\nconninfo = " + gate + "\npool_size = " + pool +
                               "\nmember_pool_size = " + pool + "\n",
                           pinned ? "0,1" : "");
        if (pinned) pinTo(0, "2,3,4,5,6,7");

        WireClient::loginFixture(server.port());
        WireClient wire(server.port());
        // libpq as the same member's role, under the same rules.
        const std::string fixa =
            orvtest::memberConninfo(env["ORV_PGHOST"], env["ORV_PGPORT"], "orvmember", "FIXA", env["ORV_SECRET_FILE"]) +
            (tls ? " sslmode=require" : " sslmode=disable");
        PGconn* direct = connectDb(fixa);
        auto oneRow = [](int i) {
            return "select id, c1, c2, c3 from srvbench_wide where id = " + std::to_string(1 + i % 1000);
        };
        const std::string wide = "select * from srvbench_wide order by id";
        const std::string photo = "select id, photo from srvbench_photo where id = 1";

        struct Row {
            const char* name;
            double server, direct;
        };
        std::vector<Row> rows;
        auto measure = [&](const char* name, int n, const std::function<void(int)>& viaServer,
                           const std::function<void(int)>& viaLibpq) {
            auto [s, d] = medianMicros(n, viaServer, viaLibpq);
            rows.push_back({name, s, d});
        };
        measure("one-row lookup (median us)", 3000, [&](int i) { serverQuery(wire, oneRow(i)); },
                [&](int i) { directQuery(direct, oneRow(i), false); });
        measure("1,000 x 30 select (median us)", 200, [&](int) { serverQuery(wire, wide); },
                [&](int) { directQuery(direct, wide, false); });
        measure("50 KB photo row (median us)", 500, [&](int) { serverQuery(wire, photo); },
                [&](int) { directQuery(direct, photo, true); });
        // Throughput in alternating rounds, for the same reason.
        double tpServer = 0, tpDirect = 0;
        for (int round = 0; round < 3; ++round) {
            tpServer += throughput(4, 1.0, [&](int) {
                auto w = std::make_shared<WireClient>(server.port());
                return [w, &oneRow](int i) { serverQuery(*w, oneRow(i)); };
            }) / 3;
            tpDirect += throughput(4, 1.0, [&](int) {
                std::shared_ptr<PGconn> c(connectDb(fixa), PQfinish);
                return [c, &oneRow](int i) { directQuery(c.get(), oneRow(i), false); };
            }) / 3;
        }

        std::printf("%-34s %12s %12s %8s\n", "", "server", "libpq", "ratio");
        for (const auto& r : rows)
            std::printf("%-34s %12.1f %12.1f %7.2fx\n", r.name, r.server, r.direct, r.server / r.direct);
        std::printf("%-34s %12.0f %12.0f %7.2fx\n", "4 clients, one-row (requests/s)", tpServer, tpDirect,
                    tpServer / tpDirect);
        std::printf("(server and PostgreSQL %s; %s)\n", pinned ? "pinned to cores 0-1, clients on 2-7" : "not pinned",
                    tls ? "both over TLS" : "both plain");

        exec(setup, "drop table srvbench_wide, srvbench_photo");
        PQfinish(direct);
        PQfinish(setup);
        if (pinned) pinTo(postmaster, "0,1,2,3,4,5,6,7");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvantik-serverbench: %s\n", e.what());
        return 1;
    }
    return 0;
}
