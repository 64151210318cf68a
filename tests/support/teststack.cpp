/*
 * Gives tests the running stack's settings and direct database access. Stack::get reads the
 * key=value file named by ORV_STACK_ENV once and keeps the result for the whole process. The
 * conninfo builders turn those settings into libpq connection strings. pgQuery, pgValue and pgExec
 * open a fresh connection for each statement and close it afterwards. A member role's password is
 * derived with two rounds of HMAC-SHA256 from the installation secret, so tests can log in as a
 * member's own role.
 */
#include "teststack.h"

#include <libpq-fe.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdlib>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>

namespace orvtest {

const Stack& Stack::get() {
    // A function-local static is built on the first call. If building it throws, it stays unbuilt
    // and the next call tries again.
    static const Stack stack = [] {
        const char* path = std::getenv("ORV_STACK_ENV");
        if (!path) throw std::runtime_error("ORV_STACK_ENV is not set: run this test through ctest");
        std::ifstream in(path);
        if (!in) throw std::runtime_error(std::string("test stack not running: no ") + path);
        std::map<std::string, std::string> kv;
        // Lines without '=' are skipped. A repeated key keeps its last value. The value is
        // everything after the first '=', so a value may itself contain '='.
        for (std::string line; std::getline(in, line);) {
            auto eq = line.find('=');
            if (eq != std::string::npos) kv[line.substr(0, eq)] = line.substr(eq + 1);
        }
        Stack s;
        s.dir = kv["ORV_STACK_DIR"];
        s.sourceDir = kv["ORV_SOURCE_DIR"];
        s.buildDir = kv["ORV_BUILD_DIR"];
        s.pgHost = kv["ORV_PGHOST"];
        // A missing key reads as "", and std::stoi then throws std::invalid_argument for that
        // port.
        s.pgPort = std::stoi(kv["ORV_PGPORT"]);
        s.passfile = kv["ORV_PGPASSFILE"];
        s.centralPort = std::stoi(kv["ORV_CENTRAL_PORT"]);
        s.memberPort = std::stoi(kv["ORV_MEMBER_PORT"]);
        s.clientIni = kv["ORV_CLIENT_INI"];
        s.secretFile = kv["ORV_SECRET_FILE"];
        s.anonUser = kv["ORV_ANON_USER"];
        s.gateUser = kv["ORV_GATE_USER"];
        s.member2Host = kv["ORV_MEMBER2_HOST"];
        s.member2Db = kv["ORV_MEMBER2_DB"];
        // Only the exact text "1" turns TLS on.
        s.tls = kv["ORV_TLS"] == "1";
        s.caFile = kv["ORV_CA_FILE"];
        // Not read from the file: always the tls folder inside the stack directory.
        s.tlsDir = s.dir + "/tls";
        return s;
    }();
    return stack;
}

std::string Stack::conninfo(const std::string& db) const {
    return "host=" + pgHost + " port=" + std::to_string(pgPort) + " dbname=" + db +
           " user=orvapp passfile=" + passfile;
}

std::string Stack::memberConninfo(const std::string& db, const std::string& mid) const {
    std::ifstream in(secretFile);
    std::string secret((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Strips surrounding blanks such as the file's closing newline, which would otherwise become
    // part of the HMAC key. An all-blank or unreadable file ends up as an empty secret.
    secret.erase(secret.find_last_not_of(" \t\r\n") + 1);
    secret.erase(0, secret.find_first_not_of(" \t\r\n"));
    std::string role = "orvm_";
    // Lower-cased byte by byte: mid "FIXA" gives the role orvm_fixa.
    for (char c : mid) role += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "host=" + pgHost + " port=" + std::to_string(pgPort) + " dbname=" + db + " user=" + role +
           " password=" + memberRolePassword(secret, role);
}

std::string Stack::roleConninfo(const std::string& db, const std::string& role) const {
    return "host=" + pgHost + " port=" + std::to_string(pgPort) + " dbname=" + db + " user=" + role +
           " passfile=" + passfile;
}

void Stack::script(const std::string& command) const {
    // The two paths are single-quoted for the shell, and the command goes in unquoted; reset runs
    // '<source>/scripts/stack' reset '<build>'.
    std::string cmd = "'" + sourceDir + "/scripts/stack' " + command + " '" + buildDir + "'";
    // Any non-zero status from system throws with the full command line.
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("failed: " + cmd);
}

namespace {
using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

Conn connect(const std::string& conninfo) {
    // The connection is owned from the start, so PQfinish runs even when the status check throws.
    Conn c(PQconnectdb(conninfo.c_str()), &PQfinish);
    if (PQstatus(c.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(c.get()));
    return c;
}

std::string hex(const unsigned char* p, unsigned n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < n; ++i) {
        // High nibble first: the byte 0xa7 becomes "a7".
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

std::string hmacRaw(const std::string& key, const std::string& message) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    // SHA-256 fills 32 bytes of the buffer; n reports how many were written.
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), md, &n);
    return std::string(reinterpret_cast<const char*>(md), n);
}
} // namespace

std::string hmacSha256Hex(const std::string& key, const std::string& message) {
    const std::string raw = hmacRaw(key, message);
    return hex(reinterpret_cast<const unsigned char*>(raw.data()), static_cast<unsigned>(raw.size()));
}

std::string memberRolePassword(const std::string& secret, const std::string& role) {
    // The first HMAC's raw bytes, not their hex, are the key of the second HMAC. The second HMAC's
    // hex is the password.
    return hmacSha256Hex(hmacRaw(secret, "orvantik-pgrole"), role);
}

std::vector<Row> pgQuery(const std::string& db, const std::string& sql) {
    return pgQueryOn(Stack::get().conninfo(db), sql);
}

std::vector<Row> pgQueryOn(const std::string& conninfo, const std::string& sql) {
    Conn c = connect(conninfo);
    // PQexec runs every statement in sql in one call and returns the last result.
    Result r(PQexec(c.get(), sql.c_str()), &PQclear);
    auto st = PQresultStatus(r.get());
    // Both row-returning and command statements count as success. Anything else throws, and the
    // owners still free the result and the connection.
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK)
        throw std::runtime_error(PQresultErrorMessage(r.get()));
    std::vector<Row> rows;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        Row row;
        for (int j = 0; j < PQnfields(r.get()); ++j) {
            // NULL stays distinct from an empty string.
            if (PQgetisnull(r.get(), i, j)) row.emplace_back(std::nullopt);
            else row.emplace_back(std::string(PQgetvalue(r.get(), i, j), PQgetlength(r.get(), i, j)));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string pgValue(const std::string& db, const std::string& sql) {
    auto rows = pgQuery(db, sql);
    // No row, no column and NULL all come back as "", the same as a real empty value.
    if (rows.empty() || rows[0].empty() || !rows[0][0]) return {};
    return *rows[0][0];
}

// Rows are thrown away, but errors still throw.
void pgExec(const std::string& db, const std::string& sql) { pgQuery(db, sql); }

} // namespace orvtest
