// What kavrun refuses rather than lose a file or report a failure as
// success: a return-code file that holds something else, a log file that is
// another file of the run, a misplaced -ini, values and paths that would be
// cut. These runs need no rule library. And how it writes: whole files or
// none, keeping what a plain write kept in the file setups users meet (these
// runs check a file with the check module's test rule library).
#include "test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <map>
#include <regex>
#include <stdexcept>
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
// writes) and its bytes; a file this process may not read (a test not run as
// root) as "<unreadable>".
std::map<std::string, std::string> snapshot(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = entry.path().lexically_relative(root).string();
        if (relative.rfind("log", 0) == 0 || !entry.is_regular_file()) continue;
        files[relative] = access(entry.path().c_str(), R_OK) == 0 ? readFile(entry.path().string()) : "<unreadable>";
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
    ProcessResult run(const std::vector<std::string>& args, const kavtest::ChildSetup& setup = {}) const {
        return runProgram(binDir() + "/kavrun", args, path("work"),
                          {{"KAVREL_REGISTRY", path("reg")}, {"LC_ALL", "C"}},
                          kavtest::StandardError::Shown, setup);
    }
    TempDir tmp;
};

struct Refusal {
    const char* what;
    std::vector<std::string> args;
    std::map<std::string, std::string> files;  // relative to the scratch root
    std::string message;
    const char* returnCodeAfter;  // what work/rc.txt holds afterwards; nullptr: untouched
    // What the files cannot say (a link, a FIFO); nullptr for nothing.
    void (*prepare)(const Scratch&) = nullptr;
};

const char kUsage[] = "Aufruf:\n"
                      "kavrun.exe <Datendatei> [-ini <INI-Verzeichnis>]\n"
                      "\n"
                      "Aufruf im Kompatibilitaetsmodus:\n"
                      "kavrun.exe <Rueckgabewert-Datei> <Datendatei> [<INI-Verzeichnis>]\n";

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
    {"log file is a dangling link to the error file still to be made",
     {"x.xml"},
     {{"work/kavrel.ini", iniText("../in", "../out", "check.log")}},
     "Log-Datei <check.log> ist dieselbe Datei wie die Fehlerdatei.\n",
     nullptr,
     [](const Scratch& s) { ASSERT_EQ(symlink("../out/x.xml_error.xml", s.path("work/check.log").c_str()), 0); }},
    {"log file is the return-code file",
     {"rc.txt", "a.xml"},
     {{"work/kavrel.ini", iniText("../in", "../out", "../work/rc.txt")}, {"work/rc.txt", "0"}},
     "Log-Datei <../work/rc.txt> ist dieselbe Datei wie die Returncodedatei.\n",
     "-1"},
    {"log file is the return-code file still to be made",
     {"rc.txt", "a.xml"},
     {{"work/kavrel.ini", iniText("../in", "../out", "rc.txt")}},
     "Log-Datei <rc.txt> ist dieselbe Datei wie die Returncodedatei.\n",
     "-1"},
    {"log file is the INI file read",
     {"a.xml"},
     {{"work/kavrel.ini", iniText("../in", "../out", "./kavrel.ini")}},
     "Log-Datei <./kavrel.ini> ist dieselbe Datei wie die INI-Datei.\n",
     nullptr},
    {"log file is the INI file of the INI folder",
     {"rc.txt", "a.xml", "../cfg"},
     {{"cfg/kavrel.ini", iniText("../in", "../out", "../cfg/kavrel.ini")}, {"work/rc.txt", "1\n"}},
     "Log-Datei <../cfg/kavrel.ini> ist dieselbe Datei wie die INI-Datei.\n",
     "-1"},
    // A FIFO is no INI file: the search goes on to the store, which is empty here; nothing waits.
    {"kavrel.ini is a FIFO",
     {"a.xml"},
     {},
     "Konfigurationsparameter wurde nicht angegeben: Eingabeverzeichnis.\n",
     nullptr,
     [](const Scratch& s) { ASSERT_EQ(mkfifo(s.path("work/kavrel.ini").c_str(), 0644), 0); }},
    // The INI option in the wrong place would make a file named "-ini".
    {"-ini first", {"-ini", "../cfg", "a.xml"}, {{"work/kavrel.ini", kIni}}, kUsage, nullptr},
    {"-ini third", {"rc.txt", "a.xml", "-ini"}, {{"work/kavrel.ini", kIni}, {"work/rc.txt", "0"}}, kUsage, nullptr},
    {"-ini alone", {"-ini"}, {{"work/kavrel.ini", kIni}}, kUsage, nullptr},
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
        if (c.prepare) c.prepare(scratch);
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
    const kavtest::ChildSetup fullDisk = kavtest::fileSizeLimited(64);
    ProcessResult r = scratch.run({"fehlt.xml"}, fullDisk);
    EXPECT_EQ(r.out, "Fehlerdatei <../out/fehlt.xml_error.xml> konnte nicht erzeugt werden.");
    EXPECT_EQ(r.exitCode, 255);
    r = scratch.run({"rc.txt", "fehlt.xml"}, fullDisk);
    EXPECT_EQ(r.out, "Fehlerdatei <../out/fehlt.xml_kavrun.txt> konnte nicht erzeugt werden.");
    EXPECT_EQ(r.exitCode, 255);

    EXPECT_EQ(snapshot(scratch.path("out")),
              (std::map<std::string, std::string>{{"fehlt.xml_error.xml", earlierLog},
                                                  {"fehlt.xml_kavrun.txt", earlierReport}}));
    EXPECT_EQ(readFile(scratch.path("work/rc.txt")), "-1");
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

