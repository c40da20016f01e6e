// What checks leave of the caller's std::cout: they only write into its
// buffer, and only where their log goes there. Its locale, its buffer's
// locale and its state stay the caller's while checks run on several
// threads and the caller uses std::cout meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <locale>
#include <string>
#include <thread>
#include <vector>

#include "grouping_locale.h"
#include "process.h"
#include "read_file.h"
#include "kavcheck/kavcheck.h"
#include "standard_output.h"
#include "temp_dir.h"

namespace {

const std::string kExample = std::string(KAV_EXAMPLES) + "/abrz-beispiel.xml";

using kavtest::CallersStandardOutput;
using kavtest::CountingBuffer;

size_t count(const std::string& text, const std::string& part)
{
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++found;
    return found;
}

TEST(ConcurrentChecks, LeaveTheCallersStandardOutputAlone)
{
    kavtest::TempDir scratch("kavcheck-stdout");
    struct Case {
        const char* name;
        int logLevel;  // -1: not set
        bool logFile;
    } cases[] = {
        {"the defaults", -1, false},
        {"log level 0", 0, false},
        {"a log file", 6, true},
        {"the log on standard output", 6, false},
    };
    const std::locale callers = kavtest::groupingThousands();
    const int threadCount = 8, checksEach = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingBuffer buffer;
        int returnCodes = 0, otherCalls = 0;
        {
            CallersStandardOutput output(&buffer, callers);
            buffer.otherCalls = 0;  // the caller's own imbue above
            std::atomic<int> failed{0};
            std::vector<std::thread> threads;
            for (int i = 0; i < threadCount; ++i) {
                threads.emplace_back([&, i] {
                    const std::string log = scratch.path() + "/" + std::to_string(i) + ".log";
                    for (int n = 0; n < checksEach; ++n) {
                        KavrelReport report;
                        report.setDataSource(kExample.c_str());
                        if (c.logLevel >= 0)
                            report.setLogLevel(c.logLevel);
                        if (c.logFile)
                            report.setLogFile(log.c_str());
                        performPlausi(&report);
                        if (report.getReturnCode() != 0)
                            ++failed;
                    }
                });
            }
            for (std::thread& thread : threads)
                thread.join();
            returnCodes = failed;
            otherCalls = buffer.otherCalls;
            EXPECT_TRUE(std::cout.good());
            EXPECT_EQ(std::cout.getloc(), callers);
            EXPECT_EQ(std::cout.rdbuf()->getloc(), callers);
        }
        EXPECT_EQ(returnCodes, 0);
        EXPECT_EQ(otherCalls, 0);
        const std::string written = buffer.written();
        const bool logged = c.logLevel > 0 && !c.logFile;
        EXPECT_EQ(count(written, "START: "), logged ? threadCount * checksEach : 0) << written.substr(0, 200);
        if (!logged) {
            EXPECT_EQ(written, "");
        }
    }
}

// The caller's own printing and locale changes on std::cout while checks
// log there: each check's log and the caller's lines arrive whole, and the
// locale the caller set last is the one std::cout and its buffer hold.
TEST(ConcurrentChecks, CallerChangingStandardOutputMeanwhile)
{
    CountingBuffer buffer;
    const std::locale grouping = kavtest::groupingThousands();
    const int threadCount = 8, checksEach = 12;
    int printed = 0;
    {
        CallersStandardOutput output(&buffer, grouping);
        std::atomic<int> running{threadCount};
        std::atomic<int> failed{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < threadCount; ++i) {
            threads.emplace_back([&] {
                for (int n = 0; n < checksEach; ++n) {
                    KavrelReport report;
                    report.setDataSource(kExample.c_str());
                    report.setLogLevel(4);
                    performPlausi(&report);
                    if (report.getReturnCode() != 0)
                        ++failed;
                }
                --running;
            });
        }
        const std::locale locales[] = {std::locale::classic(), grouping};
        while (running > 0) {
            std::cout.imbue(locales[printed % 2]);
            std::cout << "Fortschritt " << 1234567 << "\n";
            ++printed;
        }
        std::cout.imbue(grouping);
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(std::cout.getloc(), grouping);
        EXPECT_EQ(std::cout.rdbuf()->getloc(), grouping);
    }
    const std::string written = buffer.written();
    EXPECT_EQ(count(written, "START: "), static_cast<size_t>(threadCount * checksEach));
    EXPECT_EQ(count(written, "Fortschritt "), static_cast<size_t>(printed));
}

// Checks on several threads log into std::cout's buffer whatever buffer it
// is (a string's, a file's of its own after sync_with_stdio(false), the
// standard one): every entry arrives whole, so the text holds, entry for
// entry, 40 times the log file of one check.
TEST(ConcurrentChecks, EachLogEntryArrivesWhole)
{
    kavtest::TempDir scratch("kavcheck-log-threads");
    const std::string logFile = scratch.path() + "/eine.log";
    KavrelReport report;
    report.setDataSource(kExample.c_str());
    report.setLogLevel(6);
    report.setLogFile(logFile.c_str());
    performPlausi(&report);
    ASSERT_EQ(report.getReturnCode(), 0);
    const std::vector<std::string> oneLog = kavtest::logEntries(kavtest::readFile(logFile));
    ASSERT_GT(oneLog.size(), 10u);
    for (const char* mode : {"string", "unsynchronised", "standard"}) {
        SCOPED_TRACE(mode);
        const kavtest::ProcessResult run =
            kavtest::runProgram(kavtest::binDir() + "/kavcheck_log_threads", {mode, kExample}, "", {});
        EXPECT_EQ(run.exitCode, 0);
        const std::vector<std::string> entries = kavtest::logEntries(run.out);
        EXPECT_EQ(entries.size(), 40 * oneLog.size());
        EXPECT_TRUE(entries == kavtest::repeated(oneLog, 40)) << run.out.substr(0, 2000);
    }
}

// A std::cout the caller has silenced gets no log, and stays silenced.
TEST(StandardOutput, SilencedByTheCallerStaysSilent)
{
    for (std::ios::iostate silenced : {std::ios::badbit, std::ios::failbit}) {
        CountingBuffer buffer;
        {
            CallersStandardOutput output(&buffer, std::locale::classic());
            std::cout.setstate(silenced);
            KavrelReport report;
            report.setDataSource(kExample.c_str());
            report.setLogLevel(4);
            performPlausi(&report);
            EXPECT_EQ(report.getReturnCode(), 0);
            EXPECT_EQ(std::cout.rdstate(), silenced);
        }
        EXPECT_EQ(buffer.written(), "") << silenced;
    }
}

} // namespace
