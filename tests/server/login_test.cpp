// Login, tokens and who a request runs as, against the test stack's servers: the two member
// servers (FIXA's at 127.0.0.1, FIXB's at 127.0.0.2) and the central one.
#include "httpclient.h"
#include "hostilesql.h"
#include "serverprocess.h"
#include "teststack.h"
#include "token.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <future>
#include <thread>

using orvtest::Stack;

namespace {

std::string str(const rapidjson::Value& v) { return v.IsString() ? std::string(v.GetString(), v.GetStringLength()) : "<?>"; }

// The rows of a dataset answer, each row's values joined by '|'.
std::vector<std::string> rows(const HttpResponse& r) {
    std::vector<std::string> out;
    auto d = r.json();
    if (!d.IsObject() || !d.HasMember("rows")) return out;
    for (const auto& row : d["rows"].GetArray()) {
        std::string line;
        for (const auto& v : row.GetArray()) {
            if (!line.empty()) line += '|';
            line += v.IsString() ? std::string(v.GetString(), v.GetStringLength()) : v.IsNull() ? "<null>" : "<v>";
        }
        out.push_back(line);
    }
    return out;
}

std::string secret() { return readSecretFile(Stack::get().secretFile); }

std::string sessionUser(HttpClient& c, const char* provider = "dstpFind1") {
    HttpResponse r = c.open(provider, "select session_user::text");
    auto v = rows(r);
    return r.status == 200 && v.size() == 1 ? v[0] : std::to_string(r.status) + " " + r.body;
}

TEST(Login, ATokenRunsTheMembersRequestsAsItsOwnRoleOnBothServers) {
    HttpClient member(Stack::get().memberPort), central(Stack::get().centralPort);
    HttpResponse answer;
    const std::string token = member.login("fixa", "B01", "pw01", &answer);
    ASSERT_FALSE(token.empty()) << answer.body;
    // The member id is taken in any case; the expiry is twelve hours on.
    auto d = answer.json();
    const std::string expires = str(d["expires"]);
    std::tm tm{};
    ASSERT_TRUE(strptime(expires.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm)) << expires;
    const long long left = static_cast<long long>(timegm(&tm)) - static_cast<long long>(std::time(nullptr));
    EXPECT_NEAR(left, 12 * 3600, 60) << expires;
    const auto claims = verifyToken(secret(), token, std::time(nullptr));
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->mid, "FIXA");
    EXPECT_EQ(claims->hcode, "B01");

    central.setToken(token);
    EXPECT_EQ(sessionUser(member), "orvm_fixa");
    EXPECT_EQ(sessionUser(central), "orvm_fixa");
    // What the member sees is its own: the branches of FIXA, never those of FIXB sharing the database.
    EXPECT_EQ(rows(member.open("dstpFind2", "select distinct mid from inhcode")), std::vector<std::string>{"FIXA"});
    EXPECT_EQ(rows(central.open("dstpFind1", "select inmid from inmember")), std::vector<std::string>{"FIXA"});
}

TEST(Login, EachRefusalNamesItsCheckAndNeverAPassword) {
    struct Case {
        const char *member, *branch, *password, *reason;
    } cases[] = {
        {"NOSUCH", "B01", "pw01", "member"},
        {"FIX'A", "B01", "pw01", "member"},
        {"FIXA", "B09", "pw01", "branch"},
        {"FIXA", "b01", "pw01", "branch"}, // the branch code exactly as stored
        {"FIXA", " B01", "pw01", "branch"},
        {"FIXA", "B03", "pw03", "stopped"},
        {"FIXA", "B01", "pw02", "password"},
        {"FIXA", "B01", "", "password"},
        {"FIXA", "B01", "admin1234", "password"}, // the member's password is not a branch's
        {"FIXW", "B09", "pww1", "branch"},
    };
    HttpClient member(Stack::get().memberPort);
    for (const auto& c : cases) {
        HttpResponse r;
        EXPECT_TRUE(member.login(c.member, c.branch, c.password, &r).empty()) << c.member << "/" << c.branch;
        EXPECT_EQ(r.status, 401) << c.member << "/" << c.branch;
        auto d = r.json();
        EXPECT_EQ(str(d["error"]), "login failed");
        EXPECT_EQ(str(d["reason"]), c.reason) << c.member << "/" << c.branch << "/" << c.password;
        EXPECT_EQ(d.MemberCount(), 2u) << r.body;
    }
    // Bodies that are no login at all.
    for (const char* body : {"", "[]", R"({"member":"FIXA","branch":"B01"})", R"({"member":"FIXA","branch":"B01","password":1})",
                             "{\"member\":\"FIXA\",\"branch\":\"B01\",\"password\":\"pw01\\u0000x\"}"}) {
        member.setToken({});
        EXPECT_EQ(member.post("/datasnap/login", body).status, 400) << body;
    }
    // The central server takes no logins.
    HttpClient central(Stack::get().centralPort);
    EXPECT_EQ(central.login("FIXA", "B01", "pw01").empty(), true);
}

