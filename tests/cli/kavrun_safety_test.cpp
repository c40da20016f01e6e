// What kavrun refuses rather than lose a file or report a failure as
// success: a return-code file that holds something else, a log file that is
// the data file or the error file, values and paths that would be cut. And
// how it writes: whole files or none, replacing a symbolic link rather than
// its target. These runs need no rule library.
#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kData = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<abrz_file/>\r\n";

std::string iniText(const std::string& in, const std::string& out, const std::string& log) {
    return "Eingabeverzeichnis=" + in + "\r\nAusgabeverzeichnis=" + out + "\r\nLog-Datei=" + log +
           "\r\nLog-Level=3\r\n";
}

// Every file below the root (but the log/ folder, which a check that ran
// writes) and its bytes.
std::map<std::string, std::string> snapshot(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = fs::relative(entry.path(), root).string();
        if (relative.rfind("log", 0) == 0 || !entry.is_regular_file()) continue;
        files[relative] = readFile(entry.path().string());
    }
    return files;
}

// A scratch tree: work/ is the current directory of the run, in/ and out/
// the usual configured folders, log/ the log's, reg/ the store's root.
struct Scratch {
    Scratch() {
        for (const char* dir : {"work", "in", "out", "log"}) tmp.make(dir);
    }
    std::string path(const std::string& relative) const { return tmp.path() + "/" + relative; }
    ProcessResult run(const std::vector<std::string>& args, long fileSizeLimit = -1) const {
        return runProgram(binDir() + "/kavrun", args, path("work"),
                          {{"KAVREL_REGISTRY", path("reg")}, {"LC_ALL", "C"}},
                          kavtest::StandardError::Shown, fileSizeLimit);
    }
    TempDir tmp;
};

struct Refusal {
    const char* what;
    std::vector<std::string> args;
    std::map<std::string, std::string> files;  // relative to the scratch root
    std::string message;
    const char* returnCodeAfter;  // what work/rc.txt holds afterwards; nullptr: untouched
};

std::string refusedReturnCodeFile(const std::string& name) {
    return "Returncodedatei <" + name + "> enthält keinen Returncode und wird nicht überschrieben.\n";
}

std::string tooLongPath(const std::string& what, const std::string& path) {
    return what + " <" + path + "> ist zu lang (mehr als 1023 Zeichen).\n";
}

const std::string kIni = iniText("../in", "../out", "../log/check.log");
const std::string kStore = "reg/Software/Kavrel/Checkwerk/";
// With its key, 1,028 characters: the issue a user met.
const std::string kLongOutput = "../out/" + std::string(1002, 'o');
// A folder the error file's path is too long in, though its line is not.
const std::string kDeepOutput = "../out/" + std::string(997, 'o');

