#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "checkkey.h"

namespace {

using kavcheck::ContentDigest;

std::string digestOf(std::initializer_list<const char*> texts)
{
    ContentDigest digest;
    for (const char* text : texts)
        digest.updateDigest(text);
    char buffer[kavcheck::kDigestLength + 1];
    digest.digestToText(buffer);
    return buffer;
}

TEST(ContentDigest, EighteenAlphanumericSymbols)
{
    std::string text = digestOf({"abrz", "unh", "unh_2", "ABRZ:22:2:01"});
    ASSERT_EQ(text.size(), 18u);
    for (char ch : text)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << text;
}

TEST(ContentDigest, NothingFedForNullOrEmpty)
{
    EXPECT_EQ(digestOf({}), digestOf({nullptr, ""}));
}

TEST(ContentDigest, SensitiveToEveryCharacterAndOrder)
{
    std::set<std::string> digests = {
        digestOf({"kto_1", "12345"}), digestOf({"kto_1", "12346"}), digestOf({"kto_2", "12345"}),
        digestOf({"12345", "kto_1"}), digestOf({"kto_1"}),
    };
    EXPECT_EQ(digests.size(), 5u);
}

TEST(ContentDigest, HighBytesAndMinusOneAreDefined)
{
    // 0xFF is -1 as a signed byte: a remainder by -1 must not trap, whatever
    // the accumulator holds (INT32_MIN included).
    std::string many(5000, '\xFF');
    std::string first = digestOf({many.c_str()});
    EXPECT_EQ(first, digestOf({many.c_str()}));
    EXPECT_NE(digestOf({"\xE4"}), digestOf({"\x64"}));
    EXPECT_NE(digestOf({"\x80\xFF\x81"}), digestOf({"\x81\xFF\x80"}));
}

TEST(ContentDigest, RemainderTruncatesTowardZero)
{
    EXPECT_EQ(kavcheck::digestRemainder(INT32_MIN, -1), 0);
    EXPECT_EQ(kavcheck::digestRemainder(7, -1), 0);
    EXPECT_EQ(kavcheck::digestRemainder(-7, 2), -1);
    EXPECT_EQ(kavcheck::digestRemainder(7, -2), 1);
    EXPECT_EQ(kavcheck::digestRemainder(INT32_MIN, -128), 0);
    EXPECT_EQ(kavcheck::digestRemainder(INT32_MAX, 127), INT32_MAX % 127);
}

TEST(CheckKey, NormalAndTestPrefix)
{
    char digest[] = "ABCDEFGHIJKLMNOPQR";
    char key[kavcheck::kCheckKeyLength + 1];
    kavcheck::composeCheckKey(key, "22_2_01", "20221201_123456", digest, false);
    std::string normal = key;
    kavcheck::composeCheckKey(key, "22_2_01", "20221201_123456", digest, true);
    std::string test = key;
    ASSERT_EQ(normal.size(), 30u);
    ASSERT_EQ(test.size(), 30u);
    EXPECT_EQ(normal.substr(12), digest);
    EXPECT_EQ(test.substr(12), digest);
    EXPECT_NE(normal.substr(0, 12), test.substr(0, 12));

    kavcheck::composeCheckKey(key, "22_2_02", "20221201_123456", digest, false);
    EXPECT_NE(std::string(key).substr(0, 12), normal.substr(0, 12));
    kavcheck::composeCheckKey(key, "22_2_01", "20221202_123456", digest, false);
    EXPECT_NE(std::string(key).substr(0, 12), normal.substr(0, 12));
    // Short or missing texts still give 30 characters.
    kavcheck::composeCheckKey(key, nullptr, "", digest, false);
    EXPECT_EQ(std::strlen(key), 30u);
}

TEST(CheckKey, TestModeOnlyForExactlyTrue)
{
    const char* name = "kavrel.client.test";
    ::unsetenv(name);
    EXPECT_FALSE(kavcheck::isTestMode());
    ::setenv(name, "TRUE", 1);
    EXPECT_FALSE(kavcheck::isTestMode());
    ::setenv(name, "true", 1);
    EXPECT_TRUE(kavcheck::isTestMode());
    ::unsetenv(name);
}

} // namespace
