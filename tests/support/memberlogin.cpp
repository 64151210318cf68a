/*
 * Derives a member's database login. hmacRaw yields the raw HMAC-SHA256 bytes and hex turns them
 * into lower-case text. The role password takes two levels, with the first HMAC's raw bytes as the
 * key of the second. memberConninfo reads the secret file again on each call.
 */
#include "memberlogin.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace orvtest {

namespace {

// n receives the digest length, 32 bytes for SHA-256, and the string is built from that length
// because the bytes may include zeros.
std::string hmacRaw(const std::string& key, const std::string& message) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), md, &n);
    return std::string(reinterpret_cast<const char*>(md), n);
}

// Two digits per byte, high nibble first: byte 0x3f gives "3f".
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

} // namespace

std::string hmacSha256Hex(const std::string& key, const std::string& message) { return hex(hmacRaw(key, message)); }

std::string memberRoleName(const std::string& mid) {
    std::string role = "orvm_";
    // The cast to unsigned char keeps tolower defined for bytes above 127. For example, "FIXB"
    // gives "orvm_fixb".
    for (char c : mid) role += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return role;
}

std::string memberRolePassword(const std::string& secret, const std::string& role) {
    return hmacSha256Hex(hmacRaw(secret, "orvantik-pgrole"), role);
}

std::string readSecret(const std::string& secretFile) {
    std::ifstream in(secretFile);
    if (!in) throw std::runtime_error(secretFile + ": the installation secret cannot be read");
    std::string secret((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Trailing then leading whitespace. An all-whitespace file ends up as an empty string, since
    // npos + 1 wraps to 0.
    secret.erase(secret.find_last_not_of(" \t\r\n") + 1);
    secret.erase(0, secret.find_first_not_of(" \t\r\n"));
    return secret;
}

std::string memberConninfo(const std::string& host, const std::string& port, const std::string& db,
                           const std::string& mid, const std::string& secretFile) {
    const std::string role = memberRoleName(mid);
    return "host=" + host + " port=" + port + " dbname=" + db + " user=" + role +
           " password=" + memberRolePassword(readSecret(secretFile), role);
}

} // namespace orvtest
