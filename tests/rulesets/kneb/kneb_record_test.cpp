// KNEB rule runs on hand-filled data records: the checks that the structure
// check keeps a data file from reaching (the cardinalities, the root checks)
// and the guards they put around the segment loops.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"
#include "ruleset_extras.h"
#include "kneb/kneb.h"

namespace {

class KnebRun : public kavtest::ExampleRecordRun {
public:
    KnebRun() : ExampleRecordRun(kavtest::examplePath("KNEB"), loadPlausiKNEB_22_2_01) {}
};

using Problems = std::vector<std::string>;

TEST(KnebRecord, CleanRecordHasNoProblem) { EXPECT_EQ(Problems{}, KnebRun().perform()); }

// A cardinality check that reports keeps its segment's loop from running,
// and the cross-segment check behind it too.
TEST(KnebRecord, CardinalityChecksGuardTheirSegments)
{
    const struct {
        const char* segment;
        int count;
        Problems problems;
    } cases[] = {
        {"kneb[0].unh", 0, {"#ALL50_unh|1"}},
        {"kneb[0].uvt", 2, {"#ALL50_uvt|1"}},
        {"kneb[0].vin", 0, {"#ALL50_vin|1"}},
        {"kneb[0].anl", 2, {"#ALL50_anl|1"}},
        {"kneb[0].tkn", 0, {"#ALL50_tkn|1"}},
        {"kneb[0].gew", 2, {"#ALL50_gew|1"}},
        {"kneb[0].vne", 0, {"#ALL50_vne|1"}},
        {"kneb[0].bes", 2, {"#ALL50_bes|1"}},
        {"kneb[0].uuk", 0, {"#ALL50_uuk|1"}},
        {"kneb[0].spb", 2, {"#ALL50_spb|1"}},
        {"kneb[0].bfb", 0, {"#ALL50_bfb|1"}},
        {"kneb[0].bnd", 2, {"#ALL50_bnd|1"}},
        {"kneb[0].bbv", 0, {"#ALL50_bbv|1"}},
        {"kneb[0].wme", 2, {"#ALL50_wme|1"}},
        {"kneb[0].wub", 2, {"#ALL50_wub|1"}},
        {"kneb[0].wub", 0, {}},
        {"kneb[0].abs", 2, {"#ALL50_abs|1"}},
        {"kneb[0].not", 2, {"#ALL50_not|1"}},
        {"kneb[0].not", 0, {}},
        {"kneb[0].swh", 0, {"#ALL50_swh|1"}},
        {"kneb[0].dis", 0, {}},
        {"kneb[0].swi", 0, {}},
        {"unb", 2, {"#ALL50_unb|1"}},
        {"kneb", 0, {"#ALL50_kneb|1"}},
    };
    for (const auto& c : cases) {
        KnebRun run;
        run.count(c.segment, c.count);
        EXPECT_EQ(c.problems, run.perform()) << c.segment << " = " << c.count;
    }
}

// A second element of a segment whose check is skipped by the weight level
// runs like the first; a missing required field is a field problem there.
TEST(KnebRecord, WeightLevelSkipsTheGuards)
{
    KnebRun run;
    run.count("kneb[0].bnd", 2);
    run.remove("kneb[0].gew[0].gew_5");
    run.set("kneb[0].uvt[0].uvt_4", "");
    run.remove("kneb[0].uvt[0].uvt_4");
    run.setWeightLevel(2);
    // Only ALL01_uvt_4 (weight 9) runs among the rule checks; field checks
    // have no weight gate. bnd[1] is empty: one problem per required field.
    const Problems problems = run.perform();
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ("kneb[0].uvt[0].uvt_4#ALL01_uvt_4|9", problems.front());
    EXPECT_EQ(32u, problems.size());
    EXPECT_EQ("kneb[0].bnd[1].bnd_1#bnd_1|9", problems[1]);
    EXPECT_EQ("kneb[0].bnd[1].bnd_49#bnd_49|9", problems.back());
}

// ALL01_dis_3_dis_4 weighs 3: it runs up to level 3, alone among the checks
// a file can reach.
TEST(KnebRecord, DiagnosisCheckRunsUpToWeightLevelThree)
{
    for (const pl::Long level : {3, 4}) {
        KnebRun run;
        run.remove("kneb[0].dis[0].dis_3");
        run.setWeightLevel(level);
        const Problems expected = level == 3 ? Problems{"kneb[0].dis[0].dis_3#ALL01_dis_3_dis_4|3"} : Problems{};
        EXPECT_EQ(expected, run.perform()) << "level " << level;
    }
}

}  // namespace
