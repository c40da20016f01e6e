// SUEB rule runs on the clean example's record, changed entry by entry: the
// checks that the structure check keeps a data file from reaching (the
// cardinalities, the root checks) and the guards they put around the segment
// loops; and what the rule-set object answers of itself: dispatchers,
// catalogue rows, field checks.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pl/context.h>
#include <pl/datarecord.h>
#include <pl/exception.h>
#include <pl/problem.h>

#include "common/rules.h"
#include "composed_tables.h"
#include "record.h"

namespace {

using namespace kavtest;

// A cardinality check that reports keeps its segment's loop from running,
// and the cross-segment checks behind it too; every other guard still runs.
TEST(SuebRecord, CardinalityChecksGuardTheirSegments)
{
    expectRecordCases("SUEB", {
        countCase("sueb[0].unh", 0, {"#ALL50_unh|0|1"}),
        countCase("sueb[0].uvt", 2, {"#ALL50_uvt|0|1"}),
        countCase("sueb[0].vin", 0, {"#ALL50_vin|0|1"}),
        countCase("sueb[0].anl", 2, {"#ALL50_anl|0|1"}),
        countCase("sueb[0].tsu", 0, {"#ALL50_tsu|0|1"}),
        countCase("sueb[0].gew", 2, {"#ALL50_gew|0|1"}),
        countCase("sueb[0].vne", 0, {"#ALL50_vne|0|1"}),
        countCase("sueb[0].bes", 2, {"#ALL50_bes|0|1"}),
        countCase("sueb[0].uuk", 0, {"#ALL50_uuk|0|1"}),
        countCase("sueb[0].spb", 2, {"#ALL50_spb|0|1"}),
        countCase("sueb[0].bfb", 0, {"#ALL50_bfb|0|1"}),
        countCase("sueb[0].bns", 2, {"#ALL50_bns|0|1"}),
        countCase("sueb[0].bbv", 0, {"#ALL50_bbv|0|1"}),
        countCase("sueb[0].wme", 2, {"#ALL50_wme|0|1"}),
        countCase("sueb[0].wub", 2, {"#ALL50_wub|0|1"}),
        countCase("sueb[0].abs", 2, {"#ALL50_abs|0|1"}),
        countCase("sueb[0].not", 2, {"#ALL50_not|0|1"}),
        countCase("sueb[0].swh", 0, {"#ALL50_swh|0|1"}),
        countCase("sueb[0].dis", 0, {}),
        countCase("sueb[0].swi", 0, {}),
        countCase("unb", 2, {"#ALL50_unb|0|1"}),
        countCase("sueb", 0, {"#ALL50_sueb|0|1"}),
    });
}

// Without gew, neither its loop nor ALL01_gew_7 and ALL01_gew_8 run; two uvt
// skip UVT41; a wrong unb count still lets the body be checked.
TEST(SuebRecord, CrossSegmentChecksRunOnlyBehindTheirGuard)
{
    expectRecordCases("SUEB", {{"no gew, two uvt, no unb",
                                {removeValue("sueb[0].gew[0].gew_7"), removeValue("sueb[0].gew[0].gew_8"),
                                 setCount("sueb[0].gew", 0), setValue("sueb[0].vin[0].vin_9", "02.03.2022"),
                                 setCount("sueb[0].uvt", 2), setCount("unb", 0), removeValue("sueb[0].abs[0].abs_8")},
                                {"#ALL50_unb|0|1", "#ALL50_uvt|0|1", "#ALL50_gew|0|1", "#ALL01_abs_8|0|1"}}});
}

// At a weight level of 4 the weight-3 check of dis and the weight-1 checks
// are skipped, ALL01_uvt_4 (weight 9) runs; every guard opens, so the second
// bns element is checked field by field.
TEST(SuebRecord, WeightLevelSkipsTheLighterChecks)
{
    RecordRun run("SUEB");
    run.remove("sueb[0].uvt[0].uvt_4");
    run.remove("sueb[0].dis[0].dis_3");
    run.remove("sueb[0].gew[0].gew_7");
    run.count("sueb[0].bns", 2);
    run.setWeightLevel(4);
    const Problems problems = run.perform();
    ASSERT_EQ(47u, problems.size());  // ALL01_uvt_4 and the 46 mandatory fields of bns[1]
    EXPECT_EQ("sueb[0].uvt[0].uvt_4#ALL01_uvt_4|0|9", problems.front());
    EXPECT_EQ("sueb[0].bns[1].bns_1#bns_1|1|9", problems[1]);
    EXPECT_EQ("sueb[0].bns[1].bns_58#bns_58|1|9", problems.back());
}

// The problem factory's rows where SUEB's catalogue is particular; ids it
// lacks are refused.
TEST(SuebConstruction, ProblemFactory)
{
    RecordRun run("SUEB");
    pl::SimpleDataRecord record;
    pl::PlausiContext plausiContext(&record);
    pl::RuntimeContext context(&plausiContext, &run.plausi());
    const auto& tables = kavtest::composedTables("SUEB").all;
    for (const char* id : {"ALL50_dis", "ALL50_swi", "all01_gew_7", "ALL03_ass_5"}) {
        try {
            kavrel::createProblem(&context, tables, id);
            ADD_FAILURE() << id;
        } catch (const pl::PlausiException& e) {
            EXPECT_EQ(pl::EXCEPTION_INVALID_ARGUMENT, e.getType()) << id;
            EXPECT_STREQ("Ungueltiger Pruefschluessel.", e.getMessage()) << id;
        }
    }
    pl::PlausiProblem* gew4 = kavrel::createProblem(&context, tables, "ALL01_gew_3_gew_4");
    EXPECT_STREQ("", gew4->getCorrectionInfo());
    EXPECT_STREQ("gew", gew4->getReferenceTopic());
    pl::PlausiProblem* uvt4 = kavrel::createProblem(&context, tables, "ALL01_uvt_4");
    EXPECT_EQ(9, uvt4->getWeight());
    pl::PlausiProblem* gew7 = kavrel::createProblem(&context, tables, "ALL01_gew_7");
    EXPECT_STREQ("sueb", gew7->getReferenceTopic());
    EXPECT_STREQ("Korrigieren Sie bitte Ihre Angabe.", gew7->getCorrectionInfo());
    EXPECT_STREQ("sueb_file", kavrel::createProblem(&context, tables, "ALL50_sueb")->getReferenceTopic());
    EXPECT_EQ(3, kavrel::createProblem(&context, tables, "ALL01_dis_3_dis_4")->getWeight());
    pl::PlausiProblem* uuk4 = kavrel::createProblem(&context, tables, "uuk_4");
    EXPECT_STREQ("An anderen Gelenken", uuk4->getFieldDisplayName());
    EXPECT_EQ(200, uuk4->getFieldLength());
    EXPECT_STREQ("Fortlaufende Nummer des Berichts",
                 kavrel::createProblem(&context, tables, "unb_6")->getFieldDisplayName());
    pl::PlausiProblem* angle = kavrel::createProblem(&context, tables, "bns_19");
    EXPECT_STREQ("-360 <= x <= 360", angle->getFieldValueSpace());
    EXPECT_EQ(pl::FT_INTEGER, angle->getFieldType());
}

// uuk_4 has its procedure though no file can carry it; unb fields are found
// under "unb." only.
}  // namespace