// The client finds a member's server by inmember.inserver: FIXB's is 127.0.0.2, with its own
// database, where FIXA is unknown.
TEST(Login, EachMemberLogsInOnItsOwnServer) {
    const Stack& s = Stack::get();
    HttpClient central(s.centralPort);
    central.setToken({});
    EXPECT_EQ(rows(central.open("dstpFind1", "select inserver from orv_member_lookup('FIXB')")),
              std::vector<std::string>{s.member2Host});
    HttpClient second(s.memberPort, s.member2Host);
    ASSERT_FALSE(second.login("FIXB", "B01", "pwb1").empty());
    EXPECT_EQ(sessionUser(second), "orvm_fixb");
    EXPECT_EQ(rows(second.open("dstpFind1", "select current_database()::text")), std::vector<std::string>{s.member2Db});
    EXPECT_EQ(rows(second.open("dstpFind1", "select distinct inmid from inmast")), std::vector<std::string>{"FIXB"});
    HttpResponse r;
    EXPECT_TRUE(second.login("FIXA", "B01", "pw01", &r).empty());
    EXPECT_EQ(str(r.json()["reason"]), "member");
}

TEST(Login, WithoutATokenOnlyThePreLoginStatementsRunAsTheAnonymousRole) {
    const Stack& s = Stack::get();
    HttpClient member(s.memberPort), central(s.centralPort);
    member.setToken({});
    central.setToken({});
    EXPECT_EQ(sessionUser(member), s.anonUser);
    EXPECT_EQ(sessionUser(central), s.anonUser);
    // Login's lookup and sign-up's checks answer...
    EXPECT_EQ(rows(central.open("dstpFind1", "select inserver, inonal from orv_member_lookup('FIXA')")),
              std::vector<std::string>{"127.0.0.1|"});
    EXPECT_EQ(rows(central.open("dstpFind1", "select inmid from orv_mid_taken('fixa')")), std::vector<std::string>{"FIXA"});
    EXPECT_EQ(member.get("/datasnap/serverdate").status, 200);
    // ...the members' data does not: what the anonymous role may not read asks for a login, and
    // what it may read shows no member's rows.
    for (const char* sql : {"select inmid from inmember", "select * from inmast", "select hcode from inhcode",
                            "delete from inpay", "select inmid, inrpw from inmember"}) {
        HttpResponse r = member.open("dstpFind1", sql);
        EXPECT_TRUE(r.status == 401 || (r.status == 200 && rows(r).empty())) << sql << ": " << r.body;
    }
    HttpResponse r = central.open("dstpFind1", "select inmid, inrpw from inmember");
    EXPECT_EQ(r.status, 401) << r.body;
    EXPECT_EQ(str(r.json()["error"]), "login required");
    // Everything but statements needs a token.
    EXPECT_EQ(member.post("/datasnap/apply", R"({"provider":"dstpOpen2","table":"inmast","rows":[]})").status, 401);
    EXPECT_EQ(member.post("/datasnap/verify", R"({"password":"admin1234"})").status, 401);
}

