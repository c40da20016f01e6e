#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

#include "pl/logger.h"
#include "read_file.h"

using pl::Logger;
using pl::LogLevel;

namespace {

using kavtest::readFile;

// "dd.mm.yyyy hh:mm:ss.<ms without leading zeros>"
const std::string kTimestamp = R"(\d{2}\.\d{2}\.\d{4} \d{2}:\d{2}:\d{2}\.(0|[1-9]\d{0,2}))";

void writeOneOfEach(Logger& log) {
    log.fatal() << "f";
    log.error() << "e";
    log.warn() << "w";
    log.info() << "i";
    log.trace() << "t";
    log.debug() << "d";
}

} // namespace

TEST(Logger, LevelZeroWritesNothing) {
    std::ostringstream out;
    {
        Logger log(&out, pl::LOG_LEVEL_OFF);
        EXPECT_FALSE(log.isFatalOn() || log.isErrorOn() || log.isWarnOn() || log.isInfoOn() || log.isTraceOn() ||
                     log.isDebugOn());
        writeOneOfEach(log);
    }
    EXPECT_EQ(out.str(), "");
    std::ostringstream negative;
    { Logger log(&negative, static_cast<LogLevel>(-3)); writeOneOfEach(log); }
    EXPECT_EQ(negative.str(), "");
}

TEST(Logger, EntriesUpToTheLevel) {
    const struct {
        int level;
        const char* name;
        const char* entries;
    } cases[] = {
        {1, "FATAL", "\nFATAL: f"},
        {3, "WARN", "\nFATAL: f\nERROR: e\nWARN : w"},
        {5, "TRACE", "\nFATAL: f\nERROR: e\nWARN : w\nINFO : i\nTRACE: t"},
        {6, "DEBUG", "\nFATAL: f\nERROR: e\nWARN : w\nINFO : i\nTRACE: t\nDEBUG: d"},
        {7, "", "\nFATAL: f\nERROR: e\nWARN : w\nINFO : i\nTRACE: t\nDEBUG: d"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        {
            Logger log(&out, static_cast<LogLevel>(c.level));
            EXPECT_EQ(log.isDebugOn(), c.level >= 6);
            EXPECT_EQ(log.isErrorOn(), c.level >= 2);
            writeOneOfEach(log);
        }
        std::string expected = "START: " + kTimestamp + " \\(Log-Level: " + c.name + "\\)" + c.entries +
                               "\nSTOP : " + kTimestamp;
        EXPECT_TRUE(std::regex_match(out.str(), std::regex(expected))) << c.level << ":\n" << out.str();
    }
}

TEST(Logger, CallersStreamStaysUsable) {
    std::ostringstream out;
    {
        Logger log(&out, pl::LOG_LEVEL_INFO);
        log.info() << "Zeile mit Umlaut: " << "Prüfung" << 42;
        log.debug() << "verworfen";
    }
    out << "|after";
    std::string text = out.str();
    EXPECT_NE(text.find("\nINFO : Zeile mit Umlaut: Prüfung42\nSTOP : "), std::string::npos) << text;
    EXPECT_EQ(text.find("verworfen"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 6), "|after");
}

TEST(Logger, FileIsTruncatedAndEndsWithoutLineEnd) {
    std::string path = ::testing::TempDir() + "foundation_logger_" + std::to_string(getpid()) + ".log";
    {
        std::ofstream old(path);
        old << "old content that must vanish\n";
    }
    {
        Logger log(path.c_str(), pl::LOG_LEVEL_TRACE);
        log.trace() << "eins";
        log.trace() << "zwei";
    }
    std::string text = readFile(path);
    std::remove(path.c_str());
    EXPECT_EQ(text.find("old content"), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_TRUE(std::regex_match(text, std::regex("START: " + kTimestamp +
                                                  " \\(Log-Level: TRACE\\)\nTRACE: eins\nTRACE: zwei\nSTOP : " +
                                                  kTimestamp)))
        << text;
}

TEST(Logger, UnopenableFileIsSilent) {
    Logger log("/nonexistent-directory/sub/kavrel.log", pl::LOG_LEVEL_DEBUG);
    EXPECT_TRUE(log.isDebugOn());
    log.error() << "goes nowhere";
    Logger unnamed(static_cast<const char*>(nullptr), pl::LOG_LEVEL_DEBUG);
    unnamed.info() << "goes nowhere either";
}

// Whatever the caller set on std::cout (here hex with its base shown), the
// log reads as a log file does, and std::cout keeps the settings.
TEST(Logger, DefaultsToStandardOutput) {
    const std::ios::fmtflags callers = std::cout.flags();
    std::cout << std::hex << std::showbase;
    const std::ios::fmtflags set = std::cout.flags();
    ::testing::internal::CaptureStdout();
    {
        Logger log(pl::LOG_LEVEL_ERROR);
        log.error() << "auf stdout";
    }
    std::string text = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::cout.flags(), set);
    std::cout.flags(callers);
    EXPECT_TRUE(std::regex_match(text, std::regex("START: " + kTimestamp + " \\(Log-Level: ERROR\\)\nERROR: auf stdout\nSTOP : " + kTimestamp))) << text;
}
