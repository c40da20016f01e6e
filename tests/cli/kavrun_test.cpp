// kavrun as a process: command line, configuration lookup, the files it
// writes and its exit code. These runs need no rule library: a data file
// that does not exist ends the check with a parameter error, which is enough
// to see where the configuration and the error file came from.
#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Runs the kavrun binary as a child process inside a scratch tree per test and compares its
// standard output, exit code and the files it leaves against exact expected text. The fixture
// makes work/, in/ and out/. run() starts the program in work/ and points KAVREL_REGISTRY at reg/,
// which exists only after seedRegistry. Each test writes its INI files or registry values before
// it runs, then changes them between runs to probe where the configuration was read. kUsage is the
// usage text, compared byte for byte.
const char kUsage[] = "Aufruf:\n"
                      "kavrun.exe <Datendatei> [-ini <INI-Verzeichnis>]\n"
                      "\n"
                      "Aufruf im Kompatibilitaetsmodus:\n"
                      "kavrun.exe <Rueckgabewert-Datei> <Datendatei> [<INI-Verzeichnis>]\n";

// Tail of the expected error log after the datenquelle line, with CRLF line ends; one test
// compares it as the whole tail and another looks for it as a substring.
const char kOpenFailedXml[] = "\t<pruefschluessel>1</pruefschluessel>\r\n"
                              "\t<fehler>\r\n"
                              "\t\t<id>Parameterfehler</id>\r\n"
                              "\t\t<stufe>1</stufe>\r\n"
                              "\t\t<text_kurz>Kritischer Fehler! Bitte wenden Sie sich an Ihr Softwarehaus! "
                              "Die XML-Datei konnte nicht geöffnet werden.</text_kurz>\r\n"
                              "\t</fehler>\r\n"
                              "</fehlerlog>\r\n";

// Keys come out in a fixed order, each line ended by CRLF; level is passed as text, so any string
// can be tried.
std::string iniText(const std::string& in, const std::string& out, const std::string& log, const std::string& level) {
    return "Eingabeverzeichnis=" + in + "\r\nAusgabeverzeichnis=" + out + "\r\nLog-Datei=" + log +
           "\r\nLog-Level=" + level + "\r\n";
}

// A scratch tree per test: work/ is the current directory of the run, in/ and
// out/ the configured directories, reg/ the registry root.
class Kavrun : public ::testing::Test {
protected:
    void SetUp() override {
        work_ = tmp_.make("work");
        in_ = tmp_.make("in");
        out_ = tmp_.make("out");
        // reg_ is only a path here; without seedRegistry the registry root does not exist, which
        // is the state of an empty registry.
        reg_ = tmp_.path() + "/reg";
    }

    // env is taken by value and filled with emplace, so a caller's LC_ALL or KAVREL_REGISTRY wins
    // over these defaults; the console test relies on this.
    ProcessResult run(const std::vector<std::string>& args, std::map<std::string, std::string> env = {},
                      const std::string& program = "") {
        env.emplace("KAVREL_REGISTRY", reg_);
        env.emplace("LC_ALL", "C");
        return runProgram(program.empty() ? binDir() + "/kavrun" : program, args, work_, env);
    }

    void writeIni(const std::string& dir, const std::string& content) { writeFile(dir + "/kavrel.ini", content); }
    // The log file lies outside out/ and level 0 is used, so no test here expects a log to be
    // written under this configuration.
    std::string fullIni() { return iniText(in_, out_, tmp_.path() + "/check.log", "0"); }

    void seedRegistry(const std::map<std::string, std::string>& values) {
        // Each value becomes a file named after it under the key directory, with its data as the
        // file's content.
        const std::string key = tmp_.make("reg/Software/Kavrel/Checkwerk");
        for (const auto& [name, data] : values) writeFile(key + "/" + name, data);
    }

    // The error log is named after the data file argument as given, plus "_error.xml", inside the
    // output directory.
    std::string errorXml(const std::string& arg) { return readFile(out_ + "/" + arg + "_error.xml"); }

    TempDir tmp_;
    std::string work_, in_, out_, reg_;
};

std::string missingMessage(const char* name) {
    // Unlike the "konnte nicht erzeugt werden" messages, this one ends with a newline, so an exact
    // compare tells them apart.
    return std::string("Konfigurationsparameter wurde nicht angegeben: ") + name + ".\n";
}

} // namespace

