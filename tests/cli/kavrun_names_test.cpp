// File names outside ASCII through kavrun: a data file is opened by the bytes
// typed, its name enters the error log, the text report and the log as
// ISO-8859-1 text, and the console shows it as typed. Runs over the check
// module's test rule library, as kavrun_check_test.cpp does.
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// u8"..." literals are the UTF-8 bytes a UTF-8 terminal passes; the plain
// ones are ISO-8859-1, as the system's texts are.
struct NameCase {
    const char* what;
    std::string typed;
    std::string latin1;
};

const std::vector<NameCase> kNames = {
    {"ASCII", "Mueller.xml", "Mueller.xml"},
    {"umlauts", u8"Müller-Ärzte.xml", "Müller-Ärzte.xml"},
    {"beyond ISO-8859-1", u8"Łódź €.xml", "?ód? ?.xml"},
    {"not UTF-8", "Müller.xml", "Müller.xml"},
};

class KavrunNames : public ::testing::Test {
protected:
    void SetUp() override {
        testlib_ = binDir() + "/../testlib";
        if (!fileExists(testlib_ + "/libkavrel.so")) GTEST_SKIP() << "test rule library not built";
        work_ = tmp_.make("work");
        in_ = tmp_.make("in");
        out_ = tmp_.make("out");
        log_ = tmp_.path() + "/check.log";
        writeFile(work_ + "/kavrel.ini", "Eingabeverzeichnis=" + in_ + "\r\nAusgabeverzeichnis=" + out_ +
                                             "\r\nLog-Datei=" + log_ + "\r\nLog-Level=1\r\n");
    }

    ProcessResult run(const std::vector<std::string>& args, const std::string& locale = "C.UTF-8") {
        return runProgram(binDir() + "/kavrun", args, work_,
                          {{"LD_LIBRARY_PATH", testlib_},
                           {"KAVREL_REGISTRY", tmp_.path() + "/reg"},
                           {"LC_ALL", locale},
                           {"kavrel.client.test", ""}});
    }

    TempDir tmp_;
    std::string testlib_, work_, in_, out_, log_;
};

} // namespace

TEST_F(KavrunNames, NamesAreOpenedAsTypedAndWrittenAsLatin1) {
    const std::string clean = readFile(testDataDir() + "/check/data/test_clean.xml");
    for (const NameCase& name : kNames) {
        SCOPED_TRACE(name.what);
        writeFile(in_ + "/" + name.typed, clean);

        ProcessResult r = run({name.typed});
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.exitCode, 0);
        const std::string errorLog = out_ + "/" + name.typed + "_error.xml";
        EXPECT_NE(readFile(errorLog).find("\t<datenquelle>" + in_ + "/" + name.latin1 + "</datenquelle>\r\n"),
                  std::string::npos)
            << readFile(errorLog);
        EXPECT_EQ(xmllintNoout(errorLog), 0);

        const std::string rc = "rc-" + name.typed;
        r = run({rc, name.typed});
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(readFile(work_ + "/" + rc), "0");
        const std::string report = readFile(out_ + "/" + name.typed + "_kavrun.txt");
        EXPECT_EQ(report.rfind("Strukturpruefungen der Datei: <" + in_ + "/" + name.latin1 + ">\r\n", 0), 0u)
            << report;
    }
}

// A file in a folder that exists on neither side: the check cannot open it
// (the log names it) and kavrun cannot create the error file or the
// return-code file (the console names them).
TEST_F(KavrunNames, LogAndConsoleNameTheFile) {
    for (const NameCase& name : kNames) {
        SCOPED_TRACE(name.what);
        const std::string missing = "fehlt/" + name.typed;
        for (const bool utf8 : {true, false}) {
            SCOPED_TRACE(utf8 ? "UTF-8 terminal" : "other terminal");
            const std::string shown = "fehlt/" + (utf8 ? name.typed : name.latin1);

            ProcessResult r = run({missing}, utf8 ? "C.UTF-8" : "C");
            EXPECT_EQ(r.exitCode, 255);
            EXPECT_EQ(r.out, "Fehlerdatei <" + out_ + "/" + shown + "_error.xml> konnte nicht erzeugt werden.");
            EXPECT_NE(readFile(log_).find("\nFATAL: Die XML-Datei " + in_ + "/fehlt/" + name.latin1 +
                                          " konnte nicht geöffnet werden.\n"),
                      std::string::npos)
                << readFile(log_);

            writeFile(in_ + "/" + name.typed, "");
            r = run({missing, name.typed}, utf8 ? "C.UTF-8" : "C");
            EXPECT_EQ(r.exitCode, 255);
            EXPECT_EQ(r.out, "Returncodedatei <" + shown + "> konnte nicht erzeugt werden.");
        }
    }
}
