// VEEB rule runs on the clean example's record, changed entry by entry: the
// checks that the structure check keeps a data file from reaching (the
// cardinalities, the root checks) and the guards they put around the segment
// loops; and what the rule-set object answers of itself.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pl/exception.h>

#include "composed_tables.h"
#include "record.h"

namespace {

using namespace kavtest;

// A cardinality check that reports keeps its segment's loop from running,
// and the cross-segment check behind it too; every other guard still runs.
TEST(VeebRecord, CardinalityChecksGuardTheirSegments)
{
    expectRecordCases("VEEB", {
        countCase("veeb[0].unh", 0, {"#ALL50_unh|0|1"}),
        countCase("veeb[0].uvt", 2, {"#ALL50_uvt|0|1"}),
        countCase("veeb[0].vin", 0, {"#ALL50_vin|0|1"}),
        countCase("veeb[0].anl", 2, {"#ALL50_anl|0|1"}),
        countCase("veeb[0].ver", 0, {"#ALL50_ver|0|1"}),
        countCase("veeb[0].svb", 2, {"#ALL50_svb|0|1"}),
        countCase("veeb[0].ass", 0, {"#ALL50_ass|0|1"}),
        countCase("veeb[0].abs", 2, {"#ALL50_abs|0|1"}),
        countCase("veeb[0].swh", 0, {"#ALL50_swh|0|1"}),
        countCase("veeb[0].not", 2, {"#ALL50_not|0|1"}),
        countCase("veeb[0].not", 0, {}),
        countCase("veeb[0].swi", 0, {}),
        countCase("unb", 2, {"#ALL50_unb|0|1"}),
        countCase("veeb", 0, {"#ALL50_veeb|0|1"}),
    });
}

// Two uvt elements skip UVT41 with the uvt loop; a missing abs_8 in a second
// abs element is not looked at.
TEST(VeebRecord, CrossSegmentChecksRunOnlyBehindTheirGuard)
{
    expectRecordCases("VEEB", {{"two uvt, two abs",
                                {setValue("veeb[0].vin[0].vin_9", "02.03.2022"), setCount("veeb[0].uvt", 2),
                                 removeValue("veeb[0].abs[0].abs_8"), setCount("veeb[0].abs", 2)},
                                {"#ALL50_uvt|0|1", "#ALL50_abs|0|1"}}});
}

// At a weight level of 2 only ALL01_uvt_4 (weight 9) among the rule checks
// runs; every guard opens, so all five ver elements are checked.
TEST(VeebRecord, WeightLevelSkipsTheGuards)
{
    expectRecordCases("VEEB", {{"no uvt_4, no abs_8, five ver",
                                {removeValue("veeb[0].uvt[0].uvt_4"), removeValue("veeb[0].abs[0].abs_8"),
                                 setCount("veeb[0].ver", 5)},
                                {"veeb[0].uvt[0].uvt_4#ALL01_uvt_4|0|9", "veeb[0].ver[2].ver_20#ver_20|1|9",
                                 "veeb[0].ver[3].ver_20#ver_20|1|9", "veeb[0].ver[4].ver_20#ver_20|1|9"},
                                2}});
}

}  // namespace
