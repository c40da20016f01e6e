#include "kavplat/latin1.h"
#include "temp_dir.h"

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

// u8"..." literals are UTF-8 bytes; the plain ones are ISO-8859-1, as every
// text of the system.
TEST(FileNames, StoredPathsBecomeUtf8AndNamesEnterTextsAsLatin1) {
    struct Case {
        const char* what;
        std::string name;
        bool utf8;
        std::string fromStore;  // fileNameFromStoredPath
        std::string text;       // fileNameToLatin1
    };
    const std::string jurgen = u8"/home/jürgen/";
    const Case cases[] = {
        {"ASCII", "/daten/a.xml", true, "/daten/a.xml", "/daten/a.xml"},
        {"umlauts in UTF-8", u8"/Ärzte/ü.xml", true, u8"/Ärzte/ü.xml", "/Ärzte/ü.xml"},
        {"beyond ISO-8859-1", u8"Łódź €", true, u8"Łódź €", "?ód? ?"},
        {"ISO-8859-1 bytes", "/Ärzte/ü.xml", false, u8"/Ärzte/ü.xml", "/Ärzte/ü.xml"},
        // A UTF-8 directory joined with an ISO-8859-1 file name: a stored
        // path is converted whole, a name in a text sequence by sequence.
        {"mixed", jurgen + "Müller", false, u8"/home/jÃ¼rgen/Müller", "/home/jürgen/Müller"},
        {"overlong form of /", "a\xC0\xAF", false, "a\xC3\x80\xC2\xAF", "a\xC0\xAF"},
        {"surrogate", "\xED\xA0\x80", false, "\xC3\xAD\xC2\xA0\xC2\x80", "\xED\xA0?"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80", "\xF4???"},
        {"cut-off sequence", "ab\xC3\xBC\xC3", false, "ab\xC3\x83\xC2\xBC\xC3\x83", "ab\xFC\xC3"},
        // Control characters, also C1 ones in either encoding, are no text.
        {"line breaks and a tab", "a\tb\rc\nd\x7F", true, "a\tb\rc\nd\x7F", "a?b?c?d?"},
        {"C1 controls", "\xC2\x85|\x85", false, "\xC3\x82\xC2\x85|\xC2\x85", "?|?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isUtf8(c.name), c.utf8);
        EXPECT_EQ(fileNameFromStoredPath(c.name), c.fromStore);
        EXPECT_EQ(fileNameToLatin1(c.name), c.text);
    }
}

TEST(FileNames, ControlCharactersAreFoundInEitherEncoding) {
    for (const char* name : {"a\tb", "Eingang\nLog-Level=6", "a\r", "\x7F", "\xC2\x85", "\x85"})
        EXPECT_TRUE(hasControlCharacter(name)) << name;
    for (const std::string name : {"/daten/M\xC3\xBCller \xE2\x82\xAC", "/daten/M\xFCller", "\xC2\xA0"})
        EXPECT_FALSE(hasControlCharacter(name)) << name;
}

// A folder chooser returns a folder named in ISO-8859-1 on disk as its
// bytes: a stored path naming it, or a new file in it, keeps them.
TEST(FileNames, StoredPathThatIsNoUtf8KeepsItsBytesWhereTheyNameSomething) {
    const kavtest::TempDir scratch("kavlatin1");
    const std::string folder = scratch.make("Alt-M\xFCller");
    const std::string base = scratch.path();
    const std::pair<std::string, std::string> cases[] = {
        {folder, folder},
        {folder + "/neu.log", folder + "/neu.log"},
        {base + "/Neu-M\xFCller", base + "/Neu-M\xC3\xBCller"},
        {base + "/pr\xFC" "f.log", base + "/pr\xC3\xBC" "f.log"},
        {base + "/Neu-M\xFCller/neu.log", base + "/Neu-M\xC3\xBCller/neu.log"},
    };
    for (const auto& [stored, name] : cases) EXPECT_EQ(fileNameFromStoredPath(stored), name) << stored;
}

} // namespace
} // namespace kavplat
