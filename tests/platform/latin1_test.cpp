#include "kavplat/latin1.h"

#include <gtest/gtest.h>

namespace kavplat {
namespace {

TEST(Latin1, EveryByteSurvivesTheRoundTripThroughUtf8) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    std::string utf8 = latin1ToUtf8(all);
    EXPECT_EQ(utf8.size(), 127u + 2 * 128u);
    EXPECT_EQ(utf8ToLatin1(utf8), all);
    EXPECT_EQ(latin1ToUtf8("Wählen"), "W\xC3\xA4hlen");
}

TEST(Latin1, WhatLatin1CannotHoldBecomesQuestionMark) {
    const std::pair<std::string, std::string> cases[] = {
        {"\xE2\x82\xAC 5", "? 5"},           // euro sign, U+20AC
        {"a\xC4\x80z", "a?z"},               // U+0100, first beyond Latin-1
        {"\xF0\x9F\x98\x80!", "?!"},         // four-byte sequence
        {"\xFC" "ber", "?ber"},              // a stray Latin-1 byte
        {"x\xC3", "x?"},                     // cut-off sequence at the end
        {"\xC0\xAF", "??"},                  // overlong form of "/"
        {"\xE2\x82" "A", "?A"},              // sequence broken by ASCII
    };
    for (const auto& c : cases) EXPECT_EQ(utf8ToLatin1(c.first), c.second) << c.second;
}

} // namespace
} // namespace kavplat