TEST_F(Kavrun, WrongArgumentCountShowsUsageAndWritesNothing) {
    writeIni(work_, fullIni());
    // Zero and four arguments are both outside the accepted counts of one to three.
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"a", "b", "c", "d"}}) {
        ProcessResult r = run(args);
        EXPECT_EQ(r.out, kUsage);
        EXPECT_EQ(r.exitCode, 255);
    }
    // Neither kavrel.ini nor any file named after an argument is touched when only the usage is
    // shown.
    EXPECT_EQ(readFile(work_ + "/kavrel.ini"), fullIni());
    EXPECT_FALSE(fileExists(work_ + "/d"));
    EXPECT_FALSE(fileExists(out_ + "/b_error.xml"));
    EXPECT_FALSE(fileExists(out_ + "/b_kavrun.txt"));
}

TEST_F(Kavrun, NormalModeWritesTheErrorLog) {
    writeIni(work_, fullIni());
    // One argument is normal mode: nothing on stdout, and the result goes to the XML error log
    // only.
    ProcessResult r = run({"fehlt.xml"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.exitCode, 255);
    const std::string log = out_ + "/fehlt.xml_error.xml";
    EXPECT_EQ(readFile(log), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                             "<fehlerlog>\r\n"
                             "\t<datenquelle>" + in_ + "/fehlt.xml</datenquelle>\r\n" +
                                 kOpenFailedXml);
    // xmllint returning 0 shows that the log is well-formed XML despite the Latin-1 declaration.
    EXPECT_EQ(xmllintNoout(log), 0);
    EXPECT_FALSE(fileExists(out_ + "/fehlt.xml_kavrun.txt"));
}

TEST_F(Kavrun, DataFileArgumentIsAppendedToBothDirectories) {
    writeIni(work_, fullIni());
    // out/a is made beforehand so that out/a/b.xml_error.xml has its directory.
    tmp_.make("out/a");
    ProcessResult r = run({"a/b.xml"});
    EXPECT_EQ(r.exitCode, 255);
    EXPECT_NE(readFile(out_ + "/a/b.xml_error.xml").find("<datenquelle>" + in_ + "/a/b.xml</datenquelle>"),
              std::string::npos);
}

TEST_F(Kavrun, CompatibilityModeWritesTextReportAndReturnCode) {
    writeIni(work_, fullIni());
    // Two arguments are compatibility mode: rc.txt is resolved against work/ and receives "-1" for
    // exit code 255.
    ProcessResult r = run({"rc.txt", "fehlt.xml"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.exitCode, 255);
    EXPECT_EQ(readFile(work_ + "/rc.txt"), "-1");
    const std::string report = readFile(out_ + "/fehlt.xml_kavrun.txt");
    // rfind at position 0 tests that the report starts with this header.
    EXPECT_EQ(report.rfind("Strukturpruefungen der Datei: <" + in_ + "/fehlt.xml>\r\nam ", 0), 0u) << report;
    const std::string rule(80, '#');
    // The message is hard-wrapped mid-word: its first line ends after "kon", 79 characters in.
    EXPECT_NE(report.find(" Uhr\r\n" + rule + "\r\n" + rule + "\r\n\r\n"
                          "Kritischer Fehler! Bitte wenden Sie sich an Ihr Softwarehaus! Die XML-Datei kon\r\n"
                          "nte nicht geöffnet werden.\r\n"
                          "Fehlerstufe: <1>\r\n" +
                          rule + "\r\n"
                                 "Bei der Prüfung der Datei wurde mindestens ein Fehler mit der Fehlerstufe <1> "
                                 "gefunden.\r\n"
                                 "Pruefschluessel: 1\r\n"),
              std::string::npos)
        << report;
    EXPECT_FALSE(fileExists(out_ + "/fehlt.xml_error.xml"));
}

TEST_F(Kavrun, ThreeArgumentsChooseTheModeByAnExactMinusIni) {
    const std::string cfg = tmp_.make("cfg");
    writeIni(cfg, fullIni());

    // With "-ini" in the middle, the third argument names the INI directory and x.xml is the data
    // file.
    ProcessResult normal = run({"x.xml", "-ini", cfg});
    EXPECT_EQ(normal.exitCode, 255);
    EXPECT_TRUE(fileExists(out_ + "/x.xml_error.xml"));

    // In capitals the second argument is the data file of a compatibility run.
    ProcessResult compat = run({"x.xml", "-INI", cfg});
    EXPECT_EQ(compat.out, "");
    EXPECT_EQ(compat.exitCode, 255);
    // Here x.xml is the return code file in work/, the data file is "-INI", and cfg is the INI
    // directory of a compatibility run.
    EXPECT_EQ(readFile(work_ + "/x.xml"), "-1");
    EXPECT_TRUE(fileExists(out_ + "/-INI_kavrun.txt"));
}

TEST_F(Kavrun, MissingValuesAreReportedInOrder) {
    struct Case {
        std::string ini;
        const char* missing;
    };
    // Only the first missing value is reported, in the order Eingabeverzeichnis,
    // Ausgabeverzeichnis, Log-Datei; Log-Level is never required. A key after a leading blank line
    // is still reported, a leading space hides Log-Datei, and an empty value counts as missing.
    const std::vector<Case> cases = {
        {"", "Eingabeverzeichnis"},
        {"\r\nEingabeverzeichnis=/a\r\n", "Eingabeverzeichnis"},
        {"Log-Datei=l\r\nAusgabeverzeichnis=/b\r\n", "Eingabeverzeichnis"},
        {"Eingabeverzeichnis=/a\r\nLog-Datei=l\r\n", "Ausgabeverzeichnis"},
        {"Eingabeverzeichnis=/a\r\nAusgabeverzeichnis=/b\r\n Log-Datei=l\r\n", "Log-Datei"},
        {"Eingabeverzeichnis=/a\r\nAusgabeverzeichnis=/b\r\nLog-Datei=\r\nLog-Level=3\r\n", "Log-Datei"},
    };
    // A full registry must not fill the gaps of an INI file that opened.
    seedRegistry({{"Eingabeverzeichnis", "/r"}, {"Ausgabeverzeichnis", "/r"}, {"Log-Datei", "r"}});
    for (const Case& c : cases) {
        writeIni(work_, c.ini);
        ProcessResult r = run({"x.xml"});
        EXPECT_EQ(r.out, missingMessage(c.missing)) << c.ini;
        EXPECT_EQ(r.exitCode, 255);
    }
}

TEST_F(Kavrun, NamedIniDirectoryWithOrWithoutSlashAndNoFallbackToOtherFiles) {
    const std::string cfg = tmp_.make("cfg");
    writeIni(cfg, "Eingabeverzeichnis=/a\r\n");
    writeIni(work_, "Eingabeverzeichnis=/a\r\nAusgabeverzeichnis=/b\r\n");
    seedRegistry({{"Eingabeverzeichnis", "/r"}, {"Ausgabeverzeichnis", "/r"}});

    // cfg holds only Eingabeverzeichnis, so this message shows that the INI file in work/ and the
    // registry were not read.
    EXPECT_EQ(run({"x.xml", "-ini", cfg}).out, missingMessage("Ausgabeverzeichnis"));
    EXPECT_EQ(run({"x.xml", "-ini", cfg + "/"}).out, missingMessage("Ausgabeverzeichnis"));
    // In compatibility mode the third argument is the INI directory, and the return code file is
    // still written.
    EXPECT_EQ(run({"rc", "x.xml", cfg}).out, missingMessage("Ausgabeverzeichnis"));
    EXPECT_EQ(readFile(work_ + "/rc"), "-1");

    // A directory without kavrel.ini goes to the registry, not to the current directory.
    const std::string empty = tmp_.make("leer");
    // The registry supplies both directories but no Log-Datei, which is what identifies it as the
    // source.
    EXPECT_EQ(run({"x.xml", "-ini", empty}).out, missingMessage("Log-Datei"));
}

TEST_F(Kavrun, CurrentDirectoryThenProgramDirectoryThenRegistry) {
    // A copy of the program in a directory of its own, so that its directory
    // can hold a kavrel.ini; it finds its libraries through LD_LIBRARY_PATH.
    const std::string progDir = tmp_.make("prog");
    const std::string program = progDir + "/kavrun";
    // A copy stands alone in prog/, so prog/kavrel.ini can serve as the program directory's file;
    // 0755 makes it executable.
    writeFile(program, readFile(binDir() + "/kavrun"));
    chmod(program.c_str(), 0755);
    const std::map<std::string, std::string> env{{"LD_LIBRARY_PATH", binDir()}};

    seedRegistry({{"Eingabeverzeichnis", "/r"}});
    writeIni(progDir, "Eingabeverzeichnis=/p\r\nAusgabeverzeichnis=/p\r\n");
    writeIni(work_, "Eingabeverzeichnis=/w\r\n");

    // Each source has a different set of values, so the missing name shows which one was used:
    // work/ lacks Ausgabeverzeichnis, prog/ lacks Log-Datei, the registry lacks
    // Ausgabeverzeichnis.
    EXPECT_EQ(run({"x.xml"}, env, program).out, missingMessage("Ausgabeverzeichnis"));
    unlink((work_ + "/kavrel.ini").c_str());
    EXPECT_EQ(run({"x.xml"}, env, program).out, missingMessage("Log-Datei"));
    unlink((progDir + "/kavrel.ini").c_str());
    EXPECT_EQ(run({"x.xml"}, env, program).out, missingMessage("Ausgabeverzeichnis"));
}

TEST_F(Kavrun, RegistryAloneConfiguresARun) {
    // With no INI file anywhere and no registry root, the first value is reported missing.
    EXPECT_EQ(run({"x.xml"}).out, missingMessage("Eingabeverzeichnis"));

    // A one-character log file must not keep the log level from being read:
    // with a level above 0 the check writes its log there.
    seedRegistry({{"Eingabeverzeichnis", in_ + std::string(1, '\0')},
                  {"Ausgabeverzeichnis", out_},
                  {"Log-Datei", "L"},
                  {"Log-Level", "dword:00000003"}});
    ProcessResult r = run({"fehlt.xml"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.exitCode, 255);
    EXPECT_NE(errorXml("fehlt.xml").find(kOpenFailedXml), std::string::npos);
    // Log-Level "dword:00000003" is read as level 3, and the relative log name L resolves against
    // work/.
    EXPECT_EQ(readFile(work_ + "/L").rfind("START: ", 0), 0u);
}

TEST_F(Kavrun, ErrorFileThatCannotBeCreated) {
    // The output directory does not exist, so the compatibility report cannot be opened.
    writeIni(work_, iniText(in_, tmp_.path() + "/nicht-da", "l", "0"));
    ProcessResult r = run({"rc.txt", "x.xml"});
    EXPECT_EQ(r.out, "Fehlerdatei <" + tmp_.path() + "/nicht-da/x.xml_kavrun.txt> konnte nicht erzeugt werden.");
    EXPECT_EQ(r.exitCode, 255);
    // The return code file is still written even though the report could not be created.
    EXPECT_EQ(readFile(work_ + "/rc.txt"), "-1");
}

TEST_F(Kavrun, ReturnCodeFileThatCannotBeCreatedOrWritten) {
    writeIni(work_, fullIni());
    ProcessResult r = run({"nicht-da/rc.txt", "x.xml"});
    EXPECT_EQ(r.out, "Returncodedatei <nicht-da/rc.txt> konnte nicht erzeugt werden.");
    EXPECT_EQ(r.exitCode, 255);
    // The report is written before the return code file fails.
    EXPECT_TRUE(fileExists(out_ + "/x.xml_kavrun.txt"));

    // /dev/full opens but refuses writes with ENOSPC, so a failed write yields the same "nicht
    // erzeugt" message.
    r = run({"/dev/full", "x.xml"});
    EXPECT_EQ(r.out, "Returncodedatei </dev/full> konnte nicht erzeugt werden.");
    EXPECT_EQ(r.exitCode, 255);
}

TEST_F(Kavrun, ConsoleTextIsConvertedForAUtf8Terminal) {
    // "ä" as the Latin-1 byte of a path in the INI file: the path names the
    // UTF-8 directory "ä", which the console shows in the terminal's encoding.
    const std::string missingDir = tmp_.path() + "/\xE4";
    writeIni(work_, iniText(in_, missingDir, "l", "0"));
    const std::string tail = "/x.xml_error.xml> konnte nicht erzeugt werden.";

    // Under a UTF-8 locale the Latin-1 byte 0xE4 is shown as C3 A4; under LC_ALL=C the raw byte
    // passes through unchanged.
    EXPECT_EQ(run({"x.xml"}, {{"LC_ALL", "C.UTF-8"}}).out, "Fehlerdatei <" + tmp_.path() + "/\xC3\xA4" + tail);
    EXPECT_EQ(run({"x.xml"}, {{"LC_ALL", "C"}}).out, "Fehlerdatei <" + missingDir + tail);
}
