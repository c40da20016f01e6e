#include <gtest/gtest.h>
#include <cstring>

// The whole system speaks ISO-8859-1: a literal umlaut must be one byte.
TEST(Charset, LiteralsAreLatin1) {
    const char* text = "ä";
    ASSERT_EQ(std::strlen(text), 1u);
    EXPECT_EQ(static_cast<unsigned char>(text[0]), 0xE4);
    EXPECT_EQ(std::strlen("Prüfschlüssel"), 13u);
}
