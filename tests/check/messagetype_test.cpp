/*
 * Checks kavcheck::detectMessageType, which reads a file line by line and returns the text after
 * the first <unh_2 start tag up to a stop character, along with its length. The detect helper
 * writes each case's bytes to a temporary file for the detector to read. The cases fix the stop
 * characters, the joining of lines, the cut after 31 characters, and how a line longer than the
 * buffer ends the search.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "messagetype.h"

namespace {

// Rewinds before detecting so the reader starts at byte 0. The returned length must equal the
// length of the string written into the buffer.
std::string detect(const std::string& content)
{
    std::FILE* file = std::tmpfile();
    std::fwrite(content.data(), 1, content.size(), file);
    std::rewind(file);
    char type[kavcheck::kMaxMessageTypeLength + 1];
    int length = kavcheck::detectMessageType(file, type);
    std::fclose(file);
    EXPECT_EQ(static_cast<size_t>(length), std::string(type).size());
    return type;
}

TEST(MessageType, Cases)
{
    struct Case {
        const char* name;
        std::string content;
        std::string type;
    } cases[] = {
        {"plain", "<abrz_file><abrz><unh><unh_2>ABRZ:22:2:01</unh_2>", "ABRZ"},
        {"CR LF lines", "<x>\r\n<unh_2>DABE:22:2:01</unh_2>\r\n", "DABE"},
        {"each stop character", "<unh_2>A;B</unh_2>", "A"},
        {"comma", "<unh_2>KOEB,1", "KOEB"},
        {"dot", "<unh_2>VE.EB", "VE"},
        {"underscore", "<unh_2>VERB_1", "VERB"},
        {"blanks are taken", "<unh_2> RE 13 :22", " RE 13 "},
        {"name only begins with unh_2", "<unh_20>SUEB:1", "SUEB"},
        {"type continues on the next line", "<unh_2>AB\nRZ:22", "ABRZ"},
        {"start tag split before >", "<unh_2\n>ABRZ:22:2:01</unh_2>", ""},
        {"no unh_2", "<abrz_file><abrz></abrz></abrz_file>", ""},
        {"directly followed by <", "<unh_2></unh_2>", ""},
        {"empty file", "", ""},
        {"type at file end without stop", "<unh_2>MAHB", "MAHB"},
        {"cut after 31", "<unh_2>" + std::string(40, 'X') + ":22", std::string(31, 'X')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detect(c.content), c.type) << c.name;
}

TEST(MessageType, OverlongLineEndsTheReading)
{
    std::string longLine(5000, ' ');
    EXPECT_EQ(detect(longLine + "\n<unh_2>ABRZ:22"), "");
    // Within the first 4095 characters the tag is still found.
    EXPECT_EQ(detect("<unh_2>ABRZ:22" + longLine), "ABRZ");
    // A full line is still an ordinary line, whether it ends in LF or CR LF.
    std::string exact(4095, ' ');
    EXPECT_EQ(detect(exact + "\n<unh_2>ABRZ:22"), "ABRZ");
    EXPECT_EQ(detect(exact + "\r\n<unh_2>ABRZ:22"), "ABRZ");
    // Here 4095 blanks plus one more put 4096 characters before CR LF, one past a full line, so
    // the search stops before the tag.
    EXPECT_EQ(detect(exact + " \r\n<unh_2>ABRZ:22"), "");
}

} // namespace
