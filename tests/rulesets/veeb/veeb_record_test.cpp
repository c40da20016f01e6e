// VEEB rule runs on hand-filled data records: the checks that the structure
// check keeps a data file from reaching (the cardinalities, the root checks)
// and the guards they put around the segment loops; and what the rule-set
// object answers of itself.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pl/exception.h>

#include "ruleset_extras.h"
#include "support.h"
#include "composed_tables.h"
#include "veeb/veeb.h"

namespace {

class VeebRun : public kavtest::ExampleRecordRun {
public:
    VeebRun() : ExampleRecordRun(abrztest::sourcePath("examples/veeb-beispiel.xml"), loadPlausiVEEB_22_2_01) {}
};

using Problems = std::vector<std::string>;

TEST(VeebRecord, CleanRecordHasNoProblem) { EXPECT_EQ(Problems{}, VeebRun().perform()); }

// A cardinality check that reports keeps its segment's loop from running,
// and the cross-segment check behind it too; every other guard still runs.
TEST(VeebRecord, CardinalityChecksGuardTheirSegments)
{
    const struct {
        const char* segment;
        int count;
        Problems problems;
    } cases[] = {
        {"veeb[0].unh", 0, {"#ALL50_unh|1"}},
        {"veeb[0].uvt", 2, {"#ALL50_uvt|1"}},
        {"veeb[0].vin", 0, {"#ALL50_vin|1"}},
        {"veeb[0].anl", 2, {"#ALL50_anl|1"}},
        {"veeb[0].ver", 0, {"#ALL50_ver|1"}},
        {"veeb[0].svb", 2, {"#ALL50_svb|1"}},
        {"veeb[0].ass", 0, {"#ALL50_ass|1"}},
        {"veeb[0].abs", 2, {"#ALL50_abs|1"}},
        {"veeb[0].swh", 0, {"#ALL50_swh|1"}},
        {"veeb[0].not", 2, {"#ALL50_not|1"}},
        {"veeb[0].not", 0, {}},
        {"veeb[0].swi", 0, {}},
        {"unb", 2, {"#ALL50_unb|1"}},
        {"veeb", 0, {"#ALL50_veeb|1"}},
    };
    for (const auto& c : cases) {
        VeebRun run;
        run.count(c.segment, c.count);
        EXPECT_EQ(c.problems, run.perform()) << c.segment << " = " << c.count;
    }
}

// Two uvt elements skip UVT41 with the uvt loop; a missing abs_8 in a second
// abs element is not looked at.
TEST(VeebRecord, CrossSegmentChecksRunOnlyBehindTheirGuard)
{
    VeebRun run;
    run.set("veeb[0].vin[0].vin_9", "02.03.2022");
    run.count("veeb[0].uvt", 2);
    run.remove("veeb[0].abs[0].abs_8");
    run.count("veeb[0].abs", 2);
    EXPECT_EQ((Problems{"#ALL50_uvt|1", "#ALL50_abs|1"}), run.perform());
}

// At a weight level of 2 only ALL01_uvt_4 (weight 9) among the rule checks
// runs; every guard opens, so all five ver elements are checked.
TEST(VeebRecord, WeightLevelSkipsTheGuards)
{
    VeebRun run;
    run.remove("veeb[0].uvt[0].uvt_4");
    run.remove("veeb[0].abs[0].abs_8");
    run.count("veeb[0].ver", 5);
    run.setWeightLevel(2);
    EXPECT_EQ((Problems{"veeb[0].uvt[0].uvt_4#ALL01_uvt_4|9", "veeb[0].ver[2].ver_20#ver_20|9",
                        "veeb[0].ver[3].ver_20#ver_20|9", "veeb[0].ver[4].ver_20#ver_20|9"}),
              run.perform());
}

TEST(VeebConstruction, NameStampAndDispatchers)
{
    VeebRun run;
    pl::Plausi& p = run.plausi();
    EXPECT_STREQ("VEEB_22_2_01", p.getRuleSetName());
    const std::string stamp = p.getBuildStamp();
    EXPECT_EQ(15u, stamp.size());
    EXPECT_EQ('_', stamp[8]);
    pl::PlausiContext context(nullptr);
    for (const char* name : {"Strukturbeschreibung", "StandardAblauf"}) {
        try {
            std::unique_ptr<pl::Value>(p.performFunction(name, &context));
            ADD_FAILURE() << name;
        } catch (const pl::PlausiException& e) {
            EXPECT_EQ(pl::EXCEPTION_UNKNOWN_PROCEDURE, e.getType());
            EXPECT_STREQ(name, e.getMessage());
        }
    }
    std::unique_ptr<pl::Value> description(p.performFunction("strukturbeschreibung", &context));
    const std::string text = description->asString();
    EXPECT_EQ(816u, text.size());
    EXPECT_EQ(0u, text.find("<!DOCTYPE veeb_file [<!ELEMENT veeb_file (unb, veeb)>"));
    EXPECT_NE(std::string::npos, text.find("ver_10?,ver_11?"));
}

// The composed tables hold the counts of VEEB's Parts; ids of other rule
// sets are unknown to the problem factory.
TEST(VeebConstruction, CatalogueAndFieldChecks)
{
    const auto& t = VEEB_22_2_01::kTables;
    EXPECT_EQ(12, t.segmentCount);
    EXPECT_EQ(79, t.fieldCount);
    EXPECT_EQ(7, t.valueListCount);
    EXPECT_EQ(119, t.problemCount);
    int ruleIds = 0;
    for (int i = 0; i < t.problemCount; ++i) {
        ruleIds += kavrel::tables::isFieldProblem(t.problems[i]) ? 0 : 1;
    }
    EXPECT_EQ(45, ruleIds);

    VeebRun run;
    pl::PlausiContext context(nullptr);
    for (const char* path : {"unb[0].unb_9", "veeb[0].ver[0].ver_20", "veeb[0].ass[0].ass_6"}) {
        EXPECT_NO_THROW(run.plausi().performFieldCheck(path, &context)) << path;
    }
    for (const char* path : {"veeb[0].dis[0].dis_3", "veeb[0].unb[0].unb_9"}) {
        EXPECT_THROW(run.plausi().performFieldCheck(path, &context), pl::PlausiException) << path;
    }
}

TEST(VeebConstruction, ValueListKeys)
{
    VeebRun run;
    pl::Plausi& p = run.plausi();
    auto* age = dynamic_cast<pl::Classification*>(p.getClassificationByCode("#ALTER"));
    ASSERT_NE(nullptr, age);
    EXPECT_EQ(5, age->getNumOfClassifications());
    auto* woman = dynamic_cast<pl::Classification*>(p.getClassificationByValue("#MANN_FRAU.'Frau'"));
    ASSERT_NE(nullptr, woman);
    EXPECT_STREQ("1", woman->getCode()->asString());
    EXPECT_FALSE(p.getClassificationByCode("#MANN_FRAU.'Frau'")->isValid());
    EXPECT_FALSE(p.getClassificationByCode("#MANN_FRAU.0")->isValid());
    EXPECT_NE(nullptr, dynamic_cast<pl::Classification*>(p.getClassificationByCode("#M_W_D_X.m")));
    auto* top = dynamic_cast<pl::Classification*>(
        p.getClassificationByValue("#PROZENT_VERBRANNTE_KOERPERFLAECHE.'91-100 Prozent'"));
    ASSERT_NE(nullptr, top);
    EXPECT_STREQ("10", top->getCode()->asString());
}

}  // namespace
