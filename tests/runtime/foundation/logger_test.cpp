/*
 * Exercises Logger's framing and level filtering. Each logger writes a START line with a timestamp
 * and level name when built and a STOP line when destroyed, and entries go out only up to the
 * chosen level. The target may be a caller's stream, a file that is truncated on open, standard
 * output, or nowhere when the file cannot be opened. Output is matched with regular expressions
 * built from kTimestamp. The standard-output tests put kavtest helpers behind std::cout and check
 * that the caller's flags, locale and stream state survive, and that entries from several threads
 * are not interleaved.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

#include "grouping_locale.h"
#include "pl/logger.h"
#include "read_file.h"
#include "standard_output.h"

using pl::Logger;
using pl::LogLevel;

namespace {

using kavtest::readFile;

// "dd.mm.yyyy hh:mm:ss.<ms without leading zeros>"
const std::string kTimestamp = R"(\d{2}\.\d{2}\.\d{4} \d{2}:\d{2}:\d{2}\.(0|[1-9]\d{0,2}))";

// Writes one entry at each of the six levels, most severe first, so the output shows exactly which
// levels the logger lets through.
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
        // LOG_LEVEL_OFF turns off every level and also the START and STOP framing, so the stream
        // must stay empty.
        Logger log(&out, pl::LOG_LEVEL_OFF);
        EXPECT_FALSE(log.isFatalOn() || log.isErrorOn() || log.isWarnOn() || log.isInfoOn() || log.isTraceOn() ||
                     log.isDebugOn());
        writeOneOfEach(log);
    }
    EXPECT_EQ(out.str(), "");
    // A negative level, reached through a cast outside the enum's named values, must behave like
    // off.
    std::ostringstream negative;
    { Logger log(&negative, static_cast<LogLevel>(-3)); writeOneOfEach(log); }
    EXPECT_EQ(negative.str(), "");
}

TEST(Logger, EntriesUpToTheLevel) {
    // Each case pairs a numeric level with the name the START line shows and the entries expected
    // from writeOneOfEach. Level 7 lies above DEBUG: every entry is written, but the START line
    // names no level.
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
            // The inner scope destroys the logger so that the STOP line is written before out is
            // read.
            Logger log(&out, static_cast<LogLevel>(c.level));
            EXPECT_EQ(log.isDebugOn(), c.level >= 6);
            EXPECT_EQ(log.isErrorOn(), c.level >= 2);
            writeOneOfEach(log);
        }
        // The parentheses around the level name are escaped for the regex. Entries begin with a
        // newline because the START line ends without one, and STOP is not followed by a line end.
        std::string expected = "START: " + kTimestamp + " \\(Log-Level: " + c.name + "\\)" + c.entries +
                               "\nSTOP : " + kTimestamp;
        EXPECT_TRUE(std::regex_match(out.str(), std::regex(expected))) << c.level << ":\n" << out.str();
    }
}

TEST(Logger, CallersStreamStaysUsable) {
    std::ostringstream out;
    {
        // At INFO the debug entry below must be dropped entirely, not written with a different
        // prefix.
        Logger log(&out, pl::LOG_LEVEL_INFO);
        log.info() << "Zeile mit Umlaut: " << "Prüfung" << 42;
        log.debug() << "verworfen";
    }
    // Writing after the logger is gone shows that the logger left the caller's stream open and not
    // in a failed state.
    out << "|after";
    std::string text = out.str();
    // Pieces streamed into one entry are joined without separators, so the umlaut text and 42 run
    // together as one line.
    EXPECT_NE(text.find("\nINFO : Zeile mit Umlaut: Prüfung42\nSTOP : "), std::string::npos) << text;
    EXPECT_EQ(text.find("verworfen"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 6), "|after");
}

TEST(Logger, FileIsTruncatedAndEndsWithoutLineEnd) {
    // The process id in the file name keeps parallel test processes from sharing one log file.
    std::string path = ::testing::TempDir() + "foundation_logger_" + std::to_string(getpid()) + ".log";
    {
        // Prefilled content proves that the logger opens the file truncating, not appending.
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
    // Lines must be separated by '\n' alone, even on a file target, and the regex also shows the
    // file ends right after the STOP timestamp.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_TRUE(std::regex_match(text, std::regex("START: " + kTimestamp +
                                                  " \\(Log-Level: TRACE\\)\nTRACE: eins\nTRACE: zwei\nSTOP : " +
                                                  kTimestamp)))
        << text;
}

TEST(Logger, UnopenableFileIsSilent) {
    // The directory does not exist, yet the logger still reports its level as on, and writing an
    // entry must not throw.
    Logger log("/nonexistent-directory/sub/kavrel.log", pl::LOG_LEVEL_DEBUG);
    EXPECT_TRUE(log.isDebugOn());
    log.error() << "goes nowhere";
    // The cast selects the file-name constructor with a null name, which must also be accepted and
    // written to without throwing.
    Logger unnamed(static_cast<const char*>(nullptr), pl::LOG_LEVEL_DEBUG);
    unnamed.info() << "goes nowhere either";
}

// Whatever the caller set on std::cout (here hex with its base shown), the
// log reads as a log file does, and std::cout keeps the settings.
TEST(Logger, DefaultsToStandardOutput) {
    // Saved so std::cout's flags can be put back at the end; otherwise hex and showbase would stay
    // set for later tests.
    const std::ios::fmtflags callers = std::cout.flags();
    std::cout << std::hex << std::showbase;
    const std::ios::fmtflags set = std::cout.flags();
    ::testing::internal::CaptureStdout();
    {
        Logger log(pl::LOG_LEVEL_ERROR);
        log.error() << "auf stdout";
    }
    std::string text = ::testing::internal::GetCapturedStdout();
    // The logger must leave std::cout's flags exactly as the caller set them, even though it
    // writes through std::cout.
    EXPECT_EQ(std::cout.flags(), set);
    std::cout.flags(callers);
    EXPECT_TRUE(std::regex_match(text, std::regex("START: " + kTimestamp + " \\(Log-Level: ERROR\\)\nERROR: auf stdout\nSTOP : " + kTimestamp))) << text;
}

// A logger on standard output only writes into std::cout's buffer, and only
// when it logs and std::cout is not set to fail: the buffer's locale, and
// std::cout's locale and state, stay the caller's.
TEST(Logger, OnStandardOutputOnlyWritesIntoTheBuffer) {
    // Level 0, or level 6 on a stream already set to badbit or failbit, must write nothing; only
    // level 6 on a good stream writes the framed entry.
    const struct {
        const char* name;
        int level;
        std::ios::iostate state;
        bool logs;
    } cases[] = {
        {"level 0", 0, std::ios::goodbit, false},
        {"badbit", 6, std::ios::badbit, false},
        {"failbit", 6, std::ios::failbit, false},
        {"level 6", 6, std::ios::goodbit, true},
    };
    // With this locale, grouping would break 1234567 into groups if the logger formatted through
    // the caller's locale; the expected text keeps plain digits.
    const std::locale grouping = kavtest::groupingThousands();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counting buffer records what is written and counts other calls into it, among them
        // the imbue done when the caller's locale is set up.
        kavtest::CountingBuffer buffer;
        {
            kavtest::CallersStandardOutput callers(&buffer, grouping);
            buffer.otherCalls = 0;  // the caller's own imbue above
            // The state is set before the logger exists, so the logger must honour a stream the
            // caller has already marked as failing.
            std::cout.setstate(c.state);
            {
                Logger log(static_cast<LogLevel>(c.level));
                log.info() << 1234567;
            }
            // The logger must neither clear nor add state bits on std::cout, nor replace the
            // stream's or the buffer's locale.
            EXPECT_EQ(std::cout.rdstate(), c.state);
            EXPECT_EQ(std::cout.getloc(), grouping);
            EXPECT_EQ(std::cout.rdbuf()->getloc(), grouping);
        }
        // Zero other calls means the logger never imbued or otherwise touched the buffer beyond
        // writing.
        EXPECT_EQ(buffer.otherCalls, 0);
        if (c.logs) {
            // Level 6 shows as DEBUG in the START line.
            EXPECT_TRUE(std::regex_match(buffer.written(),
                                         std::regex("START: " + kTimestamp + " \\(Log-Level: DEBUG\\)\nINFO : 1234567\nSTOP : " +
                                                    kTimestamp)))
                << buffer.written();
        } else {
            EXPECT_EQ(buffer.written(), "");
        }
    }
}

// Loggers on several threads write into std::cout's buffer at once, and the
// buffer may be one that takes a single writer only (a string's): each entry,
// written in several pieces and perhaps of several lines, arrives whole.
TEST(Logger, EntriesFromSeveralThreadsArriveWhole) {
    // 8 threads with 20 loggers each give 160 complete logs in the capture.
    const int threadCount = 8, loggersEach = 20;
    std::ostringstream captured;
    {
        // A string buffer behind std::cout accepts one writer at a time, so the check below only
        // passes if no two entries were mixed.
        kavtest::CallersStandardOutput callers(captured.rdbuf(), std::locale::classic());
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([] {
                for (int n = 0; n < loggersEach; ++n) {
                    Logger log(pl::LOG_LEVEL_DEBUG);
                    log.info() << "eins " << 1 << ' ' << "zwei " << 2 << ' ' << "drei " << 3;
                    // A multi-line entry: its second line carries no level prefix and must stay
                    // attached to the first.
                    log.debug() << "erste Zeile" << '\n' << "zweite Zeile " << 2.5;
                    // false is written as 0 because boolalpha is not set on the log stream.
                    log.trace() << "verworfen? " << false;
                    log.fatal() << "Ende";
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
    }
    // The entries of one log in sorted order, with <T> standing for a timestamp. Comparing them
    // through logEntries with 160 repetitions checks that every entry arrived whole and the right
    // number of times, whatever order the threads wrote in.
    const std::vector<std::string> oneLog = {
        "DEBUG: erste Zeile\nzweite Zeile 2.5", "FATAL: Ende", "INFO : eins 1 zwei 2 drei 3",
        "START: <T> (Log-Level: DEBUG)", "STOP : <T>", "TRACE: verworfen? 0",
    };
    const std::vector<std::string> entries = kavtest::logEntries(captured.str());
    // Only the first 2000 characters of the capture are printed on failure, to keep the message
    // readable.
    EXPECT_TRUE(entries == kavtest::repeated(oneLog, threadCount * loggersEach)) << captured.str().substr(0, 2000);
}