namespace {

// The file setups users meet, and what kavrun's writes keep of them: a check
// that finds a rule error (return code 2) in compatibility mode, with the
// return-code file work/rc.txt holding an earlier "0" and an earlier text
// report in out/.
const char kRuleErrorFile[] = "test_rule_error.xml";
const std::string kReport = "out/test_rule_error.xml_kavrun.txt";
const std::string kEarlierReport = "earlier report\r\n";
const std::string kReportNotCreated =
    "Fehlerdatei <../out/test_rule_error.xml_kavrun.txt> konnte nicht erzeugt werden.";
// Stands for the report this run writes, in the expected files.
const std::string kNewReport = "<the report of this run>";

// How kavrun is started: as this process's user, as a user who is not root,
// with files bounded to 64 bytes and SIGXFSZ at its default, or ended by
// SIGTERM once its error file is written to its temporary file.
enum class Runner { Self, Unprivileged, SizeLimited, Terminated };

struct FileSetup {
    const char* what;
    Runner runner;
    bool givesFilesToOthers;  // the setup needs root
    std::string returnCodeFile; // the first argument
    void (*prepare)(const Scratch&);
    int exitCode;  // 1000 + signal for a run a signal ended
    std::string out;
    std::map<std::string, std::string> changed;  // every file the run changes (through links), and its content
    void (*verify)(const Scratch&);  // modes, owners, links; nullptr for nothing more
};

struct stat statOf(const Scratch& s, const std::string& relative, bool ofLink = false) {
    struct stat st {};
    const std::string path = s.path(relative);
    EXPECT_EQ(ofLink ? lstat(path.c_str(), &st) : stat(path.c_str(), &st), 0) << relative;
    return st;
}

void setMode(const Scratch& s, const std::string& relative, mode_t mode) {
    ASSERT_EQ(chmod(s.path(relative).c_str(), mode), 0) << relative;
}

void giveTo(const Scratch& s, const std::string& relative, uid_t user, bool theLink = false) {
    const std::string path = s.path(relative);
    ASSERT_EQ(theLink ? lchown(path.c_str(), user, user) : chown(path.c_str(), user, user), 0) << relative;
}

void returnCodeFileLinksTo(const Scratch& s, const std::string& target) {
    ASSERT_EQ(unlink(s.path("work/rc.txt").c_str()), 0);
    ASSERT_EQ(symlink(target.c_str(), s.path("work/rc.txt").c_str()), 0);
}

void ownLinkToAppFile(const Scratch& s) {
    s.tmp.make("app");
    writeFile(s.path("app/rc"), "0");
    returnCodeFileLinksTo(s, "../app/rc");
}

const std::vector<FileSetup> kFileSetups = {
    {"read-only folders with writable files",
     Runner::Unprivileged, false, "rc.txt",
     [](const Scratch& s) {
         for (const std::string& file : {std::string("work/rc.txt"), kReport}) setMode(s, file, 0666);
         for (const char* folder : {"work", "out"}) setMode(s, folder, 0555);
     },
     2, "", {{"work/rc.txt", "2"}, {kReport, kNewReport}}, nullptr},
    {"sticky shared folders with another user's files",
     Runner::Unprivileged, true, "rc.txt",
     [](const Scratch& s) {
         for (const std::string& file : {std::string("work/rc.txt"), kReport}) {
             giveTo(s, file, 0);
             setMode(s, file, 0666);
         }
         for (const char* folder : {"work", "out"}) setMode(s, folder, 01777);
     },
     2, "", {{"work/rc.txt", "2"}, {kReport, kNewReport}},
     [](const Scratch& s) {
         for (const std::string& file : {std::string("work/rc.txt"), kReport}) EXPECT_EQ(statOf(s, file).st_uid, 0u);
     }},
    {"another user's files, run as root",
     Runner::Self, true, "rc.txt",
     [](const Scratch& s) {
         for (const std::string& file : {std::string("work/rc.txt"), kReport}) {
             giveTo(s, file, kavtest::kUnprivilegedUser);
             setMode(s, file, 0640);
         }
     },
     2, "", {{"work/rc.txt", "2"}, {kReport, kNewReport}},
     [](const Scratch& s) {
         for (const std::string& file : {std::string("work/rc.txt"), kReport}) {
             EXPECT_EQ(statOf(s, file).st_uid, kavtest::kUnprivilegedUser) << file;
             EXPECT_EQ(statOf(s, file).st_gid, kavtest::kUnprivilegedGroup) << file;
             EXPECT_EQ(statOf(s, file).st_mode & 07777, 0640u) << file;
         }
     }},
    {"/dev/null", Runner::Self, false, "/dev/null", nullptr, 2, "", {{kReport, kNewReport}},
     [](const Scratch&) {
         struct stat st {};
         ASSERT_EQ(lstat("/dev/null", &st), 0);
         EXPECT_TRUE(S_ISCHR(st.st_mode));
     }},
    // A device wins over the link's owner: it is never replaced.
    {"another user's link to a character device",
     Runner::Self, false, "rc.txt",
     [](const Scratch& s) {
         returnCodeFileLinksTo(s, "/dev/null");
         if (kavtest::runsAsRoot()) giveTo(s, "work/rc.txt", kavtest::kUnprivilegedUser, true);
     },
     2, "", {{kReport, kNewReport}},
     [](const Scratch& s) { EXPECT_TRUE(S_ISLNK(statOf(s, "work/rc.txt", true).st_mode)); }},
    // The code goes where the run's standard output goes, after its messages.
    {"a descriptor the run holds", Runner::Self, false, "/dev/fd/1", nullptr, 2, "2", {{kReport, kNewReport}}, nullptr},
    {"a link to a descriptor the run holds",
     Runner::Self, false, "rc.txt", [](const Scratch& s) { returnCodeFileLinksTo(s, "/proc/self/fd/1"); },
     2, "2", {{kReport, kNewReport}}, nullptr},
    {"the user's own link",
     Runner::Self, false, "rc.txt", ownLinkToAppFile,
     2, "", {{"work/rc.txt", "2"}, {"app/rc", "2"}, {kReport, kNewReport}},
     [](const Scratch& s) { EXPECT_TRUE(S_ISLNK(statOf(s, "work/rc.txt", true).st_mode)); }},
    {"another user's link",
     Runner::Self, true, "rc.txt",
     [](const Scratch& s) {
         ownLinkToAppFile(s);
         giveTo(s, "work/rc.txt", kavtest::kUnprivilegedUser, true);
     },
     2, "", {{"work/rc.txt", "2"}, {kReport, kNewReport}},
     [](const Scratch& s) { EXPECT_TRUE(S_ISREG(statOf(s, "work/rc.txt", true).st_mode)); }},
    {"mode 600",
     Runner::Self, false, "rc.txt",
     [](const Scratch& s) {
         for (const std::string& file : {std::string("work/rc.txt"), kReport}) setMode(s, file, 0600);
     },
     2, "", {{"work/rc.txt", "2"}, {kReport, kNewReport}},
     [](const Scratch& s) {
         for (const std::string& file : {std::string("work/rc.txt"), kReport})
             EXPECT_EQ(statOf(s, file).st_mode & 07777, 0600u) << file;
     }},
    {"a report of mode 444",
     Runner::Unprivileged, false, "rc.txt", [](const Scratch& s) { setMode(s, kReport, 0444); },
     255, kReportNotCreated, {{"work/rc.txt", "-1"}}, nullptr},
    {"second hard links",
     Runner::Self, false, "rc.txt",
     [](const Scratch& s) {
         ASSERT_EQ(link(s.path(kReport).c_str(), s.path("out/copy.txt").c_str()), 0);
         ASSERT_EQ(link(s.path("work/rc.txt").c_str(), s.path("work/rc-copy.txt").c_str()), 0);
     },
     2, "", {{"work/rc.txt", "2"}, {"work/rc-copy.txt", "2"}, {kReport, kNewReport}, {"out/copy.txt", kNewReport}},
     [](const Scratch& s) {
         EXPECT_EQ(statOf(s, "work/rc.txt").st_nlink, 2u);
         EXPECT_EQ(statOf(s, kReport).st_nlink, 2u);
     }},
    {"a return-code file that cannot be read",
     Runner::Unprivileged, false, "rc.txt", [](const Scratch& s) { setMode(s, "work/rc.txt", 0200); },
     255, "Returncodedatei <rc.txt> kann nicht gelesen werden.\n", {},
     [](const Scratch& s) { EXPECT_EQ(statOf(s, "work/rc.txt").st_mode & 07777, 0200u); }},
    {"a file-size limit", Runner::SizeLimited, false, "rc.txt", nullptr, 255, kReportNotCreated,
     {{"work/rc.txt", "-1"}}, nullptr},
    // Emptied at the start, the return-code file holds no earlier success.
    {"SIGTERM while the report is written", Runner::Terminated, false, "rc.txt", nullptr, 1000 + SIGTERM, "",
     {{"work/rc.txt", ""}}, nullptr},
};

// The report with its time of writing masked, so runs compare.
std::string masked(const std::string& text) {
    static const std::regex writtenAt("am \\d\\d\\.\\d\\d\\.\\d{4} um \\d\\d:\\d\\d:\\d\\d Uhr");
    return std::regex_replace(text, writtenAt, "am <Zeitpunkt>");
}

std::vector<std::string> temporaryFilesBelow(const std::string& root) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.path().filename().string().rfind(".kavrel-", 0) == 0) found.push_back(entry.path().string());
    return found;
}

