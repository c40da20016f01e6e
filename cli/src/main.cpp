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

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

enum class Mode { Normal, Compatibility };

struct CommandLine {
    Mode mode = Mode::Normal;
    const char* returnCodeFile = nullptr;
    const char* dataFile = nullptr;
    const char* iniDirectory = nullptr;
};

bool parseCommandLine(int argc, char** argv, CommandLine& line) {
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

// A file that was created but could not be written completely counts as not
// created: a half-written error file must not pass for a finished check.
bool writeWholeFile(const std::string& path, const std::string& content) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    ok = std::fclose(file) == 0 && ok;
    return ok;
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

} // namespace

int main(int argc, char** argv) {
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

    const kavrun::Configuration config =
        kavrun::loadConfiguration(line.iniDirectory, kavrun::ownProgramPath(argv[0]));
    if (const char* missing = missingValue(config)) {
        console.write(std::string("Konfigurationsparameter wurde nicht angegeben: ") + missing + ".\n");
        return -1;
    }

    KavrelReport report;
    report.setLogFile(config.logFile.c_str());
    report.setLogLevel(config.logLevel);
    const std::string dataSource = config.inputDirectory + "/" + line.dataFile;
    report.setDataSource(dataSource.c_str());
    performPlausi(&report);

    std::string errorFile = config.outputDirectory + "/" + line.dataFile;
    std::string content;
    if (line.mode == Mode::Normal) {
        errorFile += "_error.xml";
        kavrun::writeErrorXml(content, report);
    } else {
        errorFile += "_kavrun.txt";
        kavrun::writeTextReport(content, report, localNow());
    }
    if (!writeWholeFile(errorFile, content)) {
        console.writeNaming("Fehlerdatei <", errorFile, "> konnte nicht erzeugt werden.");
        return -1;
    }

    if (line.mode == Mode::Compatibility &&
        !writeWholeFile(line.returnCodeFile, kavrun::returnCodeText(report.getReturnCode()))) {
        console.writeNaming("Returncodedatei <", line.returnCodeFile, "> konnte nicht erzeugt werden.");
        return -1;
    }

    return report.getReturnCode();
}
