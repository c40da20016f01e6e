// Reading kavrel.ini lines and the registry stand-in, in process.
#include "configuration.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/types.h>
#include <unistd.h>
#include <string>
#include <vector>

using kavrun::Configuration;

namespace {

// The content is written with data() and size(), so embedded NUL bytes and byte-order marks reach
// the file. Rewinding makes the reader start at the first byte.
Configuration fromIni(const std::string& content) {
    std::FILE* f = std::tmpfile();
    std::fwrite(content.data(), 1, content.size(), f);
    std::rewind(f);
    Configuration config;
    kavrun::readIniFile(f, config);
    std::fclose(f);
    return config;
}

// Points the registry stand-in at a fresh directory for one test.
class KavrunRegistry : public ::testing::Test {
protected:
    // Whether the variable was set is kept apart from its value, so TearDown can restore an empty
    // value and unset a variable that was never set.
    void SetUp() override {
        const char* old = std::getenv("KAVREL_REGISTRY");
        hadOld_ = old != nullptr;
        if (old) old_ = old;
        setenv("KAVREL_REGISTRY", dir_.path().c_str(), 1);
    }
    void TearDown() override {
        if (hadOld_) setenv("KAVREL_REGISTRY", old_.c_str(), 1);
        else unsetenv("KAVREL_REGISTRY");
    }
    // Settings under this key level are files named after the setting, and the file's content is
    // the stored value.
    std::string checkwerk() { return dir_.make("Software/Kavrel/Checkwerk"); }

    TempDir dir_;
    bool hadOld_ = false;
    std::string old_;
};

} // namespace

// Every line ends in CR LF, and the CR must not stay in the values. The Programmverzeichnis line
// is read but not checked here.
TEST(KavrunIni, ReadsTheFourKeysFromWindowsLines) {
    Configuration c = fromIni("Eingabeverzeichnis=/daten/ein\r\n"
                              "Ausgabeverzeichnis=/daten/aus\r\n"
                              "Programmverzeichnis=/opt/kavrel\r\n"
                              "Log-Datei=/tmp/kavrel.log\r\n"
                              "Log-Level=4\r\n");
    EXPECT_EQ(c.inputDirectory, "/daten/ein");
    EXPECT_EQ(c.outputDirectory, "/daten/aus");
    EXPECT_EQ(c.logFile, "/tmp/kavrel.log");
    EXPECT_EQ(c.logLevel, 4);
}

// Reading stops at the first empty line, even the first line of the file. A key must start the
// line and be followed directly by '='. Everything after the first '=' is the value, kept as it
// is.
TEST(KavrunIni, LineRules) {
    struct Case {
        const char* name;
        std::string content;
        std::string input;
        std::string logFile;
    };
    const std::vector<Case> cases = {
        {"first line empty stops reading", "\nEingabeverzeichnis=a\n", "", ""},
        {"CR LF empty line stops reading", "Eingabeverzeichnis=a\r\n\r\nLog-Datei=l\r\n", "a", ""},
        {"blank before the key", " Log-Datei=l\nEingabeverzeichnis=a\n", "a", ""},
        {"blank before the equals sign", "Log-Datei =l\n", "", ""},
        {"keys are case-sensitive", "log-datei=l\nEINGABEVERZEICHNIS=a\n", "", ""},
        {"later value wins", "Log-Datei=eins\nLog-Datei=zwei\n", "", "zwei"},
        {"value kept with blanks and equals signs", "Log-Datei= a=b  \n", "", " a=b  "},
        {"empty value", "Log-Datei=x\nLog-Datei=\n", "", ""},
        {"last line without line end", "Eingabeverzeichnis=a\nLog-Datei=l", "a", "l"},
        {"a NUL ends the line", std::string("Log-Datei=l\0x\n", 14) + "Eingabeverzeichnis=a\n", "a", "l"},
        {"unknown lines ignored", "[Kavrel]\n;Log-Datei=x\nLog-Datei=l\n", "", "l"},
        {"byte-order mark skipped", "\xEF\xBB\xBF" "Eingabeverzeichnis=a\r\nLog-Datei=l\r\n", "a", "l"},
        {"byte-order mark before an empty line", "\xEF\xBB\xBF\r\nEingabeverzeichnis=a\r\n", "", ""},
        {"byte-order mark only at the start", "Log-Datei=l\n\xEF\xBB\xBF" "Eingabeverzeichnis=a\n", "", "l"},
        {"part of a byte-order mark", "\xEF\xBB" "Eingabeverzeichnis=a\nLog-Datei=l\n", "", "l"},
    };
    for (const Case& c : cases) {
        Configuration config = fromIni(c.content);
        EXPECT_EQ(config.inputDirectory, c.input) << c.name;
        EXPECT_EQ(config.logFile, c.logFile) << c.name;
    }
}

