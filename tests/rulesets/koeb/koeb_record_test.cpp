// KOEB rule runs on records filled from the clean example: the checks that
// the structure check keeps a data file from reaching, the guards of the
// body flow and the rule functions of the body.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"
#include "ruleset_extras.h"
#include "koeb/koeb.h"

namespace {

class KoebRun : public kavtest::ExampleRecordRun {
public:
    KoebRun() : ExampleRecordRun(kavtest::examplePath("KOEB"), loadPlausiKOEB_22_2_01) {}
};

using Problems = std::vector<std::string>;

TEST(KoebRecord, CleanRecordHasNoProblem) { EXPECT_EQ(Problems{}, KoebRun().perform()); }

// A cardinality check that reports keeps its segment's loop from running,
// and what stands behind it in the flow too.
TEST(KoebRecord, CardinalityChecksGuardTheirSegments)
{
    const struct {
        const char* segment;
        int count;
        Problems problems;
    } cases[] = {
        {"koeb[0].unh", 0, {"#ALL50_unh|1"}},
        {"koeb[0].uvt", 2, {"#ALL50_uvt|1"}},
        {"koeb[0].vin", 0, {"#ALL50_vin|1"}},
        {"koeb[0].anl", 2, {"#ALL50_anl|1"}},
        {"koeb[0].auf", 0, {"#ALL50_auf|1"}},
        {"koeb[0].abs", 2, {"#ALL50_abs|1"}},
        {"koeb[0].swh", 0, {"#ALL50_swh|1"}},
        {"koeb[0].tko", 2, {"#ALL50_tko|1"}},
        {"koeb[0].not", 2, {"#ALL50_not|1"}},
        {"koeb[0].not", 0, {}},
        {"koeb[0].bem", 0, {}},
        {"koeb[0].dis", 0, {}},
        {"koeb[0].swi", 0, {}},
        // Without bek there is nothing to pair: atm and son are too many.
        {"koeb[0].bek", 0, {"#ALL50_atm|1", "#ALL50_son|1", "#ALL50_bem|1"}},
        {"unb", 2, {"#ALL50_unb|1"}},
        {"koeb", 0, {"#ALL50_koeb|1"}},
    };
    for (const auto& c : cases) {
        KoebRun run;
        run.count(c.segment, c.count);
        EXPECT_EQ(c.problems, run.perform()) << c.segment << " = " << c.count;
    }
}

// Only with every time point of atm given are the atm pairing checks run;
// one bek without a time point stops all of atm, son and bem.
TEST(KoebRecord, MissingTimePointsStopThePairings)
{
    {
        KoebRun run;
        run.remove("koeb[0].atm[0].atm_1");
        run.set("koeb[0].atm[1].atm_1", "3");
        EXPECT_EQ((Problems{"koeb[0].atm[0].atm_1#atm_1|9"}), run.perform());
    }
    {
        KoebRun run;
        run.remove("koeb[0].bek[0].bek_1");
        run.remove("koeb[0].bek[1].bek_1");
        run.set("koeb[0].atm[1].atm_1", "3");
        // Two missing time points are the same time point.
        EXPECT_EQ((Problems{"koeb[0].bek[0].bek_1#BEK01_bek_1_bek_1|1"}), run.perform());
    }
}

// With two uvt elements the uvt segment does not run, yet the first one's
// accident date still reaches every bek element.
TEST(KoebRecord, AccidentDateOfTheFirstUvtReachesTheExaminations)
{
    KoebRun run;
    run.count("koeb[0].uvt", 2);
    run.set("koeb[0].bek[1].bek_2", "28.02.2022");
    EXPECT_EQ((Problems{"#ALL50_uvt|1", "#ALL06_bek_2_wert_uvt_4|1"}), run.perform());
}

}  // namespace
