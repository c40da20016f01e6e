#include "pl/logger.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <locale>
#include <memory>
#include <mutex>
#include <streambuf>
#include <string>

namespace pl {
inline namespace rulecore {

namespace {

const char* levelName(LogLevel level) {
    switch (level) {
    case LOG_LEVEL_FATAL: return "FATAL";
    case LOG_LEVEL_ERROR: return "ERROR";
    case LOG_LEVEL_WARN: return "WARN";
    case LOG_LEVEL_INFO: return "INFO";
    case LOG_LEVEL_TRACE: return "TRACE";
    case LOG_LEVEL_DEBUG: return "DEBUG";
    default: return "";
    }
}

void writeTwoDigits(std::ostream& out, int number) {
    if (number < 10)
        out << '0';
    out << number;
}

// std::endl widens its line end through the classic locale's ctype, which
// fills a table of its own on first use. Filled here as the library loads,
// before any check runs, loggers on several threads only read it.
[[maybe_unused]] const char kLineEnd = std::use_facet<std::ctype<char>>(std::locale::classic()).widen('\n');

// Taken by every logger of the process that writes into std::cout's buffer.
// Constant-initialised, and its destruction does nothing, so a check that
// runs while the process ends (from an atexit handler) finds it usable.
std::mutex standardOutputLock;

} // namespace

// Gathers one entry and then hands it into the buffer it was made for in one
// piece, under standardOutputLock. Checks on several threads log into
// std::cout's buffer at once, and only the buffer synchronised with C's stdio
// takes writers on several threads: a string buffer or a file buffer of
// their own (after sync_with_stdio(false)) would lose, double or corrupt
// bytes, and even the synchronised one would mix entries mid-line. Memory
// that runs out cuts the entry short and, the stream gone bad, ends the log
// there, as it ends a log file's; the log never throws.
class Logger::WholeEntries : public std::streambuf {
public:
    explicit WholeEntries(std::streambuf* target) : target(target) {}

    void handOn() {
        if (entry.empty())
            return;
        try {
            std::lock_guard<std::mutex> lock(standardOutputLock);
            target->sputn(entry.data(), static_cast<std::streamsize>(entry.size()));
            target->pubsync();
        } catch (...) {
            // The caller's buffer threw: the entry is lost, as a stream
            // would have dropped it.
        }
        entry.clear();
    }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char character = traits_type::to_char_type(c);
        return xsputn(&character, 1) == 1 ? c : traits_type::eof();
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        try {
            entry.append(text, static_cast<std::size_t>(count));
            return count;
        } catch (...) {
            return 0;
        }
    }

private:
    std::streambuf* target;
    std::string entry;
};

// A stream of its own in the classic locale: the log reads as a log file
// does, whatever the caller set on std::cout (hex, a locale that groups
// thousands, a width). Its buffer gathers each entry and hands it into
// std::cout's buffer whole; that buffer's locale, like everything else the
// caller set, is never touched. A logger that writes nothing makes no such
// stream, and a std::cout the caller has set to fail (a null buffer brings
// badbit too) stays silent.
Logger::Logger(LogLevel level) : ownsStream(true) {
    std::unique_ptr<std::ostream> out(new std::ostream(nullptr));
    std::unique_ptr<WholeEntries> entries;
    if (level > LOG_LEVEL_OFF) {
        out->imbue(std::locale::classic());
        if (!std::cout.fail()) {
            entries.reset(new WholeEntries(std::cout.rdbuf()));
            out->rdbuf(entries.get());
        }
    }
    init(out.get(), level);
    out.release();
    wholeEntries = entries.release();
}

Logger::Logger(std::ostream* stream, LogLevel level) : ownsStream(false) {
    init(stream, level);
}

Logger::Logger(const char* fileName, LogLevel level) : ownsStream(true) {
    // A name that does not open leaves the stream failed, so every insertion
    // is dropped and the check goes on without a log.
    std::unique_ptr<std::ofstream> file(new std::ofstream());
    // A stream takes the global locale, which a caller may have set: the
    // log's years and counts are written without thousands separators all
    // the same.
    file->imbue(std::locale::classic());
    if (fileName)
        file->open(fileName, std::ios::out | std::ios::trunc);
    else
        file->setstate(std::ios::badbit);
    init(file.get(), level);
    file.release();
}

// Runs out of memory before it takes the stream: a constructor hands its
// stream over only once this has returned.
void Logger::init(std::ostream* stream, LogLevel logLevel) {
    // No buffer: every insertion sets badbit and is lost.
    discardStream = new std::ostream(nullptr);
    logStream = stream;
    level = logLevel;
    if (level <= LOG_LEVEL_OFF)
        return;
    *logStream << "START: ";
    printTimestamp();
    *logStream << " (Log-Level: " << levelName(level) << ")";
}

Logger::~Logger() {
    if (level >= LOG_LEVEL_FATAL) {
        handOnEntry();
        *logStream << std::endl << "STOP : ";
        printTimestamp();
        logStream->flush();
        handOnEntry();
    }
    if (ownsStream)
        delete logStream;
    delete discardStream;
    delete wholeEntries;
}

void Logger::handOnEntry() {
    if (wholeEntries)
        wholeEntries->handOn();
}

void Logger::printTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    long milliseconds =
        static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
    std::ostream& out = *logStream;
    writeTwoDigits(out, local.tm_mday);
    out << '.';
    writeTwoDigits(out, local.tm_mon + 1);
    out << '.' << (local.tm_year + 1900) << ' ';
    writeTwoDigits(out, local.tm_hour);
    out << ':';
    writeTwoDigits(out, local.tm_min);
    out << ':';
    writeTwoDigits(out, local.tm_sec);
    out << '.' << milliseconds;
}

std::ostream& Logger::startEntry(LogLevel entryLevel, const char* prefix) {
    if (level < entryLevel)
        return *discardStream;
    handOnEntry();
    *logStream << std::endl << prefix;
    return *logStream;
}

std::ostream& Logger::fatal() { return startEntry(LOG_LEVEL_FATAL, "FATAL: "); }
std::ostream& Logger::error() { return startEntry(LOG_LEVEL_ERROR, "ERROR: "); }
std::ostream& Logger::warn() { return startEntry(LOG_LEVEL_WARN, "WARN : "); }
std::ostream& Logger::info() { return startEntry(LOG_LEVEL_INFO, "INFO : "); }
std::ostream& Logger::trace() { return startEntry(LOG_LEVEL_TRACE, "TRACE: "); }
std::ostream& Logger::debug() { return startEntry(LOG_LEVEL_DEBUG, "DEBUG: "); }

} // namespace rulecore
} // namespace pl