// A line holds at most 1,023 characters, its key included. A setting's
// longer line is not taken, not even cut, and marks the setting too long;
// any longer line ends the reading.
TEST(KavrunIni, OverlongLineIsNotTakenAndEndsTheReading) {
    // A line of 19 key characters plus 1,100 'v' is too long. /kurz from the line before stays,
    // and Log-Datei after it is never read.
    const std::string key = "Ausgabeverzeichnis=";
    Configuration c = fromIni("Ausgabeverzeichnis=/kurz\r\n" + key + std::string(1100, 'v') + "\r\nLog-Datei=l\r\n");
    EXPECT_EQ(c.outputDirectory, "/kurz");
    EXPECT_STREQ(c.tooLong, "Ausgabeverzeichnis");
    EXPECT_EQ(c.logFile, "");

    // "Log-Level=" has 10 characters, so with 1,014 digits the line has 1,024, one over the limit.
    // The level stays 0.
    c = fromIni("Log-Level=" + std::string(1014, '1') + "\r\nLog-Datei=l\r\n");
    EXPECT_STREQ(c.tooLong, "Log-Level");
    EXPECT_EQ(c.logLevel, 0);

    // The unknown line also has 1,024 characters. It sets no tooLong because it names no setting,
    // but reading still ends.
    c = fromIni(";" + std::string(1023, 'k') + "\r\nLog-Datei=l\r\n");
    EXPECT_EQ(c.tooLong, nullptr);
    EXPECT_EQ(c.logFile, "");

    // 19 key characters plus 1,004 'w' give exactly 1,023 characters, which is taken, and reading
    // goes on. One more 'w' makes the line too long. The run with a leading byte-order mark shows
    // that the mark's three bytes do not count toward the limit.
    const std::string fullLine = key + std::string(1023 - key.size(), 'w');
    for (const std::string& mark : {std::string(), std::string("\xEF\xBB\xBF")}) {
        c = fromIni(mark + fullLine + "\r\nLog-Datei=l\r\n");
        EXPECT_EQ(c.outputDirectory, fullLine.substr(key.size())) << mark.size();
        EXPECT_EQ(c.logFile, "l") << mark.size();
        EXPECT_EQ(c.tooLong, nullptr);
        c = fromIni(mark + fullLine + "w\r\n");
        EXPECT_STREQ(c.tooLong, "Ausgabeverzeichnis") << mark.size();
    }
}

// A stream of one endless-looking line: the key, then `length` bytes 'x',
// then a line end and a second line; it counts what the reader takes.
struct LongLine {
    // head and tail are given as they are, with length bytes 'x' between them. position is the
    // next byte to hand out, and delivered is the total handed out so far.
    std::string head;
    unsigned long long length;
    std::string tail;
    unsigned long long position = 0;
    unsigned long long delivered = 0;
};

// The read function for fopencookie. Each byte is computed from position, so the 600 MB line is
// never held in memory. Once position reaches the total it returns 0, which stdio takes as end of
// file.
ssize_t readLongLine(void* cookie, char* buffer, size_t size) {
    auto* line = static_cast<LongLine*>(cookie);
    const unsigned long long total = line->head.size() + line->length + line->tail.size();
    size_t n = 0;
    for (; n < size && line->position < total; ++n, ++line->position) {
        const unsigned long long p = line->position;
        if (p < line->head.size()) buffer[n] = line->head[p];
        else if (p < line->head.size() + line->length) buffer[n] = 'x';
        else buffer[n] = line->tail[p - line->head.size() - line->length];
    }
    line->delivered += n;
    return static_cast<ssize_t>(n);
}

