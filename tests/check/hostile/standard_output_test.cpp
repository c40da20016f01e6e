// What checks leave of the caller's std::cout: they only write into its
// buffer, and only where their log goes there. Its locale, its buffer's
// locale and its state stay the caller's while checks run on several
// threads and the caller uses std::cout meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <locale>
#include <mutex>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "grouping_locale.h"
#include "kavcheck/kavcheck.h"
#include "temp_dir.h"

namespace {

const std::string kExample = std::string(KAV_EXAMPLES) + "/abrz-beispiel.xml";

// A buffer that keeps what is written into it and counts every other call
// it receives (imbue, setbuf, seeking, reading). It has no put area, so every
// write reaches it as a call, which it takes under a lock: checks on several
// threads may write at once.
class CountingBuffer : public std::streambuf {
public:
    std::string written()
    {
        std::lock_guard<std::mutex> lock(guard);
        return text;
    }
    int otherCalls = 0;

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        std::lock_guard<std::mutex> lock(guard);
        text += traits_type::to_char_type(c);
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        std::lock_guard<std::mutex> lock(guard);
        text.append(s, static_cast<size_t>(n));
        return n;
    }
    int sync() override { return 0; }

    void imbue(const std::locale&) override { ++otherCalls; }
    std::streambuf* setbuf(char*, std::streamsize) override { return ++otherCalls, this; }
    pos_type seekoff(off_type, std::ios::seekdir, std::ios::openmode) override { return ++otherCalls, -1; }
    pos_type seekpos(pos_type, std::ios::openmode) override { return ++otherCalls, -1; }
    std::streamsize showmanyc() override { return ++otherCalls, -1; }
    int_type underflow() override { return ++otherCalls, traits_type::eof(); }
    int_type pbackfail(int_type) override { return ++otherCalls, traits_type::eof(); }

private:
    std::mutex guard;
    std::string text;
};

// std::cout on the buffer and in the locale given, for one test; given
// back as it was.
class CallersStandardOutput {
public:
    CallersStandardOutput(std::streambuf* buffer, const std::locale& locale)
        : ownBuffer(std::cout.rdbuf(buffer)), ownLocale(std::cout.imbue(locale))
    {
    }
    ~CallersStandardOutput()
    {
        std::cout.clear();
        std::cout.imbue(ownLocale);
        std::cout.rdbuf(ownBuffer);
    }
    CallersStandardOutput(const CallersStandardOutput&) = delete;
    CallersStandardOutput& operator=(const CallersStandardOutput&) = delete;

private:
    std::streambuf* ownBuffer;
    std::locale ownLocale;
};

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
