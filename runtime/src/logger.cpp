#include "pl/logger.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <locale>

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

} // namespace

// A stream of its own that writes into std::cout's buffer, in the classic
// locale: the log reads as a log file does, whatever the caller set on
// std::cout (hex, a locale that groups thousands, a width). The locale is
// set before the stream takes the buffer, because setting it on a stream
// with a buffer sets it on the buffer too: that buffer is the caller's, and
// checks on other threads write through it at the same time. A logger that
// writes nothing makes no such stream, and a std::cout the caller has set
// to fail stays silent.
Logger::Logger(LogLevel level) : ownsStream(true) {
    auto* out = new std::ostream(nullptr);
    if (level > LOG_LEVEL_OFF) {
        out->imbue(std::locale::classic());
        if (!std::cout.fail() && std::cout.rdbuf() != nullptr)
            out->rdbuf(std::cout.rdbuf());
    }
    init(out, level);
}

Logger::Logger(std::ostream* stream, LogLevel level) : ownsStream(false) {
    init(stream, level);
}

Logger::Logger(const char* fileName, LogLevel level) : ownsStream(true) {
    // A name that does not open leaves the stream failed, so every insertion
    // is dropped and the check goes on without a log.
    auto* file = new std::ofstream();
    // A stream takes the global locale, which a caller may have set: the
    // log's years and counts are written without thousands separators all
    // the same.
    file->imbue(std::locale::classic());
    if (fileName)
        file->open(fileName, std::ios::out | std::ios::trunc);
    else
        file->setstate(std::ios::badbit);
    init(file, level);
}

void Logger::init(std::ostream* stream, LogLevel logLevel) {
    logStream = stream;
    // No buffer: every insertion sets badbit and is lost.
    discardStream = new std::ostream(nullptr);
    level = logLevel;
    if (level <= LOG_LEVEL_OFF)
        return;
    *logStream << "START: ";
    printTimestamp();
    *logStream << " (Log-Level: " << levelName(level) << ")";
}

Logger::~Logger() {
    if (level >= LOG_LEVEL_FATAL) {
        *logStream << std::endl << "STOP : ";
        printTimestamp();
        logStream->flush();
    }
    if (ownsStream)
        delete logStream;
    delete discardStream;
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
