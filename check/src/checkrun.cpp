// performPlausi and performFieldCheck: the two exported check entry points.
// Everything a check creates lives only for the call; libraries loaded on the
// way stay loaded.
#include "kavcheck/kavcheck.h"

#include <cstdio>
#include <cstring>
#include <locale>
#include <memory>
#include <ostream>
#include <string>

#include <new>

#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <unistd.h>

#include "checkkey.h"
#include "fieldpath.h"
#include "messagetype.h"
#include "plausihandler.h"
#include "problems.h"
#include "xmlsource.h"

#include "kavplat/latin1.h"
#include "kavplat/open_file.h"
#include "kavplat/same_file.h"

#include "pl/context.h"
#include "pl/datarecord.h"
#include "pl/dynload.h"
#include "pl/exception.h"
#include "pl/loader.h"
#include "pl/logger.h"
#include "pl/plausi.h"
#include "pl/value.h"

XERCES_CPP_NAMESPACE_USE

namespace {

const char kRuleLibrary[] = "kavrel";
const char kNoDetails[] = "Keine weiteren Angaben";

// The logger of one check and the log file it writes. The file is judged
// before it is opened: a FIFO or a device is opened without waiting, so a
// FIFO that no one reads is a log that does not open, as is a folder, a
// socket or a block device; a regular file is opened as a plain open opens
// it, waiting for a lease on it.
class CheckLog {
public:
    explicit CheckLog(const KavrelReport& report)
    {
        int level = report.getLogLevel();
        if (level <= 0) {
            logger = std::make_unique<pl::Logger>(pl::LOG_LEVEL_OFF);
            return;
        }
        if (level > 5)
            level = pl::LOG_LEVEL_DEBUG;
        const pl::LogLevel logLevel = static_cast<pl::LogLevel>(level);
        if (report.getLogFile() == nullptr) {
            logger = std::make_unique<pl::Logger>(logLevel);
            return;
        }
        const int fd = kavplat::openJudged(report.getLogFile(), O_WRONLY | O_CREAT | O_TRUNC,
                                           kavplat::RegularFiles | kavplat::FifosAndDevices);
        if (fd >= 0) {
            file.reset(new (std::nothrow) __gnu_cxx::stdio_filebuf<char>(fd, std::ios::out));
            if (!file)
                ::close(fd);
        }
        // Without a file the stream has no buffer and drops every line.
        stream = std::make_unique<std::ostream>(file.get());
        // A new stream takes the global locale, which the caller may have
        // set: the log's years and counts go without thousands separators.
        stream->imbue(std::locale::classic());
        logger = std::make_unique<pl::Logger>(stream.get(), logLevel);
    }
    pl::Logger& get() { return *logger; }

private:
    std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> file;
    std::unique_ptr<std::ostream> stream;
    std::unique_ptr<pl::Logger> logger; // destroyed first: its last line goes before the file closes
};

// The rule library's version; `libraryFile` becomes the file it was loaded
// from, which the log names with every failure of that library.
bool readPlausiVersion(KavrelReport& report, pl::Logger& logger, std::string& libraryFile)
{
    std::string failure;
    void* library = pl::dynload::loadLibrary(kRuleLibrary, &failure);
    if (library == nullptr) {
        // The report keeps its fixed text; the log tells which file the
        // dynamic linker was asked for and why it refused.
        logger.fatal() << "Plausi-Modul konnte nicht geladen werden. (" << kavplat::fileNameToLatin1(failure) << ")";
        report.noteException("Plausi-Modul kavrel.dll konnte nicht geladen werden.");
        return false;
    }
    libraryFile = kavplat::fileNameToLatin1(pl::dynload::libraryFile(library));
    char version[32] = {0};
    const bool exported = pl::dynload::findSymbol(library, pl::dynload::kLoadStringExport) != nullptr;
    int length = exported ? pl::dynload::loadString(library, 1, version, sizeof version) : 0;
    if (length <= 0) {
        logger.fatal() << "Plausi-Version konnte nicht ermittelt werden. (" << libraryFile << ": "
                       << pl::dynload::kLoadStringExport
                       << (exported ? " liefert keine Version)" : " nicht gefunden)");
        report.noteException("Die Plausi-Version konnte nicht ermittelt werden.");
        return false;
    }
    version[length < 31 ? length : 31] = '\0';
    report.setPlausiVersion(version);
    return true;
}

void noteUnreadable(KavrelReport& report, pl::Logger& logger)
{
    logger.fatal() << "Die XML-Datei " << kavplat::fileNameToLatin1(report.getDataSource())
                   << " konnte nicht ge\366ffnet werden.";
    report.noteParameterError("Die XML-Datei konnte nicht ge\366ffnet werden.");
}

// The message type from the file's first bytes, which the parse reads again.
bool detectPlausiName(KavrelReport& report, pl::Logger& logger, kavcheck::DataFile& file)
{
    if (!file.open(report.getDataSource())) {
        noteUnreadable(report, logger);
        return false;
    }
    char type[kavcheck::kMaxMessageTypeLength + 1] = {0};
    std::FILE* scan = file.openScan();
    const int length = kavcheck::detectMessageType(scan, type);
    std::fclose(scan);
    if (file.readFailed()) {
        noteUnreadable(report, logger);
        return false;
    }
    if (length == 0) {
        logger.fatal() << "Nachrichtentyp konnte nicht ermittelt werden.";
        report.noteParameterError(
            "Es konnte kein Nachrichtentyp ermittelt werden! Bitte \374berpr\374fen Sie, ob das Element unh_2 angegeben ist.");
        return false;
    }
    report.setPlausiName(type);
    return true;
}

void writeSummary(KavrelReport& report, pl::Logger& logger)
{
    int n1 = report.getNumOfErrors(1);
    if (n1 > 0) {
        logger.info() << n1 << " Fehler der Stufe 1 gefunden.";
        return;
    }
    int n2 = report.getNumOfErrors(2);
    if (n2 > 0) {
        logger.info() << n2 << " Fehler der Stufe 2 gefunden.";
        return;
    }
    logger.info() << "Keine Fehler gefunden.";
}

void unloadRuleSet(pl::PlausiLoader& loader, pl::Plausi* plausi, const std::string& ruleSetName,
                   const std::string& libraryFile, pl::Logger& logger)
{
    if (plausi == nullptr)
        return;
    try {
        loader.unloadPlausi(plausi, ruleSetName.c_str());
    } catch (const pl::PlausiException& exception) {
        logger.error() << "Plausi-Klasse konnte nicht freigegeben werden. (" << exception.getMessage() << " in "
                       << libraryFile << ")";
    } catch (...) {
        logger.error() << "Plausi-Klasse konnte nicht freigegeben werden. (" << kNoDetails << ")";
    }
}

void reportUnknownFailure(KavrelReport& report, pl::Logger& logger)
{
    logger.fatal() << "Plausi konnte nicht ausgef\374hrt werden. (" << kNoDetails << ")";
    report.noteException("Plausi konnte nicht ausgef\374hrt werden.");
}

// The rows both entry points share: an unloadable library, a missing load
// entry point (whose report text each entry point words itself; the log
// names the rule library's file) and every other failure. Each entry point
// handles its one extra type first.
void reportRunFailure(KavrelReport& report, pl::Logger& logger, const pl::PlausiException& exception,
                      const std::string& noClassText, const std::string& libraryFile)
{
    const char* message = exception.getMessage();
    switch (exception.getType()) {
    case pl::EXCEPTION_LIBRARY_NOT_LOADABLE:
        logger.fatal() << "Plausi-Modul konnte nicht geladen werden. (" << message << ")";
        report.noteException("Plausi-Modul kavrel.dll konnte nicht geladen werden.");
        break;
    case pl::EXCEPTION_LOAD_ENTRY_MISSING:
        logger.fatal() << "Plausi-Klasse konnte nicht geladen werden. (" << message << " in " << libraryFile << ")";
        report.notePlausiLoadError(noClassText.c_str());
        break;
    default:
        logger.fatal() << "Plausi konnte nicht ausgef\374hrt werden. (" << message << ")";
        report.noteException(message);
        break;
    }
}

void reportUnknownField(KavrelReport& report, pl::Logger& logger, const pl::PlausiException& exception)
{
    logger.fatal() << "Feld konnte nicht ermittelt werden. (" << exception.getMessage() << ")";
    report.noteParameterError("Das angegebene Feld ist in der Plausi nicht definiert!");
}

// The objects of one rule run, destroyed in reverse order: loader, context
// (with its problems), data record.
struct RuleRun {
    explicit RuleRun(pl::Logger& logger) : context(&record) { context.setLogger(&logger); }

