/*
 * parseConfig reads sectioned key = value text, with comment lines and trailing comments, into a
 * ServerConfig, and these tests check every value read, the defaults and the derived effective*
 * values. Bad input throws ConfigError, whose message names the file and line or the key.
 * ServerConfigErrors runs one parameterised test over each pair of text and expected message, and
 * a separate test limits plain HTTP to loopback addresses.
 */
#include "config.h"

#include <gtest/gtest.h>

namespace {

// The trailing comment after role is stripped, while the '#' inside the conninfo passfile path is
// kept; lines starting with '#' or ';' are comments.
const char* kFull = R"(# orvantik-server: member role
[server]
listen = 127.0.0.1
port = 7110
role = member            # or central
threads = 3
pin_threads = yes
first_request_timeout_s = 3

[database]
conninfo = host=127.0.0.1 port=5432 dbname=orvmember user=orvapp passfile=/tmp/pg#pass
pool_size = 7
pool_wait_ms = 250
statement_timeout_ms = 1500
timezone = UTC
anon_user = orv_anon2
anon_pool_size = 3
gate_pool_size = 1
member_pool_size = 2
member_pool_idle_s = 30
member_pool_total = 40
; another comment style
[auth]
secret_file = /etc/orvantik/secret
token_ttl_s = 3600
login_fail_limit = 3
login_lockout_s = 120
[limits]
max_body_bytes = 4096
max_result_bytes = 1048576
max_result_rows = 5000
max_connections = 300
max_connections_per_address = 40
[log]
sql = true
[tls]
enabled = yes
cert_file = /etc/orvantik/server.pem
key_file = /etc/orvantik/server.key
)";

TEST(ServerConfig, ReadsEveryKeyAndStripsComments) {
    ServerConfig c = parseConfig(kFull, "test.conf");
    EXPECT_EQ(c.listen, "127.0.0.1");
    EXPECT_EQ(c.port, 7110);
    EXPECT_EQ(c.role, "member");
    EXPECT_EQ(c.threads, 3);
    EXPECT_TRUE(c.pinThreads);
    // A '#' inside a value is not a comment.
    EXPECT_EQ(c.conninfo, "host=127.0.0.1 port=5432 dbname=orvmember user=orvapp passfile=/tmp/pg#pass");
    EXPECT_EQ(c.poolSize, 7);
    EXPECT_EQ(c.poolWaitMs, 250);
    EXPECT_EQ(c.statementTimeoutMs, 1500);
    EXPECT_EQ(c.timezone, "UTC");
    EXPECT_EQ(c.maxBodyBytes, 4096);
    EXPECT_EQ(c.maxResultBytes, 1048576);
    EXPECT_EQ(c.maxResultRows, 5000);
    EXPECT_EQ(c.maxConnections, 300);
    EXPECT_EQ(c.maxConnectionsPerAddress, 40);
    EXPECT_EQ(c.firstRequestTimeoutS, 3);
    EXPECT_TRUE(c.logSql);
    // When threads and pool_size are written, the effective values are those numbers unchanged.
    EXPECT_EQ(c.effectiveThreads(), 3);
    EXPECT_EQ(c.effectivePoolSize(), 7);
    EXPECT_EQ(c.anonUser, "orv_anon2");
    EXPECT_EQ(c.anonPoolSize, 3);
    EXPECT_EQ(c.gatePoolSize, 1);
    EXPECT_EQ(c.memberPoolSize, 2);
    EXPECT_EQ(c.memberPoolIdleS, 30);
    EXPECT_EQ(c.effectiveMemberPoolTotal(), 40);
    EXPECT_EQ(c.secretFile, "/etc/orvantik/secret");
    EXPECT_EQ(c.tokenTtlS, 3600);
    EXPECT_EQ(c.loginFailLimit, 3);
    EXPECT_EQ(c.loginLockoutS, 120);
    EXPECT_TRUE(c.tls);
    EXPECT_EQ(c.certFile, "/etc/orvantik/server.pem");
    EXPECT_EQ(c.keyFile, "/etc/orvantik/server.key");
}

