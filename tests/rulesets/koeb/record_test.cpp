// KOEB rule runs on the clean example's record, changed entry by entry: the
// checks that the structure check keeps a data file from reaching, the guards
// of the body flow and the rule functions of the body.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "record.h"

namespace {

using namespace kavtest;

// A cardinality check that reports keeps its segment's loop from running,
// and what stands behind it in the flow too.
TEST(KoebRecord, CardinalityChecksGuardTheirSegments)
{
    expectRecordCases("KOEB", {
        countCase("koeb[0].unh", 0, {"#ALL50_unh|0|1"}),
        countCase("koeb[0].uvt", 2, {"#ALL50_uvt|0|1"}),
        countCase("koeb[0].vin", 0, {"#ALL50_vin|0|1"}),
        countCase("koeb[0].anl", 2, {"#ALL50_anl|0|1"}),
        countCase("koeb[0].auf", 0, {"#ALL50_auf|0|1"}),
        countCase("koeb[0].abs", 2, {"#ALL50_abs|0|1"}),
        countCase("koeb[0].swh", 0, {"#ALL50_swh|0|1"}),
        countCase("koeb[0].tko", 2, {"#ALL50_tko|0|1"}),
        countCase("koeb[0].not", 2, {"#ALL50_not|0|1"}),
        countCase("koeb[0].not", 0, {}),
        countCase("koeb[0].bem", 0, {}),
        countCase("koeb[0].dis", 0, {}),
        countCase("koeb[0].swi", 0, {}),
        // Without bek there is nothing to pair: atm and son are too many.
        countCase("koeb[0].bek", 0, {"#ALL50_atm|0|1", "#ALL50_son|0|1", "#ALL50_bem|0|1"}),
        countCase("unb", 2, {"#ALL50_unb|0|1"}),
        countCase("koeb", 0, {"#ALL50_koeb|0|1"}),
    });
}

// Only with every time point of atm given are the atm pairing checks run;
// one bek without a time point stops all of atm, son and bem.
TEST(KoebRecord, MissingTimePointsStopThePairings)
{
    const Change thirdTimePoint = setValue("koeb[0].atm[1].atm_1", "3");
    expectRecordCases("KOEB", {
        {"first atm without time point", {removeValue("koeb[0].atm[0].atm_1"), thirdTimePoint},
         {"koeb[0].atm[0].atm_1#atm_1|1|9"}},
        // Two missing time points are the same time point.
        {"two bek without time point",
         {removeValue("koeb[0].bek[0].bek_1"), removeValue("koeb[0].bek[1].bek_1"), thirdTimePoint},
         {"koeb[0].bek[0].bek_1#BEK01_bek_1_bek_1|0|1"}},
    });
}

// With two uvt elements the uvt segment does not run, yet the first one's
// accident date still reaches every bek element.
TEST(KoebRecord, AccidentDateOfTheFirstUvtReachesTheExaminations)
{
    expectRecordCases("KOEB", {{"two uvt, bek before the accident",
                                {setCount("koeb[0].uvt", 2), setValue("koeb[0].bek[1].bek_2", "28.02.2022")},
                                {"#ALL50_uvt|0|1", "#ALL06_bek_2_wert_uvt_4|0|1"}}});
}

}  // namespace
