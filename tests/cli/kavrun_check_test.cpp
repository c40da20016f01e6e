// Whole runs of kavrun over the check module's small test rule library
// (<build>/testlib/libkavrel.so, message type TEST) and its data files.
#include "test_support.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>
#include <vector>

namespace {

// Each row names a file under check/data, the exit code kavrun must return for it, and whether the
// check key comes out composed (30 characters, no <fehler> block) or as "1" with an error block.
struct DataCase {
    const char* file;
    int returnCode;
    bool keyComposed;
};

// The order matters: CompatibilityRunsWriteReturnCodeAndSummary pairs summaries[i] with kCases[i],
// so a row added or moved here needs its summary at the same index.
const std::vector<DataCase> kCases = {
    {"test_clean.xml", 0, true},
    {"test_rule_error.xml", 2, false},
    {"test_structure_error.xml", 1, false},
    {"test_syntax_error.xml", 1, false},
};

class KavrunCheck : public ::testing::Test {
protected:
    // The test is skipped unless the rule library was built. kavrel.ini goes into work_, which run
    // uses as the working directory, with CRLF line ends, input from check/data, output to out_
    // and a log in the temporary folder.
    void SetUp() override {
        testlib_ = binDir() + "/../testlib";
        if (!fileExists(testlib_ + "/libkavrel.so")) GTEST_SKIP() << "test rule library not built";
        work_ = tmp_.make("work");
        out_ = tmp_.make("out");
        writeFile(work_ + "/kavrel.ini", "Eingabeverzeichnis=" + testDataDir() + "/check/data\r\n"
                                         "Ausgabeverzeichnis=" + out_ + "\r\n"
                                         "Log-Datei=" + tmp_.path() + "/check.log\r\n"
                                         "Log-Level=4\r\n");
    }

    // LD_LIBRARY_PATH points the loader at the test rule library, and the registry lives in the
    // temporary folder so runs do not share state outside it.
    ProcessResult run(const std::vector<std::string>& args) {
        return runProgram(binDir() + "/kavrun", args, work_,
                          {{"LD_LIBRARY_PATH", testlib_},
                           {"KAVREL_REGISTRY", tmp_.path() + "/reg"},
                           {"LC_ALL", "C"},
                           {"kavrel.client.test", ""}});
    }

    TempDir tmp_;
    std::string testlib_, work_, out_;
};

std::string between(const std::string& text, const std::string& open, const std::string& close) {
    std::size_t begin = text.find(open);
    if (begin == std::string::npos) return "<none>";
    begin += open.size();
    return text.substr(begin, text.find(close, begin) - begin);
}

} // namespace

TEST_F(KavrunCheck, ErrorLogAndExitCodeFollowTheCheck) {
    for (const DataCase& c : kCases) {
        ProcessResult r = run({c.file});
        EXPECT_EQ(r.out, "") << c.file;
        EXPECT_EQ(r.exitCode, c.returnCode) << c.file;
        // The error file is named after the data file plus "_error.xml" and written to out_.
        const std::string path = out_ + "/" + c.file + "_error.xml";
        const std::string log = readFile(path);
        EXPECT_EQ(xmllintNoout(path), 0) << c.file;
        EXPECT_EQ(between(log, "<datenquelle>", "</datenquelle>"), testDataDir() + "/check/data/" + c.file);
        EXPECT_EQ(between(log, "<pl_version>", "</pl_version>"), "TEST_22_2_01") << c.file;
        const std::string key = between(log, "<pruefschluessel>", "</pruefschluessel>");
        // A clean run has a 30-character key and no error block. Any failed check gives key "1"
        // and a tab-indented <fehler> opening line ending in CRLF.
        if (c.keyComposed) {
            EXPECT_EQ(key.size(), 30u) << key;
            EXPECT_EQ(log.find("<fehler>"), std::string::npos) << log;
        } else {
            EXPECT_EQ(key, "1") << c.file;
            EXPECT_NE(log.find("\t<fehler>\r\n"), std::string::npos) << log;
        }
    }
}

