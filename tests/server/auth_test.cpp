// Tokens, the member roles' derived passwords, the login throttle and the member connection
// texts, checked against values computed independently (Python's hmac and base64 modules).
#include "authenticator.h"
#include "config.h"
#include "memberpools.h"
#include "throttle.h"
#include "token.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The 64 characters are long enough to pass readSecretFile.
const std::string kSecret = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
// {"alg":"HS256","typ":"JWT"} . {"mid":"FIXA","hcode":"B01","exp":2000000000}, signed with kSecret.
const std::string kPythonToken =
    "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJtaWQiOiJGSVhBIiwiaGNvZGUiOiJCMDEiLCJleHAiOjIwMDAwMDAwMDB9."
    "fzgy3me4MI-vuM-nu1IIzURNjsATZHJrpKlY7wTgh90";

// The signed text must equal the externally made token byte for byte, so the header field order
// and the unpadded base64url have to match; verification runs one second before exp.
TEST(Token, SignsWhatAStandardJwtLibraryReads) {
    EXPECT_EQ(signToken(kSecret, {"FIXA", "B01", 2000000000}), kPythonToken);
    auto c = verifyToken(kSecret, kPythonToken, 1999999999);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->mid, "FIXA");
    EXPECT_EQ(c->hcode, "B01");
    EXPECT_EQ(c->exp, 2000000000);
}

// Turns an 'A' into 'B' and any other character into 'A', so the character at position at always
// changes.
std::string flipped(std::string s, size_t at) {
    s[at] = s[at] == 'A' ? 'B' : 'A';
    return s;
}

// Replaces part 0 (header), 1 (payload) or 2 (signature) and keeps the dots: for "h.p.s", part 1
// with "X" gives "h.X.s"; the token must contain two dots.
std::string withPart(const std::string& token, int part, const std::string& text) {
    const size_t d1 = token.find('.'), d2 = token.find('.', d1 + 1);
    if (part == 0) return text + token.substr(d1);
    if (part == 1) return token.substr(0, d1 + 1) + text + token.substr(d2);
    return token.substr(0, d2 + 1) + text;
}

// A token together with the clock and secret it is checked with; the default now of 1000 falls
// before the exp of 2000 used below.
struct Refused {
    const char* what;
    std::string token;
    std::int64_t now = 1000;
    std::string secret = kSecret;
};

// The cases show that now equal to exp is expired, that an empty secret is refused, that alg none
// is refused even with a correct HMAC, and that the signature's text must be unpadded base64url.
TEST(Token, RefusesEveryTokenItDidNotSignOrThatExpired) {
    const std::string good = signToken(kSecret, {"FIXA", "B01", 2000});
    // Signed by the same secret, but naming FIXB: the signature no longer matches.
    const std::string otherPayload = base64UrlEncode(R"({"mid":"FIXB","hcode":"B01","exp":2000})");
    const std::string noneHeader = base64UrlEncode(R"({"alg":"none"})");
    const std::string unsignedBody = noneHeader + "." + base64UrlEncode(R"({"mid":"FIXA","hcode":"B01","exp":2000})");
    const Refused cases[] = {
        {"expired", good, 2000},
        {"long expired", good, 5000},
        {"another secret", good, 1000, kSecret + "x"},
        {"empty secret", good, 1000, ""},
        {"payload replaced", withPart(good, 1, otherPayload)},
        {"signature altered", flipped(good, good.size() - 5)},
        {"signature cut", good.substr(0, good.size() - 2)},
        {"header altered", flipped(good, 3)},
        {"alg none, no signature", unsignedBody + "."},
        {"alg none, signed by us", unsignedBody + "." + base64UrlEncode(hmacSha256(kSecret, unsignedBody))},
        {"two parts", good.substr(0, good.rfind('.'))},
        {"four parts", good + ".x"},
        {"padded signature", good + "="},
        {"standard base64 alphabet", withPart(good, 2, "+/" + good.substr(good.rfind('.') + 3))},
        {"empty", ""},
        {"dots only", ".."},
    };
    for (const auto& c : cases) EXPECT_FALSE(verifyToken(c.secret, c.token, c.now)) << c.what;
    // The same token is accepted at 1999, so only the expiry causes the refusal at 2000.
    EXPECT_TRUE(verifyToken(kSecret, good, 1999)) << "the good token itself";
}