// A folder the run may not write stays removable for a test not run as root.
void makeRemovable(const std::string& root) {
    chmod(root.c_str(), 0700);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_directory() && !entry.is_symlink()) chmod(entry.path().c_str(), 0700);
}

class FileSetupRun {
public:
    explicit FileSetupRun(const Scratch& scratch) : scratch_(scratch) {}

    ProcessResult run(Runner runner, const std::string& returnCodeFile) const {
        const std::vector<std::string> args = {returnCodeFile, kRuleErrorFile};
        kavtest::ChildSetup child;
        child.unprivileged = runner == Runner::Unprivileged;
        if (runner == Runner::SizeLimited) {
            child.fileSizeLimit = 64;
            child.fileSizeSignalIgnored = false;
        }
        if (runner != Runner::Terminated)
            return runProgram(binDir() + "/kavrun", args, scratch_.path("work"), environment(),
                              kavtest::StandardError::Shown, child);
        return runTerminatedInItsFirstFsync(args);
    }

private:
    kavtest::Environment environment() const {
        return {{"KAVREL_REGISTRY", scratch_.path("reg")},
                {"LC_ALL", "C"},
                {"LD_LIBRARY_PATH", binDir() + "/../testlib"},
                {"kavrel.client.test", ""}};
    }

    // Traces the run up to its first fsync, which the error file's temporary
    // file gets before it is renamed into place; SIGTERM arrives there.
    ProcessResult runTerminatedInItsFirstFsync(const std::vector<std::string>& args) const {
        std::vector<std::string> argv{binDir() + "/kavrun"};
        argv.insert(argv.end(), args.begin(), args.end());
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        kavtest::ChildSetup child;
        child.traced = true;
        const pid_t pid = kavtest::startProgram(argv, environment(), scratch_.path("work"), pipeFds[1], -1, child);
        close(pipeFds[1]);
        int status = 0;
        waitpid(pid, &status, 0);
        ProcessResult result;
        if (WIFSTOPPED(status)) {
            ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
            int deliver = 0;
            for (;;) {
                ptrace(PTRACE_SYSCALL, pid, nullptr, deliver);
                deliver = 0;
                waitpid(pid, &status, 0);
                if (!WIFSTOPPED(status)) break;
                if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
                    // An exec is no signal to pass on.
                    if (WSTOPSIG(status) != SIGTRAP) deliver = WSTOPSIG(status);
                    continue;
                }
                __ptrace_syscall_info info{};
                if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) > 0 &&
                    info.op == PTRACE_SYSCALL_INFO_ENTRY && info.entry.nr == SYS_fsync) {
                    EXPECT_EQ(temporaryFilesBelow(scratch_.path("out")).size(), 1u) << "no temporary file at the fsync";
                    kill(pid, SIGTERM);
                    ptrace(PTRACE_DETACH, pid, nullptr, 0);
                    waitpid(pid, &status, 0);
                    break;
                }
            }
        }
        char buffer[4096];
        ssize_t n;
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
            result.out.append(buffer, static_cast<std::size_t>(n));
        close(pipeFds[0]);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
        return result;
    }

    const Scratch& scratch_;
};

