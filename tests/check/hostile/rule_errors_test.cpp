// A file with a fault in each of thousands of segments: the report shows
// 1,024 errors, and the check holds no more problems than that.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "kavcheck/kavcheck.h"
#include "peak_heap.h"

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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

} // namespace
