/*
 * Signs and checks HS256 tokens in JWT compact form, and derives member role names and passwords
 * from the installation secret. A token is
 * base64url(header).base64url(payload).base64url(HMAC-SHA256 of the first two parts). verifyToken
 * proves that MAC before any JSON is parsed. base64UrlDecode accepts only the spelling
 * base64UrlEncode produces, and one HMAC helper serves both tokens and role passwords.
 */
#include "token.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

constexpr std::string_view kHeader = R"({"alg":"HS256","typ":"JWT"})";

// Claims are written in a fixed order, with exp as a JSON integer, which is the form parsePayload
// demands.
std::string payloadJson(const TokenClaims& c) {
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.StartObject();
    w.Key("mid");
    w.String(c.mid.c_str(), static_cast<rapidjson::SizeType>(c.mid.size()));
    w.Key("hcode");
    w.String(c.hcode.c_str(), static_cast<rapidjson::SizeType>(c.hcode.size()));
    w.Key("exp");
    w.Int64(c.exp);
    w.EndObject();
    return std::string(buf.GetString(), buf.GetSize());
}

// The header this server writes, in any member order and spacing: only HS256 is accepted, so a
// token cannot choose "none" or another key type.
bool headerAcceptable(const std::string& json) {
    rapidjson::Document d;
    d.Parse(json.c_str(), json.size());
    if (d.HasParseError() || !d.IsObject()) return false;
    auto alg = d.FindMember("alg");
    return alg != d.MemberEnd() && alg->value.IsString() && std::string_view(alg->value.GetString()) == "HS256";
}

std::optional<TokenClaims> parsePayload(const std::string& json) {
    rapidjson::Document d;
    d.Parse(json.c_str(), json.size());
    if (d.HasParseError() || !d.IsObject()) return std::nullopt;
    // All three members must exist with these types (an exp written as a float or a string fails
    // IsInt64); extra members are ignored.
    auto mid = d.FindMember("mid"), hcode = d.FindMember("hcode"), exp = d.FindMember("exp");
    if (mid == d.MemberEnd() || !mid->value.IsString() || hcode == d.MemberEnd() || !hcode->value.IsString() ||
        exp == d.MemberEnd() || !exp->value.IsInt64())
        return std::nullopt;
    TokenClaims c;
    c.mid.assign(mid->value.GetString(), mid->value.GetStringLength());
    c.hcode.assign(hcode->value.GetString(), hcode->value.GetStringLength());
    c.exp = exp->value.GetInt64();
    // Even a validly signed token cannot carry an id that could not name a role.
    if (!isMemberId(c.mid)) return std::nullopt;
    return c;
}

std::string hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

} // namespace

std::string base64UrlEncode(std::string_view bytes) {
    // Four characters per started group of three bytes, plus one for the NUL that EVP_EncodeBlock
    // writes: 5 bytes give 4*(7/3)+1 = 9, the call returns 8, and the one trailing '=' is dropped.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    while (!out.empty() && out.back() == '=') out.pop_back();
    for (char& c : out) {
        if (c == '+') c = '-';
        else if (c == '/') c = '_';
    }
    return out;
}

std::optional<std::string> base64UrlDecode(std::string_view text) {
    // One leftover character cannot carry a whole byte, so no valid encoding has this length.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string std64(text);
    for (char& c : std64) {
        if (c == '-') c = '+';
        else if (c == '_') c = '/';
        else if (c == '+' || c == '/' || c == '=') return std::nullopt; // not the url alphabet
    }
    // Pads back to a multiple of four: 6 characters get 2 '=', decode into a 6-byte buffer and
    // keep 6 - 2 = 4 bytes.
    const size_t pad = (4 - std64.size() % 4) % 4;
    std64.append(pad, '=');
    std::string out(std64.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(std64.data()), static_cast<int>(std64.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(static_cast<size_t>(n) - pad);
    // Only the one canonical spelling: unused low bits of the last character must be zero.
    if (base64UrlEncode(out) != text) return std::nullopt;
    return out;
}

std::string hmacSha256(std::string_view key, std::string_view message) {
    // For SHA-256, len comes back as 32, the signature size verifyToken demands.
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int len = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac.data(), &len))
        throw std::runtime_error("HMAC-SHA256 failed");
    return std::string(reinterpret_cast<const char*>(mac.data()), len);
}

std::string signToken(std::string_view secret, const TokenClaims& claims) {
    std::string signingInput = base64UrlEncode(kHeader) + '.' + base64UrlEncode(payloadJson(claims));
    const std::string mac = hmacSha256(secret, signingInput);
    return signingInput + '.' + base64UrlEncode(mac);
}

std::optional<TokenClaims> verifyToken(std::string_view secret, std::string_view token, std::int64_t now) {
    // An empty secret or a token over 4096 characters is refused before any decoding or HMAC work.
    if (secret.empty() || token.size() > 4096) return std::nullopt;
    const size_t dot1 = token.find('.');
    if (dot1 == std::string_view::npos) return std::nullopt;
    const size_t dot2 = token.find('.', dot1 + 1);
    // Exactly two dots are allowed, so a token with a third part fails here.
    if (dot2 == std::string_view::npos || token.find('.', dot2 + 1) != std::string_view::npos) return std::nullopt;
    // The signature first: nothing of an unsigned text is parsed.
    const auto sig = base64UrlDecode(token.substr(dot2 + 1));
    if (!sig || sig->size() != 32) return std::nullopt;
    const std::string mac = hmacSha256(secret, token.substr(0, dot2));
    // sig was checked to be 32 bytes, the size of mac, and the time CRYPTO_memcmp takes does not
    // depend on where the bytes differ.
    if (CRYPTO_memcmp(mac.data(), sig->data(), mac.size()) != 0) return std::nullopt;
    const auto header = base64UrlDecode(token.substr(0, dot1));
    const auto payload = base64UrlDecode(token.substr(dot1 + 1, dot2 - dot1 - 1));
    if (!header || !payload || !headerAcceptable(*header)) return std::nullopt;
    auto claims = parsePayload(*payload);
    // An exp equal to now already counts as expired.
    if (!claims || claims->exp <= now) return std::nullopt;
    return claims;
}

bool isMemberId(std::string_view mid) {
    if (mid.empty() || mid.size() > 20) return false;
    for (unsigned char c : mid)
        if (!std::isalnum(c) || c > 0x7f) return false;
    return true;
}

std::string memberRoleName(std::string_view mid) {
    std::string role = "orvm_";
    for (unsigned char c : mid) role += static_cast<char>(std::tolower(c));
    return role;
}

std::string memberRolePassword(std::string_view secret, std::string_view mid) {
    // The secret is first narrowed to a role-password key under a fixed label; the result is 64
    // lower-case hex characters.
    const std::string rolekey = hmacSha256(secret, "orvantik-pgrole");
    return hex(hmacSha256(rolekey, memberRoleName(mid)));
}

std::string readSecretFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error(path + ": the secret file cannot be read");
    std::ostringstream ss;
    ss << f.rdbuf();
    std::string s = ss.str();
    const char* ws = " \t\r\n";
    const size_t b = s.find_first_not_of(ws);
    // Spaces, tabs and line ends are trimmed at both ends, so a final newline is not part of the
    // secret; content that is all whitespace becomes empty and fails the length check.
    s = b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(ws) - b + 1);
    if (s.size() < 32) throw std::runtime_error(path + ": the secret must hold at least 32 characters");
    return s;
}