const std::vector<Refusal> kRefusals = {
    // A slip at the command line: the first data file is taken for the return-code file.
    {"two data files",
     {"a.xml", "b.xml"},
     {{"work/kavrel.ini", iniText(".", "../out", "../log/l")}, {"work/a.xml", kData}, {"work/b.xml", kData}},
     refusedReturnCodeFile("a.xml"),
     nullptr},
    {"three data files",
     {"a.xml", "b.xml", "c.xml"},
     {{"work/kavrel.ini", iniText(".", "../out", "../log/l")},
      {"work/a.xml", kData},
      {"work/b.xml", kData},
      {"work/c.xml", kData}},
     refusedReturnCodeFile("a.xml"),
     nullptr},
    {"-ini without its folder",
     {"a.xml", "-ini"},
     {{"work/kavrel.ini", kIni}, {"work/a.xml", kData}},
     refusedReturnCodeFile("a.xml"),
     nullptr},
    {"a text first",
     {"notiz.txt", "a.xml"},
     {{"work/kavrel.ini", kIni}, {"work/notiz.txt", "0 Fehler\n"}},
     refusedReturnCodeFile("notiz.txt"),
     nullptr},
    {"a code with two line ends",
     {"rc.txt", "a.xml"},
     {{"work/kavrel.ini", kIni}, {"work/rc.txt", "0\r\n\r\n"}},
     refusedReturnCodeFile("rc.txt"),
     nullptr},
    // The log file would be emptied before the data file is read, or replaced by the error file.
    {"log file is the data file",
     {"a.xml"},
     {{"work/kavrel.ini", iniText("../in", "../out", "../in/./a.xml")}, {"in/a.xml", kData}},
     "Log-Datei <../in/./a.xml> ist dieselbe Datei wie die Datendatei.\n",
     nullptr},
    {"log file is an earlier error file",
     {"rc.txt", "a.xml"},
     {{"work/kavrel.ini", iniText("../in", "../out", "../out/a.xml_kavrun.txt")},
      {"work/rc.txt", "0"},
      {"in/a.xml", kData},
      {"out/a.xml_kavrun.txt", "earlier report"}},
     "Log-Datei <../out/a.xml_kavrun.txt> ist dieselbe Datei wie die Fehlerdatei.\n",
     "-1"},
    {"log file is the error file still to be made",
     {"x.xml"},
     {{"work/kavrel.ini", iniText("../in", "../out", "../work/../out/x.xml_error.xml")}},
     "Log-Datei <../work/../out/x.xml_error.xml> ist dieselbe Datei wie die Fehlerdatei.\n",
     nullptr},
    // Values and paths that a buffer of 1,023 characters would cut.
    {"over-long INI line",
     {"rc.txt", "a.xml"},
     {{"work/kavrel.ini", iniText("../in", kLongOutput, "../log/l")}, {"work/rc.txt", "2\n"}},
     "Konfigurationsparameter ist zu lang: Ausgabeverzeichnis.\n",
     "-1"},
    {"over-long Log-Datei line",
     {"a.xml"},
     {{"work/kavrel.ini", iniText("../in", "../out", "../log/" + std::string(1010, 'l'))}},
     "Konfigurationsparameter ist zu lang: Log-Datei.\n",
     nullptr},
    {"over-long store value",
     {"a.xml"},
     {{kStore + "Eingabeverzeichnis", "../in"},
      {kStore + "Ausgabeverzeichnis", "../out/" + std::string(1047, 'o') + '\0'},
      {kStore + "Log-Datei", "../log/l"}},
     "Konfigurationsparameter ist zu lang: Ausgabeverzeichnis.\n",
     nullptr},
    {"data file path",
     {"rc.txt", std::string(1018, 'd')},
     {{"work/kavrel.ini", kIni}, {"work/rc.txt", "0"}},
     tooLongPath("Datendatei", "../in/" + std::string(1018, 'd')),
     "-1"},
    {"error file path",
     {"abcdefghij.xml"},
     {{"work/kavrel.ini", iniText("../in", kDeepOutput, "../log/l")}},
     tooLongPath("Fehlerdatei", kDeepOutput + "/abcdefghij.xml_error.xml"),
     nullptr},
    {"return-code file path",
     {std::string(1024, 'r'), "a.xml"},
     {{"work/kavrel.ini", kIni}},
     tooLongPath("Returncodedatei", std::string(1024, 'r')),
     nullptr},
    {"INI folder path",
     {"a.xml", "-ini", std::string(1013, 'i')},
     {{"work/kavrel.ini", kIni}},
     tooLongPath("INI-Datei", std::string(1013, 'i') + "/kavrel.ini"),
     nullptr},
    // Failures after the arguments were read leave -1, not the earlier run's code.
    {"missing value",
     {"rc.txt", "a.xml"},
     {{"work/kavrel.ini", "Eingabeverzeichnis=../in\r\nAusgabeverzeichnis=../out\r\n"}, {"work/rc.txt", "0"}},
     "Konfigurationsparameter wurde nicht angegeben: Log-Datei.\n",
     "-1"},
    {"error file that cannot be created",
     {"rc.txt", "a.xml"},
     {{"work/kavrel.ini", iniText("../in", "../fehlt", "../log/l")}, {"work/rc.txt", "0"}, {"in/a.xml", kData}},
     "Fehlerdatei <../fehlt/a.xml_kavrun.txt> konnte nicht erzeugt werden.",
     "-1"},
};

} // namespace

TEST(KavrunRefuses, WhatWouldLoseAFileOrPassAFailureForSuccess) {
    for (const Refusal& c : kRefusals) {
        SCOPED_TRACE(c.what);
        Scratch scratch;
        for (const auto& [relative, content] : c.files) {
            const std::size_t slash = relative.rfind('/');
            scratch.tmp.make(relative.substr(0, slash));
            writeFile(scratch.path(relative), content);
        }
        std::map<std::string, std::string> expected = snapshot(scratch.tmp.path());
        if (c.returnCodeAfter) expected["work/rc.txt"] = c.returnCodeAfter;

        const ProcessResult r = scratch.run(c.args);
        EXPECT_EQ(r.out, c.message);
        EXPECT_EQ(r.exitCode, 255);
        EXPECT_EQ(snapshot(scratch.tmp.path()), expected);
    }
}

// The codes a return-code file may hold, with or without one line end, are
// replaced as before; so is an empty file.
TEST(KavrunRefuses, NotAFileThatHoldsAReturnCode) {
    Scratch scratch;
    writeFile(scratch.path("work/kavrel.ini"), kIni);
    for (const std::string earlier : {"", "-1", "0", "1", "2\n", "0\r\n"}) {
        SCOPED_TRACE(earlier);
        writeFile(scratch.path("work/rc.txt"), earlier);
        const ProcessResult r = scratch.run({"rc.txt", "fehlt.xml"});
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.exitCode, 255);
        EXPECT_EQ(readFile(scratch.path("work/rc.txt")), "-1");
    }
}

