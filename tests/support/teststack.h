// The running test stack (PostgreSQL, the two servers) as ctest's fixture started it,
// and direct libpq access for checking what a test left in the databases.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvtest {

struct Stack {
    std::string dir, sourceDir, buildDir, pgHost, passfile, clientIni;
    std::string secretFile, anonUser, gateUser, member2Host, member2Db;
    int pgPort = 0, centralPort = 0, memberPort = 0;
    // The stack's servers serve TLS (ORV_STACK_TLS=1); caFile signed their certificate, and
    // tlsDir holds it (server.pem, server.key), made at start whichever way the servers run.
    bool tls = false;
    std::string caFile, tlsDir;

    // Reads the file named by ORV_STACK_ENV; a test that needs the stack fails without it.
    static const Stack& get();

    // libpq connection text for one of orvbase, orvmember, orvbe, orvantik as the application role.
    std::string conninfo(const std::string& db) const;
    // The same as the login of a member's own database role (orvm_<lower(mid)>), with the
    // password derived from the installation secret the way the servers derive it.
    std::string memberConninfo(const std::string& db, const std::string& mid) const;
    // The same as the login of orv_anon / orv_gate (passwords from the cluster's pgpass).
    std::string roleConninfo(const std::string& db, const std::string& role) const;
    // Runs scripts/stack COMMAND (reset, pg-restart, pg-stop, pg-start); throws on failure.
    void script(const std::string& command) const;
    // Loads the fixture data again.
    void reset() const { script("reset"); }
};

using Row = std::vector<std::optional<std::string>>;

// Runs SQL directly on a database; throws std::runtime_error with PostgreSQL's message.
std::vector<Row> pgQuery(const std::string& db, const std::string& sql);
// The first column of the first row ("" when NULL or no row).
std::string pgValue(const std::string& db, const std::string& sql);
void pgExec(const std::string& db, const std::string& sql);
// The same on a connection of its own text (Stack::memberConninfo, Stack::roleConninfo).
std::vector<Row> pgQueryOn(const std::string& conninfo, const std::string& sql);

// Lower-case hex of HMAC-SHA256(key, message).
std::string hmacSha256Hex(const std::string& key, const std::string& message);
// The password of a member's database role: HMAC-SHA256(rolekey, role name), rolekey =
// HMAC-SHA256(installation secret, "orvantik-pgrole").
std::string memberRolePassword(const std::string& secret, const std::string& role);

} // namespace orvtest
