#include "codec.h"
#include "providers.h"

#include <gtest/gtest.h>

namespace {

std::string base64(std::string_view bytes) {
    std::string s;
    base64Append(s, bytes);
    return s;
}

TEST(Base64, KnownVectorsBothWays) {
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
    for (size_t cut = 0; cut < 4; ++cut) EXPECT_EQ(base64Decode(base64(all.substr(cut))), all.substr(cut));
}

TEST(Base64, RejectsMalformedText) {
    for (const char* bad : {"Zg=a", "Z", "Zm9v!", "Zh==", "Zg===", "Zm9=v"}) EXPECT_FALSE(base64Decode(bad)) << bad;
    EXPECT_EQ(base64Decode("Zm9v\r\nYg=="), "foob"); // line breaks of wrapped base64 are fine
}

TEST(ByteaHex, ConvertsPostgresHexOutput) {
    EXPECT_EQ(byteaHexToBase64("\\x"), "");
    EXPECT_EQ(byteaHexToBase64("\\x666f6f62"), "Zm9vYg==");
    EXPECT_EQ(byteaHexToBase64("\\x00FF10"), "AP8Q");
    for (const char* bad : {"666f", "\\x6", "\\x6g", "\\000"}) EXPECT_FALSE(byteaHexToBase64(bad)) << bad;
}

TEST(Providers, EachRoleServesItsOwn) {
    struct Case {
        const char *role, *provider;
        ProviderCheck expected;
    };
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