// Exit codes are ignored here; only the wording in the error files is checked. Element names
// appear XML-escaped, and syntax errors carry a fixed id, structure name and level 1.
TEST_F(KavrunCheck, RuleAndXmlErrorsAreWordedWithTheirPrefixes) {
    run({"test_rule_error.xml"});
    const std::string rule = readFile(out_ + "/test_rule_error.xml_error.xml");
    EXPECT_NE(rule.find("\t\t<stufe>2</stufe>\r\n"), std::string::npos) << rule;
    EXPECT_NE(rule.find("\t\t<text_kurz>Fehler im Feld Kopfangabe eins (&lt;kop_1&gt;): "), std::string::npos) << rule;

    run({"test_syntax_error.xml"});
    const std::string syntax = readFile(out_ + "/test_syntax_error.xml_error.xml");
    EXPECT_NE(syntax.find("\t\t<id>XML-Fehler</id>\r\n"
                          "\t\t<referenzstruktur>XML-Validierung</referenzstruktur>\r\n"
                          "\t\t<stufe>1</stufe>\r\n"
                          "\t\t<text_kurz>Kritischer Syntaxfehler! Bitte wenden Sie sich an Ihr Softwarehaus! "
                          "Fehler in der XML-Struktur: "),
              std::string::npos)
        << syntax;
}

TEST_F(KavrunCheck, CompatibilityRunsWriteReturnCodeAndSummary) {
    const std::vector<const char*> summaries = {
        "Bei der Prüfung der Datei wurde kein Fehler gefunden.\r\nPruefschluessel: ",
        "Bei der Prüfung der Datei wurde mindestens ein Fehler mit der Fehlerstufe <2> gefunden.\r\n"
        "Pruefschluessel: 1\r\n",
        "Bei der Prüfung der Datei wurde mindestens ein Fehler mit der Fehlerstufe <1> gefunden.\r\n"
        "Pruefschluessel: 1\r\n",
        "Bei der Prüfung der Datei wurde mindestens ein Fehler mit der Fehlerstufe <1> gefunden.\r\n"
        "Pruefschluessel: 1\r\n",
    };
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        const DataCase& c = kCases[i];
        // The time is taken before the run, so the report's timestamp must fall between it and the
        // moment after reading.
        const std::time_t before = std::time(nullptr);
        // With a leading file name, kavrun also writes its exit code to that file in the working
        // folder, as bare decimal text.
        ProcessResult r = run({"rc.txt", c.file});
        EXPECT_EQ(r.out, "") << c.file;
        EXPECT_EQ(r.exitCode, c.returnCode) << c.file;
        EXPECT_EQ(readFile(work_ + "/rc.txt"), std::to_string(c.returnCode)) << c.file;

        const std::string report = readFile(out_ + "/" + c.file + "_kavrun.txt");
        EXPECT_NE(report.find(summaries[i]), std::string::npos) << report;
        EXPECT_NE(report.find("\r\nPrueftabellenversion: TEST_22_2_01\r\n"), std::string::npos) << report;

        // The second line is the local time of writing.
        std::smatch m;
        ASSERT_TRUE(std::regex_search(report, m, std::regex("\r\nam (\\d\\d)\\.(\\d\\d)\\.(\\d{4}) um "
                                                            "(\\d\\d):(\\d\\d):(\\d\\d) Uhr\r\n")))
            << report;
        std::tm shown{};
        shown.tm_mday = std::stoi(m[1]);
        // The report's month counts from 1, tm_mon from 0, and tm_year from 1900, so month "03"
        // becomes tm_mon 2.
        shown.tm_mon = std::stoi(m[2]) - 1;
        shown.tm_year = std::stoi(m[3]) - 1900;
        shown.tm_hour = std::stoi(m[4]);
        shown.tm_min = std::stoi(m[5]);
        shown.tm_sec = std::stoi(m[6]);
        // A value of -1 lets mktime decide daylight saving itself, so a summer timestamp is not
        // read an hour off.
        shown.tm_isdst = -1;
        const std::time_t written = std::mktime(&shown);
        EXPECT_GE(written, before);
        EXPECT_LE(written, std::time(nullptr));
    }
}
