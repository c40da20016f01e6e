// The log writer of the whole system.
//
// The log opens with "START: <timestamp> (Log-Level: <name>)", then every
// entry starts a new line with a seven-character prefix ("FATAL: ",
// "ERROR: ", "WARN : ", "INFO : ", "TRACE: ", "DEBUG: ") followed by whatever
// the caller inserts, and the destructor closes it with "STOP : <timestamp>".
// No line end follows the last line. An entry of a level the logger does not
// write goes to a discard stream and costs one comparison; callers that would
// compose an expensive text ask isDebugOn() and the like first.
#pragma once
#include <cstdint>
#include <iosfwd>

#include "pl/api.h"

namespace pl {
inline namespace rulecore {

// Any value above 6 writes every entry; 0 or below writes nothing at all.
enum LogLevel : int32_t {
    LOG_LEVEL_OFF = 0,
    LOG_LEVEL_FATAL = 1,
    LOG_LEVEL_ERROR = 2,
    LOG_LEVEL_WARN = 3,
    LOG_LEVEL_INFO = 4,
    LOG_LEVEL_TRACE = 5,
    LOG_LEVEL_DEBUG = 6
};

class PL_API Logger {
public:
    // Logs to standard output, through std::cout's buffer: as a log file
    // reads, whatever the caller set on std::cout, which stays as it was.
    // Each entry goes into the buffer whole, under a lock that every such
    // logger of the process takes, so loggers on several threads never cut
    // into one another's entries.
    explicit Logger(LogLevel level);
    // Logs to the caller's stream, which the logger neither closes nor deletes.
    Logger(std::ostream* stream, LogLevel level);
    // Opens (truncates) the named file. A file that does not open leaves a
    // logger that silently writes nothing.
    Logger(const char* fileName, LogLevel level);
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    std::ostream& fatal();
    std::ostream& error();
    std::ostream& warn();
    std::ostream& info();
    std::ostream& trace();
    std::ostream& debug();

    bool isFatalOn() const { return level >= LOG_LEVEL_FATAL; }
    bool isErrorOn() const { return level >= LOG_LEVEL_ERROR; }
    bool isWarnOn() const { return level >= LOG_LEVEL_WARN; }
    bool isInfoOn() const { return level >= LOG_LEVEL_INFO; }
    bool isTraceOn() const { return level >= LOG_LEVEL_TRACE; }
    bool isDebugOn() const { return level >= LOG_LEVEL_DEBUG; }

private:
    class WholeEntries;

    void init(std::ostream* stream, LogLevel level);
    void handOnEntry();
    void printTimestamp();
    std::ostream& startEntry(LogLevel entryLevel, const char* prefix);

    bool ownsStream;
    std::ostream* logStream;
    std::ostream* discardStream;
    // Gathers the entry being written, on its way to std::cout's buffer;
    // null for any other log.
    WholeEntries* wholeEntries = nullptr;
    LogLevel level;
};

} // namespace rulecore
} // namespace pl
