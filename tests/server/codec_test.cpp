/*
 * Checks the codec and result encoder without a database. Base64 and bytea-hex conversions are
 * tested against known vectors and bad input. FakeResult builds a PGresult in memory through
 * libpq's PQmakeEmptyPGresult, PQsetResultAttrs and PQsetvalue, and encodeDataset turns it into
 * the columns/rows JSON. DatasetWriter receives rows one at a time, per statement, under row and
 * byte caps, and checkProvider maps a role and provider name to Served, OtherRole or Unknown.
 */
#include "codec.h"
#include "providers.h"
#include "resultencoder.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <rapidjson/document.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

// base64Append adds to the end of an existing string, so this helper gives it an empty one.
std::string base64(std::string_view bytes) {
    std::string s;
    base64Append(s, bytes);
    return s;
}

TEST(Base64, KnownVectorsBothWays) {
    // The byte lengths 0 to 5 cover no padding, one '=' and two '='; the last case is built with
    // an explicit length because it contains a NUL.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {std::string("\0\xff\x10", 3), "AP8Q"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(base64(bytes), text);
        EXPECT_EQ(base64Decode(text), bytes) << text;
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    // Dropping 0 to 3 leading bytes gives lengths 256, 255, 254 and 253, which are 1, 0, 2 and 1
    // mod 3, so all three endings round-trip.
    for (size_t cut = 0; cut < 4; ++cut) EXPECT_EQ(base64Decode(base64(all.substr(cut))), all.substr(cut));
}

TEST(Base64, RejectsMalformedText) {
    // Refused: data after padding, a lone character, a character outside the alphabet, nonzero
    // unused bits, too much padding and padding in the middle.
    for (const char* bad : {"Zg=a", "Z", "Zm9v!", "Zh==", "Zg===", "Zm9=v"}) EXPECT_FALSE(base64Decode(bad)) << bad;
    EXPECT_EQ(base64Decode("Zm9v\r\nYg=="), "foob"); // line breaks of wrapped base64 are fine
}

TEST(ByteaHex, AppendsPostgresHexOutputAsBase64) {
    // Postgres hex output is "\x" followed by digit pairs, in either case; "\x" alone is zero
    // bytes.
    const std::pair<const char*, const char*> good[] = {{"\\x", ""}, {"\\x666f6f62", "Zm9vYg=="}, {"\\x00FF10", "AP8Q"}};
    for (const auto& [hex, b64] : good) {
        std::string out = "p:";
        EXPECT_TRUE(byteaHexAppendBase64(out, hex)) << hex;
        EXPECT_EQ(out, std::string("p:") + b64);
    }
    // Refused: no prefix, an odd digit count, a non-hex digit, the escape format, and bad digits
    // after good pairs; out still holding only "p:" shows that nothing is appended on failure.
    for (const char* bad : {"666f", "\\x6", "\\x6g", "\\000", "\\x0011zz"}) {
        std::string out = "p:";
        EXPECT_FALSE(byteaHexAppendBase64(out, bad)) << bad;
        EXPECT_EQ(out, "p:") << bad;
    }
}

// A result built in memory, as libpq would hand it over (text format).
struct FakeResult {
    PGresult* r;
    FakeResult(const std::vector<std::pair<std::string, Oid>>& columns, const std::vector<std::vector<const char*>>& rows)
        : r(PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK)) {
        std::vector<PGresAttDesc> attrs(columns.size());
        for (size_t j = 0; j < columns.size(); ++j) {
            attrs[j] = PGresAttDesc{};
            attrs[j].name = const_cast<char*>(columns[j].first.c_str());
            attrs[j].typid = columns[j].second;
        }
        PQsetResultAttrs(r, static_cast<int>(attrs.size()), attrs.data());
        // A null pointer becomes SQL NULL through length -1; other values take strlen, so they
        // cannot hold a NUL.
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t j = 0; j < rows[i].size(); ++j)
                PQsetvalue(r, static_cast<int>(i), static_cast<int>(j), const_cast<char*>(rows[i][j]),
                           rows[i][j] ? static_cast<int>(std::strlen(rows[i][j])) : -1);
    }
    ~FakeResult() { PQclear(r); }
};

