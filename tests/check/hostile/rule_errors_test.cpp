// A file with a fault in each of thousands of segments: the report shows
// 1,024 errors, and the check holds no more problems than that. Rule
// functions that loop over all elements of segments keep their memory flat,
// and KOEB's matching of time points takes time and memory in proportion to
// the file, with the answers of comparing every pair.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "allocation_control.h"
#include "kavcheck/kavcheck.h"
#include "read_file.h"
#include "temp_dir.h"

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

    const kavtest::TempDir scratch("kavcheck-rels");
    const std::string path = scratch.write("abrz.xml", file);

    KavrelReport report;
    report.setDataSource(path.c_str());
    kavtest::resetPeakHeap();
    const size_t before = kavtest::peakHeapBytes();
    performPlausi(&report);
    const size_t peak = kavtest::peakHeapBytes() - before;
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

// The KOEB example's first segment of the name, opening tag to closing tag.
std::string koebSegment(const std::string& example, const std::string& name)
{
    const size_t start = example.find("<" + name + ">");
    const size_t end = example.find("</" + name + ">", start) + name.size() + 3;
    return example.substr(start, end - start);
}

// The segment with the text of its field replaced.
std::string withText(std::string segment, const std::string& field, const std::string& text)
{
    const size_t start = segment.find("<" + field + ">") + field.size() + 2;
    const size_t end = segment.find("</" + field + ">", start);
    return segment.replace(start, end - start, text);
}

using TimePoints = std::vector<std::string>;

// The KOEB example with its bek, atm, son and bem segments replaced by
// copies of its first ones, one per time point given, in that order; an
// empty time point is an element without text, which the rules see as
// missing.
std::string koebWithTimePoints(const TimePoints& bek, const TimePoints& atm, const TimePoints& son,
                               const TimePoints& bem)
{
    const std::string example = readFile(std::string(KAV_EXAMPLES) + "/koeb-beispiel.xml");
    std::string segments;
    auto add = [&](const std::string& name, const TimePoints& points) {
        const std::string segment = koebSegment(example, name);
        for (const std::string& point : points)
            segments += withText(segment, name + "_1", point);
    };
    add("bek", bek);
    add("atm", atm);
    add("son", son);
    add("bem", bem);
    const size_t first = example.find("<bek>");
    const size_t end = example.find("<auf>");
    return example.substr(0, first) + segments + example.substr(end);
}

struct KoebOutcome {
    int returnCode;
    std::vector<std::string> errors;     // id, code, field, level and text of each
    std::vector<std::string> pairingIds; // the ids of the errors ALL50 and BEK01
    size_t peak;
    std::string log;
};

// A check of the file at the log level (the log written to a file of its own).
KoebOutcome checkKoeb(const std::string& file, int logLevel)
{
    const kavtest::TempDir scratch("kavcheck-koeb");
    const std::string path = scratch.write("koeb.xml", file);
    const std::string log = scratch.path() + "/koeb.log";

    KavrelReport report;
    report.setDataSource(path.c_str());
    report.setLogLevel(logLevel);
    report.setLogFile(log.c_str());
    kavtest::resetPeakHeap();
    const size_t before = kavtest::peakHeapBytes();
    performPlausi(&report);
    // At log level 0 the check writes no log.
    KoebOutcome outcome{report.getReturnCode(), {}, {}, kavtest::peakHeapBytes() - before,
                        logLevel > 0 ? readFile(log) : std::string()};
    for (int i = 0; i < report.getNumOfErrors(); ++i) {
        const KavrelError* error = report.getError(i);
        auto text = [](const char* t) { return std::string(t != nullptr ? t : "-"); };
        outcome.errors.push_back(text(error->getId()) + "|" + text(error->getCode()) + "|" +
                                 text(error->getFieldName()) + "|" + std::to_string(error->getLevel()) + "|" +
                                 text(error->getTextShort()));
        if (text(error->getCode()) == "ALL50" || text(error->getCode()) == "BEK01")
            outcome.pairingIds.push_back(error->getId());
    }
    return outcome;
}

// N bek, atm and son, the i-th of each with the time point i written as an
// over-long code: the field checks report every one, and every pairing
// holds, so each compares all N time points of one segment with all N of
// the other.
std::string koebWithDistinctTimePoints(int count)
{
    TimePoints points;
    for (int i = 1; i <= count; ++i)
        points.push_back("T" + std::to_string(i));
    return koebWithTimePoints(points, points, points, {});
}

// KOEB matched the time point of every bek element with that of every atm
// element (and back) by comparing every pair: 400 of each once left some
// 500,000 values in the function's section until it ended, about 30 MB; each
// pass now lets its values go, and below the debug level of the log each
// time point is read once.
TEST(RuleLoops, ComparingEveryElementWithEveryOtherKeepsMemoryFlat)
{
    // The example's first bek and first atm, 400 times each, numbered.
    TimePoints numbers;
    for (int i = 1; i <= 400; ++i)
        numbers.push_back(std::to_string(i));
    const KoebOutcome outcome = checkKoeb(koebWithTimePoints(numbers, numbers, {"1", "2", "2"}, {"2"}), 0);
    // Rule errors, but no XML or structure error that would stop the rules.
    EXPECT_EQ(outcome.returnCode, 2);
    EXPECT_LT(outcome.peak, 8 * 1024 * 1024);
}

