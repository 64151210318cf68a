// The hand reader of request bodies against RapidJSON, which reads every other body: whatever
// the hand reader accepts, RapidJSON must read alike (same members, same unescaped text).
#include "requestbody.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct Parsed {
    bool ok = false;
    std::optional<std::string> provider, sql; // string members only, as the handler reads them
};

Parsed byRapidJson(std::string body) {
    Parsed p;
    rapidjson::Document doc;
    doc.ParseInsitu<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag>(body.data());
    if (doc.HasParseError() || !doc.IsObject()) return p;
    p.ok = true;
    auto member = [&](const char* name) -> std::optional<std::string> {
        auto it = doc.FindMember(name);
        if (it == doc.MemberEnd() || !it->value.IsString()) return std::nullopt;
        return std::string(it->value.GetString(), it->value.GetStringLength());
    };
    p.provider = member("provider");
    p.sql = member("sql");
    return p;
}

// Checks one body both ways; returns whether the hand reader took it.
bool agrees(const std::string& body) {
    FlatRequestBody flat;
    if (!readFlatRequestBody(body, flat)) return false;
    Parsed ref = byRapidJson(body);
    EXPECT_TRUE(ref.ok) << "taken by hand, refused by RapidJSON: " << body;
    EXPECT_EQ(flat.provider, ref.provider) << body;
    EXPECT_EQ(flat.sql, ref.sql) << body;
    return true;
}

} // namespace

TEST(RequestBody, ReadsTheUsualForms) {
    struct Case {
        std::string body;
        std::optional<std::string> provider, sql;
    };
    const std::vector<Case> cases = {
        {R"({"provider":"dstpFind1","sql":"select 1"})", "dstpFind1", "select 1"},
        {" \r\n\t{ \"sql\" : \"x\" ,\n \"provider\":\"p\" } \n", "p", "x"},
        {R"({})", std::nullopt, std::nullopt},
        {R"({"sql":"only"})", std::nullopt, "only"},
        {R"({"provider":"a","provider":"b"})", "a", std::nullopt}, // the first one counts
        {R"({"other":"v","sql":""})", std::nullopt, ""},
        {R"({"sql":"O''Neil \"q\" \\ \/ \b\f\n\r\t end"})", std::nullopt, "O''Neil \"q\" \\ / \b\f\n\r\t end"},
        {R"({"sql":"홍길동 😀 select"})", std::nullopt, "홍길동 😀 select"},
        {R"({"sq\u006c":"x"})", std::nullopt, std::nullopt}, // \u: left to RapidJSON (see below)
    };
    for (const auto& c : cases) {
        FlatRequestBody flat;
        const bool taken = readFlatRequestBody(c.body, flat);
        if (c.body.find("\\u") != std::string::npos) {
            EXPECT_FALSE(taken) << c.body;
            continue;
        }
        ASSERT_TRUE(taken) << c.body;
        EXPECT_EQ(flat.provider, c.provider) << c.body;
        EXPECT_EQ(flat.sql, c.sql) << c.body;
        agrees(c.body);
    }
}

TEST(RequestBody, LeavesEverythingElseToRapidJson) {
    for (const char* body : {
             "",                                   // empty
             "[]",                                 // not an object
             R"({"sql":1})",                       // a number
             R"({"sql":null})",                    // null
             R"({"sql":["a"]})",                   // an array
             R"({"sql":{"a":"b"}})",               // an object
             R"({"sql":"a" "provider":"b"})",      // a missing comma
             R"({"sql":"a",})",                    // a trailing comma
             R"({"sql":"a"} x)",                   // something after the object
             R"({"sql":"a"}{})",                   // a second value
             R"({"sql":"unterminated)",            // no closing quote
             R"({"sql":"a\x"})",                   // an invalid escape
             R"({"sql":"a\)",                      // cut inside an escape
             "{\"sql\":\"tab\tinside\"}",          // a raw control character
             "{\"sql\":\"nul\0inside\"}",          // (cut at the NUL by the literal: unterminated)
             R"({"sql":"\ud83d\ude00"})",          // \u escapes
             R"({sql:"a"})",                       // an unquoted name
             R"({"sql":"a")",                      // no closing brace
         }) {
        FlatRequestBody flat;
        EXPECT_FALSE(readFlatRequestBody(body, flat)) << body;
    }
}