TEST(KavrunIni, OverlongLineIsReadNoFurtherThanItIsTaken) {
    LongLine line{"Eingabeverzeichnis=", 600ull * 1024 * 1024, "\r\nLog-Datei=l\r\n"};
    // Only reading is supplied; the write, seek and close hooks stay null.
    cookie_io_functions_t functions{readLongLine, nullptr, nullptr, nullptr};
    std::FILE* f = fopencookie(&line, "r", functions);
    ASSERT_NE(f, nullptr);
    Configuration config;
    kavrun::readIniFile(f, config);
    std::fclose(f);
    EXPECT_STREQ(config.tooLong, "Eingabeverzeichnis");
    EXPECT_EQ(config.inputDirectory, "");
    EXPECT_EQ(config.logFile, "");
    // A few stdio buffers, not the 600 MB line.
    EXPECT_LT(line.delivered, 64u * 1024);
}

TEST(KavrunIni, LineCutByANulIsStillReadToItsEnd) {
    // The value ends at the NUL and becomes "a". The 5,000 bytes after it are still consumed up to
    // the line end, so Log-Level=4 is read as a line of its own.
    Configuration c = fromIni(std::string("Log-Datei=a") + '\0' + std::string(5000, 'b') + "\r\nLog-Level=4\r\n");
    EXPECT_EQ(c.logFile, "a");
    EXPECT_EQ(c.logLevel, 4);
}

