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

TEST(VeebRecord, CleanRecordHasNoProblem) { expectRecordCases("VEEB", {{"clean record", {}, {}}}); }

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

TEST(VeebConstruction, NameStampAndDispatchers)
{
    RecordRun run("VEEB");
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
    EXPECT_EQ(0u, text.find("<!DOCTYPE veeb_file [<!ELEMENT veeb_file (unb, veeb)>"));
    EXPECT_NE(std::string::npos, text.find("ver_10?,ver_11?"));
}

// VEEB's catalogue: its 11 body segments and unb, 74 fields and 5 helper
// members, 7 value lists, 45 rule ids and 74 field ids; the field checks are
// found by their own segments' paths only.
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

    RecordRun run("VEEB");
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
    RecordRun run("VEEB");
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