// Random damage to a usual body: every variant the hand reader accepts must read the same in
// RapidJSON. Catches a malformed body taken as valid, or text unescaped differently.
TEST(RequestBody, DamagedBodiesReadAsRapidJsonReadsThem) {
    const std::string seed = R"({"provider":"dstpFind1","sql":"select \"a\\b\" from t where n = 'O''Neil'\n"})";
    const std::string alphabet = "{}[]:,\"\\/bfnrtu0 \t\n\rxa1'";
    std::mt19937 rng(20261217);
    int taken = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string body = seed;
        const int edits = 1 + int(rng() % 3);
        for (int e = 0; e < edits; ++e) {
            const size_t at = rng() % (body.size() + 1);
            const char c = alphabet[rng() % alphabet.size()];
            switch (rng() % 3) {
            case 0: body.insert(at, 1, c); break;
            case 1: if (at < body.size()) body.erase(at, 1); break;
            default: if (at < body.size()) body[at] = c; break;
            }
        }
        taken += agrees(body);
    }
    EXPECT_GT(taken, 1000); // the damage must leave enough valid bodies to compare
}

// Every kind of ill-formed UTF-8 is refused, wherever it falls against the eight-byte steps of
// the ASCII scan; every well-formed sequence passes.
TEST(RequestBody, Utf8IsCheckedByteExactly) {
    const std::pair<std::string, bool> seqs[] = {
        {"a", true}, {"\xc2\x80", true}, {"\xdf\xbf", true}, {"\xe0\xa0\x80", true}, {"\xed\x9f\xbf", true},
        {"\xee\x80\x80", true}, {"\xef\xbf\xbf", true}, {"\xf0\x90\x80\x80", true}, {"\xf4\x8f\xbf\xbf", true},
        {"\xea\xb9\x80", true},                          // 김
        {"\x80", false}, {"\xbf", false},                 // a continuation byte alone
        {"\xc0\xaf", false}, {"\xc1\xbf", false},         // overlong two-byte forms
        {"\xe0\x9f\xbf", false},                         // overlong three-byte form
        {"\xf0\x8f\xbf\xbf", false},                     // overlong four-byte form
        {"\xed\xa0\x80", false}, {"\xed\xbf\xbf", false}, // surrogates
        {"\xf4\x90\x80\x80", false}, {"\xf5\x80\x80\x80", false}, {"\xff", false}, {"\xfe", false},
        {"\xc2", false}, {"\xe0\xa0", false}, {"\xf0\x90\x80", false}, // cut short
        {"\xc2\x41", false}, {"\xe1\x80\x41", false},  // a continuation that is not one
    };
    for (const auto& [seq, valid] : seqs)
        for (size_t at = 0; at < 17; ++at) {
            const std::string text = std::string(at, 'x') + seq + std::string(at % 3, 'y');
            EXPECT_EQ(isValidUtf8(text), valid) << testing::PrintToString(text);
        }
    EXPECT_TRUE(isValidUtf8(""));
    EXPECT_TRUE(isValidUtf8(std::string("\0a", 2))); // NUL is UTF-8; the sql field refuses it itself
}

// Numbers in a parsed body are exact: the nearest double, whole numbers as integers; one a
// double cannot hold is refused, and very many digits are no different.
TEST(RequestBody, NumbersAreReadExactly) {
    const std::string tiny = "0." + std::string(300, '0') + "2584493505676516058";
    const std::pair<std::string, double> doubles[] = {
        {"0.30000000000000004", 0.30000000000000004}, {"0.1", 0.1}, {"-1.5e-7", -1.5e-7},
        {"1.7976931348623157e308", 1.7976931348623157e308}, {"123456789012345678901234567890", 1.2345678901234568e29},
        {tiny, std::stod(tiny)},
    };
    for (const auto& [text, value] : doubles) {
        std::string body = R"({"provider":"p","n":)" + text + "}", provider;
        BodyDocument d;
        ASSERT_FALSE(d.parse(body, provider)) << text;
        ASSERT_TRUE(d.doc["n"].IsDouble()) << text;
        EXPECT_EQ(d.doc["n"].GetDouble(), value) << text;
    }
    std::string body = R"({"provider":"p","i":-9223372036854775808,"u":18446744073709551615,"z":0})", provider;
    BodyDocument d;
    ASSERT_FALSE(d.parse(body, provider));
    EXPECT_EQ(d.doc["i"].GetInt64(), INT64_MIN);
    EXPECT_EQ(d.doc["u"].GetUint64(), UINT64_MAX);
    EXPECT_TRUE(d.doc["z"].IsInt());
    for (std::string bad : {"1e400", "-1e400", "1e-400"}) {
        bad = R"({"provider":"p","n":)" + bad + "}";
        EXPECT_TRUE(BodyDocument().parse(bad, provider)) << bad;
    }
}