TEST(DatasetEncoding, TextSurvivesEscapingWhereverTheSpecialCharacterFalls) {
    // Every character JSON must escape, at every position of texts around the 8-byte steps.
    std::vector<std::string> texts;
    // Nine characters at every position of texts 1 to 19 bytes long, which crosses the 8- and
    // 16-byte marks, make 9 * 190 = 1710 texts, plus one mixed text.
    for (char special : {'"', '\\', '\n', '\t', '\x01', '\x1f', '\b', '\f', '\r'})
        for (size_t len = 1; len <= 19; ++len)
            for (size_t at = 0; at < len; ++at) {
                std::string t(len, 'a');
                t[at] = special;
                texts.push_back(t);
            }
    texts.push_back("한글 😀 \x7f plain text longer than sixteen bytes");
    std::vector<std::vector<const char*>> rows;
    for (const auto& t : texts) rows.push_back({t.c_str()});
    // The column name itself holds a quote and a backslash, so the name is escaped too.
    FakeResult res({{"na\"me\\", 25}}, rows);
    std::string json = encodeDataset(res.r);
    rapidjson::Document d;
    d.Parse(json.data(), json.size());
    ASSERT_FALSE(d.HasParseError()) << json.substr(0, 200);
    EXPECT_STREQ(d["columns"][0]["name"].GetString(), "na\"me\\");
    ASSERT_EQ(d["rows"].Size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto& v = d["rows"][static_cast<rapidjson::SizeType>(i)][0];
        // Compared with the explicit length, so a stray NUL would show.
        EXPECT_EQ(std::string(v.GetString(), v.GetStringLength()), texts[i]) << i;
    }
}

TEST(DatasetEncoding, EachKindHasItsJsonForm) {
    // Integers and booleans are bare, numeric is a string so no digits are lost, NaN becomes null,
    // the timestamp loses its offset but keeps BC, both bytea formats become base64 ("\000" is one
    // zero byte, "AA=="), and SQL NULL stays apart from an empty text.
    FakeResult res({{"i", 23}, {"b", 16}, {"n", 1700}, {"f", 701}, {"z", 1184}, {"p", 17}, {"t", 25}},
                   {{"42", "t", "123456789012345.67", "NaN", "2024-03-01 09:00:00+09", "\\x666f6f", nullptr},
                    {"-7", "f", "", "1.5", "2024-03-01 09:00:00+05:30 BC", "\\000", ""}});
    EXPECT_EQ(encodeDataset(res.r),
              R"({"columns":[{"name":"i","type":"integer"},{"name":"b","type":"boolean"},)"
              R"({"name":"n","type":"numeric"},{"name":"f","type":"float"},{"name":"z","type":"timestamp"},)"
              R"({"name":"p","type":"bytea"},{"name":"t","type":"text"}],"rows":[)"
              R"([42,true,"123456789012345.67",null,"2024-03-01 09:00:00","Zm9v",null],)"
              R"([-7,false,"",1.5,"2024-03-01 09:00:00 BC","AA==",""]]})");
}

TEST(DatasetEncoding, NamesTheTableColumnsWhenAsked) {
    FakeResult res({{"a", 25}, {"x", 23}}, {});
    // origins runs parallel to the columns; a nullopt entry leaves that column without table and
    // base, and a null result gives empty columns and rows.
    std::vector<std::optional<ColumnOrigin>> origins = {ColumnOrigin{"\"T\"", "a"}, std::nullopt};
    EXPECT_EQ(encodeDataset(res.r, &origins),
              R"({"columns":[{"name":"a","type":"text","table":"\"T\"","base":"a"},)"
              R"({"name":"x","type":"integer"}],"rows":[]})");
    EXPECT_EQ(encodeDataset(nullptr), R"({"columns":[],"rows":[]})");
}

