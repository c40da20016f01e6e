#include "text_wrap.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>

namespace kavsetup {
namespace {

// One unit per character, as a fixed-width font measures.
double characters(const std::string& text) {
    double n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

TEST(WrapText, BreaksAtBlanksThenAtSeparatorsThenAnywhere) {
    const std::pair<std::string, std::string> cases[] = {
        {"kurz", "kurz"},
        {"", ""},
        {"Die Datei ist da.", "Die Datei\nist da."},
        {"zwei\nZeilen bleiben", "zwei\nZeilen\nbleiben"},
        // A long path breaks after its last separator that fits.
        {"Die Datei /abc/defgh/ijk/kavrel.ini fehlt.", "Die Datei\n/abc/\ndefgh/ijk/\nkavrel.ini\nfehlt."},
        {"C:\\Kavrel\\Programme\\x", "C:\\Kavrel\\\nProgramme\\\nx"},
        // Without a separator close enough: between characters, never inside one.
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghij\nklmnopqrst\nuvwxyz"},
        {u8"/ä/ääääääääääää", u8"/ä/äääääää\näääää"},
        {"0123456789/", "0123456789\n/"},
    };
    for (const auto& [text, wrapped] : cases) EXPECT_EQ(wrapText(text, 10, characters), wrapped) << text;
}

TEST(WrapText, ThousandCharacterPathFitsItsWidth) {
    std::string path;
    while (path.size() < 1000) path += "/verzeichnis";
    const std::string wrapped = wrapText("Die Datei " + path + " wurde erfolgreich erstellt.", 80, characters);
    size_t start = 0, lines = 0;
    for (size_t end = 0; end <= wrapped.size(); ++end) {
        if (end < wrapped.size() && wrapped[end] != '\n') continue;
        EXPECT_LE(end - start, 80u);
        start = end + 1;
        ++lines;
    }
    EXPECT_GE(lines, 13u);
    std::string joined = wrapped;
    joined.erase(std::remove(joined.begin(), joined.end(), '\n'), joined.end());
    EXPECT_NE(joined.find(path), std::string::npos);  // the path loses no character
}

} // namespace
} // namespace kavsetup
