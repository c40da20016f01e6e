// RE13 on the record of its clean example, changed entry by entry: what the
// structure check keeps a data file from reaching (the cardinality checks,
// message types the type detection rejects), ALL50_uvt without a rule
// property.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pl/value.h>

#include "record.h"

namespace {

using namespace kavtest;

// Each guard that reports keeps its segment's loop, and the checks after it,
// from running; the rest of the invoice is clean.
TEST(Re13Record, CardinalityChecks)
{
    expectRecordCases("RE13", {
        countCase("unb", 0, {"#ALL50_unb|0|1"}),
        countCase("re13", 2, {"#ALL50_re13|0|1"}),
        countCase("re13[0].unh", 2, {"#ALL50_unh|0|1"}),
        countCase("re13[0].uvt", 0, {"#ALL50_uvt|0|1"}),
        countCase("re13[0].vin", 0, {"#ALL50_vin|0|1"}),
        countCase("re13[0].ufb", 2, {"#ALL50_ufb|0|1"}),
        // The checks after the rel and kto loops still run; each needs one sri.
        countCase("re13[0].sri", 2, {"#ALL50_sri|0|1"}),
        countCase("re13[0].dis", 0, {}),
        countCase("re13[0].rel", 0, {"#ALL50_rel|0|1"}),
        countCase("re13[0].kto", 0, {"#ALL50_kto|0|1"}),
        countCase("re13[0].abs", 0, {"#ALL50_abs|0|1"}),
        countCase("re13[0].swh", 2, {"#ALL50_swh|0|1"}),
        countCase("re13[0].swi", 0, {}),
        countCase("re13[0].not", 2, {"#ALL50_not|0|1"}),
        countCase("re13[0].tre", 0, {}),
        countCase("re13[0].tre", 2, {"#ALL50_tre|0|1"}),
    });
}

// Without rel the checks after the rel loop do not run, though no rel has
// rel_5.
TEST(Re13Record, NoRelChecksBehindTheirGuard)
{
    expectRecordCases("RE13", {{"no rel, R3 with two kto",
                                {setCount("re13[0].rel", 0), setValue("re13[0].sri[0].sri_2", "3"),
                                 setCount("re13[0].kto", 2), setValue("re13[0].kto[1].kto_1", "1,00"),
                                 setValue("re13[0].kto[1].kto_3", "123456780")},
                                {"#ALL50_rel|0|1"}}});
}

TEST(Re13Record, MessageTypesOfUnh2)
{
    expectRecordCases("RE13",
                      {valueCase("re13[0].unh[0].unh_2", "LONA:22:2:01:UV", {"re13[0].unh[0].unh_2#ALL15_unh_2_1|0|1"})});
}

// RE13 counts uvt directly, without the rule property MAHB goes through.
TEST(Re13Record, Uvt50WithoutRuleProperty)
{
    RecordRun run("RE13", 6);
    run.perform();
    EXPECT_NE(std::string::npos, run.log().find("--> Prüfung ALL50_uvt"));
    EXPECT_EQ(std::string::npos, run.log().find("Eigenschaft ANZ_UVT_UNGUELTIG"));
}

}  // namespace