// A result taken row by row: the dataset is the last statement's that returned rows (even
// none), as when the whole result was at hand, and the caps stop it with their own message.
TEST(DatasetWriter, KeepsTheLastStatementsRowsWithinTheCaps) {
    // Three results: one int row, one text row with a quote, and an int column with no rows.
    FakeResult a({{"a", 23}}, {{"1"}}), b({{"b", 25}}, {{"x\"y"}}), none({{"c", 23}}, {});
    auto statement = [](DatasetWriter& w, std::initializer_list<const FakeResult*> rows, const FakeResult& end) {
        for (const FakeResult* r : rows) EXPECT_TRUE(w.row(r->r));
        w.statementEnd(end.r);
    };
    {
        // The arguments are the row cap, the byte cap and whether rows are kept; finish takes b's
        // columns, and a's two rows are dropped because a later statement returned rows.
        DatasetWriter w(100, 1 << 20, true);
        statement(w, {&a, &a}, a);
        statement(w, {&b, &b, &b}, b);
        EXPECT_EQ(w.finish(b.r), R"({"columns":[{"name":"b","type":"text"}],"rows":[["x\"y"],["x\"y"],["x\"y"]]})");
        EXPECT_EQ(w.datasetRows(), 3);
    }
    {
        DatasetWriter w(100, 1 << 20, true);
        // The last statement returned no rows, so the dataset is its empty one, not a's row.
        statement(w, {&a}, a);
        statement(w, {}, none);
        EXPECT_EQ(w.finish(none.r), R"({"columns":[{"name":"c","type":"integer"}],"rows":[]})");
        EXPECT_EQ(w.datasetRows(), 0);
    }
    // The row cap counts every statement's rows; an execute keeps none but counts them.
    for (bool keep : {true, false}) {
        // With a cap of 3, the fourth row overall is refused whether or not rows are kept.
        DatasetWriter w(3, 1 << 20, keep);
        statement(w, {&a, &a}, a);
        EXPECT_TRUE(w.row(a.r));
        EXPECT_FALSE(w.row(a.r));
        EXPECT_EQ(w.limitError(), "the result is over the limit of 3 rows");
    }
    {
        // The second 8-byte row would take the output past 10 bytes.
        DatasetWriter w(100, 10, true);
        EXPECT_TRUE(w.row(b.r)); // ["x\"y"] is 8 bytes
        EXPECT_FALSE(w.row(b.r));
        EXPECT_EQ(w.limitError(), "the result is over the limit of 10 bytes");
    }
}

TEST(Providers, EachRoleServesItsOwn) {
    struct Case {
        const char *role, *provider;
        ProviderCheck expected;
    };
    // Lookup is case-sensitive: dstpfind1 is Unknown, not dstpFind1.
    const Case cases[] = {
        {"central", "dstpFind1", ProviderCheck::Served},     {"central", "dstpFind3", ProviderCheck::Served},
        {"central", "dstpFind4", ProviderCheck::OtherRole},  {"central", "dstpOpen2", ProviderCheck::OtherRole},
        {"central", "dstpServerDate", ProviderCheck::OtherRole}, {"member", "dstpFind5", ProviderCheck::Served},
        {"member", "dstpOpenPic1", ProviderCheck::Served},   {"member", "dstpServerDate", ProviderCheck::Served},
        {"member", "dstpOpen4", ProviderCheck::Unknown},     {"member", "dstpfind1", ProviderCheck::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(checkProvider(c.role, c.provider), c.expected) << c.role << " " << c.provider;
    EXPECT_EQ(providerError("central", "dstpOpen1", ProviderCheck::OtherRole),
              "provider dstpOpen1 is not served by the central server");
}

} // namespace
