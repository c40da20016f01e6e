// What kavrun refuses rather than lose a file or report a failure as
// success: a return-code file that holds something else, a log file that is
// another file of the run, a misplaced -ini, values and paths that would be
// cut. These runs need no rule library. And how it writes: whole files or
// none, keeping what a plain write kept in the file setups users meet (these
// runs check a file with the check module's test rule library).
#include "test_support.h"

#include <gtest/gtest.h>

#include "acl.h"
#include "ext2_disk.h"
#include "lease.h"
#include "open_watch.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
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
    // A file system mounted on one of its folders; unmounted before the
    // folders are removed.
    mutable std::unique_ptr<kavtest::MountedExt2> disk;
};

struct Refusal {
    const char* what;
    std::vector<std::string> args;
    std::map<std::string, std::string> files;  // relative to the scratch root
    std::string message;
    const char* returnCodeAfter;  // what work/rc.txt (and where it leads) holds afterwards; nullptr: untouched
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
    // The run's code would replace its report. The start's "-1" stands
    // where the file held a code: nothing of value is lost.
    {"return-code file is the report still to be made",
     {"../out/./a.xml_kavrun.txt", "a.xml"},
     {{"work/kavrel.ini", kIni}, {"in/a.xml", kData}},
     "Returncodedatei <../out/./a.xml_kavrun.txt> ist dieselbe Datei wie die Fehlerdatei.\n",
     nullptr},
    {"return-code file is a link to the report, which holds a code",
     {"rc.txt", "a.xml"},
     {{"work/kavrel.ini", kIni}, {"in/a.xml", kData}, {"out/a.xml_kavrun.txt", "2"}},
     "Returncodedatei <rc.txt> ist dieselbe Datei wie die Fehlerdatei.\n",
     "-1",
     [](const Scratch& s) { ASSERT_EQ(symlink("../out/a.xml_kavrun.txt", s.path("work/rc.txt").c_str()), 0); }},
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
        if (c.returnCodeAfter) {
            expected["work/rc.txt"] = c.returnCodeAfter;
            const fs::path target = fs::weakly_canonical(scratch.path("work/rc.txt"));
            expected[target.lexically_relative(fs::canonical(scratch.tmp.path())).string()] = c.returnCodeAfter;
        }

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
    // A torn code ("01", "11", "21": the run's code over the start's "-1",
    // killed before the rest was cut off) is a return code too.
    for (const std::string earlier : {"", "-1", "0", "1", "2\n", "0\r\n", "01", "11\n", "21\r\n"}) {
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
// with files bounded to 64 bytes and SIGXFSZ at its default, or traced and
// sent the signal that its row's exit code names (1000 + signal): once the
// temporary file of its error file is filled (at that file's fsync), or while
// it checks (as it opens the data file). Or traced with syncs that fail
// (needs x86-64, whose registers the tracer sets): every fsync in out/ with
// EROFS, as on a file system that has aborted its journal; the fsync of the
// folder work/ with EIO; the fsync of the report's temporary file with EIO.
// Or traced with every write of the report at its start (its head), or its
// first cut (ftruncate), failing with EIO. Or with /proc hidden
// (procHidden()). Or traced with the first sync of the return-code file
// failing with EIO, and sent the row's signal at its next write of another
// file; or sent it at the second cut of the return-code file, the one after
// its code is written. Or in a PID namespace of its own that sees this one's
// /proc, its standard output and that of the shell that starts it, which
// writes "after" once it has ended, appended to work/console.txt.
enum class Runner {
    Self,
    WithoutProc,
    OwnPidNamespace,
    CodeSyncFailingThenSignalled,
    SignalledAtCodeCut,
    Unprivileged,
    SizeLimited,
    SignalledAtTemporaryFile,
    SignalledWhileChecking,
    OutputSyncsFailing,
    CodeFolderSyncFailing,
    TemporarySyncFailing,
    ReportHeadWriteFailing,
    ReportCutFailing,
};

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
    // What the row needs of the machine, set up before the files are written
    // (a mount); "" when it has it, else the reason it has not.
    std::string (*machine)(const Scratch&) = nullptr;
    bool ruleSets = false;  // checked by the rule sets, else by the test rule library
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

// Root's link, in work/ of root's with that mode, to a file of the user who
// runs the check, in a folder of that user's.
void rootsLinkToTheUsersFile(const Scratch& s, mode_t workMode) {
    ownLinkToAppFile(s);
    for (const char* relative : {"app", "app/rc"}) giveTo(s, relative, kavtest::kUnprivilegedUser);
    giveTo(s, "work", 0);
    setMode(s, "work", workMode);
}

void expectReturnCodeFileStillALink(const Scratch& s) { EXPECT_TRUE(S_ISLNK(statOf(s, "work/rc.txt", true).st_mode)); }

// Root, in a shared sticky folder out/ of root's, running into what another
// user put there under the report's name.
void othersFileInSharedOutput(const Scratch& s) {
    setMode(s, "out", 01777);
    giveTo(s, kReport, kavtest::kUnprivilegedUser);
}

// The kernel's rules for files in shared sticky folders are the machine's
// own; no namespace has a setting of its own to turn on for a test.
std::string machineProtects(const char* setting) {
    std::ifstream in(std::string("/proc/sys/fs/") + setting);
    int level = 0;
    if (in >> level && level >= 1) return "";
    return std::string("fs.") + setting + " is off on this machine (a setting of the whole machine)";
}

// A full ext2, which cannot reserve space, on out/. Its image lies in log/,
// which no snapshot looks at.
std::string ext2OnOutput(const Scratch& s) {
    s.disk = std::make_unique<kavtest::MountedExt2>(s.path("log/ext2.img"), s.path("out"));
    return s.disk->missing();
}

// A data folder named the long way round ("data/./././…"), so that the
// report, which names the data file, grows by almost 1,024 bytes, while its
// path stays within 1,023 characters.
std::string longNameOf(std::string folder) {
    while (folder.size() + 2 + 1 + sizeof kRuleErrorFile < 1000) folder += "/.";
    return folder;
}

// The test data folder so named: the report outgrows the earlier report's
// single block of 1,024 bytes.
std::string longNameOfTheDataFolder() { return longNameOf(testDataDir() + "/check/data"); }

// The bundled ABRZ example with every value of its sender, carrier, insured
// person and company segments replaced by "x": some fifteen faults, whose
// report is longer than a memory page.
std::string abrzExampleWithManyFaults() {
    static const std::regex value("(<(unb|uvt|vin|ufb)_[0-9]+>)[^<]*<");
    return std::regex_replace(readFile(testDataDir() + "/../examples/abrz-beispiel.xml"), value, "$1x<");
}

// The flags (chattr) of a file or folder; -1 where they cannot be read.
int flagsOf(const Scratch& s, const std::string& relative) {
    const int fd = open(s.path(relative).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int flags = -1;
    if (fd < 0 || ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = -1;
    if (fd >= 0) close(fd);
    return flags;
}

bool setFlags(const Scratch& s, const std::string& relative, int flags) {
    const int fd = open(s.path(relative).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const bool set = fd >= 0 && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) close(fd);
    return set;
}

void addFlags(const Scratch& s, const std::string& relative, int flags) {
    const int current = flagsOf(s, relative);
    ASSERT_NE(current, -1) << relative;
    ASSERT_TRUE(setFlags(s, relative, current | flags)) << relative;
}

void removeFlags(const Scratch& s, const std::string& relative, int flags) {
    const int current = flagsOf(s, relative);
    EXPECT_TRUE(current != -1 && setFlags(s, relative, current & ~flags)) << relative;
}

// Whether a folder of the scratch tree can be made append-only (chattr +a:
// root, on a file system that keeps flags), tried on log/.
std::string appendOnlyFolders(const Scratch& s) {
    const int flags = flagsOf(s, "log");
    if (flags == -1 || !setFlags(s, "log", flags | FS_APPEND_FL))
        return "no folder can be made append-only here (needs root and a file system with flags)";
    setFlags(s, "log", flags);
    return "";
}

void appendOnlyWorkAndOutput(const Scratch& s) {
    for (const char* folder : {"work", "out"}) addFlags(s, folder, FS_APPEND_FL);
}

void writableWorkAndOutputAgain(const Scratch& s) {
    for (const char* folder : {"work", "out"}) removeFlags(s, folder, FS_APPEND_FL);
}

// Flags a user sets and a plain write keeps: not to be dumped, no access
// times.
const int kUserFlags = FS_NODUMP_FL | FS_NOATIME_FL;

std::string fileFlags(const Scratch& s) {
    return flagsOf(s, "log") == -1 ? "the scratch folder's file system keeps no flags" : "";
}

// Lease holders and FIFO readers a row's preparation starts, for its
// verification to look at and end.
std::vector<std::unique_ptr<kavtest::LeaseHolder>>& heldLeases() {
    static std::vector<std::unique_ptr<kavtest::LeaseHolder>> holders;
    return holders;
}

std::map<std::string, int>& fifoReaders() {
    static std::map<std::string, int> readers;
    return readers;
}

std::string leasesTaken(const Scratch&) {
    std::ifstream in("/proc/sys/fs/leases-enable");
    int enabled = 0;
    if (!(in >> enabled) || enabled != 1) return "fs.leases-enable is not 1 on this machine";
    return kavtest::runsAsRoot() ? "" : "only root takes a lease on any file";
}

void leaseReturnCodeFileAndReport(const Scratch& s) {
    for (const std::string& file : {std::string("work/rc.txt"), kReport}) {
        heldLeases().push_back(std::make_unique<kavtest::LeaseHolder>(s.path(file), F_RDLCK));
        ASSERT_TRUE(heldLeases().back()->held()) << file;
    }
}

void expectLeasesBroken(const Scratch&) {
    for (const auto& holder : heldLeases()) EXPECT_TRUE(holder->broken());
    heldLeases().clear();
}

// What kavrun sees of /proc when it is hidden: nothing; in a sanitizer
// build, whose runtime reads its options and its memory map from /proc, all
// but the process's own descriptors, which is what the run's own code looks
// at. Without /proc the dynamic linker knows no $ORIGIN: the libraries are
// named by LD_LIBRARY_PATH, as in a chroot.
kavtest::ProcView procHidden() {
#if defined(__SANITIZE_ADDRESS__)
    return kavtest::ProcView::OwnDescriptorsHidden;
#else
    return kavtest::ProcView::Unmounted;
#endif
}

std::string procCanBeHidden(const Scratch&) {
    kavtest::ChildSetup setup;
    setup.proc = procHidden();
    return kavtest::inChild(setup, [] { return 0; }) == 0 ? "" : "no mount namespace of its own can be made here";
}

std::string ownPidNamespaces(const Scratch&) {
    return runProgram("unshare", {"-p", "-f", "true"}, "", {}, kavtest::StandardError::Discarded).exitCode == 0
               ? ""
               : "no PID namespace can be made here (needs root and unshare)";
}

// A FIFO in place of a file of the run; with a reader that is there before
// the run starts, or none.
void fifoInstead(const Scratch& s, const std::string& relative, bool read) {
    ASSERT_TRUE(unlink(s.path(relative).c_str()) == 0 || errno == ENOENT) << relative;
    ASSERT_EQ(mkfifo(s.path(relative).c_str(), 0666), 0);
    if (read) fifoReaders()[relative] = open(s.path(relative).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

// What a FIFO's reader got; the reader is closed.
std::string readFromFifo(const std::string& relative) {
    const int reader = fifoReaders()[relative];
    fifoReaders().erase(relative);
    std::string got;
    char buffer[4096];
    ssize_t n;
    while (reader >= 0 && (n = read(reader, buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<std::size_t>(n));
    if (reader >= 0) close(reader);
    return got;
}

const std::vector<FileSetup> kFileSetups = {
    {"read-only folders with writable files",
     Runner::Unprivileged, false, "rc.txt",
     [](const Scratch& s) {
         for (const std::string& file : {std::string("work/rc.txt"), kReport}) setMode(s, file, 0666);
         for (const char* folder : {"work", "out"}) setMode(s, folder, 0555);
     },
     2, "", {{"work/rc.txt", "2"}, {kReport, kNewReport}}, nullptr},
    // The folders' owner's files: the kernel lets any user who may write
    // them write them, whatever its rules for shared folders say.
    {"sticky shared folders with their owner's files",
     Runner::Unprivileged, true, "rc.txt",
     [](const Scratch& s) {
         for (const std::string& file : {std::string("work/rc.txt"), kReport}) {
             giveTo(s, file, 0);
             setMode(s, file, 0666);
         }
         for (const char* folder : {"work", "out"}) {
             giveTo(s, folder, 0);
             setMode(s, folder, 01777);
         }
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
    // A plain write there is refused: another user could read root's report.
    {"another user's file in a shared sticky folder, run as root",
     Runner::Self, true, "rc.txt", othersFileInSharedOutput,
     255, kReportNotCreated, {{"work/rc.txt", "-1"}},
     [](const Scratch& s) { EXPECT_EQ(statOf(s, kReport).st_uid, kavtest::kUnprivilegedUser); },
     [](const Scratch&) { return machineProtects("protected_regular"); }},
    {"another user's FIFO in a shared sticky folder, run as root",
     Runner::Self, true, "rc.txt",
     [](const Scratch& s) {
         ASSERT_EQ(unlink(s.path(kReport).c_str()), 0);
         ASSERT_EQ(mkfifo(s.path(kReport).c_str(), 0666), 0);
         othersFileInSharedOutput(s);
     },
     255, kReportNotCreated, {{"work/rc.txt", "-1"}},
     [](const Scratch& s) { EXPECT_TRUE(S_ISFIFO(statOf(s, kReport).st_mode)); },
     [](const Scratch&) { return machineProtects("protected_fifos"); }},
    // A new report gets what a plain write gives it there: the folder's
    // default ACL, not the umask.
    {"a folder with a default ACL",
     Runner::Self, false, "rc.txt", [](const Scratch& s) { ASSERT_EQ(unlink(s.path(kReport).c_str()), 0); },
     2, "", {{"work/rc.txt", "2"}, {kReport, kNewReport}},
     [](const Scratch& s) {
         const std::string plain = s.path("out/plain");
         ASSERT_EQ(close(open(plain.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)), 0);
         EXPECT_EQ(statOf(s, kReport).st_mode, statOf(s, "out/plain").st_mode);
         EXPECT_EQ(statOf(s, kReport).st_mode & 07777, 0664u);
         EXPECT_EQ(kavtest::attributeOf(s.path(kReport), "system.posix_acl_access"),
                   kavtest::attributeOf(plain, "system.posix_acl_access"));
         EXPECT_NE(kavtest::attributeOf(plain, "system.posix_acl_access"), "");
         unlink(plain.c_str());
     },
     [](const Scratch& s) -> std::string {
         const std::string acl = kavtest::defaultAclSharingWith(kavtest::kUnprivilegedUser);
         return setxattr(s.path("out").c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) == 0
                    ? ""
                    : "the scratch folder's file system keeps no ACL";
     }},
    {"/dev/null", Runner::Self, false, "/dev/null", nullptr, 2, "", {{kReport, kNewReport}},
     [](const Scratch&) {
         struct stat st {};
         ASSERT_EQ(lstat("/dev/null", &st), 0);
         EXPECT_TRUE(S_ISCHR(st.st_mode));
     }},
    {"another user's link to a character device",
     Runner::Self, false, "rc.txt",
     [](const Scratch& s) {
         returnCodeFileLinksTo(s, "/dev/null");
         if (kavtest::runsAsRoot()) giveTo(s, "work/rc.txt", kavtest::kUnprivilegedUser, true);
     },
     2, "", {{kReport, kNewReport}}, expectReturnCodeFileStillALink},
    // The code goes where the run's standard output goes, after its messages.
    {"a descriptor the run holds", Runner::Self, false, "/dev/fd/1", nullptr, 2, "2", {{kReport, kNewReport}}, nullptr},
    {"a link to a descriptor the run holds",
     Runner::Self, false, "rc.txt", [](const Scratch& s) { returnCodeFileLinksTo(s, "/proc/self/fd/1"); },
     2, "2", {{kReport, kNewReport}}, nullptr},
    // The run's standard output, a file opened for appending, is where the
    // code goes, never replaced, also where getpid() is not the number /proc
    // gives the run: what the shell writes after it follows it there.
    {"/dev/stdout in a PID namespace of its own",
     Runner::OwnPidNamespace, false, "/dev/stdout",
     [](const Scratch& s) { writeFile(s.path("work/console.txt"), ""); },
     2, "", {{"work/console.txt", "2after\n"}, {kReport, kNewReport}}, nullptr, ownPidNamespaces},
    // Links are followed as the kernel follows them, whoever owns them.
    {"the user's own link",
     Runner::Self, false, "rc.txt", ownLinkToAppFile,
     2, "", {{"work/rc.txt", "2"}, {"app/rc", "2"}, {kReport, kNewReport}}, expectReturnCodeFileStillALink},
    {"another user's link",
     Runner::Self, true, "rc.txt",
     [](const Scratch& s) {
         ownLinkToAppFile(s);
         giveTo(s, "work/rc.txt", kavtest::kUnprivilegedUser, true);
     },
     2, "", {{"work/rc.txt", "2"}, {"app/rc", "2"}, {kReport, kNewReport}}, expectReturnCodeFileStillALink},
    {"another user's link in a folder the user may not write",
     Runner::Unprivileged, true, "rc.txt", [](const Scratch& s) { rootsLinkToTheUsersFile(s, 0755); },
     2, "", {{"work/rc.txt", "2"}, {"app/rc", "2"}, {kReport, kNewReport}}, expectReturnCodeFileStillALink},
    // The kernel follows a link of the sticky folder's owner for anyone.
    {"the owner's link in a sticky shared folder",
     Runner::Unprivileged, true, "rc.txt", [](const Scratch& s) { rootsLinkToTheUsersFile(s, 01777); },
     2, "", {{"work/rc.txt", "2"}, {"app/rc", "2"}, {kReport, kNewReport}}, expectReturnCodeFileStillALink},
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
    // A file system that has aborted its journal fails every sync with EROFS:
    // nothing there counts as written, and what was rewritten in place is
    // cut back to what it was.
    {"an output file system that aborted its journal",
     Runner::OutputSyncsFailing, false, "rc.txt", nullptr, 255, kReportNotCreated, {{"work/rc.txt", "-1"}}, nullptr},
    {"an output file system that aborted its journal, a report rewritten in place",
     Runner::OutputSyncsFailing, false, "rc.txt",
     [](const Scratch& s) { ASSERT_EQ(link(s.path(kReport).c_str(), s.path("out/copy.txt").c_str()), 0); },
     255, kReportNotCreated, {{"work/rc.txt", "-1"}}, nullptr},
    // A copy that fails for another reason than room is a failed write,
    // however short the report: the earlier one stays as it was.
    {"the report's temporary copy does not sync, a report no longer than the earlier one",
     Runner::TemporarySyncFailing, false, "rc.txt",
     [](const Scratch& s) { writeFile(s.path(kReport), std::string(2048, 'x')); },
     255, kReportNotCreated, {{"work/rc.txt", "-1"}}, nullptr},
    // A report of two links rewritten in place, longer than a memory page:
    // what lies past the earlier one's block is written and synced, then
    // its head fails. The earlier report is put back, cut to its length.
    {"the head of a report rewritten in place past its blocks does not write",
     Runner::ReportHeadWriteFailing, false, "rc.txt",
     [](const Scratch& s) {
         writeFile(s.path("work/kavrel.ini"), iniText("../in", "../out", "../log/check.log"));
         writeFile(s.path("in/") + kRuleErrorFile, abrzExampleWithManyFaults());
         ASSERT_EQ(link(s.path(kReport).c_str(), s.path("out/copy.txt").c_str()), 0);
     },
     255, kReportNotCreated, {{"work/rc.txt", "-1"}}, nullptr, nullptr, true},
    // A shorter report over one of two links, whose rest cannot be cut off.
    {"the cut of a report rewritten in place to a shorter one fails",
     Runner::ReportCutFailing, false, "rc.txt",
     [](const Scratch& s) {
         writeFile(s.path(kReport), std::string(2048, 'x'));
         ASSERT_EQ(link(s.path(kReport).c_str(), s.path("out/copy.txt").c_str()), 0);
     },
     255, kReportNotCreated, {{"work/rc.txt", "-1"}}, nullptr},
    // The run's code is in place but its name may not be on disk: the file
    // is made to hold "-1" again.
    {"the return-code file's folder does not sync",
     Runner::CodeFolderSyncFailing, false, "rc.txt", nullptr,
     255, "Returncodedatei <rc.txt> konnte nicht erzeugt werden.", {{"work/rc.txt", "-1"}, {kReport, kNewReport}},
     nullptr},
    // No room for a second copy: the report, no longer than the earlier
    // one, is rewritten in place, as a plain write would write it.
    {"a full file system, a report no longer than the earlier one",
     Runner::Unprivileged, true, "rc.txt",
     [](const Scratch& s) {
         writeFile(s.path(kReport), std::string(2048, 'x'));
         ASSERT_TRUE(kavtest::fillUp(s.path("out/filler")));
     },
     2, "", {{"work/rc.txt", "2"}, {kReport, kNewReport}}, nullptr, ext2OnOutput},
    // A file server's delegation: the run waits until it is given back, as
    // a plain write waits.
    {"a leased return-code file and report",
     Runner::Self, true, "rc.txt", leaseReturnCodeFileAndReport,
     2, "", {{"work/rc.txt", "2"}, {kReport, kNewReport}}, expectLeasesBroken, leasesTaken},
    // A chroot or jail without /proc: the files are read and written as
    // with it, leases waited for too.
    {"/proc hidden",
     Runner::WithoutProc, false, "rc.txt", nullptr, 2, "", {{"work/rc.txt", "2"}, {kReport, kNewReport}}, nullptr,
     procCanBeHidden},
    {"a leased return-code file and report, /proc hidden",
     Runner::WithoutProc, true, "rc.txt", leaseReturnCodeFileAndReport,
     2, "", {{"work/rc.txt", "2"}, {kReport, kNewReport}}, expectLeasesBroken,
     [](const Scratch& s) {
         const std::string missing = leasesTaken(s);
         return missing.empty() ? procCanBeHidden(s) : missing;
     }},
    // A temporary file could be neither renamed nor removed there: the files
    // are written as a plain write writes them.
    {"append-only folders, earlier files",
     Runner::Self, true, "rc.txt", appendOnlyWorkAndOutput,
     2, "", {{"work/rc.txt", "2"}, {kReport, kNewReport}}, writableWorkAndOutputAgain, appendOnlyFolders},
    {"append-only folders, new files",
     Runner::Self, true, "rc.txt",
     [](const Scratch& s) {
         for (const std::string& file : {std::string("work/rc.txt"), kReport}) ASSERT_EQ(unlink(s.path(file).c_str()), 0);
         appendOnlyWorkAndOutput(s);
     },
     2, "", {{"work/rc.txt", "2"}, {kReport, kNewReport}}, writableWorkAndOutputAgain, appendOnlyFolders},
    {"an append-only output folder the user may not read, a new report",
     Runner::Unprivileged, true, "rc.txt",
     [](const Scratch& s) {
         ASSERT_EQ(unlink(s.path(kReport).c_str()), 0);
         setMode(s, "out", 0300);
         addFlags(s, "out", FS_APPEND_FL);
     },
     2, "", {{"work/rc.txt", "2"}, {kReport, kNewReport}},
     [](const Scratch& s) { removeFlags(s, "out", FS_APPEND_FL); }, appendOnlyFolders},
    {"flags a user set",
     Runner::Self, false, "rc.txt",
     [](const Scratch& s) {
         for (const std::string& file : {std::string("work/rc.txt"), kReport}) addFlags(s, file, kUserFlags);
     },
     2, "", {{"work/rc.txt", "2"}, {kReport, kNewReport}},
     [](const Scratch& s) {
         for (const std::string& file : {std::string("work/rc.txt"), kReport})
             EXPECT_EQ(flagsOf(s, file) & kUserFlags, kUserFlags) << file;
     },
     fileFlags},
    // A FIFO with no reader is a file that cannot be written, at once; one
    // with a reader gets what a file would.
    {"a report that is a FIFO with no reader",
     Runner::Self, false, "rc.txt", [](const Scratch& s) { fifoInstead(s, kReport, false); },
     255, kReportNotCreated, {{"work/rc.txt", "-1"}}, nullptr},
    {"a return-code file that is a FIFO with no reader",
     Runner::Self, false, "rc.txt", [](const Scratch& s) { fifoInstead(s, "work/rc.txt", false); },
     255, "Returncodedatei <rc.txt> konnte nicht erzeugt werden.", {{kReport, kNewReport}}, nullptr},
    {"a report and a return-code file that are FIFOs with readers",
     Runner::Self, false, "rc.txt",
     [](const Scratch& s) {
         fifoInstead(s, kReport, true);
         fifoInstead(s, "work/rc.txt", true);
     },
     2, "", {},
     [](const Scratch&) {
         EXPECT_EQ(readFromFifo("work/rc.txt"), "2");
         EXPECT_NE(readFromFifo(kReport).find(kRuleErrorFile), std::string::npos);
     }},
    // The report, rewritten in place, is longer than the earlier one; the
    // disk is full and cannot reserve the space beforehand.
    {"a full file system without space reservation",
     Runner::Unprivileged, true, "rc.txt",
     [](const Scratch& s) {
         writeFile(s.path("work/kavrel.ini"), iniText(longNameOfTheDataFolder(), "../out", "../log/check.log"));
         ASSERT_TRUE(kavtest::fillUp(s.path("out/filler")));
         setMode(s, "out", 0555);
     },
     255, kReportNotCreated, {{"work/rc.txt", "-1"}}, nullptr, ext2OnOutput},
    // A report of two links that its writer may write but not read back,
    // longer than a memory page, rewritten with one that lies within the
    // earlier one's pages but needs blocks the file does not hold: what
    // needs them fails before the earlier content is touched.
    {"a full file system without space reservation, a report of two links its writer may not read, past its blocks",
     Runner::Unprivileged, true, "rc.txt",
     [](const Scratch& s) {
         // The data file's long name takes the new report past the earlier
         // one's five blocks of 1,024 bytes.
         writeFile(s.path("work/kavrel.ini"), iniText(longNameOf("../in"), "../out", "../log/check.log"));
         writeFile(s.path("in/") + kRuleErrorFile, abrzExampleWithManyFaults());
         writeFile(s.path(kReport), std::string(4200, 'x'));
         ASSERT_EQ(link(s.path(kReport).c_str(), s.path("out/copy.txt").c_str()), 0);
         setMode(s, kReport, 0200);
         ASSERT_TRUE(kavtest::fillUp(s.path("out/filler")));
         setMode(s, "out", 0555);
     },
     255, kReportNotCreated, {{"work/rc.txt", "-1"}},
     [](const Scratch& s) {
         EXPECT_EQ(statOf(s, kReport).st_mode & 07777, 0200u);
         EXPECT_EQ(statOf(s, kReport).st_nlink, 2u);
     },
     ext2OnOutput, true},
    // The log never holds the run: one that no one reads does not open, and
    // the run goes on without it.
    {"a FIFO log without a reader",
     Runner::Self, false, "rc.txt", [](const Scratch& s) { fifoInstead(s, "log/check.log", false); },
     2, "", {{"work/rc.txt", "2"}, {kReport, kNewReport}},
     [](const Scratch& s) { EXPECT_TRUE(S_ISFIFO(statOf(s, "log/check.log").st_mode)); }},
    {"a FIFO log with a reader",
     Runner::Self, false, "rc.txt",
     [](const Scratch& s) { fifoInstead(s, "log/check.log", true); },
     2, "", {{"work/rc.txt", "2"}, {kReport, kNewReport}},
     [](const Scratch&) {
         const std::string log = readFromFifo("log/check.log");
         EXPECT_EQ(log.rfind("START: ", 0), 0u) << log;
         EXPECT_NE(log.find("\nSTOP : "), std::string::npos) << log;
     }},
    // From its start on, the return-code file holds no earlier success.
    {"killed while it checks", Runner::SignalledWhileChecking, false, "rc.txt", nullptr, 1000 + SIGKILL, "",
     {{"work/rc.txt", "-1"}}, nullptr},
    // Its "-1" not on disk, the run ends there: the earlier "0" does not
    // come back before the check could be killed.
    {"the start's \"-1\" does not sync, killed at the next write",
     Runner::CodeSyncFailingThenSignalled, false, "rc.txt", nullptr, 1000 + SIGKILL, "", {{"work/rc.txt", "-1"}},
     nullptr},
    // Rewritten in place, the code "2" over "-1" before the rest is cut
    // off: a kill between the two leaves a torn code, read as a failure.
    {"killed between the code and the cut of a return-code file with a second hard link",
     Runner::SignalledAtCodeCut, false, "rc.txt",
     [](const Scratch& s) { ASSERT_EQ(link(s.path("work/rc.txt").c_str(), s.path("work/rc-copy.txt").c_str()), 0); },
     1000 + SIGKILL, "", {{"work/rc.txt", "21"}, {"work/rc-copy.txt", "21"}, {kReport, kNewReport}}, nullptr},
    {"SIGTERM while the report is written", Runner::SignalledAtTemporaryFile, false, "rc.txt", nullptr,
     1000 + SIGTERM, "", {{"work/rc.txt", "-1"}}, nullptr},
    {"SIGQUIT while the report is written", Runner::SignalledAtTemporaryFile, false, "rc.txt", nullptr,
     1000 + SIGQUIT, "", {{"work/rc.txt", "-1"}}, nullptr},
    {"SIGUSR1 while the report is written", Runner::SignalledAtTemporaryFile, false, "rc.txt", nullptr,
     1000 + SIGUSR1, "", {{"work/rc.txt", "-1"}}, nullptr},
};

// The report with its time of writing masked, so runs compare.
std::string masked(const std::string& text) {
    static const std::regex writtenAt("am \\d\\d\\.\\d\\d\\.\\d{4} um \\d\\d:\\d\\d:\\d\\d Uhr");
    return std::regex_replace(text, writtenAt, "am <Zeitpunkt>");
}

bool isTemporaryName(const std::string& name) { return name.rfind(".kavrel-", 0) == 0; }

std::vector<std::string> temporaryFilesBelow(const std::string& root) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (isTemporaryName(entry.path().filename().string())) found.push_back(entry.path().string());
    return found;
}

// A folder the run may not write stays removable for a test not run as root.
void makeRemovable(const std::string& root) {
    chmod(root.c_str(), 0700);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_directory() && !entry.is_symlink()) chmod(entry.path().c_str(), 0700);
}

// A build in a folder only root may enter cannot be run as another user.
bool unprivilegedUserReachesTheProgram() {
    return kavtest::inChild(kavtest::unprivileged(), [] {
               const bool reached = access((binDir() + "/kavrun").c_str(), X_OK) == 0 &&
                                    access((binDir() + "/../testlib/libkavrel.so").c_str(), R_OK) == 0 &&
                                    access((testDataDir() + "/check/data/" + kRuleErrorFile).c_str(), R_OK) == 0;
               return reached ? 0 : 1;
           }) == 0;
}

// Says that a row of a table did not run, and why (what follows). Not in
// GoogleTest's own words for a skipped test: CTest would take the whole
// table for skipped, the rows that ran and failed too.
std::ostream& rowNotRun(const char* what) { return std::cout << "[ row not run ] " << what << ": "; }

// A string in a traced process's memory.
std::string stringInChild(pid_t pid, unsigned long long address) {
    std::string text;
    const int memory = open(("/proc/" + std::to_string(pid) + "/mem").c_str(), O_RDONLY | O_CLOEXEC);
    char c;
    while (memory >= 0 && text.size() < 4096 &&
           pread(memory, &c, 1, static_cast<off_t>(address + text.size())) == 1 && c != '\0')
        text += c;
    if (memory >= 0) close(memory);
    return text;
}

// What a traced process's descriptor stands for.
std::string descriptorPath(pid_t pid, unsigned long long fd) {
    char target[4096];
    const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), target, sizeof target);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

// What the tracer does as a traced run enters a system call: nothing, send
// it a signal (which ends the tracing), or skip the call and make it fail
// with `error`.
struct Intervention {
    Intervention(int signal = 0) : signal(signal) {}
    static Intervention failWith(int error) {
        Intervention failing;
        failing.error = error;
        return failing;
    }
    int signal = 0;
    int error = 0;
};

using AtSyscall = std::function<Intervention(pid_t, const __ptrace_syscall_info&)>;

// A traced run's fsync of a file or folder below `folder`, or of that folder.
bool syncsBelow(pid_t pid, const __ptrace_syscall_info& call, const std::string& folder) {
    if (call.entry.nr != SYS_fsync) return false;
    const std::string synced = descriptorPath(pid, call.entry.args[0]);
    return synced == folder || synced.rfind(folder + "/", 0) == 0;
}

// A traced run's fsync of a temporary file in `folder`.
bool syncsATemporaryFileIn(pid_t pid, const __ptrace_syscall_info& call, const std::string& folder) {
    if (call.entry.nr != SYS_fsync) return false;
    const std::string synced = descriptorPath(pid, call.entry.args[0]);
    return synced.rfind(folder + "/", 0) == 0 && isTemporaryName(synced.substr(folder.size() + 1));
}

class FileSetupRun {
public:
    // With the rule sets themselves, or else the test rule library.
    explicit FileSetupRun(const Scratch& scratch, bool ruleSets = false) : scratch_(scratch), ruleSets_(ruleSets) {}

    ProcessResult run(Runner runner, const std::string& returnCodeFile, int signal = 0) const {
        const std::vector<std::string> args = {returnCodeFile, kRuleErrorFile};
        kavtest::ChildSetup child;
        child.unprivileged = runner == Runner::Unprivileged;
        if (runner == Runner::WithoutProc) child.proc = procHidden();
        if (runner == Runner::SizeLimited) {
            child.fileSizeLimit = 64;
            child.fileSizeSignalIgnored = false;
        }
        if (runner == Runner::TemporarySyncFailing || runner == Runner::SignalledAtTemporaryFile) {
            const std::string folder = scratch_.path("out");
            const Intervention atItsSync =
                runner == Runner::TemporarySyncFailing ? Intervention::failWith(EIO) : Intervention(signal);
            return runTraced(args, child, [=](pid_t pid, const __ptrace_syscall_info& call) {
                return syncsATemporaryFileIn(pid, call, folder) ? atItsSync : Intervention();
            });
        }
        if (runner == Runner::OutputSyncsFailing || runner == Runner::CodeFolderSyncFailing) {
            const bool output = runner == Runner::OutputSyncsFailing;
            const std::string folder = scratch_.path(output ? "out" : "work");
            return runTraced(args, child, [=](pid_t pid, const __ptrace_syscall_info& call) {
                const bool failing = output ? syncsBelow(pid, call, folder)
                                            : call.entry.nr == SYS_fsync &&
                                                  descriptorPath(pid, call.entry.args[0]) == folder;
                return failing ? Intervention::failWith(output ? EROFS : EIO) : Intervention();
            });
        }
        if (runner == Runner::ReportHeadWriteFailing || runner == Runner::ReportCutFailing) {
            const std::string report = scratch_.path(kReport);
            const bool head = runner == Runner::ReportHeadWriteFailing;
            int cuts = 0;
            return runTraced(args, child, [=](pid_t pid, const __ptrace_syscall_info& call) mutable {
                const auto nr = call.entry.nr;
                if ((head ? nr != SYS_pwrite64 || call.entry.args[3] != 0 : nr != SYS_ftruncate) ||
                    descriptorPath(pid, call.entry.args[0]) != report)
                    return Intervention();
                return head || ++cuts == 1 ? Intervention::failWith(EIO) : Intervention();
            });
        }
        if (runner == Runner::CodeSyncFailingThenSignalled || runner == Runner::SignalledAtCodeCut) {
            const std::string code = scratch_.path("work/rc.txt");
            int syncs = 0;
            int cuts = 0;
            return runTraced(args, child, [&](pid_t pid, const __ptrace_syscall_info& call) -> Intervention {
                const auto nr = call.entry.nr;
                const bool ofTheCode = descriptorPath(pid, call.entry.args[0]) == code;
                if (runner == Runner::SignalledAtCodeCut)
                    return nr == SYS_ftruncate && ofTheCode && ++cuts == 2 ? signal : 0;
                if (nr == SYS_fsync && ofTheCode && ++syncs == 1) return Intervention::failWith(EIO);
                return syncs > 0 && (nr == SYS_write || nr == SYS_pwrite64) && !ofTheCode ? signal : 0;
            });
        }
        if (runner == Runner::OwnPidNamespace) {
            // LeakSanitizer stops threads by the numbers /proc gives them,
            // which are not this namespace's.
            kavtest::Environment env = environment();
            const char* sanitizer = std::getenv("ASAN_OPTIONS");
            env["ASAN_OPTIONS"] = (sanitizer && *sanitizer ? std::string(sanitizer) + ":" : "") + "detect_leaks=0";
            std::vector<std::string> command = {
                "-p", "-f", "sh", "-c", "exec >>console.txt; \"$0\" \"$@\"; code=$?; echo after; exit $code",
                binDir() + "/kavrun"};
            command.insert(command.end(), args.begin(), args.end());
            return runProgram("unshare", command, scratch_.path("work"), env, kavtest::StandardError::Shown, child);
        }
        if (runner == Runner::SignalledWhileChecking) {
            const std::string dataFile = "/" + std::string(kRuleErrorFile);
            return runTraced(args, child, [&](pid_t pid, const __ptrace_syscall_info& call) {
                if (call.entry.nr != SYS_openat) return 0;
                const std::string opened = stringInChild(pid, call.entry.args[1]);
                return opened.size() >= dataFile.size() &&
                               opened.compare(opened.size() - dataFile.size(), dataFile.size(), dataFile) == 0
                           ? signal
                           : 0;
            });
        }
        return runProgram(binDir() + "/kavrun", args, scratch_.path("work"), environment(),
                          kavtest::StandardError::Shown, child);
    }

    // Runs kavrun traced: atEntry sees every system call as the run enters
    // it and returns a signal to send the run there, which ends the tracing;
    // 0 lets the run go on.
    ProcessResult runTraced(const std::vector<std::string>& args, kavtest::ChildSetup child,
                            const AtSyscall& atEntry) const {
        std::vector<std::string> argv{binDir() + "/kavrun"};
        argv.insert(argv.end(), args.begin(), args.end());
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        child.traced = true;
        child.withoutCoreFile = true;
        // LeakSanitizer cannot look at a process under a tracer; a sanitizer
        // build's run that ends traced would fail for that alone.
        kavtest::Environment env = environment();
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        env["ASAN_OPTIONS"] = (sanitizer && *sanitizer ? std::string(sanitizer) + ":" : "") + "detect_leaks=0";
        const pid_t pid = kavtest::startProgram(argv, env, scratch_.path("work"), pipeFds[1], -1, child);
        close(pipeFds[1]);
        int status = 0;
        waitpid(pid, &status, 0);
        ProcessResult result;
        if (WIFSTOPPED(status)) {
            ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
            int deliver = 0;
            int failing = 0;  // the error the skipped call returns, at its exit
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
                if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) <= 0) continue;
                if (info.op == PTRACE_SYSCALL_INFO_EXIT && failing) {
                    setSyscallRegister(pid, false, -failing);
                    failing = 0;
                }
                if (info.op != PTRACE_SYSCALL_INFO_ENTRY) continue;
                const Intervention what = atEntry(pid, info);
                if (what.error) {
                    // Syscall number -1: the kernel skips the call.
                    setSyscallRegister(pid, true, -1);
                    failing = what.error;
                }
                if (const int signal = what.signal) {
                    kill(pid, signal);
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

private:
    // The traced call's number at its entry (orig_rax), or its result at
    // its exit (rax).
    static void setSyscallRegister(pid_t pid, bool number, long long value) {
#if defined(__x86_64__)
        struct user_regs_struct regs {};
        if (ptrace(PTRACE_GETREGS, pid, nullptr, &regs) != 0) return;
        (number ? regs.orig_rax : regs.rax) = static_cast<unsigned long long>(value);
        ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
#else
        (void)pid, (void)number, (void)value;
        throw std::runtime_error("failing a system call needs x86-64");
#endif
    }

    kavtest::Environment environment() const {
        return {{"KAVREL_REGISTRY", scratch_.path("reg")},
                {"LC_ALL", "C"},
                {"LD_LIBRARY_PATH", (ruleSets_ ? "" : binDir() + "/../testlib:") + binDir()},
                {"kavrel.client.test", ""}};
    }

    const Scratch& scratch_;
    const bool ruleSets_;
};

std::map<std::string, std::string> maskedSnapshot(const std::string& root) {
    std::map<std::string, std::string> files = snapshot(root);
    for (auto& [name, content] : files) content = masked(content);
    return files;
}

const std::string kIniOfTheFileSetups = iniText(testDataDir() + "/check/data", "../out", "../log/check.log");

} // namespace

TEST(KavrunWritesWholeFiles, FileSetupsKeepWhatAPlainWriteKept) {
    if (!fileExists(binDir() + "/../testlib/libkavrel.so")) GTEST_SKIP() << "test rule library not built";
    const bool unprivilegedRuns = unprivilegedUserReachesTheProgram();

    // The report of a plain run, which every row that writes one writes.
    std::string newReport;
    {
        Scratch plain;
        writeFile(plain.path("work/kavrel.ini"), kIniOfTheFileSetups);
        const ProcessResult r = FileSetupRun(plain).run(Runner::Self, "rc.txt");
        ASSERT_EQ(r.exitCode, 2);
        ASSERT_EQ(readFile(plain.path("work/rc.txt")), "2");
        newReport = masked(readFile(plain.path(kReport)));
    }

    for (const FileSetup& setup : kFileSetups) {
        SCOPED_TRACE(setup.what);
        if (setup.givesFilesToOthers && !kavtest::runsAsRoot()) {
            rowNotRun(setup.what) << "only root can give files to another user\n";
            continue;
        }
        if (setup.runner == Runner::Unprivileged && !unprivilegedRuns) {
            rowNotRun(setup.what) << "user " << kavtest::kUnprivilegedUser
                                  << " cannot reach kavrun, the rule library or the data file\n";
            continue;
        }
        Scratch scratch;
        if (setup.machine) {
            const std::string missing = setup.machine(scratch);
            if (!missing.empty()) {
                rowNotRun(setup.what) << missing << "\n";
                continue;
            }
        }
        writeFile(scratch.path("work/kavrel.ini"), kIniOfTheFileSetups);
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

        const int signal = setup.exitCode >= 1000 ? setup.exitCode - 1000 : 0;
        const ProcessResult r = FileSetupRun(scratch, setup.ruleSets).run(setup.runner, setup.returnCodeFile, signal);
        if (r.exitCode == kavtest::kNotTraceable) {
            rowNotRun(setup.what) << "this process may not trace its child\n";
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

namespace {

// The system calls by which a traced run puts files on disk, in their order:
// "open", "write", "truncate" and "fsync" with the file, "rename" with both
// names. Files below the scratch root are named relative to it, a temporary
// file as ".kavrel-*"; others by their full path.
class DiskCalls {
public:
    explicit DiskCalls(const Scratch& scratch) : scratch_(scratch) {}

    void record(pid_t pid, const __ptrace_syscall_info& call) {
        const auto& a = call.entry.args;
        switch (call.entry.nr) {
        case SYS_openat:
            // An O_PATH descriptor only looks at what the path names; the
            // file it looked at is opened through /proc/thread-self/fd/N after.
            if (!(a[2] & O_PATH)) calls_.push_back("open " + named(openedPath(pid, stringInChild(pid, a[1]))));
            break;
        case SYS_write:
        case SYS_pwrite64:
            calls_.push_back("write " + named(descriptorPath(pid, a[0])));
            break;
        case SYS_ftruncate:
            calls_.push_back("truncate " + named(descriptorPath(pid, a[0])));
            break;
        case SYS_fsync:
        case SYS_fdatasync:
            calls_.push_back("fsync " + named(descriptorPath(pid, a[0])));
            break;
        case SYS_rename:
            calls_.push_back("rename " + named(stringInChild(pid, a[0])) + " " + named(stringInChild(pid, a[1])));
            break;
        case SYS_renameat:
        case SYS_renameat2:
            calls_.push_back("rename " + named(stringInChild(pid, a[1])) + " " + named(stringInChild(pid, a[3])));
            break;
        default:
            break;
        }
    }

    const std::vector<std::string>& calls() const { return calls_; }

    // True when the calls hold `wanted` in this order, others between them.
    bool holdInOrder(const std::vector<std::string>& wanted) const {
        auto at = calls_.begin();
        for (const std::string& call : wanted) {
            at = std::find(at, calls_.end(), call);
            if (at == calls_.end()) return false;
            ++at;
        }
        return true;
    }

    std::string listed() const {
        std::string list;
        for (const std::string& call : calls_) list += call + "\n";
        return list;
    }

private:
    static std::string openedPath(pid_t pid, const std::string& path) {
        for (const std::string own : {"/proc/self/fd/", "/proc/thread-self/fd/"})
            if (path.rfind(own, 0) == 0) return descriptorPath(pid, std::stoull(path.substr(own.size())));
        return path;
    }

    // A relative path is the run's, in work/.
    std::string named(const std::string& path) const {
        const fs::path full = fs::path(path.empty() || path[0] == '/' ? path : scratch_.path("work/" + path))
                                  .lexically_normal();
        const std::string relative = full.lexically_relative(scratch_.tmp.path()).string();
        if (relative.empty() || relative.rfind("..", 0) == 0) return full.string();
        const std::size_t slash = relative.rfind('/');
        const std::string name = relative.substr(slash == std::string::npos ? 0 : slash + 1);
        return isTemporaryName(name) ? relative.substr(0, relative.size() - name.size()) + ".kavrel-*" : relative;
    }

    const Scratch& scratch_;
    std::vector<std::string> calls_;
};

} // namespace

// Nothing counts as written before it is on disk, seen at the system calls:
// the "-1" the return-code file holds from the run's start is one write,
// synced before the data file is read; a renamed file is synced before the
// rename and its folder after it; a file rewritten in place within the
// blocks it holds is one write, and one that grows past them is synced
// after what it gained beyond its earlier end, before its head is written,
// whether or not its file system reserves space; either is synced after its
// last write.
TEST(KavrunWritesWholeFiles, EveryWriteIsOnDiskBeforeItCounts) {
    if (!fileExists(binDir() + "/../testlib/libkavrel.so")) GTEST_SKIP() << "test rule library not built";
    // As the tracer names it: the test data folder may be given with "..".
    const std::string dataFile =
        fs::path(testDataDir() + "/check/data/" + kRuleErrorFile).lexically_normal().string();
    const std::string temporaryReport = "out/.kavrel-*";
    const std::string temporaryCode = "work/.kavrel-*";
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    struct Case {
        const char* what;
        bool readOnlyFolders;  // run by a user who may not write them: rewritten in place
        std::vector<std::string> calls;
        bool withoutReservation = false;  // out/ on an ext2, which cannot reserve space
        // A report longer than a memory page, of a file with many faults
        // that the rule sets check.
        bool pastAPage = false;
    };
    const auto inPlace = [&](const std::string& data) {
        return std::vector<std::string>{"write work/rc.txt", "fsync work/rc.txt", "open " + data,
                                        "write " + kReport,  "truncate " + kReport, "fsync " + kReport,
                                        "write work/rc.txt", "truncate work/rc.txt", "fsync work/rc.txt"};
    };
    const std::vector<std::string> pastAPage = {
        "write work/rc.txt", "fsync work/rc.txt",   "open in/" + std::string(kRuleErrorFile),
        "write " + kReport,  "fsync " + kReport,    "write " + kReport,
        "truncate " + kReport, "fsync " + kReport, "write work/rc.txt",
        "truncate work/rc.txt", "fsync work/rc.txt"};
    const std::vector<Case> cases = {
        {"writable folders",
         false,
         {"write work/rc.txt", "fsync work/rc.txt", "open " + dataFile, "write " + temporaryReport,
          "fsync " + temporaryReport, "rename " + temporaryReport + " " + kReport, "fsync out",
          "write " + temporaryCode, "fsync " + temporaryCode, "rename " + temporaryCode + " work/rc.txt",
          "fsync work"}},
        {"read-only folders", true, inPlace(dataFile)},
        {"read-only folders on a file system without space reservation", true, inPlace(dataFile), true},
        {"read-only folders, a report that grows past a page", true, pastAPage, false, true},
        {"read-only folders on a file system without space reservation, a report that grows past a page", true,
         pastAPage, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.readOnlyFolders && (!kavtest::runsAsRoot() || !unprivilegedUserReachesTheProgram())) {
            rowNotRun(c.what) << "needs root and a user " << kavtest::kUnprivilegedUser << " who reaches kavrun\n";
            continue;
        }
        Scratch scratch;
        if (c.withoutReservation) {
            const std::string missing = ext2OnOutput(scratch);
            if (!missing.empty()) {
                rowNotRun(c.what) << missing << "\n";
                continue;
            }
        }
        writeFile(scratch.path("work/kavrel.ini"), kIniOfTheFileSetups);
        if (c.pastAPage) {
            writeFile(scratch.path("work/kavrel.ini"), iniText("../in", "../out", "../log/check.log"));
            writeFile(scratch.path("in/") + kRuleErrorFile, abrzExampleWithManyFaults());
        }
        writeFile(scratch.path("work/rc.txt"), "0");
        writeFile(scratch.path(kReport), kEarlierReport);
        kavtest::ChildSetup child;
        if (c.readOnlyFolders) {
            for (const auto& entry : fs::recursive_directory_iterator(scratch.tmp.path()))
                chmod(entry.path().c_str(), entry.is_directory() ? 0555 : 0666);
            chmod(scratch.tmp.path().c_str(), 0755);
            chmod(scratch.path("log").c_str(), 0777);
            child.unprivileged = true;
        }
        DiskCalls disk(scratch);
        std::string atTheFirstSync;
        const ProcessResult r = FileSetupRun(scratch, c.pastAPage).runTraced(
            {"rc.txt", kRuleErrorFile}, child, [&](pid_t pid, const __ptrace_syscall_info& call) {
                disk.record(pid, call);
                if (atTheFirstSync.empty() && !disk.calls().empty() && disk.calls().back() == "fsync work/rc.txt")
                    atTheFirstSync = readFile(scratch.path("work/rc.txt"));
                return 0;
            });
        if (r.exitCode == kavtest::kNotTraceable) GTEST_SKIP() << "this process may not trace its child";
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(atTheFirstSync, "-1");
        EXPECT_TRUE(disk.holdInOrder(c.calls)) << disk.listed();
        // "0" became "-1" in one write: no mix of the two was ever on disk.
        const auto firstSync = std::find(disk.calls().begin(), disk.calls().end(), "fsync work/rc.txt");
        EXPECT_EQ(std::count(disk.calls().begin(), firstSync, "write work/rc.txt"), 1) << disk.listed();
        makeRemovable(scratch.tmp.path());
        EXPECT_EQ(readFile(scratch.path("work/rc.txt")), "2");
        if (c.pastAPage) EXPECT_GT(readFile(scratch.path(kReport)).size(), page);
        else EXPECT_LT(readFile(scratch.path(kReport)).size(), page);
    }
}

// A kavrel.ini under a lease (a file server's delegation) is read once the
// lease is given back, as a plain read waits for it; never passed over for
// the configuration store, which holds nothing here.
TEST(KavrunReadsItsConfiguration, ALeasedKavrelIniIsWaitedFor) {
    if (!fileExists(binDir() + "/../testlib/libkavrel.so")) GTEST_SKIP() << "test rule library not built";
    Scratch scratch;
    const std::string missing = leasesTaken(scratch);
    if (!missing.empty()) GTEST_SKIP() << missing;
    writeFile(scratch.path("work/kavrel.ini"), kIniOfTheFileSetups);
    kavtest::LeaseHolder holder(scratch.path("work/kavrel.ini"), F_WRLCK);
    ASSERT_TRUE(holder.held());
    const ProcessResult r = FileSetupRun(scratch).run(Runner::Self, "rc.txt");
    EXPECT_TRUE(holder.broken());
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(readFile(scratch.path("work/rc.txt")), "2");
    EXPECT_TRUE(fileExists(scratch.path(kReport)));
}

// A run stopped while it waits for a leased kavrel.ini (a file server that
// does not answer, a timeout) leaves "-1" in the return-code file, which
// holds it before the configuration is read; the earlier "0" is gone.
TEST(KavrunReadsItsConfiguration, ARunStoppedWhileItWaitsForKavrelIniLeavesMinusOne) {
    Scratch scratch;
    const std::string missing = leasesTaken(scratch);
    if (!missing.empty()) GTEST_SKIP() << missing;
    writeFile(scratch.path("work/kavrel.ini"), kIni);
    writeFile(scratch.path("work/rc.txt"), "0");
    writeFile(scratch.path("in/a.xml"), kData);
    const std::map<std::string, std::string> before = snapshot(scratch.tmp.path());
    int status = 0;
    {
        kavtest::LeaseHolder holder(scratch.path("work/kavrel.ini"), F_WRLCK, false);
        ASSERT_TRUE(holder.held());
        const pid_t run = kavtest::startProgram({binDir() + "/kavrun", "rc.txt", "a.xml"},
                                                {{"KAVREL_REGISTRY", scratch.path("reg")}, {"LC_ALL", "C"}},
                                                scratch.path("work"));
        ASSERT_TRUE(holder.waitUntilBroken());
        ASSERT_EQ(kill(run, SIGTERM), 0);
        ASSERT_EQ(waitpid(run, &status, 0), run);
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    // Read once the holder has ended, which ends its lease.
    std::map<std::string, std::string> expected = before;
    expected["work/rc.txt"] = "-1";
    EXPECT_EQ(snapshot(scratch.tmp.path()), expected);
}

// Without /proc (a chroot or jail) kavrun finds its configuration, reads
// the return-code file and the data file, and writes its files as with it:
// the same exit code, console and files.
TEST(KavrunReadsItsConfiguration, WithoutProcAsWithIt) {
    if (!fileExists(binDir() + "/../testlib/libkavrel.so")) GTEST_SKIP() << "test rule library not built";
    {
        Scratch probe;
        const std::string missing = procCanBeHidden(probe);
        if (!missing.empty()) GTEST_SKIP() << missing;
    }
    const std::string testData = testDataDir() + "/check/data";
    const std::string examples = testDataDir() + "/../examples";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::map<std::string, std::string> files;
        bool ruleSets;  // the rule sets themselves, else the test rule library
        int exitCode;
        const char* returnCode;  // what work/rc.txt holds afterwards; nullptr: there is none
    };
    const std::vector<Case> cases = {
        {"kavrel.ini in the current folder",
         {kRuleErrorFile},
         {{"work/kavrel.ini", iniText(testData, "../out", "../log/check.log")}},
         false, 2, nullptr},
        {"kavrel.ini in the folder -ini names",
         {kRuleErrorFile, "-ini", "../cfg"},
         {{"cfg/kavrel.ini", iniText(testData, "../out", "../log/check.log")}},
         false, 2, nullptr},
        {"the configuration store",
         {kRuleErrorFile},
         {{kStore + "Eingabeverzeichnis", testData},
          {kStore + "Ausgabeverzeichnis", "../out"},
          {kStore + "Log-Datei", "../log/check.log"}},
         false, 2, nullptr},
        {"compatibility mode",
         {"rc.txt", kRuleErrorFile},
         {{"work/kavrel.ini", iniText(testData, "../out", "../log/check.log")}, {"work/rc.txt", "0"}},
         false, 2, "2"},
        {"the bundled example, checked by the rule sets",
         {"abrz-beispiel.xml"},
         {{"work/kavrel.ini", iniText(examples, "../out", "../log/check.log")}},
         true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> files[2];
        ProcessResult results[2];
        for (const bool hidden : {false, true}) {
            Scratch scratch;
            for (const auto& [relative, content] : c.files) {
                scratch.tmp.make(relative.substr(0, relative.rfind('/')));
                writeFile(scratch.path(relative), content);
            }
            kavtest::ChildSetup child;
            if (hidden) child.proc = procHidden();
            results[hidden] = runProgram(
                binDir() + "/kavrun", c.args, scratch.path("work"),
                {{"KAVREL_REGISTRY", scratch.path("reg")},
                 {"LC_ALL", "C"},
                 {"LD_LIBRARY_PATH", (c.ruleSets ? "" : binDir() + "/../testlib:") + binDir()}},
                kavtest::StandardError::Shown, child);
            files[hidden] = maskedSnapshot(scratch.tmp.path());
        }
        EXPECT_EQ(results[true].exitCode, c.exitCode);
        EXPECT_EQ(results[true].out, "");
        EXPECT_EQ(results[true].exitCode, results[false].exitCode);
        EXPECT_EQ(files[true], files[false]);
        EXPECT_EQ(files[true].count("work/rc.txt") ? files[true].at("work/rc.txt") : "<none>",
                  c.returnCode ? c.returnCode : "<none>");
        EXPECT_EQ(files[true].size(), c.files.size() + 1) << "the files of the run and its error file";
    }
}

// A FIFO or a device named as the data file is never opened: the check ends
// at once, as for a file that does not open.
TEST(KavrunReadsTheDataFile, AFifoOrDeviceIsNotOpened) {
    struct Case {
        const char* what;
        int (*make)(const char* path);
    };
    const Case cases[] = {
        {"a FIFO", [](const char* path) { return mkfifo(path, 0644); }},
        {"a character device", [](const char* path) { return mknod(path, S_IFCHR | 0666, makedev(1, 3)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch scratch;
        writeFile(scratch.path("work/kavrel.ini"), kIni);
        writeFile(scratch.path("work/rc.txt"), "0");
        if (c.make(scratch.path("in/a.xml").c_str()) != 0) {
            rowNotRun(c.what) << "this process may not make one\n";
            continue;
        }
        kavtest::OpenWatch watch;
        ASSERT_TRUE(watch.watch(scratch.path("in/a.xml")));
        const ProcessResult r = scratch.run({"rc.txt", "a.xml"});
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.exitCode, 255);
        EXPECT_EQ(watch.opens(), 0);
        const std::map<std::string, std::string> files = snapshot(scratch.tmp.path());
        EXPECT_EQ(files.size(), 3u);
        EXPECT_EQ(files.at("work/kavrel.ini"), kIni);
        EXPECT_EQ(files.at("work/rc.txt"), "-1");
        EXPECT_NE(files.at("out/a.xml_kavrun.txt").find("Die XML-Datei kon\r\nnte nicht geöffnet werden.\r\n"),
                  std::string::npos)
            << files.at("out/a.xml_kavrun.txt");
    }
}

// A device named kavrel.ini is never opened: opening one can do something of
// its own (a tape rewinds, a terminal becomes the controlling one).
TEST(KavrunReadsItsConfiguration, ADeviceNamedKavrelIniIsNotOpened) {
    Scratch scratch;
    if (mknod(scratch.path("work/kavrel.ini").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "this process may not make a device";
    DiskCalls disk(scratch);
    const ProcessResult r = FileSetupRun(scratch).runTraced(
        {"a.xml"}, {}, [&](pid_t pid, const __ptrace_syscall_info& call) {
            disk.record(pid, call);
            return 0;
        });
    if (r.exitCode == kavtest::kNotTraceable) GTEST_SKIP() << "this process may not trace its child";
    EXPECT_EQ(r.out, "Konfigurationsparameter wurde nicht angegeben: Eingabeverzeichnis.\n");
    EXPECT_EQ(r.exitCode, 255);
    EXPECT_EQ(std::count(disk.calls().begin(), disk.calls().end(), "open work/kavrel.ini"), 0) << disk.listed();
}
