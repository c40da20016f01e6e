// The check key of each clean example in test mode: the fixed test prefix and
// the digest of the example's element names and trimmed texts. The keys were
// checked against a separate model of the digest; a change of what the
// handler feeds, or of its order, changes them.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "harness.h"

namespace {

TEST(CheckKey, TestModeKeysOfTheExamples)
{
    const struct {
        const char* messageType;
        const char* key;
    } cases[] = {
        {"ABRZ", "TESTPRUEF0004SWEEP89PRZPZRYh5Z"}, {"DABE", "TESTPRUEF000M82LLr3U0L7P6JZUx7"},
        {"KNEB", "TESTPRUEF000EAALBJ8RChG8H8m0Ux"}, {"KOEB", "TESTPRUEF000AJQWtKDC8hNAVWVBTL"},
        {"MAHB", "TESTPRUEF000KMq7m26NEEYpq340mX"}, {"RE13", "TESTPRUEF000SW9PxPLXULPQXmLF2m"},
        {"SUEB", "TESTPRUEF000KVR0xw4BGWp8APMRF3"}, {"VEEB", "TESTPRUEF000Z7SF5hWKtFmhAMVHP7"},
        {"VERB", "TESTPRUEF000AJqT72At3XCPC6CZpG"},
    };
    ::setenv("kavrel.client.test", "true", 1);
    for (const auto& c : cases) {
        const kavtest::FileResult result = kavtest::checkFile(kavtest::examplePath(c.messageType));
        EXPECT_EQ(0, result.returnCode) << c.messageType;
        EXPECT_EQ(c.key, result.checkKey) << c.messageType;
    }
    ::unsetenv("kavrel.client.test");
}

}  // namespace