// Below the debug level the matching reads each time point once and looks
// it up; at the debug level it still compares every pair, reading both time
// points for each comparison, so that the log shows every read. Both give
// the same errors, and the pairing errors each case is made for.
TEST(KoebTimePoints, TheLookUpGivesTheErrorsOfComparingEveryPair)
{
    const TimePoints none;
    const struct {
        const char* name;
        TimePoints bek, atm, son, bem;
        std::vector<std::string> pairing;
    } cases[] = {
        {"all matched", {"1", "2"}, {"1", "2"}, {"1", "2", "2"}, {"2"}, {}},
        {"atm misses the last bek", {"1", "2", "3"}, {"1", "2", "9"}, {"1", "2", "3"}, none,
         {"koeb[0].atm[0].atm_1#ALL50_bek_1_atm_1"}},
        {"01 is not 1", {"1", "2"}, {"01", "2"}, {"1", "2"}, none, {"koeb[0].atm[0].atm_1#ALL50_bek_1_atm_1"}},
        {"two bek without time point", {"", ""}, {"1", "2"}, {"1", "2"}, none,
         {"koeb[0].bek[0].bek_1#BEK01_bek_1_bek_1"}},
        {"a bek time point twice, at the end", {"1", "2", "3", "2"}, {"1", "2", "3", "4"}, {"1", "2", "3", "4"},
         none, {"koeb[0].bek[0].bek_1#BEK01_bek_1_bek_1"}},
        {"six son for the first bek", {"1", "2"}, {"1", "2"}, {"1", "1", "1", "1", "1", "1", "2"}, none,
         {"koeb[0].son[0].son_1#ALL50_bek_1_son_1"}},
        {"a son without bek", {"1", "2"}, {"1", "2"}, {"1", "2", "3"}, none,
         {"koeb[0].son[0].son_1#ALL50_son_1_bek_1"}},
        {"two bem for one bek", {"1", "2"}, {"1", "2"}, {"1", "2"}, {"1", "1"},
         {"koeb[0].bem[0].bem_1#ALL50_bek_1_bem_1"}},
        {"a bem without bek", {"1", "2"}, {"1", "2"}, {"1", "2"}, {"3"},
         {"koeb[0].bem[0].bem_1#ALL50_bem_1_bek_1"}},
        {"atm without time point: no atm pairing", {"1", "2"}, {"", "3"}, {"1", "2"}, none, {}},
    };
    for (const auto& c : cases) {
        const std::string file = koebWithTimePoints(c.bek, c.atm, c.son, c.bem);
        const KoebOutcome lookUp = checkKoeb(file, 0);
        const KoebOutcome everyPair = checkKoeb(file, 6);
        EXPECT_EQ(lookUp.returnCode, everyPair.returnCode) << c.name;
        EXPECT_EQ(lookUp.errors, everyPair.errors) << c.name;
        EXPECT_EQ(lookUp.pairingIds, c.pairing) << c.name;
    }
}

// 3,000 distinct time points in each of bek, atm and son once took a minute
// and 280 MB: every comparison read two fields, and the check's section kept
// every read. The check now keeps within a bound, and gives what comparing
// every pair gives on a small file of the same kind.
TEST(KoebTimePoints, ThousandsOfDistinctTimePointsKeepTheHeapBounded)
{
    const KoebOutcome small = checkKoeb(koebWithDistinctTimePoints(40), 0);
    const KoebOutcome smallEveryPair = checkKoeb(koebWithDistinctTimePoints(40), 6);
    EXPECT_EQ(small.errors, smallEveryPair.errors);
    EXPECT_EQ(small.returnCode, 2);
    EXPECT_EQ(small.pairingIds, std::vector<std::string>{});
    // The debug log shows a read of bek 0's time point for every comparison
    // it takes part in: 40 as outer element of BEK01, 40 as inner one, more
    // in the pairings with atm and son.
    size_t reads = 0;
    const std::string read = "Field::get(koeb[0].bek[0].bek_1)";
    for (size_t at = smallEveryPair.log.find(read); at != std::string::npos;
         at = smallEveryPair.log.find(read, at + 1))
        ++reads;
    EXPECT_GE(reads, 80u);

    const KoebOutcome large = checkKoeb(koebWithDistinctTimePoints(3000), 0);
    EXPECT_EQ(large.returnCode, 2);
    EXPECT_EQ(large.errors.size(), 1024u);
    EXPECT_EQ(large.pairingIds, std::vector<std::string>{});
    EXPECT_LT(large.peak, 8 * 1024 * 1024);
}

} // namespace
