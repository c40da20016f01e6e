// Rule runs on the record of the clean example: the checks that a file cannot
// reach (its structure check stops them first), the flow's guards, weight
// levels and the sections of the counting properties.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "record.h"

namespace {

using namespace kavtest;

// An occurrence problem skips the whole segment and the checks after its
// loop; it carries no reference field.
TEST(DabeRecord, OccurrenceChecksGuardTheirSegments)
{
    expectRecordCases("DABE", {
        countCase("unb", 2, {"#ALL50_unb|0|1"}),
        countCase("dabe", 0, {"#ALL50_dabe|0|1"}),
        countCase("dabe[0].unh", 0, {"#ALL50_unh|0|1"}),
        // Without the one uvt neither UVT41 nor the two date orders report.
        countCase("dabe[0].uvt", 2, {"#ALL50_uvt|0|1"}),
        countCase("dabe[0].vin", 0, {"#ALL50_vin|0|1"}),
        countCase("dabe[0].ufb", 2, {"#ALL50_ufb|0|1"}),
        countCase("dabe[0].eti", 2, {"#ALL50_eti|0|1"}),
        countCase("dabe[0].ksd", 0, {"#ALL50_ksd|0|1"}),
        countCase("dabe[0].ufd", 2, {"#ALL50_ufd|0|1"}),
        countCase("dabe[0].ufd", 0, {}),
        countCase("dabe[0].ebh", 2, {"#ALL50_ebh|0|1"}),
        countCase("dabe[0].ebh", 0, {}),
        countCase("dabe[0].bef", 0, {"#ALL50_bef|0|1"}),
        countCase("dabe[0].tdh", 2, {"#ALL50_tdh|0|1"}),
        countCase("dabe[0].bed", 0, {"#ALL50_bed|0|1"}),
        countCase("dabe[0].beh", 0, {"#ALL50_beh|0|1"}),
        countCase("dabe[0].afb", 2, {"#ALL50_afb|0|1"}),
        countCase("dabe[0].kon", 0, {"#ALL50_kon|0|1"}),
        countCase("dabe[0].sri", 2, {"#ALL50_sri|0|1"}),
        countCase("dabe[0].abs", 0, {"#ALL50_abs|0|1"}),
        countCase("dabe[0].not", 2, {"#ALL50_not|0|1"}),
        countCase("dabe[0].swh", 2, {"#ALL50_swh|0|1"}),
        // The text says "at most once"; the check wants exactly once, so
        // ALL01_vav_1 after the loop does not run either.
        countCase("dabe[0].vav", 0, {"#ALL50_vav|0|1"}),
        countCase("dabe[0].vav", 2, {"#ALL50_vav|0|1"}),
        countCase("dabe[0].wbe", 2, {"#ALL50_wbe|0|1"}),
        countCase("dabe[0].wbe", 0, {}),
    });
}

// A message identifier whose type or version is wrong does not reach the
// rules from a file (the check module finds no rule set for it); on a record
// each position check reports its own part.
TEST(DabeRecord, MessageIdentifierParts)
{
    const std::string unh2 = "dabe[0].unh[0].unh_2";
    expectRecordCases("DABE", {
        valueCase(unh2, "DABE:22:2:01:UV", {}),
        valueCase(unh2, "dabe:22:2:01:UV", {"dabe[0].unh[0].unh_2#ALL15_unh_2_1|0|1"}),
        valueCase(unh2, "LONA:22:2:01:UV", {"dabe[0].unh[0].unh_2#ALL15_unh_2_1|0|1"}),
        valueCase(unh2, "DABE:2X:2:01:UV", {"dabe[0].unh[0].unh_2#ALL15_unh_2_3|0|1"}),
        valueCase(unh2, "DABE:22-2:01:UV", {"dabe[0].unh[0].unh_2#ALL15_unh_2_4|0|1"}),
        valueCase(unh2, "DABE:22:X:01:UV", {"dabe[0].unh[0].unh_2#ALL15_unh_2_5|0|1"}),
        valueCase(unh2, "DABE:22:2.01:UV", {"dabe[0].unh[0].unh_2#ALL15_unh_2_6|0|1"}),
        valueCase(unh2, "DABE:22:2:0X:UV", {"dabe[0].unh[0].unh_2#ALL15_unh_2_7|0|1"}),
    });
}

// The date orders and UVT41 need exactly one uvt; the ALL06 of eti and beh
// their own segment once too.
TEST(DabeRecord, DateOrdersNeedOneElementEach)
{
    const Change accident = setValue("dabe[0].uvt[0].uvt_4", "15.03.2022");
    const Change birth = setValue("dabe[0].vin[0].vin_9", "16.03.2022");
    expectRecordCases("DABE", {
        {"one vin", {accident, birth, setCount("dabe[0].vin", 1)},
         {"dabe[0].uvt[0].uvt_4#UVT41_uvt_4_vin_9|0|1", "dabe[0].eti[0].eti_1#ALL06_eti_1_uvt_4|0|1",
          "dabe[0].beh[0].beh_6#ALL06_beh_6_uvt_4|0|1"}},
        {"two uvt", {accident, birth, setCount("dabe[0].uvt", 2)}, {"#ALL50_uvt|0|1"}},
        {"two eti", {accident, birth, setCount("dabe[0].eti", 2)},
         {"dabe[0].uvt[0].uvt_4#UVT41_uvt_4_vin_9|0|1", "#ALL50_eti|0|1",
          "dabe[0].beh[0].beh_6#ALL06_beh_6_uvt_4|0|1"}},
    });
}

// At level 2 or 3 the weight-1 checks are skipped and the weight-3 ones run;
// field checks know no weight.
TEST(DabeRecord, WeightLevelSkipsLighterChecks)
{
    const std::vector<Change> faults = {setValue("dabe[0].bed[0].bed_1", "1"), removeValue("dabe[0].abs[0].abs_8"),
                                        setValue("dabe[0].wbe[0].wbe_1", "3")};
    expectRecordCases("DABE", {
        {"level 1", faults,
         {"dabe[0].bed[0].bed_2#ALL01_bed_1_bed_2|0|3", "#ALL01_abs_8|0|1", "dabe[0].wbe[0].wbe_1#wbe_1|4|9"}, 1},
        {"level 3", faults, {"dabe[0].bed[0].bed_2#ALL01_bed_1_bed_2|0|3", "dabe[0].wbe[0].wbe_1#wbe_1|4|9"}, 3},
        {"level 4", faults, {"dabe[0].wbe[0].wbe_1#wbe_1|4|9"}, 4},
    });
}

// The counting properties open their own section inside the check's.
TEST(DabeRecord, CountingPropertyRunsInsideItsCheck)
{
    RecordRun run("DABE", 5);
    run.count("dabe[0].beh", 0);
    EXPECT_EQ(Problems{"#ALL50_beh|0|1"}, run.perform());
    const std::string log = run.log();
    const auto check = log.find("--> Prüfung ALL50_beh");
    const auto property = log.find("--> Eigenschaft ANZ_BEH_UNGUELTIG");
    const auto propertyEnd = log.find("<-- Eigenschaft ANZ_BEH_UNGUELTIG");
    const auto checkEnd = log.find("<-- Prüfung ALL50_beh");
    ASSERT_NE(std::string::npos, check) << log;
    EXPECT_LT(check, property);
    EXPECT_LT(property, propertyEnd);
    EXPECT_LT(propertyEnd, checkEnd);
    EXPECT_NE(std::string::npos, checkEnd);
}

// Conditions evaluated as written: a value that does not convert is no
// missing value, so the presence rules stay silent about it.
TEST(DabeRecord, InconvertibleValueIsNotMissing)
{
    const Change oneVav = setCount("dabe[0].vav", 1);
    expectRecordCases("DABE", {
        {"procedure detail",
         {oneVav, setValue("dabe[0].vav[0].vav_1", "1"), setValue("dabe[0].vav[0].vav_2", "ab"),
          setValue("dabe[0].vav[0].vav_3", "5")},
         {"dabe[0].vav[0].vav_2#vav_2|2|9"}},
        {"start of unfitness", {oneVav, setValue("dabe[0].afb[0].afb_4", "31.02.2022")},
         {"dabe[0].afb[0].afb_4#afb_4|2|9"}},
        {"special costs", {oneVav, setValue("dabe[0].rel[1].rel_5", "3,1x")}, {"dabe[0].rel[1].rel_5#rel_5|2|9"}},
    });
}

}  // namespace