TEST(Login, AnInvalidTokenIsRefusedEverywhere) {
    const std::string key = secret();
    const std::int64_t now = std::time(nullptr);
    const std::string good = signToken(key, {"FIXA", "B01", now + 600});
    const std::string payloadFixb = base64UrlEncode(R"({"mid":"FIXB","hcode":"B01","exp":)" + std::to_string(now + 600) + "}");
    const std::string dot1 = good.substr(0, good.find('.') + 1);
    const std::string sig = good.substr(good.rfind('.'));
    struct Case {
        const char* name;
        std::string header;
    } cases[] = {
        {"expired", "Bearer " + signToken(key, {"FIXA", "B01", now - 1})},
        {"another installation's", "Bearer " + signToken(std::string(64, 'f'), {"FIXA", "B01", now + 600})},
        {"member changed", "Bearer " + dot1 + payloadFixb + sig},
        {"signature changed", "Bearer " + good.substr(0, good.size() - 3) + (good.substr(good.size() - 3) == "AAA" ? "BBB" : "AAA")},
        {"not a token", "Bearer hello"},
        {"another scheme", "Basic " + good},
    };
    const Stack& s = Stack::get();
    for (const auto& c : cases) {
        for (int port : {s.memberPort, s.centralPort}) {
            HttpClient client(port);
            client.setAuthorization(c.header);
            HttpResponse r = client.open("dstpFind1", "select 1");
            EXPECT_EQ(r.status, 401) << c.name << " on " << port << ": " << r.body;
        }
    }
    // The good one, for contrast.
    HttpClient member(s.memberPort);
    member.setToken(good);
    EXPECT_EQ(sessionUser(member), "orvm_fixa");
}

TEST(Login, TheAdministratorPasswordIsCheckedByTheServer) {
    HttpClient member(Stack::get().memberPort);
    EXPECT_EQ(member.post("/datasnap/verify", R"({"password":"admin1234"})").body, R"({"ok":true})");
    HttpResponse r = member.post("/datasnap/verify", R"({"password":"pw01"})");
    EXPECT_EQ(r.status, 403);
    EXPECT_EQ(str(r.json()["reason"]), "password");
    EXPECT_EQ(member.post("/datasnap/verify", R"({"password":"admin1234"})").status, 200);
}

// A server of the test's own with a low limit, so the lock-out ends within the test.
TEST(Login, RepeatedFailuresAreRefusedForAWhileWhateverThePassword) {
    ServerProcess::Options o;
    o.loginFailLimit = 3;
    o.loginLockoutS = 2;
    ServerProcess server(o);
    HttpClient c(server.port());
    HttpResponse r;
    for (int i = 0; i < 3; ++i) {
        c.login("FIXA", "B01", "wrong", &r);
        EXPECT_EQ(r.status, 401) << i;
    }
    c.login("FIXA", "B01", "pw01", &r);
    EXPECT_EQ(r.status, 429) << r.body;
    EXPECT_FALSE(r.retryAfter.empty());
    EXPECT_LE(std::stoi(r.retryAfter), 2);
    // Another branch is a key of its own.
    EXPECT_FALSE(c.login("FIXA", "B02", "pw02").empty());
    // The administrator password has its own count per member.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.post("/datasnap/verify", R"({"password":"nope"})").status, 403) << i;
    EXPECT_EQ(c.post("/datasnap/verify", R"({"password":"admin1234"})").status, 429);
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    EXPECT_FALSE(c.login("FIXA", "B01", "pw01").empty());
    EXPECT_EQ(c.post("/datasnap/verify", R"({"password":"admin1234"})").status, 200);
}

std::string fixbRows() {
    return orvtest::pgValue("orvmember", orvtest::kFixbMemberRows) + "\n" +
           orvtest::pgValue("orvbe", orvtest::kFixbDeviceRows) + "\n" +
           orvtest::pgValue("orvantik", orvtest::kFixbImageRows);
}