// Each payload carries a correct HS256 signature, so the refusal can come only from the claims: a
// quote or empty mid, a missing or text exp, or an array.
TEST(Token, RefusesAValidSignatureOverClaimsItCannotUse) {
    struct Case {
        const char* what;
        std::string payload;
    } cases[] = {
        {"member id with a quote", R"({"mid":"FIX'A","hcode":"B01","exp":2000})"},
        {"member id empty", R"({"mid":"","hcode":"B01","exp":2000})"},
        {"no expiry", R"({"mid":"FIXA","hcode":"B01"})"},
        {"expiry as text", R"({"mid":"FIXA","hcode":"B01","exp":"2000"})"},
        {"not an object", R"(["FIXA"])"},
    };
    const std::string header = base64UrlEncode(R"({"alg":"HS256","typ":"JWT"})");
    for (const auto& c : cases) {
        const std::string input = header + "." + base64UrlEncode(c.payload);
        EXPECT_FALSE(verifyToken(kSecret, input + "." + base64UrlEncode(hmacSha256(kSecret, input)), 1000)) << c.what;
    }
}

// Lengths 0 to 39 cover all three remainders mod 3, so every padding case is encoded without '='.
TEST(Token, Base64UrlRoundTripsEveryLength) {
    std::string bytes;
    for (int n = 0; n < 40; ++n) {
        EXPECT_EQ(base64UrlDecode(base64UrlEncode(bytes)), bytes) << n;
        bytes += static_cast<char>(0xfb - n); // bytes that need '-' and '_'
    }
    EXPECT_FALSE(base64UrlDecode("A"));    // no length of bytes encodes to one character
    EXPECT_FALSE(base64UrlDecode("AB=="));  // padding is not written
    EXPECT_FALSE(base64UrlDecode("AB"));    // unused bits set: not the canonical text of any bytes
    // "AA" is one zero byte: its four unused bits are zero.
    EXPECT_TRUE(base64UrlDecode("AA"));
}

// The role name is the id lowercased after orvm_; the password is the hex value computed
// independently and differs per member; isMemberId refuses empty ids, spaces, quotes, underscores,
// non-ASCII and a 21-character id.
TEST(MemberRole, NameAndPasswordAsTheDatabaseDerivesThem) {
    EXPECT_EQ(memberRoleName("FIXA"), "orvm_fixa");
    EXPECT_EQ(memberRolePassword(kSecret, "FIXA"), "6d2fe47c87a0baaae5bc4ae08393a11faa69a8335578bd35b1d51141382bd31d");
    EXPECT_NE(memberRolePassword(kSecret, "FIXB"), memberRolePassword(kSecret, "FIXA"));
    for (const char* ok : {"FIXA", "demo", "A1"}) EXPECT_TRUE(isMemberId(ok)) << ok;
    for (const char* bad : {"", "FIX A", "FIX'A", "FIX_A", "한글", "ABCDEFGHIJKLMNOPQRSTU"}) EXPECT_FALSE(isMemberId(bad)) << bad;
}

// Each std::ofstream is a temporary, so it is flushed and closed before the read; surrounding
// blanks and the newline are trimmed, while a short or missing file throws std::runtime_error.
TEST(SecretFile, TrimmedAndLongEnough) {
    const std::string path = testing::TempDir() + "/orv-secret";
    std::ofstream(path) << "  " << kSecret << "\n";
    EXPECT_EQ(readSecretFile(path), kSecret);
    std::ofstream(path) << "short\n";
    EXPECT_THROW(readSecretFile(path), std::runtime_error);
    EXPECT_THROW(readSecretFile(path + ".missing"), std::runtime_error);
}

// Issued at 1000 with a TTL of 600, the token expires at 1600; an empty header is Anonymous, while
// a lowercase "bearer", a Basic scheme or an empty token is Invalid.
TEST(Authenticator, BearerHeaderToCaller) {
    ServerConfig cfg;
    cfg.tokenTtlS = 600;
    Authenticator auth(cfg, kSecret);
    std::int64_t expires = 0;
    const std::string token = auth.issue("FIXA", "B01", expires, 1000);
    EXPECT_EQ(expires, 1600);
    Caller who;
    EXPECT_EQ(auth.check("", who, 1000), Authenticator::Check::Anonymous);
    EXPECT_EQ(auth.check("Bearer " + token, who, 1000), Authenticator::Check::Member);
    EXPECT_EQ(who.mid, "FIXA");
    EXPECT_EQ(who.hcode, "B01");
    // The same token again comes from the thread's memory: its expiry must still count.
    EXPECT_EQ(auth.check("Bearer " + token, who, 1600), Authenticator::Check::Invalid);
    EXPECT_EQ(auth.check("bearer " + token, who, 1000), Authenticator::Check::Invalid);
    EXPECT_EQ(auth.check("Basic Zm9vOmJhcg==", who, 1000), Authenticator::Check::Invalid);
    EXPECT_EQ(auth.check("Bearer ", who, 1000), Authenticator::Check::Invalid);
    // A server with another secret does not take it, remembered or not.
    Authenticator other(cfg, kSecret + "-other");
    EXPECT_EQ(other.check("Bearer " + token, who, 1000), Authenticator::Check::Invalid);
}

// With a limit of 3 and a lockout of 60 s, the third failure locks the key, and refusedFor gives
// the seconds left: 60 at t0+2s, 1 at t0+61s and 0 at t0+62s; t0 is one hour past the clock's
// epoch.
TEST(LoginThrottle, LocksAKeyAfterTheLimitForTheLockout) {
    using namespace std::chrono_literals;
    LoginThrottle t(3, 60);
    const auto t0 = LoginThrottle::Clock::time_point() + 1h;
    t.failed("FIXA/B01", t0);
    t.failed("FIXA/B01", t0 + 1s);
    EXPECT_EQ(t.refusedFor("FIXA/B01", t0 + 2s), 0) << "under the limit";
    t.failed("FIXA/B01", t0 + 2s);
    EXPECT_EQ(t.refusedFor("FIXA/B01", t0 + 2s), 60);
    EXPECT_EQ(t.refusedFor("FIXA/B01", t0 + 61s), 1);
    EXPECT_EQ(t.refusedFor("FIXA/B02", t0 + 3s), 0) << "another branch is its own key";
    EXPECT_EQ(t.refusedFor("FIXA/B01", t0 + 62s), 0) << "lock-out over";
    // The count starts over after a lock-out: one more failure does not lock again.
    t.failed("FIXA/B01", t0 + 63s);
    EXPECT_EQ(t.refusedFor("FIXA/B01", t0 + 63s), 0);
}

// With a limit of 2, a success clears the count; failures 69 s apart still add up to a lock, while
// failures 5 h apart do not.
TEST(LoginThrottle, SuccessForgetsAndOldFailuresFade) {
    using namespace std::chrono_literals;
    LoginThrottle t(2, 60);
    const auto t0 = LoginThrottle::Clock::time_point() + 1h;
    t.failed("k", t0);
    t.succeeded("k");
    t.failed("k", t0 + 1s);
    EXPECT_EQ(t.refusedFor("k", t0 + 1s), 0) << "the success cleared the first failure";
    // A guesser pausing a little over a minute between tries is still counted...
    t.failed("k", t0 + 70s);
    EXPECT_GT(t.refusedFor("k", t0 + 70s), 0);
    // ...but two typing mistakes hours apart are not.
    t.failed("j", t0);
    t.failed("j", t0 + 5h);
    EXPECT_EQ(t.refusedFor("j", t0 + 5h), 0);
}

// The rewritten text puts user first and single-quotes every value; in the password, a quote is
// escaped as \' and a backslash as \\, so the value cannot end early, and the gate's own password
// is dropped.
TEST(MemberPools, ConnectionTextWithTheRoleReplaced) {
    EXPECT_EQ(conninfoAs("host=/run/pg port=5432 dbname=orvmember user=orv_gate passfile=/x/pgpass", "orv_anon"),
              "user='orv_anon' passfile='/x/pgpass' dbname='orvmember' host='/run/pg' port='5432'");
    // A password given replaces the file's, and quotes cannot add a setting of their own.
    const std::string member = conninfoAs("dbname=orvmember user=orv_gate password=gatepw", "orvm_fixa", "a' b\\");
    EXPECT_NE(member.find("user='orvm_fixa'"), std::string::npos) << member;
    EXPECT_NE(member.find("password='a\\' b\\\\'"), std::string::npos) << member;
    EXPECT_EQ(member.find("gatepw"), std::string::npos) << member;
}

} // namespace
