// kavrun: checks one XML data file per start and leaves the outcome in an
// error file in the output directory and in the exit code.
//
//   kavrun <Datendatei> [-ini <INI-Verzeichnis>]                normal mode
//   kavrun <Rueckgabewert-Datei> <Datendatei> [<INI-Verzeichnis>]  compatibility mode
//
// File names from the command line are used as their bytes; the data source
// and the error file are the configured directories (file-system names, see
// configuration.h) joined with the data-file argument.
#include "configuration.h"
#include "console.h"
#include "error_files.h"

#include "kavcheck/kavcheck.h"
#include "kavplat/latin1.h"
#include "kavplat/same_file.h"
#include "kavplat/whole_file.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

enum class Mode { Normal, Compatibility };

struct CommandLine {
    Mode mode = Mode::Normal;
    const char* returnCodeFile = nullptr;
    const char* dataFile = nullptr;
    const char* iniDirectory = nullptr;
};

bool parseCommandLine(int argc, char** argv, CommandLine& line) {
    // "-ini" first or third is the option in the wrong place; taken as a file
    // name it would make a file named "-ini".
    if ((argc > 1 && std::strcmp(argv[1], "-ini") == 0) || (argc == 4 && std::strcmp(argv[3], "-ini") == 0))
        return false;
    switch (argc - 1) {
    case 1:
        line.dataFile = argv[1];
        return true;
    case 2:
        line.mode = Mode::Compatibility;
        line.returnCodeFile = argv[1];
        line.dataFile = argv[2];
        return true;
    case 3:
        if (std::strcmp(argv[2], "-ini") == 0) {
            line.dataFile = argv[1];
            line.iniDirectory = argv[3];
        } else {
            line.mode = Mode::Compatibility;
            line.returnCodeFile = argv[1];
            line.dataFile = argv[2];
            line.iniDirectory = argv[3];
        }
        return true;
    default:
        return false;
    }
}

std::tm localNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

const char* missingValue(const kavrun::Configuration& config) {
    if (config.inputDirectory.empty()) return "Eingabeverzeichnis";
    if (config.outputDirectory.empty()) return "Ausgabeverzeichnis";
    if (config.logFile.empty()) return "Log-Datei";
    return nullptr;
}

// The paths kavrun composes or takes from its command line have at most 1,023
// characters, as the configuration's buffers hold; a longer one would be cut
// and name another file, so it is not used at all.
const std::size_t kMaxPathCharacters = 1023;

bool isTooLong(const std::string& path) { return kavplat::fileNameToLatin1(path).size() > kMaxPathCharacters; }

// A code, or a torn one: a run killed between writing its code over the
// start's "-1" and cutting off the rest leaves "01", "11" or "21".
bool isReturnCodeText(const std::string& text) {
    for (const char* code : {"-1", "0", "1", "2", "01", "11", "21"}) {
        const std::string number = code;
        if (text == number || text == number + "\n" || text == number + "\r\n") return true;
    }
    return false;
}

enum class ReturnCodeFile { Replaceable, HoldsOther, Unreadable };

// Only a return-code file that is missing, empty or holds a return code may
// be replaced: a slip at the command line (kavrun *.xml) names a data file
// first, which must survive. A device, a FIFO or a descriptor the run holds
// (/dev/stdout) is written as it is, not replaced, and is not read (a FIFO
// would wait for a writer).
ReturnCodeFile judgeReturnCodeFile(const char* path) {
    struct stat st;
    if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0 || kavplat::isWrittenAsItIs(path))
        return ReturnCodeFile::Replaceable;
    std::FILE* file = kavplat::openRegularFile(path);
    if (!file) return ReturnCodeFile::Unreadable;
    char head[8];
    const std::size_t n = std::fread(head, 1, sizeof head, file);
    const bool readFailed = std::ferror(file);
    std::fclose(file);
    if (readFailed) return ReturnCodeFile::Unreadable;
    return isReturnCodeText(std::string(head, n)) ? ReturnCodeFile::Replaceable : ReturnCodeFile::HoldsOther;
}

} // namespace

