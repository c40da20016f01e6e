#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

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

// Bytes 1 to 255 in no short period.
std::string bytes(std::size_t n)
{
    std::string text(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        text[i] = static_cast<char>(1 + (i * 37 + (i >> 8)) % 255);
    return text;
}

std::string pipelineDigestOf(const std::string& text, std::size_t piece)
{
    kavcheck::ContentDigestPipeline pipeline;
    for (std::size_t at = 0; at < text.size(); at += piece)
        pipeline.add(text.substr(at, piece).c_str());
    char buffer[kavcheck::kDigestLength + 1];
    pipeline.finish(buffer);
    return buffer;
}

// Known answers, checked against a separate model of the digest: the seeds
// alone, a plain text, a byte above 127 (fed as a negative value), 0xFF (-1,
// whose remainder is 0), and texts of one chunk and of several, which the
// pipeline digests on its thread. A change of a seed, of the order of the
// three updates or of the symbols changes them.
TEST(ContentDigest, KnownAnswers)
{
    EXPECT_EQ("TPF0Xw8S9XWwXZhXST", digestOf({}));
    EXPECT_EQ("PWwHHCmAK29KGWKA5E", digestOf({"abrz"}));
    EXPECT_EQ("PWwHHCmAK29KGWKA5E", digestOf({"ab", "", "rz"}));
    EXPECT_EQ("QtDEhhXNDH3ST4JSwT", digestOf({"\xE4"}));
    EXPECT_EQ("FwAVRSGqUV9CXZhXST", digestOf({"\xFF"}));
    const struct {
        std::size_t size;
        const char* digest;
    } large[] = {{64 * 1024, "ZZr8qD5t57UwJXS38q"}, {200003, "1BXBNV2YVFLAT7N8tY"}};
    for (const auto& c : large) {
        const std::string text = bytes(c.size);
        EXPECT_EQ(c.digest, digestOf({text.c_str()})) << c.size;
        EXPECT_EQ(c.digest, pipelineDigestOf(text, 1000)) << c.size;
    }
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
    // Version characters 0, 1, 3, 5, 6; stamp characters 2 to 7; 'P'.
    EXPECT_EQ(std::string("22201221201P") + digest, normal);
    EXPECT_EQ(std::string("TESTPRUEF000") + digest, test);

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

// The texts of a large file are digested on a second thread in chunks: the
// digest is the one the texts give fed in order on one thread, for inputs
// below a chunk, across many chunks (the worker then waits for the parse
// and the parse for the worker), with texts that straddle chunk ends, and
// when the check ends without asking for it.
TEST(ContentDigestPipeline, GivesTheDigestOfTheTextsInOrder)
{
    std::mt19937 random(7);
    for (std::size_t total : {std::size_t{0}, std::size_t{1000}, std::size_t{64 * 1024}, std::size_t{3000000}}) {
        SCOPED_TRACE(total);
        std::vector<std::string> texts;
        std::size_t fed = 0;
        while (fed < total) {
            std::string text(1 + random() % (random() % 50 == 0 ? 70000 : 20), '\0');
            for (char& ch : text)
                ch = static_cast<char>(1 + random() % 255);
            fed += text.size();
            texts.push_back(text);
        }
        ContentDigest plain;
        kavcheck::ContentDigestPipeline pipeline;
        for (const std::string& text : texts) {
            plain.updateDigest(text.c_str());
            pipeline.add(text.c_str());
        }
        pipeline.add(nullptr);
        char expected[kavcheck::kDigestLength + 1];
        char actual[kavcheck::kDigestLength + 1];
        plain.digestToText(expected);
        pipeline.finish(actual);
        EXPECT_STREQ(expected, actual);
    }
    kavcheck::ContentDigestPipeline abandoned;
    const std::string text(200000, 'x');
    abandoned.add(text.c_str());
}