TEST(KavrunIni, LogLevelConvertsAsAtoi) {
    struct Case {
        const char* text;
        int32_t level;
    };
    // Leading blanks and a sign are accepted and trailing text is ignored. A sign followed by a
    // blank gives 0. Values beyond 32 bits are clamped to INT32_MAX or INT32_MIN.
    const std::vector<Case> cases = {
        {"3", 3},       {"  +5", 5},    {"\t-2x", -2},         {"7 ", 7},
        {"abc", 0},     {"", 0},        {"- 4", 0},            {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(kavrun::parseLogLevel(c.text), c.level) << '"' << c.text << '"';
    EXPECT_EQ(fromIni("Log-Level= 6\n").logLevel, 6);
}

TEST(KavrunIni, PathInsideANamedDirectory) {
    // A separator is added only when the directory does not already end in '/' or '\'. An empty
    // directory gives the bare file name.
    EXPECT_EQ(kavrun::iniFileInDirectory("/cfg"), "/cfg/kavrel.ini");
    EXPECT_EQ(kavrun::iniFileInDirectory("/cfg/"), "/cfg/kavrel.ini");
    EXPECT_EQ(kavrun::iniFileInDirectory("cfg\\"), "cfg\\kavrel.ini");
    EXPECT_EQ(kavrun::iniFileInDirectory(""), "kavrel.ini");
}

TEST_F(KavrunRegistry, ReadsStringsWithAndWithoutNulAndTheLevel) {
    const std::string key = checkwerk();
    // A stored value ends at its first NUL, so the trailing NUL is dropped and "l\0rest" becomes
    // "l". The level uses the "dword:" form with a hexadecimal number, so 00000005 becomes 5.
    writeFile(key + "/Eingabeverzeichnis", std::string("/daten/ein\0", 11));
    writeFile(key + "/Ausgabeverzeichnis", "/daten/aus");
    writeFile(key + "/Log-Datei", std::string("l\0rest", 6));
    writeFile(key + "/Log-Level", "dword:00000005");
    Configuration c;
    kavrun::readRegistry(c);
    EXPECT_EQ(c.inputDirectory, "/daten/ein");
    EXPECT_EQ(c.outputDirectory, "/daten/aus");
    EXPECT_EQ(c.logFile, "l");
    EXPECT_EQ(c.logLevel, 5);
}

TEST_F(KavrunRegistry, ADirectoryNamedKavrelIniIsNoIniFile) {
    writeFile(checkwerk() + "/Eingabeverzeichnis", "/aus/der/registry");
    TempDir iniDir;
    iniDir.make("kavrel.ini");
    // kavrel.ini exists here only as a directory, so it is not read as a file. Eingabeverzeichnis
    // then comes from the registry.
    Configuration c = kavrun::loadConfiguration(iniDir.path().c_str(), "/nirgends/kavrun");
    EXPECT_EQ(c.inputDirectory, "/aus/der/registry");
}

// An INI file or store written as ISO-8859-1 names the same directories as
// one written in UTF-8; a UTF-8 path, even one beyond ISO-8859-1, stays.
TEST_F(KavrunRegistry, PathsStoredAsLatin1BecomeUtf8FileNames) {
    // (Macro arguments are also made plain literals, which cannot hold "€".)
    const std::string beyondLatin1 = u8"/daten/ü€";
    TempDir iniDir;
    // The plain literals hold "ä" and "ü" as single ISO-8859-1 bytes. The expectations use u8
    // literals, so the test checks the conversion to UTF-8, and the path written with a UTF-8 "€"
    // must pass through unchanged.
    writeFile(iniDir.path() + "/kavrel.ini", "Eingabeverzeichnis=/daten/ä\r\n"
                                             "Ausgabeverzeichnis=" + beyondLatin1 + "\r\n"
                                             "Log-Datei=/tmp/prüf.log\r\n");
    Configuration c = kavrun::loadConfiguration(iniDir.path().c_str(), "/nirgends/kavrun");
    EXPECT_EQ(c.inputDirectory, u8"/daten/ä");
    EXPECT_EQ(c.outputDirectory, beyondLatin1);
    EXPECT_EQ(c.logFile, u8"/tmp/prüf.log");

    const std::string key = checkwerk();
    // "/daten/ä" is 8 bytes in ISO-8859-1, so a length of 9 stores it with its NUL.
    writeFile(key + "/Eingabeverzeichnis", std::string("/daten/ä\0", 9));
    writeFile(key + "/Ausgabeverzeichnis", beyondLatin1);
    TempDir withoutIni;  // sends kavrun to the store
    c = kavrun::loadConfiguration(withoutIni.path().c_str(), "/nirgends/kavrun");
    EXPECT_EQ(c.inputDirectory, u8"/daten/ä");
    EXPECT_EQ(c.outputDirectory, beyondLatin1);
}

// A value fits the 1,024-byte buffer with its NUL: 1,023 characters. A
// longer one stays empty and marks its setting too long.
TEST_F(KavrunRegistry, ValuesThatDoNotFitOrAreMissingStayEmpty) {
    const std::string key = checkwerk();
    // 1,023 'e' and a NUL need exactly 1,024 bytes and fit. 1,024 'a' without a NUL need 1,025 and
    // stay empty, and so do 1,025 'l'. tooLong names only the first of the two too-long settings,
    // in reading order. A plain "3" without the "dword:" form leaves the level at 0.
    writeFile(key + "/Eingabeverzeichnis", std::string(1023, 'e') + '\0');
    writeFile(key + "/Ausgabeverzeichnis", std::string(1024, 'a'));
    writeFile(key + "/Log-Datei", std::string(1025, 'l'));
    writeFile(key + "/Log-Level", "3");
    Configuration c;
    kavrun::readRegistry(c);
    EXPECT_EQ(c.inputDirectory, std::string(1023, 'e'));
    EXPECT_EQ(c.outputDirectory, "");
    EXPECT_STREQ(c.tooLong, "Ausgabeverzeichnis");
    EXPECT_EQ(c.logFile, "");
    EXPECT_EQ(c.logLevel, 0);

    // After the two files are removed, the missing value stays empty and Log-Datei becomes the
    // first too-long setting.
    unlink((key + "/Eingabeverzeichnis").c_str());
    unlink((key + "/Ausgabeverzeichnis").c_str());
    c = Configuration();
    kavrun::readRegistry(c);
    EXPECT_EQ(c.inputDirectory, "");
    EXPECT_STREQ(c.tooLong, "Log-Datei");
}

TEST_F(KavrunRegistry, MissingKeyLevelGivesNothing) {
    // The values sit directly under Software/Kavrel, without the Checkwerk level. They are not
    // found, so nothing is read.
    dir_.make("Software/Kavrel");
    writeFile(dir_.path() + "/Software/Kavrel/Eingabeverzeichnis", "/falsch");
    Configuration c;
    kavrun::readRegistry(c);
    EXPECT_EQ(c.inputDirectory, "");
    EXPECT_EQ(c.logLevel, 0);
}
