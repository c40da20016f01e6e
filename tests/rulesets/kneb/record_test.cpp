// KNEB rule runs on the clean example's record, changed entry by entry: the
// checks that the structure check keeps a data file from reaching (the
// cardinalities, the root checks) and the guards they put around the segment
// loops.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "record.h"

namespace {

using namespace kavtest;

// A cardinality check that reports keeps its segment's loop from running,
// and the cross-segment check behind it too.
TEST(KnebRecord, CardinalityChecksGuardTheirSegments)
{
    expectRecordCases("KNEB", {
        countCase("kneb[0].unh", 0, {"#ALL50_unh|0|1"}),
        countCase("kneb[0].uvt", 2, {"#ALL50_uvt|0|1"}),
        countCase("kneb[0].vin", 0, {"#ALL50_vin|0|1"}),
        countCase("kneb[0].anl", 2, {"#ALL50_anl|0|1"}),
        countCase("kneb[0].tkn", 0, {"#ALL50_tkn|0|1"}),
        countCase("kneb[0].gew", 2, {"#ALL50_gew|0|1"}),
        countCase("kneb[0].vne", 0, {"#ALL50_vne|0|1"}),
        countCase("kneb[0].bes", 2, {"#ALL50_bes|0|1"}),
        countCase("kneb[0].uuk", 0, {"#ALL50_uuk|0|1"}),
        countCase("kneb[0].spb", 2, {"#ALL50_spb|0|1"}),
        countCase("kneb[0].bfb", 0, {"#ALL50_bfb|0|1"}),
        countCase("kneb[0].bnd", 2, {"#ALL50_bnd|0|1"}),
        countCase("kneb[0].bbv", 0, {"#ALL50_bbv|0|1"}),
        countCase("kneb[0].wme", 2, {"#ALL50_wme|0|1"}),
        countCase("kneb[0].wub", 2, {"#ALL50_wub|0|1"}),
        countCase("kneb[0].wub", 0, {}),
        countCase("kneb[0].abs", 2, {"#ALL50_abs|0|1"}),
        countCase("kneb[0].not", 2, {"#ALL50_not|0|1"}),
        countCase("kneb[0].not", 0, {}),
        countCase("kneb[0].swh", 0, {"#ALL50_swh|0|1"}),
        countCase("kneb[0].dis", 0, {}),
        countCase("kneb[0].swi", 0, {}),
        countCase("unb", 2, {"#ALL50_unb|0|1"}),
        countCase("kneb", 0, {"#ALL50_kneb|0|1"}),
    });
}

// A second element of a segment whose check is skipped by the weight level
// runs like the first; a missing required field is a field problem there.
TEST(KnebRecord, WeightLevelSkipsTheGuards)
{
    RecordRun run("KNEB");
    run.count("kneb[0].bnd", 2);
    run.remove("kneb[0].gew[0].gew_5");
    run.set("kneb[0].uvt[0].uvt_4", "");
    run.remove("kneb[0].uvt[0].uvt_4");
    run.setWeightLevel(2);
    // Only ALL01_uvt_4 (weight 9) runs among the rule checks; field checks
    // have no weight gate. bnd[1] is empty: one problem per required field.
    const Problems problems = run.perform();
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ("kneb[0].uvt[0].uvt_4#ALL01_uvt_4|0|9", problems.front());
    EXPECT_EQ(32u, problems.size());
    EXPECT_EQ("kneb[0].bnd[1].bnd_1#bnd_1|1|9", problems[1]);
    EXPECT_EQ("kneb[0].bnd[1].bnd_49#bnd_49|1|9", problems.back());
}

// ALL01_dis_3_dis_4 weighs 3: it runs up to level 3, alone among the checks
// a file can reach.
TEST(KnebRecord, DiagnosisCheckRunsUpToWeightLevelThree)
{
    const Change noCode = removeValue("kneb[0].dis[0].dis_3");
    expectRecordCases("KNEB", {
        {"level 3", {noCode}, {"kneb[0].dis[0].dis_3#ALL01_dis_3_dis_4|0|3"}, 3},
        {"level 4", {noCode}, {}, 4},
    });
}

}  // namespace