// A full disk: the earlier error file or report stays as it was, no partial
// file is left, and the return-code file says -1.
TEST(KavrunWritesWholeFiles, FailedWriteLeavesTheEarlierFile) {
    Scratch scratch;
    writeFile(scratch.path("work/kavrel.ini"), kIni);
    const std::string earlierLog = "<fehlerlog>earlier</fehlerlog>\r\n";
    const std::string earlierReport = "earlier report\r\n";
    writeFile(scratch.path("out/fehlt.xml_error.xml"), earlierLog);
    writeFile(scratch.path("out/fehlt.xml_kavrun.txt"), earlierReport);
    writeFile(scratch.path("work/rc.txt"), "0");

    // 64 bytes hold the return code, not an error file.
    ProcessResult r = scratch.run({"fehlt.xml"}, 64);
    EXPECT_EQ(r.out, "Fehlerdatei <../out/fehlt.xml_error.xml> konnte nicht erzeugt werden.");
    EXPECT_EQ(r.exitCode, 255);
    r = scratch.run({"rc.txt", "fehlt.xml"}, 64);
    EXPECT_EQ(r.out, "Fehlerdatei <../out/fehlt.xml_kavrun.txt> konnte nicht erzeugt werden.");
    EXPECT_EQ(r.exitCode, 255);

    EXPECT_EQ(snapshot(scratch.path("out")),
              (std::map<std::string, std::string>{{"fehlt.xml_error.xml", earlierLog},
                                                  {"fehlt.xml_kavrun.txt", earlierReport}}));
    EXPECT_EQ(readFile(scratch.path("work/rc.txt")), "-1");
}

// In a shared output folder another user may plant a link where kavrun
// writes; it is replaced, its target stays.
TEST(KavrunWritesWholeFiles, LinkAtAnOutputPathIsReplacedNotFollowed) {
    Scratch scratch;
    writeFile(scratch.path("work/kavrel.ini"), kIni);
    const std::string victim = scratch.path("victim.txt");
    writeFile(victim, "0");  // holds a return code, so the return-code file may be replaced
    ASSERT_EQ(symlink(victim.c_str(), scratch.path("out/fehlt.xml_kavrun.txt").c_str()), 0);
    ASSERT_EQ(symlink(victim.c_str(), scratch.path("work/rc.txt").c_str()), 0);

    const ProcessResult r = scratch.run({"rc.txt", "fehlt.xml"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.exitCode, 255);
    EXPECT_EQ(readFile(victim), "0");
    for (const char* written : {"out/fehlt.xml_kavrun.txt", "work/rc.txt"}) {
        struct stat st;
        ASSERT_EQ(lstat(scratch.path(written).c_str(), &st), 0) << written;
        EXPECT_TRUE(S_ISREG(st.st_mode)) << written;
    }
    EXPECT_EQ(readFile(scratch.path("work/rc.txt")), "-1");
    EXPECT_EQ(readFile(scratch.path("out/fehlt.xml_kavrun.txt")).rfind("Strukturpruefungen der Datei: <../in/fehlt.xml>", 0),
              0u);
}

// A folder named in ISO-8859-1 on disk (as a folder chooser returns it) is
// used as those bytes; where only the UTF-8 name exists, the bytes are read
// as ISO-8859-1, as files written by older tools are.
TEST(KavrunStoredPaths, NonUtf8FolderThatExistsOrNot) {
    for (const bool latin1OnDisk : {true, false}) {
        SCOPED_TRACE(latin1OnDisk ? "folder named in ISO-8859-1" : "folder named in UTF-8");
        Scratch scratch;
        const std::string folder = scratch.tmp.make(latin1OnDisk ? "Alt-M\xFCller" : u8"Alt-Müller");
        writeFile(scratch.path("work/kavrel.ini"),
                  iniText(scratch.path("Alt-M\xFCller"), scratch.path("Alt-M\xFCller"),
                          scratch.path("Alt-M\xFCller/check.log")));
        const ProcessResult r = scratch.run({"fehlt.xml"});
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.exitCode, 255);
        EXPECT_NE(readFile(folder + "/fehlt.xml_error.xml")
                      .find("<datenquelle>" + scratch.path("Alt-Müller/fehlt.xml") + "</datenquelle>"),
                  std::string::npos);
        EXPECT_TRUE(fileExists(folder + "/check.log"));
    }
}
