// Who is asking: the signed token a member server hands out at login (JWT compact form, HS256)
// and the database role a member's requests run as. The token names member, branch and expiry;
// checking it costs one HMAC and no database round trip, so every request can afford it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TokenClaims {
    std::string mid;   // member id, upper case
    std::string hcode; // branch logged in at
    std::int64_t exp = 0; // seconds since the epoch
};

// base64url without padding, as JWT writes its parts.
std::string base64UrlEncode(std::string_view bytes);
// nullopt for text that is not base64url.
std::optional<std::string> base64UrlDecode(std::string_view text);

// HMAC-SHA256 (OpenSSL) of message under key.
std::string hmacSha256(std::string_view key, std::string_view message);

std::string signToken(std::string_view secret, const TokenClaims& claims);
// The claims of a token signed with secret and not expired at now (seconds since the epoch);
// nullopt for anything else: malformed, another algorithm, a signature that does not match.
std::optional<TokenClaims> verifyToken(std::string_view secret, std::string_view token, std::int64_t now);

// A member id the roles can be named after: ASCII letters and digits only.
bool isMemberId(std::string_view mid);
// "orvm_" + lower-case member id.
std::string memberRoleName(std::string_view mid);
// The member role's password: lower-case hex of HMAC(rolekey, role name), where rolekey is
// HMAC(secret, "orvantik-pgrole"). The database set-up derives the same from the same secret.
std::string memberRolePassword(std::string_view secret, std::string_view mid);

// The installation secret: the trimmed content of the file. Throws std::runtime_error naming the
// file when it cannot be read or is too short to be a secret.
std::string readSecretFile(const std::string& path);
