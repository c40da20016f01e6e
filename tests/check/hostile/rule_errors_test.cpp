// A file with a fault in each of thousands of segments: the report shows
// 1,024 errors, and the check holds no more problems than that. Rule
// functions that loop over all elements of segments keep their memory flat.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "kavcheck/kavcheck.h"
#include "peak_heap.h"
#include "read_file.h"

namespace {

using kavtest::readFile;

struct Outcome {
    int returnCode;
    int errors;
    size_t peak;
};

// The example with its rel segments replaced by `count` copies of one, whose
// date is no date when `broken`.
Outcome checkWithRels(size_t count, bool broken)
{
    const std::string example = readFile(std::string(KAV_EXAMPLES) + "/abrz-beispiel.xml");
    const size_t first = example.find("<rel>");
    const size_t last = example.rfind("</rel>") + std::strlen("</rel>");
    std::string rels;
    for (size_t i = 0; i < count; ++i)
        rels += std::string("<rel><rel_1>") + (broken ? "99.99.2022" : "01.03.2022") + "</rel_1>"
                "<rel_2>15,23</rel_2><rel_3>1</rel_3><rel_4>1</rel_4>"
                "<rel_5>3,15</rel_5></rel>";
    const std::string file = example.substr(0, first) + rels + example.substr(last);

    char path[] = "/tmp/kavcheck-rels-XXXXXX";
    const int descriptor = ::mkstemp(path);
    EXPECT_GE(descriptor, 0);
    EXPECT_EQ(::write(descriptor, file.data(), file.size()), static_cast<ssize_t>(file.size()));
    ::close(descriptor);

    KavrelReport report;
    report.setDataSource(path);
    kavtest::resetPeakHeap();
    const size_t before = kavtest::peakHeapBytes();
    performPlausi(&report);
    const size_t peak = kavtest::peakHeapBytes() - before;
    ::unlink(path);
    return Outcome{report.getReturnCode(), report.getNumOfErrors(), peak};
}

TEST(ManyRuleErrors, OnlyWhatTheReportHoldsIsKept)
{
    const size_t count = 20000;
    const Outcome clean = checkWithRels(count, false);
    const Outcome broken = checkWithRels(count, true);
    EXPECT_EQ(clean.returnCode, 0);
    EXPECT_EQ(broken.returnCode, 2);
    EXPECT_EQ(broken.errors, 1024);
    // The faults cost the problems the report shows, not one per fault.
    EXPECT_LT(broken.peak, clean.peak + 4 * 1024 * 1024);
}

// KOEB compares the time point of every bek element with that of every atm
// element (and back): 400 of each once left some 500,000 values in the
// function's section until it ended, about 30 MB; each pass now lets its
// values go.
TEST(RuleLoops, ComparingEveryElementWithEveryOtherKeepsMemoryFlat)
{
    // The example's first bek and first atm, 400 times each, numbered.
    const std::string example = readFile(std::string(KAV_EXAMPLES) + "/koeb-beispiel.xml");
    auto segmentAt = [&](const std::string& name) {
        const size_t start = example.find("<" + name + ">");
        const size_t end = example.find("</" + name + ">", start) + name.size() + 3;
        return example.substr(start, end - start);
    };
    auto numbered = [](std::string segment, const std::string& field, int number) {
        const size_t start = segment.find("<" + field + ">") + field.size() + 2;
        const size_t end = segment.find("</" + field + ">", start);
        return segment.replace(start, end - start, std::to_string(number));
    };
    const std::string bek = segmentAt("bek");
    const std::string atm = segmentAt("atm");
    std::string segments;
    for (int i = 1; i <= 400; ++i)
        segments += numbered(bek, "bek_1", i);
    for (int i = 1; i <= 400; ++i)
        segments += numbered(atm, "atm_1", i);
    const size_t firstBek = example.find("<bek>");
    const size_t afterAtms = example.rfind("</atm>") + std::strlen("</atm>");
    const std::string file = example.substr(0, firstBek) + segments + example.substr(afterAtms);

    char path[] = "/tmp/kavcheck-koeb-XXXXXX";
    const int descriptor = ::mkstemp(path);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(::write(descriptor, file.data(), file.size()), static_cast<ssize_t>(file.size()));
    ::close(descriptor);
    KavrelReport report;
    report.setDataSource(path);
    kavtest::resetPeakHeap();
    const size_t before = kavtest::peakHeapBytes();
    performPlausi(&report);
    const size_t peak = kavtest::peakHeapBytes() - before;
    ::unlink(path);
    // Rule errors, but no XML or structure error that would stop the rules.
    EXPECT_EQ(report.getReturnCode(), 2);
    EXPECT_LT(peak, 8 * 1024 * 1024);
}

} // namespace
