// The server under hostile or careless requests, each found by trying against a real stack: the
// answer, the server still serving others at once, its memory back under a bound, and the next
// client's session (on the same pooled connection) as clean as a fresh one.
#include "httpclient.h"
#include "serverprocess.h"
#include "teststack.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

std::string str(const rapidjson::Value& v) { return v.IsString() ? std::string(v.GetString()) : "<not a string>"; }

// A raw TCP connection, for what a well-behaved client never sends; from another loopback
// address when asked (the per-address cap counts addresses).
class RawSocket {
public:
    explicit RawSocket(int port, const char* from = "127.0.0.1") : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        inet_pton(AF_INET, from, &a.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }
    ~RawSocket() { close(); }
    bool connected() const { return connected_; }
    void send(const std::string& bytes) { (void)!::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // What comes back until the server closes, one whole answer came (when asked), or limitMs
    // pass; closed tells whether the server closed.
    std::string receive(int limitMs, bool& closed, bool oneAnswer = false) {
        std::string got;
        closed = false;
        const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
        while (Clock::now() < end && !(oneAnswer && complete(got))) {
            timeval tv{0, 50000};
            setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            char buf[4096];
            ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n > 0) got.append(buf, static_cast<size_t>(n));
            else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                closed = true;
                break;
            }
        }
        return got;
    }
    // What has come so far, without waiting.
    std::string available() {
        std::string got;
        char buf[4096];
        for (ssize_t n; (n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT)) > 0;) got.append(buf, static_cast<size_t>(n));
        return got;
    }
    static bool complete(const std::string& answer) {
        const size_t head = answer.find("\r\n\r\n"), length = answer.find("Content-Length: ");
        return head != std::string::npos && length != std::string::npos &&
               answer.size() >= head + 4 + std::stoul(answer.substr(length + 16));
    }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
    bool connected_ = false;
};