    pl::SimpleDataRecord record;
    pl::PlausiContext context;
    pl::PlausiLoader loader;
};

// Message type, "_" and rule-set version, as ABRZ_22_2_01.
std::string ruleSetNameOf(const KavrelReport& report)
{
    return std::string(report.getPlausiName()) + "_" + report.getPlausiVersion();
}

void runPlausi(KavrelReport& report, pl::Logger& logger)
{
    if (report.getDataSource() == nullptr) {
        logger.fatal() << "XML-Datei wurde nicht angegeben.";
        report.noteParameterError("XML-Datei wurde nicht angegeben.");
        return;
    }
    kavcheck::DataFile file;
    std::string libraryFile;
    if (!detectPlausiName(report, logger, file) || !readPlausiVersion(report, logger, libraryFile))
        return;
    const std::string ruleSetName = ruleSetNameOf(report);
    RuleRun run(logger);
    pl::Plausi* plausi = nullptr;
    std::unique_ptr<pl::Value> structureValue;
    char digest[kavcheck::kDigestLength + 1] = {0};
    bool digestWritten = false;

    try {
        const kavcheck::ParserPanicsEndTheCheck parserPanics;
        plausi = run.loader.loadPlausi(kRuleLibrary, ruleSetName.c_str());
        structureValue.reset(plausi->performFunction("strukturbeschreibung", &run.context));
        const char* structureText = structureValue ? structureValue->asString() : nullptr;

        kavcheck::initialiseXmlPlatform();
        {
            kavcheck::SafeSaxParser parser;
            kavcheck::PlausiHandler handler(structureText, &report, &run.context, &run.record);
            parser.get().setDocumentHandler(&handler);
            parser.get().setErrorHandler(&handler);
            kavcheck::DataFileSource source(report.getDataSource(), file);
            const std::string cutShort = parser.parse(source);
            if (!cutShort.empty())
                report.noteXmlError(cutShort.c_str());
            if (!parser.logNote().empty())
                logger.error() << parser.logNote();
            handler.digestToText(digest);
        }
        // The rules read the record only.
        const bool readWhole = !file.readFailed();
        file.close();
        if (!readWhole)
            noteUnreadable(report, logger);
        digestWritten = true;
        if (report.getNumOfErrors() == 0)
            plausi->perform(&run.context);
    } catch (const kavcheck::XmlPlatformNotStarted&) {
        logger.fatal() << "XML-Parser konnte nicht gestartet werden.";
        report.noteException("Der XML-Parser konnte nicht gestartet werden.");
    } catch (const pl::PlausiException& exception) {
        if (exception.getType() == pl::EXCEPTION_UNKNOWN_PROCEDURE) {
            logger.fatal() << "Prozedur konnte nicht ermittelt werden. (" << exception.getMessage() << ")";
            report.noteException("Die Funktion strukturbeschreibung ist in der Plausi nicht definiert.");
        } else {
            reportRunFailure(report, logger, exception,
                             "Es konnte keine Plausi-Klasse ermittelt werden! Bitte \374berpr\374fen Sie, ob das "
                             "Element unh_2 den korrekten Nachrichtennamen und die korrekte Version aufweist!",
                             libraryFile);
        }
    } catch (...) {
        reportUnknownFailure(report, logger);
    }

    kavcheck::noteProblems(&report, &run.context);
    writeSummary(report, logger);
    // A key certifies a clean check: never after an internal failure (-1),
    // and only for a file whose parse reached the digest.
    if (report.getNumOfErrors(1) == 0 && report.getNumOfErrors(2) == 0 && report.getReturnCode() != -1 &&
        digestWritten && plausi != nullptr) {
        char key[kavcheck::kCheckKeyLength + 1];
        kavcheck::composeCheckKey(key, report.getPlausiVersion(), plausi->getBuildStamp(), digest,
                                  kavcheck::isTestMode());
        report.setCheckKey(key);
    }
    unloadRuleSet(run.loader, plausi, ruleSetName, libraryFile, logger);
}

void runFieldCheck(KavrelReport& report, pl::Logger& logger)
{
    if (report.getPlausiName() == nullptr) {
        logger.debug() << "Nachrichtentyp wurde nicht angegeben.";
        report.noteParameterError("Nachrichtentyp wurde nicht angegeben.");
        return;
    }
    std::string libraryFile;
    if (!readPlausiVersion(report, logger, libraryFile))
        return;
    if (report.getField() == nullptr) {
        logger.debug() << "Feld wurde nicht angegeben.";
        report.noteParameterError("Feld wurde nicht angegeben.");
        return;
    }
    const std::string ruleSetName = ruleSetNameOf(report);
    RuleRun run(logger);

    std::string path;
    try {
        path = kavcheck::convertFieldPath(report.getField());
    } catch (const pl::PlausiException& exception) {
        // A bracketed index that is no number names no field of the rule set.
        reportUnknownField(report, logger, exception);
        return;
    }
    if (report.getValue() != nullptr)
        run.record.setValue(path.c_str(), report.getValue());

    pl::Plausi* plausi = nullptr;
    try {
        plausi = run.loader.loadPlausi(kRuleLibrary, ruleSetName.c_str());
        plausi->performFieldCheck(path.c_str(), &run.context);
    } catch (const pl::PlausiException& exception) {
        if (exception.getType() == pl::EXCEPTION_UNKNOWN_FIELD) {
            reportUnknownField(report, logger, exception);
        } else {
            reportRunFailure(report, logger, exception,
                             "Es konnte keine Plausi-Klasse f\374r " + ruleSetName + " ermittelt werden!", libraryFile);
        }
    } catch (...) {
        reportUnknownFailure(report, logger);
    }

    kavcheck::noteProblems(&report, &run.context);
    writeSummary(report, logger);
    unloadRuleSet(run.loader, plausi, ruleSetName, libraryFile, logger);
}

// Opening the log empties it: a log file that is the data source would lose
// the data before it is read, and a field check would lose it too.
bool logReplacesData(KavrelReport& report)
{
    const char* log = report.getLogFile();
    const char* data = report.getDataSource();
    if (log == nullptr || data == nullptr || !kavplat::isSameFile(log, data))
        return false;
    const std::string text =
        "Log-Datei <" + kavplat::fileNameToLatin1(log) + "> ist dieselbe Datei wie die Datendatei.";
    report.noteParameterError(text.c_str());
    return true;
}

// Neither entry point lets an exception reach the caller, memory running
// out at any step included. A failure the check's own handling cannot take
// ends it with the fixed text; where even that finds no memory the report
// keeps the return code -1 that noting it set.
template <class Run>
void guarded(KavrelReport& report, Run run)
{
    try {
        if (logReplacesData(report))
            return;
        CheckLog log(report);
        try {
            run(report, log.get());
        } catch (...) {
            reportUnknownFailure(report, log.get());
        }
    } catch (...) {
        try {
            report.noteException("Plausi konnte nicht ausgef\374hrt werden.");
        } catch (...) {
        }
    }
}

} // namespace

void performPlausi(KavrelReport* report)
{
    if (report == nullptr)
        return;
    report->startCheck(false);
    report->setFailedCheckKey();
    guarded(*report, runPlausi);
}

void performFieldCheck(KavrelReport* report)
{
    if (report == nullptr)
        return;
    report->startCheck(true);
    guarded(*report, runFieldCheck);
}
