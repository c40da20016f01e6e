// Checks on many threads at once, from a cold start: the first checks of the
// process overlap, so the XML platform's initialisation races with itself
// unless it happens once. Every thread's outcome must equal a check alone.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kavcheck/kavcheck.h"

namespace {

// What a check leaves in its report, reduced to values that can be compared across threads: return
// code, error count, check key and the first error's short text.
struct Outcome {
    int returnCode = 0;
    int errors = 0;
    std::string key;
    std::string firstError;
};

// Checks a whole file. A null check key becomes an empty string, and firstError stays empty when
// there is no error or its short text is null.
Outcome checkFile(const std::string& path)
{
    KavrelReport report;
    report.setDataSource(path.c_str());
    performPlausi(&report);
    Outcome outcome{report.getReturnCode(), report.getNumOfErrors(),
                    report.getCheckKey() != nullptr ? report.getCheckKey() : "", ""};
    if (report.getNumOfErrors() > 0 && report.getError(0)->getTextShort() != nullptr)
        outcome.firstError = report.getError(0)->getTextShort();
    return outcome;
}

// Checks one field value under the ABRZ plausi name instead of a file, so the key is left empty.
Outcome checkField(const char* field, const char* value)
{
    KavrelReport report;
    report.setPlausiName("ABRZ");
    report.setField(field);
    report.setValue(value);
    performFieldCheck(&report);
    Outcome outcome{report.getReturnCode(), report.getNumOfErrors(), "", ""};
    if (report.getNumOfErrors() > 0 && report.getError(0)->getTextShort() != nullptr)
        outcome.firstError = report.getError(0)->getTextShort();
    return outcome;
}

// Holds every thread until all are there, then lets them go at once.
class StartLine {
public:
    explicit StartLine(int count) : waiting(count) {}
    void arriveAndWait()
    {
        std::unique_lock<std::mutex> lock(guard);
        // The last thread to arrive brings the count to zero and wakes the rest. The others wait
        // on a predicate, so a notify that comes before their wait, or a spurious wakeup, only
        // releases them once waiting is 0.
        if (--waiting == 0)
            go.notify_all();
        else
            go.wait(lock, [this] { return waiting == 0; });
    }

private:
    std::mutex guard;
    std::condition_variable go;
    // Threads still to arrive, read and written only under guard.
    int waiting;
};

TEST(ConcurrentChecks, ColdStartOnManyThreadsGivesEachCheckItsOwnOutcome)
{
    const std::string example = std::string(KAV_EXAMPLES) + "/abrz-beispiel.xml";
    const std::string missing = std::string(KAV_EXAMPLES) + "/nicht-da.xml";
    // 24 threads give eight of each of the three kinds of check, chosen by i % 3.
    const int threadCount = 24;
    StartLine startLine(threadCount);
    std::vector<Outcome> outcomes(threadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([&, i] {
            // Every thread starts its first check at the same moment, so the process's first
            // checks overlap.
            startLine.arriveAndWait();
            switch (i % 3) {
            case 0: outcomes[i] = checkFile(example); break;
            // A file that does not exist; checked alone it must give -1.
            case 1: outcomes[i] = checkFile(missing); break;
            default: outcomes[i] = checkField("/abrz_file/abrz/kto/kto_1", "12,3"); break;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    // Now one at a time, for comparison.
    const Outcome alone[3] = {checkFile(example), checkFile(missing),
                              checkField("/abrz_file/abrz/kto/kto_1", "12,3")};
    // These solitary runs come after the join, so none of them is the process's first check.
    EXPECT_EQ(alone[0].returnCode, 0);
    EXPECT_EQ(alone[0].key.size(), 30u);
    EXPECT_EQ(alone[1].returnCode, -1);
    for (int i = 0; i < threadCount; ++i) {
        SCOPED_TRACE(i);
        // Thread i ran the same kind of check as alone[i % 3]; for example, thread 7 is compared
        // with alone[1], the missing file.
        const Outcome& expected = alone[i % 3];
        EXPECT_EQ(outcomes[i].returnCode, expected.returnCode);
        EXPECT_EQ(outcomes[i].errors, expected.errors);
        EXPECT_EQ(outcomes[i].key, expected.key);
        EXPECT_EQ(outcomes[i].firstError, expected.firstError);
    }
}

} // namespace