std::map<std::string, std::string> maskedSnapshot(const std::string& root) {
    std::map<std::string, std::string> files = snapshot(root);
    for (auto& [name, content] : files) content = masked(content);
    return files;
}

} // namespace

TEST(KavrunWritesWholeFiles, FileSetupsKeepWhatAPlainWriteKept) {
    if (!fileExists(binDir() + "/../testlib/libkavrel.so")) GTEST_SKIP() << "test rule library not built";
    const std::string ini = iniText(testDataDir() + "/check/data", "../out", "../log/check.log");
    // A build in a folder only root may enter cannot be run as another user.
    const bool unprivilegedUserReachesTheProgram =
        kavtest::inChild(kavtest::unprivileged(), [] {
            const bool reached = access((binDir() + "/kavrun").c_str(), X_OK) == 0 &&
                                 access((binDir() + "/../testlib/libkavrel.so").c_str(), R_OK) == 0 &&
                                 access((testDataDir() + "/check/data/" + kRuleErrorFile).c_str(), R_OK) == 0;
            return reached ? 0 : 1;
        }) == 0;

    // The report of a plain run, which every row that writes one writes.
    std::string newReport;
    {
        Scratch plain;
        writeFile(plain.path("work/kavrel.ini"), ini);
        const ProcessResult r = FileSetupRun(plain).run(Runner::Self, "rc.txt");
        ASSERT_EQ(r.exitCode, 2);
        ASSERT_EQ(readFile(plain.path("work/rc.txt")), "2");
        newReport = masked(readFile(plain.path(kReport)));
    }

    for (const FileSetup& setup : kFileSetups) {
        SCOPED_TRACE(setup.what);
        if (setup.givesFilesToOthers && !kavtest::runsAsRoot()) {
            std::cout << "[  SKIPPED ] " << setup.what << ": only root can give files to another user\n";
            continue;
        }
        if (setup.runner == Runner::Unprivileged && !unprivilegedUserReachesTheProgram) {
            std::cout << "[  SKIPPED ] " << setup.what << ": user " << kavtest::kUnprivilegedUser
                      << " cannot reach kavrun, the rule library or the data file\n";
            continue;
        }
        Scratch scratch;
        writeFile(scratch.path("work/kavrel.ini"), ini);
        writeFile(scratch.path("work/rc.txt"), "0");
        writeFile(scratch.path(kReport), kEarlierReport);
        if (setup.runner == Runner::Unprivileged && kavtest::runsAsRoot()) {
            for (const auto& entry : fs::recursive_directory_iterator(scratch.tmp.path())) {
                const std::string relative = entry.path().lexically_relative(scratch.tmp.path()).string();
                giveTo(scratch, relative, kavtest::kUnprivilegedUser);
            }
            ASSERT_EQ(chown(scratch.tmp.path().c_str(), kavtest::kUnprivilegedUser, kavtest::kUnprivilegedGroup), 0);
        }
        if (setup.prepare) setup.prepare(scratch);
        std::map<std::string, std::string> expected = maskedSnapshot(scratch.tmp.path());
        for (const auto& [file, content] : setup.changed) expected[file] = content == kNewReport ? newReport : content;

        const ProcessResult r = FileSetupRun(scratch).run(setup.runner, setup.returnCodeFile);
        if (setup.runner == Runner::Terminated && r.exitCode == kavtest::kNotTraceable) {
            std::cout << "[  SKIPPED ] " << setup.what << ": this process may not trace its child\n";
            continue;
        }
        EXPECT_EQ(r.exitCode, setup.exitCode);
        EXPECT_EQ(r.out, setup.out);
        if (setup.verify) setup.verify(scratch);
        makeRemovable(scratch.tmp.path());
        EXPECT_EQ(maskedSnapshot(scratch.tmp.path()), expected);
        EXPECT_EQ(temporaryFilesBelow(scratch.tmp.path()), std::vector<std::string>{});
    }
}