// Raw SQL with FIXA's token: the server sends it as it is, PostgreSQL decides.
TEST(Login, AHostileMemberNeitherSeesNorChangesAnotherMembersData) {
    const std::string before = fixbRows();
    ASSERT_NE(before.find("서비상"), std::string::npos) << "FIXB's fixture rows are missing";
    HttpClient member(Stack::get().memberPort);
    for (const auto& c : orvtest::kHostileSql) {
        SCOPED_TRACE(c.name);
        HttpResponse r = c.command ? member.execute("dstpFind1", c.sql) : member.open("dstpFind1", c.sql);
        if (c.expect == orvtest::HostileSql::Refused) {
            EXPECT_NE(r.status, 200) << r.body;
        } else if (c.expect == orvtest::HostileSql::Nothing && r.status == 200) {
            if (c.command) EXPECT_EQ(r.body, R"({"rowsAffected":0})");
            else EXPECT_TRUE(rows(r).empty()) << r.body;
        }
        EXPECT_LT(r.status, 500) << r.body; // refused by the database, not a broken server
    }
    EXPECT_EQ(fixbRows(), before);
    EXPECT_EQ(sessionUser(member), "orvm_fixa");
}

} // namespace

namespace {

// Connections logged in as a member's role.
int roleConnections(const std::string& role) {
    return std::stoi(orvtest::pgValue("orvmember", "select count(*) from pg_stat_activity where usename = '" + role + "'"));
}

// Two members no other server logs in: FIXW (withdrawn members are turned away by the client,
// not by the server) and one of the test's own.
TEST(MemberPools, EachMemberHasItsOwnConnectionsWithinATotalCapAndIdleOnesClose) {
    orvtest::pgExec("orvmember", "delete from inhcode where mid = 'POOLT'; delete from inmember where inmid = 'POOLT';"
                                 "insert into inmember (inmid, inname, inrpw) values ('POOLT', '풀시험', 'x');"
                                 "insert into inhcode (mid, hcode, hname, hupw, status) values ('POOLT', 'B01', '풀', 'pwp1', '1')");
    ServerProcess::Options o;
    o.poolSize = 1; // the cap over all members' connections
    o.poolWaitMs = 300;
    o.memberPoolIdleS = 1;
    ServerProcess server(o);
    HttpClient w(server.port()), c(server.port());
    ASSERT_FALSE(w.login("FIXW", "B01", "pww1").empty());
    ASSERT_FALSE(c.login("POOLT", "B01", "pwp1").empty());
    EXPECT_EQ(sessionUser(w), "orvm_fixw");
    EXPECT_EQ(roleConnections("orvm_fixw"), 1);

    // FIXW's one connection busy: FIXC finds the cap reached and nothing idle to take.
    std::future<HttpResponse> busy;
    {
        PGconn* lock = PQconnectdb(Stack::get().conninfo("orvmember").c_str());
        PQclear(PQexec(lock, "select pg_advisory_lock(71101)"));
        busy = std::async(std::launch::async, [&w] { return w.open("dstpFind1", "select pg_advisory_lock(71101)"); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        HttpResponse r = c.open("dstpFind1", "select 1");
        EXPECT_EQ(r.status, 503) << r.body;
        PQclear(PQexec(lock, "select pg_advisory_unlock(71101)"));
        PQfinish(lock);
    }
    EXPECT_EQ(busy.get().status, 200);
    // Now FIXW's connection is idle: it makes room for the other member's.
    EXPECT_EQ(sessionUser(c), "orvm_poolt");
    EXPECT_EQ(roleConnections("orvm_poolt"), 1);
    for (int i = 0; i < 40 && roleConnections("orvm_fixw") > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(roleConnections("orvm_fixw"), 0) << "the evicted connection was not closed";
    // An idle connection closes after member_pool_idle_s.
    for (int i = 0; i < 80 && roleConnections("orvm_poolt") > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(roleConnections("orvm_poolt"), 0) << "idle past its time";
    EXPECT_EQ(sessionUser(c), "orvm_poolt") << "and opens again when needed";
    orvtest::pgExec("orvmember", "delete from inhcode where mid = 'POOLT'; delete from inmember where inmid = 'POOLT'");
}

} // namespace
