// Logging in to the stack's PostgreSQL as a member's own database role, the way the servers do:
// the role is orvm_<lower(member id)> and its password derives from the installation secret.
// Shared by the tests' stack reader and the benchmarks' one; no test framework in here.
#pragma once

#include <string>

namespace orvtest {

// Lower-case hex of HMAC-SHA256(key, message).
std::string hmacSha256Hex(const std::string& key, const std::string& message);
// "orvm_" + lower-case member id.
std::string memberRoleName(const std::string& mid);
// The password of a member's database role: HMAC-SHA256(rolekey, role name), rolekey =
// HMAC-SHA256(installation secret, "orvantik-pgrole").
std::string memberRolePassword(const std::string& secret, const std::string& role);
// The trimmed content of the installation secret file; throws std::runtime_error naming the
// file when it cannot be read.
std::string readSecret(const std::string& secretFile);
// libpq connection text of database db on host:port as mid's role, its password derived from
// the secret in secretFile.
std::string memberConninfo(const std::string& host, const std::string& port, const std::string& db,
                           const std::string& mid, const std::string& secretFile);

} // namespace orvtest
