// The server under pressure: a full pool, slow and endless statements, a database that restarts,
// many clients, oversized requests, a stop signal; and its command line and log.
#include "httpclient.h"
#include "serverprocess.h"
#include "teststack.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <sched.h>
#include <set>
#include <sstream>
#include <thread>

using orvtest::Stack;

namespace {

// Returns a placeholder for anything that is not a JSON string, so a wrong or missing field shows
// up as a readable mismatch instead of a GetString call on a value of another type.
std::string str(const rapidjson::Value& v) { return v.IsString() ? std::string(v.GetString()) : "<not a string>"; }

// A session of the test's own that holds an advisory lock, so a statement of the server that
// asks for the same lock waits exactly as long as the test wants.
class LockHolder {
public:
    // The lock is taken here, on a session of its own, before any server statement asks for it, so
    // the server's `pg_advisory_lock` with the same key blocks until release() or the destructor.
    explicit LockHolder(int key) : key_(key), conn_(PQconnectdb(Stack::get().conninfo("orvmember").c_str())) {
        run("select pg_advisory_lock(" + std::to_string(key_) + ")");
    }
    // Ending the session also drops a session-level advisory lock still held, so a test that stops
    // before release() does not leave the server's statement waiting.
    ~LockHolder() { PQfinish(conn_); }
    void release() { run("select pg_advisory_unlock(" + std::to_string(key_) + ")"); }

private:
    // The result is only freed; a failed statement here goes unnoticed.
    void run(const std::string& sql) { PQclear(PQexec(conn_, sql.c_str())); }
    int key_;
    PGconn* conn_;
};

// Waits until a statement containing marker is waiting in the database.
void waitForStatement(const std::string& marker) {
    // Polls up to 200 times at 25 ms, about 5 s in all; the backend running this probe is excluded
    // because its own query text contains the marker too.
    for (int i = 0; i < 200; ++i) {
        if (orvtest::pgValue("orvmember", "select count(*) from pg_stat_activity where query like '%" + marker +
                                              "%' and pid <> pg_backend_pid()") != "0")
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // A fatal failure here ends only this helper; the calling test records it and goes on.
    FAIL() << "statement " << marker << " never started";
}

// Each call runs on a thread of its own with its own HttpClient, so a request left waiting on a
// lock does not tie up the test's other client.
std::future<HttpResponse> openAsync(int port, const std::string& sql) {
    return std::async(std::launch::async, [port, sql] {
        HttpClient c(port);
        return c.open("dstpFind1", sql);
    });
}

// With one pooled connection held by the blocked statement, the next request waits poolWaitMs
// (200) for a connection, gets none and must be refused; releasing the lock must then free both
// the slow request and the pool.
TEST(ServerFaults, FullPoolAnswers503WithRetryAfterAndRecovers) {
    ServerProcess::Options o;
    o.poolSize = 1;
    o.poolWaitMs = 200;
    ServerProcess server(o);
    // Each test uses its own lock key, so locks taken in one test never block another.
    LockHolder lock(71001);
    auto slow = openAsync(server.port(), "select pg_advisory_lock(71001) /* srvtest-full-pool */");
    waitForStatement("srvtest-full-pool");
    HttpClient c(server.port());
    HttpResponse busy = c.open("dstpFind1", "select 1");
    EXPECT_EQ(busy.status, 503);
    EXPECT_EQ(busy.retryAfter, "1");
    EXPECT_EQ(str(busy.json()["error"]), "no free database connection; try again");
    lock.release();
    EXPECT_EQ(slow.get().status, 200);
    EXPECT_EQ(c.open("dstpFind1", "select 1").status, 200);
}

// Three connections: one stays blocked on the lock, the others serve 50 requests through the
// single event-loop thread, which shows that waiting on the database does not stall the loop.
TEST(ServerFaults, OneWaitingStatementBlocksNoOtherRequest) {
    ServerProcess::Options o;
    o.threads = 1; // even with a single event-loop thread
    o.poolSize = 3;
    ServerProcess server(o);
    LockHolder lock(71002);
    auto slow = openAsync(server.port(), "select pg_advisory_lock(71002) /* srvtest-one-slow */");
    waitForStatement("srvtest-one-slow");
    HttpClient c(server.port());
    for (int i = 0; i < 50; ++i) ASSERT_EQ(c.open("dstpFind1", "select " + std::to_string(i)).status, 200);
    // A zero wait only checks the state and does not block, so the slow request must still be
    // unanswered after all 50.
    EXPECT_EQ(slow.wait_for(std::chrono::seconds(0)), std::future_status::timeout); // still waiting on its lock
    lock.release();
    EXPECT_EQ(slow.get().status, 200);
}

// The 300 ms limit is far below the 5 s sleep, so the database cancels the statement and its
// message and SQLSTATE must come through unchanged; the final request checks that the connection
// is still usable.
TEST(ServerFaults, StatementOutlivingTheTimeoutIsCancelledWithPostgresMessage) {
    ServerProcess::Options o;
    o.statementTimeoutMs = 300;
    ServerProcess server(o);
    HttpClient c(server.port());
    HttpResponse r = c.open("dstpFind1", "select pg_sleep(5)");
    EXPECT_EQ(r.status, 422);
    EXPECT_EQ(str(r.json()["error"]), "canceling statement due to statement timeout");
    EXPECT_EQ(str(r.json()["sqlstate"]), "57014");
    EXPECT_EQ(c.open("dstpFind1", "select 1").status, 200);
}

// With a pool of one, the closing request can succeed only if the server replaces the terminated
// connection.
TEST(ServerFaults, ConnectionKilledUnderARequestGives503AndTheNextRequestSucceeds) {
    ServerProcess::Options o;
    o.poolSize = 1;
    ServerProcess server(o);
    LockHolder lock(71003);
    auto victim = openAsync(server.port(), "select pg_advisory_lock(71003) /* srvtest-victim */");
    waitForStatement("srvtest-victim");
    // `pg_backend_pid()` excludes this statement, whose text also contains the marker, so only the
    // server's backend is terminated.
    orvtest::pgExec("orvmember", "select pg_terminate_backend(pid) from pg_stat_activity "
                                 "where query like '%srvtest-victim%' and pid <> pg_backend_pid()");
    HttpResponse r = victim.get();
    EXPECT_EQ(r.status, 503);
    EXPECT_EQ(str(r.json()["error"]), "database connection lost: terminating connection due to administrator command");
    HttpClient c(server.port());
    EXPECT_EQ(c.open("dstpFind1", "select 1").status, 200);
}

TEST(ServerFaults, DatabaseRestartTheNextRequestSucceeds) {
    // The stack's own servers, their pools full of connections that the restart cuts.
    HttpClient member(Stack::get().memberPort), central(Stack::get().centralPort);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(member.open("dstpFind1", "select 1").status, 200);
    ASSERT_EQ(central.open("dstpFind1", "select 1").status, 200);
    Stack::get().script("pg-restart");
    HttpResponse r = member.open("dstpFind1", "select 'back'::text");
    EXPECT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(str(r.json()["rows"][0][0]), "back");
    EXPECT_EQ(central.open("dstpFind1", "select 1").status, 200);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(member.open("dstpFind1", "select 1").status, 200);
}

// Each of 16 clients sends 40 requests through 4 connections. Every answer carries a tag and a pad
// length unique to its client and turn. For k = 3, i = 7 the tag is "3:7" and the pad is 307
// characters long, so an answer handed to the wrong client fails one of the checks.
TEST(ServerFaults, SixteenConcurrentClientsEachGetTheirOwnResults) {
    ServerProcess::Options o;
    o.threads = 4;
    o.poolSize = 4; // fewer connections than clients: requests queue for them
    ServerProcess server(o);
    std::vector<std::future<int>> clients;
    for (int k = 0; k < 16; ++k) {
        clients.push_back(std::async(std::launch::async, [k, port = server.port()] {
            HttpClient c(port);
            int wrong = 0;
            for (int i = 0; i < 40; ++i) {
                std::string tag = std::to_string(k) + ":" + std::to_string(i);
                HttpResponse r = c.open("dstpFind1", "select '" + tag + "'::text as tag, repeat('x', " +
                                                         std::to_string(k * 100 + i) + ") as pad");
                auto d = r.json();
                if (r.status != 200 || str(d["rows"][0][0]) != tag ||
                    d["rows"][0][1].GetStringLength() != static_cast<unsigned>(k * 100 + i))
                    ++wrong;
            }
            // Counts bad answers instead of asserting inside the thread, so that all checks run on
            // the test's own thread.
            return wrong;
        }));
    }
    // get() waits for each client in turn, so the test ends only after all 640 requests.
    for (auto& f : clients) EXPECT_EQ(f.get(), 0);
}

// 10000 characters of SQL exceed the 4096-byte limit. The answer must also close the connection,
// so the follow-up uses a new client with a body of about 3000 bytes, which stays under the limit.
TEST(ServerFaults, OversizedBodyIs413AndTheServerKeepsServing) {
    ServerProcess::Options o;
    o.maxBodyBytes = 4096;
    ServerProcess server(o);
    HttpClient c(server.port());
    HttpResponse r = c.open("dstpFind1", "select '" + std::string(10000, 'x') + "'");
    EXPECT_EQ(r.status, 413);
    EXPECT_EQ(str(r.json()["error"]), "request body over the limit of 4096 bytes");
    EXPECT_FALSE(r.keepAlive);
    HttpClient fresh(server.port());
    EXPECT_EQ(fresh.open("dstpFind1", "select '" + std::string(3000, 'x') + "'").status, 200);
}

// The statement is blocked on the lock when SIGTERM arrives. The 200 ms pause lets shutdown begin
// before the lock is released. The request in flight must still finish with 200 and "close", the
// process must exit with 0, and no server session may be left running the statement.
TEST(ServerFaults, SigtermFinishesTheRequestInFlightAndExitsCleanly) {
    ServerProcess::Options o;
    ServerProcess server(o);
    LockHolder lock(71004);
    auto inFlight = openAsync(server.port(), "select pg_advisory_lock(71004) /* srvtest-stopping */");
    waitForStatement("srvtest-stopping");
    server.signal(SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    lock.release();
    HttpResponse r = inFlight.get();
    EXPECT_EQ(r.status, 200);
    EXPECT_FALSE(r.keepAlive);
    EXPECT_EQ(server.wait(), 0);
    EXPECT_NE(server.log().find("stopped"), std::string::npos);
    EXPECT_EQ(orvtest::pgValue("orvmember", "select count(*) from pg_stat_activity where application_name = "
                                            "'orvantik-server' and query like '%srvtest-stopping%'"),
              "0");
}

// Runs once with statement logging off and once with it on, sending four requests: a select, an
// execute on a missing table (422), an update that matches no row, and a malformed body (400).
TEST(ServerFaults, LogHasOneLinePerRequestAndNoSqlUnlessAskedFor) {
    for (bool logSql : {false, true}) {
        ServerProcess::Options o;
        o.logSql = logSql;
        ServerProcess server(o);
        HttpClient c(server.port());
        c.open("dstpFind3", "select 'secret-760314' as pwd");
        c.execute("dstpFind1", "select * from srvtest_missing");
        // A statement that writes a password is never logged, even when statements are.
        c.execute("dstpFind1", "update inhcode set HUPW = 'pw-secret-5521' where false");
        c.post("/datasnap/open", "{");
        // Request lines are written in batches a few times a second.
        std::string log;
        // The malformed body is the last request sent, so its status=400 line shows that the batch
        // holding all four has been written; polls up to 100 times at 20 ms.
        for (int i = 0; i < 100 && (log = server.log()).find("status=400") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_NE(log.find("member open dstpFind3 rows=1 bytes="), std::string::npos) << log;
        EXPECT_NE(log.find("member execute dstpFind1 rows=0 bytes="), std::string::npos) << log;
        EXPECT_NE(log.find("status=422 sqlstate=42P01"), std::string::npos) << log;
        EXPECT_NE(log.find("status=400"), std::string::npos) << log;
        // The select's literal must appear in the log exactly when statements are logged.
        EXPECT_EQ(log.find("secret-760314") != std::string::npos, logSql) << log;
        EXPECT_EQ(log.find("pw-secret-5521"), std::string::npos) << log;
        // When statements are logged, the update's text is replaced by this notice.
        EXPECT_EQ(log.find("sql=(withheld: it names a password column)") != std::string::npos, logSql) << log;
        // Every request line: time to the millisecond, role, operation, provider, figures.
        const std::regex line(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3} member \S+ \S+ rows=\d+ bytes=\d+ )"
                              R"(ms=\d+\.\d{3} status=\d{3}( sqlstate=\w{5})?( sql=.*)?)");
        int requestLines = 0;
        std::istringstream lines(log);
        for (std::string l; std::getline(lines, l);) {
            // Only lines with " status=" are request lines; any other log line is skipped, and
            // exactly four must match the pattern.
            if (l.find(" status=") == std::string::npos) continue;
            ++requestLines;
            EXPECT_TRUE(std::regex_match(l, line)) << l;
        }
        EXPECT_EQ(requestLines, 4) << log;
    }
}

// Each case writes a configuration file and runs the binary with --check-config, expecting its
// exit code and a message in the output. The cases are a valid central setup with TLS, an unknown
// role, a negative thread count and a missing database section.
TEST(ServerFaults, CheckConfigValidatesTheFileAndNamesWhatIsWrong) {
    struct Case {
        std::string text;
        int exitCode;
        const char* message;
    };
    std::string conninfo = "conninfo = " + Stack::get().conninfo("orvbase") + "\n[auth]\nsecret_file = " +
                           Stack::get().secretFile + "\n";
    const Case cases[] = {
        {"[server]\nport = 7000\nrole = central\n[database]\n" + conninfo + "[tls]\ncert_file = " + Stack::get().tlsDir +
             "/server.pem\nkey_file = " + Stack::get().tlsDir + "/server.key\n",
         0, "configuration is valid (role central, 127.0.0.1:7000, TLS)"},
        {"[server]\nrole = boss\n[database]\n" + conninfo, 1, "role must be central or member"},
        {"[server]\nrole = central\nthreads = -1\n[database]\n" + conninfo, 1, "out of range"},
        {"[server]\nrole = central\n", 1, "database.conninfo is missing"},
    };
    std::string path = Stack::get().dir + "/srvtest-check.conf";
    for (const auto& c : cases) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the command reads it.
        std::ofstream(path) << c.text;
        std::string out;
        EXPECT_EQ(runCommand(serverBinary() + " --check-config --config " + path, out), c.exitCode) << c.text;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
    std::string out;
    // A file that cannot be opened is also an error, with its own message.
    EXPECT_EQ(runCommand(serverBinary() + " --check-config --config /nonexistent/x.conf", out), 1);
    EXPECT_NE(out.find("cannot be read"), std::string::npos) << out;
    std::remove(path.c_str());
}

// Skipped when the test may run on fewer than two CPUs, since two pinned loops cannot then get
// different ones.
TEST(ServerFaults, PinnedLoopsRunEachOnACpuOfTheirOwn) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    if (CPU_COUNT(&allowed) < 2) GTEST_SKIP() << "one CPU: nothing to spread over";
    ServerProcess::Options o;
    o.threads = 2;
    o.pinThreads = true;
    ServerProcess server(o);
    HttpClient c(server.port());
    EXPECT_EQ(c.open("dstpFind1", "select 1 as one").status, 200);
    std::set<std::string> cpus;
    int tasks = 0;
    // Each thread of the server process has a directory under /proc/<pid>/task, with its name in
    // comm and its CPU mask in status.
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(server.pid()) + "/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name == "stmtwatch") continue; // the statement watch is no event loop
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("Cpus_allowed_list:", 0) == 0) {
                ++tasks;
                // 18 is the length of "Cpus_allowed_list:"; the spaces or tabs after it are
                // skipped. "Cpus_allowed_list:\t3" gives "3".
                const std::string list = line.substr(line.find_first_not_of(" \t", 18));
                // A list with a comma or a range, such as "0-7", means a thread that is not pinned
                // to one CPU; it adds nothing to the set, so the size check fails.
                if (list.find_first_of(",-") == std::string::npos) cpus.insert(list);
            }
    }
    EXPECT_EQ(tasks, 2);
    // Two tasks, each on one CPU, make two entries only if the CPUs differ.
    EXPECT_EQ(cpus.size(), 2u); // one CPU each, not the same one
}