int main(int argc, char** argv) {
    // A file-size limit makes a write fail, which the run reports (and "-1"
    // in the return-code file) instead of ending halfway.
    std::signal(SIGXFSZ, SIG_IGN);
    const kavrun::Console console(kavrun::consoleExpectsUtf8());

    CommandLine line;
    if (!parseCommandLine(argc, argv, line)) {
        console.write("Aufruf:\n"
                      "kavrun.exe <Datendatei> [-ini <INI-Verzeichnis>]\n"
                      "\n"
                      "Aufruf im Kompatibilitaetsmodus:\n"
                      "kavrun.exe <Rueckgabewert-Datei> <Datendatei> [<INI-Verzeichnis>]\n");
        return -1;
    }

    if (line.mode == Mode::Compatibility) {
        if (isTooLong(line.returnCodeFile)) {
            console.writeNaming("Returncodedatei <", line.returnCodeFile, "> ist zu lang (mehr als 1023 Zeichen).\n");
            return -1;
        }
        switch (judgeReturnCodeFile(line.returnCodeFile)) {
        case ReturnCodeFile::HoldsOther:
            console.writeNaming("Returncodedatei <", line.returnCodeFile,
                                "> enth\344lt keinen Returncode und wird nicht \374berschrieben.\n");
            return -1;
        case ReturnCodeFile::Unreadable:
            console.writeNaming("Returncodedatei <", line.returnCodeFile, "> kann nicht gelesen werden.\n");
            return -1;
        case ReturnCodeFile::Replaceable:
            break;
        }
        // An earlier run's code must not outlast this run's start: a run
        // killed or cut off by a power loss leaves a failure that every
        // reader reads as one (an empty file reads as 0). Written before the
        // configuration is read, which can wait (a leased kavrel.ini, a file
        // server that does not answer). One that cannot be opened now is
        // reported when the run's code is written. One whose "-1" cannot be
        // written (an I/O error, no room for an empty file's two bytes) keeps
        // what it held, one whose "-1" does not sync keeps the "-1" where
        // readers look; either ends the run here.
        if (kavplat::rewriteExistingInPlace(line.returnCodeFile, kavrun::returnCodeText(-1)) ==
            kavplat::WholeFile::NotWritten) {
            console.writeNaming("Returncodedatei <", line.returnCodeFile, "> konnte nicht erzeugt werden.");
            return -1;
        }
    }
    // From here on, a caller who reads the return-code file rather than the
    // exit code must not find an earlier run's code there after a failure.
    const auto failed = [&line]() {
        if (line.mode == Mode::Compatibility)
            kavplat::writeWholeFile(line.returnCodeFile, kavrun::returnCodeText(-1));
        return -1;
    };

    if (line.iniDirectory) {
        const std::string iniFile = kavrun::iniFileInDirectory(line.iniDirectory);
        if (isTooLong(iniFile)) {
            console.writeNaming("INI-Datei <", iniFile, "> ist zu lang (mehr als 1023 Zeichen).\n");
            return failed();
        }
    }
    const kavrun::Configuration config =
        kavrun::loadConfiguration(line.iniDirectory, kavrun::ownProgramPath(argv[0]));
    if (config.tooLong) {
        console.write(std::string("Konfigurationsparameter ist zu lang: ") + config.tooLong + ".\n");
        return failed();
    }
    if (const char* missing = missingValue(config)) {
        console.write(std::string("Konfigurationsparameter wurde nicht angegeben: ") + missing + ".\n");
        return failed();
    }

    const std::string dataSource = config.inputDirectory + "/" + line.dataFile;
    const std::string errorFile =
        config.outputDirectory + "/" + line.dataFile + (line.mode == Mode::Normal ? "_error.xml" : "_kavrun.txt");
    // The run's code would take the report's place. The start's "-1" may
    // stand there already: the file held a code or nothing.
    if (line.mode == Mode::Compatibility && kavplat::isSameFile(line.returnCodeFile, errorFile)) {
        console.writeNaming("Returncodedatei <", line.returnCodeFile, "> ist dieselbe Datei wie die Fehlerdatei.\n");
        return -1;
    }
    struct OtherFile {
        const char* name;
        const std::string& path;
        bool composed; // made here from the settings: its length is checked too
    };
    std::vector<OtherFile> others = {{"Datendatei", dataSource, true}, {"Fehlerdatei", errorFile, true}};
    const std::string returnCodeFile = line.returnCodeFile ? line.returnCodeFile : "";
    if (line.mode == Mode::Compatibility) others.push_back({"Returncodedatei", returnCodeFile, false});
    if (!config.iniFile.empty()) others.push_back({"INI-Datei", config.iniFile, false});
    for (const OtherFile& other : others) {
        if (other.composed && isTooLong(other.path)) {
            console.writeNaming(std::string(other.name) + " <", other.path, "> ist zu lang (mehr als 1023 Zeichen).\n");
            return failed();
        }
        // The check opens the log file for writing before it reads the data
        // file; the error file or the return-code file would replace the log,
        // the log the INI file.
        if (kavplat::isSameFile(config.logFile, other.path)) {
            console.writeNaming("Log-Datei <", config.logFile,
                                std::string("> ist dieselbe Datei wie die ") + other.name + ".\n");
            return failed();
        }
    }

    KavrelReport report;
    report.setLogFile(config.logFile.c_str());
    report.setLogLevel(config.logLevel);
    report.setDataSource(dataSource.c_str());
    performPlausi(&report);

    std::string content;
    if (line.mode == Mode::Normal) kavrun::writeErrorXml(content, report);
    else kavrun::writeTextReport(content, report, localNow());
    if (kavplat::writeWholeFile(errorFile, content) != kavplat::WholeFile::Written) {
        console.writeNaming("Fehlerdatei <", errorFile, "> konnte nicht erzeugt werden.");
        return failed();
    }

    if (line.mode == Mode::Compatibility &&
        kavplat::writeWholeFile(line.returnCodeFile, kavrun::returnCodeText(report.getReturnCode())) !=
            kavplat::WholeFile::Written) {
        console.writeNaming("Returncodedatei <", line.returnCodeFile, "> konnte nicht erzeugt werden.");
        // The run's code may be in place already, only its folder's sync or
        // the close having failed.
        kavplat::rewriteExistingInPlace(line.returnCodeFile, kavrun::returnCodeText(-1));
        return -1;
    }

    return report.getReturnCode();
}
