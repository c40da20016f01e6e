// MAHB on the record of its clean example, changed entry by entry: what the
// structure check keeps a data file from reaching (the cardinality checks,
// message types the type detection rejects), the trace of the rule properties,
// the weight level.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pl/value.h>

#include "record.h"

namespace {

using namespace kavtest;

// Each guard that reports keeps its segment's loop, and the checks after it,
// from running; the rest of the message is clean.
TEST(MahbRecord, CardinalityChecks)
{
    expectRecordCases("MAHB", {
        countCase("unb", 2, {"#ALL50_unb|0|1"}),
        countCase("mahb", 0, {"#ALL50_mahb|0|1"}),
        countCase("mahb[0].unh", 0, {"#ALL50_unh|0|1"}),
        countCase("mahb[0].uvt", 2, {"#ALL50_uvt|0|1"}),
        countCase("mahb[0].vin", 2, {"#ALL50_vin|0|1"}),
        countCase("mahb[0].kdi", 0, {"#ALL50_kdi|0|1"}),
        countCase("mahb[0].kdi", 2, {"#ALL50_kdi|0|1"}),
        countCase("mahb[0].abs", 2, {"#ALL50_abs|0|1"}),
        countCase("mahb[0].swh", 0, {"#ALL50_swh|0|1"}),
        countCase("mahb[0].swi", 3, {}),
        countCase("mahb[0].not", 0, {}),
        countCase("mahb[0].not", 2, {"#ALL50_not|0|1"}),
        countCase("mahb[0].ufb", 0, {"#ALL50_ufb|0|3"}),
        countCase("mahb[0].eti", 2, {"#ALL50_eti|0|1"}),
        countCase("mahb[0].ksd", 0, {"#ALL50_ksd|0|3"}),
    });
}

// Without a kdi element no kdi field check runs; with the faulty field of a
// second kdi element neither.
TEST(MahbRecord, NoKdiFlowBehindItsGuard)
{
    expectRecordCases("MAHB", {{"second kdi with a faulty kdi_8",
                                {setCount("mahb[0].kdi", 2), setValue("mahb[0].kdi[1].kdi_8", "9")},
                                {"#ALL50_kdi|0|1"}}});
}

TEST(MahbRecord, MessageTypesOfUnh2)
{
    const std::string unh2 = "mahb[0].unh[0].unh_2";
    expectRecordCases("MAHB", {
        valueCase(unh2, "SUEB:22:2:01:UV", {}),
        valueCase(unh2, "ABGA:22:2:01:UV", {}),
        valueCase(unh2, "LONA:22:2:01:UV", {"mahb[0].unh[0].unh_2#ALL15_unh_2_1|0|1"}),
        valueCase(unh2, "MAHB:2x:2:01:UV", {"mahb[0].unh[0].unh_2#ALL15_unh_2_3|0|1"}),
    });
}

// Only the long description of ALL15_unh_2_1 names ABGA.
TEST(MahbRecord, Unh21TextsDiffer)
{
    RecordRun run("MAHB");
    run.set("mahb[0].unh[0].unh_2", "LONA:22:2:01:UV");
    ASSERT_EQ(1u, run.perform().size());
    pl::PlausiProblem* problem = run.context().getProblem(0);
    EXPECT_EQ(std::string("ALL15#2#K Es sind nur die Werte 'ABRZ', 'DABE', 'HABE', 'HAVB', 'KNEB', 'KOEB', "
                          "'MAHB', 'NASB', 'RE13', 'STEB', 'VEEB', 'ZWIB', 'LONA' an 1. bis 4. Stelle gültig."),
              problem->getShortDescription());
    EXPECT_EQ(std::string("ALL15#2#K Es sind nur die Werte 'ABGA', 'ABRZ', 'DABE', 'HABE', 'HAVB', 'KNEB', "
                          "'KOEB', 'MAHB', 'NASB', 'RE13', 'STEB', 'VEEB', 'ZWIB', 'LONA' an 1. bis 4. Stelle "
                          "gültig."),
              problem->getLongDescription());
}

// ALL50_uvt and ALL50_kdi count through their rule properties, each in a
// section of its own inside the check's.
TEST(MahbRecord, CountsThroughRuleProperties)
{
    RecordRun run("MAHB", 6);
    run.perform();
    const std::string log = run.log();
    for (const char* check : {"ALL50_uvt", "ALL50_kdi"}) {
        const std::string property = check == std::string("ALL50_uvt") ? "ANZ_UVT_UNGUELTIG" : "ANZ_KDI_UNGUELTIG";
        const std::size_t section = log.find(std::string("--> Prüfung ") + check);
        ASSERT_NE(std::string::npos, section) << check;
        const std::size_t inner = log.find("--> Eigenschaft " + property, section);
        const std::size_t left = log.find(std::string("<-- Prüfung ") + check, section);
        EXPECT_LT(inner, left) << check;
    }
}

// Above weight 1 only the weight-3 and weight-9 checks run; a skipped guard
// lets its loop run.
TEST(MahbRecord, WeightLevel)
{
    RecordRun run("MAHB", 5);
    run.setWeightLevel(2);
    run.remove("mahb[0].kdi[0].kdi_8");
    run.set("mahb[0].kdi[0].kdi_21", "01.03.2022");
    run.set("mahb[0].eti[0].eti_2", "10.30");
    run.remove("mahb[0].uvt[0].uvt_4");
    run.count("mahb[0].not", 2);
    run.count("mahb[0].ksd", 0);
    EXPECT_EQ((Problems{"mahb[0].uvt[0].uvt_4#ALL01_uvt_4|0|9", "mahb[0].kdi[0].kdi_8#ALL01_kdi_8_kdi_19|0|3",
                        "mahb[0].kdi[0].kdi_21#KDI21_kdi_20_kdi_21|0|3", "#ALL50_ksd|0|3"}),
              run.perform());
    EXPECT_NE(std::string::npos, run.log().find("Pruefung wg. Fehlergewichtsschranke ausgelassen: ALL03_eti_2"));
    EXPECT_NE(std::string::npos, run.log().find("Pruefung wg. Fehlergewichtsschranke ausgelassen: ALL50_not"));
}

}  // namespace