// Connections the database cut are reopened without holding PostgreSQL up: a reopening attempt
// that lost its socket's registration to a recycled descriptor number sent no start-up packet
// until the connect limit (10 s), and PostgreSQL's stop waited for it.
TEST(ServerFaults, RestartsUnderLoadNeitherHoldUpTheDatabaseNorTheService) {
    // Twelve clients keep four connections busy while PostgreSQL is stopped and started twelve
    // times. Each stop must take under 5 s, which it cannot do if a reopening connection holds it
    // up for the 10 s connect limit.
    ServerProcess::Options o;
    o.threads = 2;
    o.poolSize = 4;
    ServerProcess server(o);
    // Atomic because twelve client threads read it while the main thread sets it.
    std::atomic<bool> stop{false};
    std::vector<std::future<void>> clients;
    for (int k = 0; k < 12; ++k)
        clients.push_back(std::async(std::launch::async, [&stop, port = server.port()] {
            // A restart that cuts a client's connection throws. The client then starts over with a
            // new HttpClient until stop is set.
            while (!stop) {
                try {
                    HttpClient c(port);
                    for (int i = 0; i < 100 && !stop; ++i) c.open("dstpFind1", "select 1");
                } catch (const std::exception&) { // cut by the restart: a new connection
                }
            }
        }));
    for (int i = 0; i < 12; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const auto t0 = std::chrono::steady_clock::now();
        Stack::get().script("pg-stop");
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        Stack::get().script("pg-start");
        EXPECT_LT(took, 5.0) << "stop " << i;
    }
    stop = true;
    // Waits for every client to leave its loop before the final check.
    for (auto& f : clients) f.get();
    HttpClient c(server.port());
    // After the last start, the server must answer again without being restarted itself.
    HttpResponse r = c.open("dstpFind1", "select 'back'::text");
    EXPECT_EQ(r.status, 200) << r.body;
}

} // namespace