TEST(ServerConfig, DefaultsForEverythingButTheWrittenKeys) {
    // Only the required keys are written; effectivePoolSize defaults to twice the effective thread
    // count, and the member pool total defaults to that pool size.
    ServerConfig c = parseConfig(
        "[server]\nport = 7000\nrole = central\n[database]\nconninfo = dbname=orvbase\n[auth]\nsecret_file = s\n"
        "[tls]\ncert_file = c.pem\nkey_file = k.pem\n",
        "x");
    EXPECT_TRUE(c.tls); // TLS unless plain HTTP is asked for
    EXPECT_EQ(c.listen, "127.0.0.1");
    EXPECT_EQ(c.poolWaitMs, 5000);
    EXPECT_EQ(c.statementTimeoutMs, 30000);
    EXPECT_EQ(c.timezone, "Asia/Seoul");
    EXPECT_EQ(c.maxBodyBytes, 16 * 1024 * 1024);
    // No real query reaches the result caps.
    EXPECT_EQ(c.maxResultBytes, 256LL * 1024 * 1024);
    EXPECT_EQ(c.maxResultRows, 2000000);
    EXPECT_LT(c.firstRequestTimeoutS, c.idleTimeoutS);
    EXPECT_FALSE(c.logSql); // SQL text stays out of the log unless asked for
    EXPECT_FALSE(c.pinThreads);
    EXPECT_GE(c.effectiveThreads(), 1);
    EXPECT_EQ(c.effectivePoolSize(), 2 * c.effectiveThreads());
    EXPECT_EQ(c.tokenTtlS, 12 * 3600);
    EXPECT_EQ(c.loginFailLimit, 5);
    EXPECT_EQ(c.loginLockoutS, 60);
    EXPECT_EQ(c.anonUser, "orv_anon");
    EXPECT_EQ(c.memberPoolSize, 4);
    EXPECT_EQ(c.memberPoolIdleS, 60);
    EXPECT_EQ(c.effectiveMemberPoolTotal(), c.effectivePoolSize());
}

struct BadConfig {
    const char* text;
    const char* message; // part of the error
};

class ServerConfigErrors : public testing::TestWithParam<BadConfig> {};

// The test passes only when a ConfigError is thrown; any other exception escapes and fails it.
TEST_P(ServerConfigErrors, NamesTheProblem) {
    try {
        parseConfig(GetParam().text, "bad.conf");
        FAIL() << "accepted: " << GetParam().text;
    } catch (const ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// kBase lacks auth.secret_file and kComplete adds it; neither names a certificate, so the tests
// turn TLS off, and the second [server] header they append opens that section again.
const std::string kBase = "[database]\nconninfo = dbname=x\n[server]\nrole = member\n";

const std::string kComplete = kBase + "[auth]\nsecret_file = s\n";

// Plain HTTP is a choice written in the file, and only for a client on the same machine.
TEST(ServerConfig, PlainHttpOnlyOnLoopback) {
    for (const char* listen : {"127.0.0.1", "127.0.0.2", "::1"}) {
        ServerConfig c = parseConfig(kComplete + "[server]\nlisten = " + listen + "\n[tls]\nenabled = false\n", "x");
        EXPECT_FALSE(c.tls) << listen;
    }
    for (const char* listen : {"0.0.0.0", "192.168.0.10", "::", "::ffff:127.0.0.1"}) {
        const std::string text = kComplete + "[server]\nlisten = " + listen + "\n[tls]\nenabled = false\n";
        try {
            parseConfig(text, "plain.conf");
            ADD_FAILURE() << "plain HTTP accepted on " << listen;
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("allowed only on a loopback address, not on ") + listen),
                      std::string::npos) << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerConfigErrors,
    testing::Values(BadConfig{"[server]\nrole = member\n", "database.conninfo is missing"},
                    // No secret, no tokens: a server must not start open to everyone.
                    BadConfig{"[server]\nrole = member\n[database]\nconninfo = dbname=x\n", "auth.secret_file is missing"},
                    BadConfig{"[auth]\ntoken_ttl_s = 0\n", "out of range"},
                    BadConfig{"[database]\nanon_user = orv_anon password=x\n", "is not a role name"},
                    BadConfig{"[database]\nconninfo = dbname=x\n", "server.role is missing"},
                    BadConfig{"[server]\nrole = leader\n", "role must be central or member"},
                    BadConfig{"[server]\nprot = 7000\n", "bad.conf:2: unknown key server.prot"},
                    BadConfig{"[server]\nport = 70000\n", "out of range"},
                    BadConfig{"[server]\nport = 7x\n", "is not a whole number"},
                    BadConfig{"[server]\nlisten = localhost:7\n", "is not an IP address"},
                    BadConfig{"[database]\nconninfo = host=a bogus\n", "bad.conf:2 (database.conninfo)"},
                    BadConfig{"[database]\ntimezone = Asia/Seoul -c x=y\n", "is not a time zone name"},
                    BadConfig{"[log]\nsql = maybe\n", "is not true or false"},
                    BadConfig{"[limits]\nmax_result_rows = 0\n", "out of range"},
                    BadConfig{"[limits]\nmax_connections_per_address = -1\n", "out of range"},
                    BadConfig{"[limits\n", "malformed section header"},
                    BadConfig{"[server]\nport\n", "expected key = value"},
                    // TLS is the default: a file without a certificate must not start a server.
                    BadConfig{"[database]\nconninfo = dbname=x\n[server]\nrole = member\n[auth]\nsecret_file = s\n",
                              "tls.cert_file is missing"},
                    BadConfig{"[database]\nconninfo = dbname=x\n[server]\nrole = member\n[auth]\nsecret_file = s\n"
                              "[tls]\ncert_file = c.pem\n",
                              "tls.key_file is missing"},
                    BadConfig{"[tls]\nenabled = perhaps\n", "is not true or false"}));

} // namespace