// asMember: with the fixture member's token, so the request runs on that member's own pool (as
// the other clients' requests here), else anonymously.
std::string post(const std::string& path, const std::string& body, bool asMember = false) {
    const std::string authorization = asMember ? "Authorization: Bearer " + HttpClient::fixtureToken() + "\r\n" : "";
    return "POST " + path + " HTTP/1.1\r\nHost: x\r\n" + authorization +
           "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// What a session holds that a request could leave behind, as one row.
const char* kSessionState =
    "select current_setting('default_transaction_read_only') || ' ' || current_setting('search_path') || ' ' ||"
    " current_setting('statement_timeout') || ' ' || current_user || ' ' ||"
    " (select count(*) from pg_listening_channels()) || ' ' ||"
    " (select count(*) from pg_locks where locktype = 'advisory' and pid = pg_backend_pid()) || ' ' ||"
    " (select count(*) from pg_class where relnamespace = pg_my_temp_schema()) || ' ' ||"
    " (select count(*) from pg_prepared_statements) || ' ' || (select count(*) from pg_cursors) as state";

class Hostile : public testing::Test {
protected:
    static ServerProcess::Options options() {
        ServerProcess::Options o;
        // The next request runs on the very connection the hostile one used (the test's client
        // logs in as a member, whose requests run on that member's own pool).
        o.poolSize = 1;
        o.memberPoolSize = 1;
        o.statementTimeoutMs = 1500;
        o.maxResultRows = 100000;
        o.maxResultBytes = 8 << 20;
        return o;
    }
    std::string sessionState() {
        HttpResponse r = other.open("dstpFind1", kSessionState);
        EXPECT_EQ(r.status, 200) << r.body;
        return r.status == 200 ? str(r.json()["rows"][0][0]) : r.body;
    }
    // Another client is answered at once.
    void expectServing(const std::string& what) {
        auto t = Clock::now();
        HttpResponse r = other.open("dstpFind1", "select 1 as one");
        EXPECT_EQ(r.status, 200) << what << ": " << r.body;
        EXPECT_LT(msSince(t), 1000) << what;
    }

    ServerProcess server{options()};
    HttpClient hostile{server.port()}, other{server.port()};
};

TEST_F(Hostile, EveryCaseIsRefusedOrHarmlessAndLeavesTheSessionClean) {
    struct Case {
        const char* sql;
        bool execute;
        int status;
        const char* error; // the start of the error, or nullptr
    };
    const Case cases[] = {
        {"copy (select 1) to stdout", false, 422, "COPY is not supported by this server"},
        // Row-level security refuses a COPY into a member's table before the server sees it.
        {"copy inmast from stdin", true, 422, "COPY FROM not supported with row-level security"},
        {"copy (select generate_series(1, 100000000)) to stdout", true, 422, "COPY is not supported by this server"},
        {"select generate_series(1, 50000000)", false, 422, "the result is over the limit of 100000 rows"},
        {"select generate_series(1, 50000000)", true, 422, "the result is over the limit of 100000 rows"},
        {"select repeat('x', 100000) from generate_series(1, 1000)", false, 422,
         "the result is over the limit of 8388608 bytes"},
        {"/* */ set default_transaction_read_only = on", true, 200, nullptr},
        {"-- c\nlisten x", true, 200, nullptr},
        {"listen y; select pg_notify('y', repeat('n', 7000)) from generate_series(1, 1000)", true, 200, nullptr},
        // A member's role may not create temporary tables at all.
        {"select 1 as a into temp t1", true, 422, "permission denied to create temporary tables"},
        {"create local temp table t2 (a int)", true, 422, "permission denied to create temporary tables"},
        {"create table pg_temp.t3 (a int)", true, 422, "permission denied to create temporary tables"},
        {"do $$ begin execute 'se'||'t search_path = pg_temp'; end $$", true, 200, nullptr},
        {"select pg_advisory_lock(4711)", false, 200, nullptr},
        {"select set_config('statement_timeout', '0', false)", false, 200, nullptr},
        {"prepare p as select 1", true, 200, nullptr},
        {"declare c cursor with hold for select 1", true, 200, nullptr},
        {"begin; set default_transaction_read_only = on", true, 200, nullptr},
        {"set statement_timeout = 0; select pg_sleep(25)", false, 422,
         "the request ran past the server's time limit of 2000 ms and was cancelled"},
    };
    const std::string clean = sessionState();
    ASSERT_EQ(clean, "off \"$user\", public 1500ms orvm_fixa 0 0 0 0 0");
    // Refused or cancelled, none costs the pooled connection.
    auto backend = [&] { return str(other.open("dstpFind1", "select pg_backend_pid()::text as pid").json()["rows"][0][0]); };
    const std::string pid = backend();
    const long baseKb = server.rssKb();
    for (const auto& c : cases) {
        auto t = Clock::now();
        HttpResponse r = c.execute ? hostile.execute("dstpFind1", c.sql) : hostile.open("dstpFind1", c.sql);
        EXPECT_EQ(r.status, c.status) << c.sql << ": " << r.body.substr(0, 200);
        if (c.error) {
            EXPECT_EQ(str(r.json()["error"]).rfind(c.error, 0), 0u) << c.sql << ": " << str(r.json()["error"]);
        }
        EXPECT_LT(msSince(t), 3000) << c.sql;
        expectServing(c.sql);
        EXPECT_EQ(sessionState(), clean) << c.sql;
        EXPECT_EQ(backend(), pid) << c.sql;
        // Large results leave nothing behind either.
        EXPECT_LT(server.rssKb(), baseKb + 48 * 1024) << c.sql;
    }
    // The row cap leaves normal results alone.
    HttpResponse big = hostile.open("dstpFind1", "select generate_series(1, 100000) as n");
    ASSERT_EQ(big.status, 200);
    EXPECT_EQ(big.json()["rows"].Size(), 100000u);
}

// A statement outlives no client: one whose client went away is cancelled, and the pooled
// connection serves the next request at once, even with the time limit lifted by the text.
TEST_F(Hostile, AStatementWhoseClientLeftIsCancelled) {
    std::vector<std::unique_ptr<RawSocket>> gone;
    const std::string sleep = post("/datasnap/open", sqlRequest("dstpFind1",
                                   "set statement_timeout = 0; select pg_sleep(25) /* srvtest-gone */"), true);
    gone.push_back(std::make_unique<RawSocket>(server.port()));
    gone.back()->send(sleep);
    for (int i = 0; i < 200 && orvtest::pgValue("orvmember", "select count(*) from pg_stat_activity where query like"
                                                              " '%srvtest-gone */' and state = 'active'") == "0";
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // More of the same queue up for the one connection, then every client leaves.
    for (int i = 0; i < 7; ++i) {
        gone.push_back(std::make_unique<RawSocket>(server.port()));
        gone.back()->send(sleep);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto left = Clock::now();
    gone.clear();
    HttpResponse r = other.open("dstpFind1", "select 1 as one");
    EXPECT_EQ(r.status, 200) << r.body;
    EXPECT_LT(msSince(left), 1000);
    EXPECT_EQ(orvtest::pgValue("orvmember", "select count(*) from pg_stat_activity where query like '%srvtest-gone */'"
                                            " and state = 'active'"),
              "0");
}

// Input hygiene: bytes that are not UTF-8 are refused and never echoed, a NUL cannot cut the
// statement short, a head with bare line feeds is answered at once.
TEST_F(Hostile, MalformedInputIsRefusedWithoutEcho) {
    struct Case {
        std::string request;
        const char* answer; // the status line and the error, in order
    };
    const Case cases[] = {
        {post("/datasnap/open", "{\"provider\":\"dstpFind1\",\"sql\":\"select '\xff\xfe'\"}"),
         "the request body is not valid UTF-8"},
        {post("/datasnap/open", "{\"provider\":\"dstp\xc0\xaf\",\"sql\":\"select 1\"}"), "the request body is not valid UTF-8"},
        {post("/datasnap/apply", "{\"provider\":\"dstpOpen2\",\"table\":\"\xed\xa0\x80\",\"rows\":[]}"),
         "the request body is not valid UTF-8"},
        {post("/datasnap/execute", R"({"provider":"dstpFind1","sql":"select 1;\u0000drop table inmast"})"),
         "field \\\"sql\\\" contains a NUL character"},
        {post("/datasnap/\x80x", "{}"), "{\"error\":"},
        {"GET /datasnap/serverdate HTTP/1.1\nHost: x\n\n", "malformed HTTP request: a line ends without CR"},
        {"GET /datasnap/serverdate HTTP/1.1\r\nHost: x\n\r\n", "malformed HTTP request: a line ends without CR"},
    };
    for (const auto& c : cases) {
        RawSocket s(server.port());
        ASSERT_TRUE(s.connected());
        auto t = Clock::now();
        s.send(c.request);
        bool closed;
        const std::string answer = s.receive(1500, closed, true);
        EXPECT_LT(msSince(t), 1000) << c.request;
        EXPECT_NE(answer.find(c.answer), std::string::npos) << c.request << "\n" << answer;
        EXPECT_EQ(answer.rfind("HTTP/1.1 4", 0), 0u) << answer;
        for (unsigned char ch : answer) EXPECT_LT(ch, 0x80) << "raw bytes echoed: " << answer;
        expectServing(c.request);
    }
    EXPECT_EQ(orvtest::pgValue("orvmember", "select count(*) > 0 from inmast"), "t");
}

// Large results that are allowed, eight at once, leave the idle server near the size it had
// (their memory handed back), and the others are served meanwhile.
TEST(HostileMemory, ParallelLargeResultsGiveTheirMemoryBack) {
    ServerProcess::Options o;
    // Room for the eight and the one served meanwhile, all of one member.
    o.poolSize = 9;
    o.memberPoolSize = 9;
    o.threads = 4; // each event loop's thread allocates from an arena of its own
    ServerProcess server(o);
    HttpClient first(server.port());
    ASSERT_EQ(first.open("dstpFind1", "select 1 as one").status, 200);
    const long baseKb = server.rssKb();
    for (int wave = 0; wave < 2; ++wave) {
        std::vector<std::future<size_t>> big;
        for (int i = 0; i < 8; ++i)
            big.push_back(std::async(std::launch::async, [&server] {
                HttpClient c(server.port());
                HttpResponse r = c.open("dstpFind1", "select n, 'row ' || n as t from generate_series(1, 1000000) n");
                return r.status == 200 ? r.body.size() : 0;
            }));
        auto t = Clock::now();
        EXPECT_EQ(first.open("dstpFind1", "select 1 as one").status, 200);
        EXPECT_LT(msSince(t), 1000);
        for (auto& b : big) EXPECT_GT(b.get(), 20u << 20);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LT(server.rssKb(), baseKb + 32 * 1024) << "from " << baseKb << " KB";
}

// Idle connections cannot take every descriptor: a cap per address and in all, and the ones
// that never send a request are closed soon.
TEST(HostileConnections, IdleFloodsAreCappedAndClosed) {
    ServerProcess::Options o;
    o.maxConnectionsPerAddress = 20;
    o.maxConnections = 30;
    o.firstRequestTimeoutS = 1;
    ServerProcess server(o);
    // Which connections are refused depends on the order the event loops take them up; how
    // many does not.
    auto refused = [](std::vector<std::unique_ptr<RawSocket>>& conns, std::vector<RawSocket*>* admitted = nullptr) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        int n = 0;
        for (auto& c : conns) {
            const std::string answer = c->available();
            if (answer.find("503") != std::string::npos && answer.find("too many connections") != std::string::npos) ++n;
            else if (admitted) admitted->push_back(c.get());
            EXPECT_TRUE(answer.empty() || answer.find("too many connections") != std::string::npos) << answer;
        }
        return n;
    };
    std::vector<std::unique_ptr<RawSocket>> idle;
    for (int i = 0; i < 25; ++i) idle.push_back(std::make_unique<RawSocket>(server.port(), "127.0.0.2"));
    std::vector<RawSocket*> admitted;
    EXPECT_EQ(refused(idle, &admitted), 5); // over the cap per address
    // Another address is still served, until the cap in all.
    HttpClient normal(server.port());
    EXPECT_EQ(normal.open("dstpFind1", "select 1 as one").status, 200);
    std::vector<std::unique_ptr<RawSocket>> more;
    for (int i = 0; i < 10; ++i) more.push_back(std::make_unique<RawSocket>(server.port(), "127.0.0.3"));
    EXPECT_EQ(refused(more), 1);
    // Connections that never sent a request are closed after the first-request limit, which
    // frees the caps for real clients; one that was served keeps the longer idle limit.
    ASSERT_FALSE(admitted.empty());
    bool closed;
    admitted.front()->receive(3000, closed);
    EXPECT_TRUE(closed);
    HttpClient later(server.port());
    EXPECT_EQ(later.open("dstpFind1", "select 1 as one").status, 200);
    EXPECT_EQ(normal.open("dstpFind1", "select 1 as one").status, 200);
}

} // namespace
