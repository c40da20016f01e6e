// Rule runs on the record of the clean example: the occurrence checks that
// the structure check leaves no data file to reach, and what each guard
// leaves out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "record.h"

namespace {

using namespace kavtest;

// A segment count the structure description does not allow: the guard
// reports without a reference field and its segment's loop and the checks
// after it do not run (the checks of the count 0 cases would otherwise
// report the element's missing fields).
TEST(VerbRecord, OccurrenceGuards)
{
    expectRecordCases("VERB", {
        countCase("verb[0].unh", 0, {"#ALL50_unh|0|1"}),
        countCase("verb[0].uvt", 2, {"#ALL50_uvt|0|1"}),  // no UVT41_uvt_4_vin_9 either
        countCase("verb[0].vin", 0, {"#ALL50_vin|0|1"}),
        countCase("verb[0].ufb", 0, {"#ALL50_ufb|0|1"}),
        countCase("verb[0].eti", 0, {"#ALL50_eti|0|1"}),  // no ALL06_eti_1_uvt_4 either
        countCase("verb[0].eti", 2, {"#ALL50_eti|0|1"}),
        countCase("verb[0].ksd", 0, {"#ALL50_ksd|0|1"}),
        countCase("verb[0].adb", 0, {"#ALL50_adb|0|1"}),
        countCase("verb[0].nah", 0, {"#ALL50_nah|0|1"}),
        countCase("verb[0].nbh", 2, {"#ALL50_nbh|0|1"}),
        countCase("verb[0].tve", 2, {"#ALL50_tve|0|1"}),
        countCase("verb[0].vav", 2, {"#ALL50_vav|0|1"}),
        countCase("verb[0].bhi", 2, {"#ALL50_bhi|0|1"}),
        countCase("verb[0].rma", 2, {"#ALL50_rma|0|1"}),
        countCase("verb[0].sri", 2, {"#ALL50_sri|0|1"}),
        countCase("verb[0].not", 2, {"#ALL50_not|0|1"}),
        countCase("verb[0].abs", 0, {"#ALL50_abs|0|1"}),  // no ALL01_abs_8 either
        countCase("verb[0].swh", 2, {"#ALL50_swh|0|1"}),
        // The body flow still runs without its header.
        countCase("unb", 2, {"#ALL50_unb|0|1"}),
        countCase("verb", 0, {"#ALL50_verb|0|1"}),
    });
}

// The element counts the cross-segment checks test: a second nah or nbh
// silences the NAH14, NBH12 and ALL55 checks; a segment that is absent
// still gives the first-element writer its element 0.
TEST(VerbRecord, CrossSegmentChecksOnCounts)
{
    const Change nbh1 = setValue("verb[0].nbh[0].nbh_1", "1");
    expectRecordCases("VERB", {
        {"two nah, no bhi, no tve",
         {nbh1, setCount("verb[0].bhi", 0), setCount("verb[0].tve", 0), setCount("verb[0].nah", 2)},
         {"#ALL50_nah|0|1", "verb[0].nbh[0].nbh_12#ALL01_nbh_1_nbh_12|0|3",
          "verb[0].nbh[0].nbh_13#ALL01_nbh_1_nbh_13|0|3", "verb[0].nbh[0].nbh_15#ALL01_nbh_1_nbh_15|0|3",
          "verb[0].nbh[0].nbh_11#ALL01_nbh_1_nbh_11|0|1", "verb[0].tve[0].tve_1#ALL55_nbh_1_tve_1|0|3",
          "verb[0].tve[0].tve_6#ALL55_nbh_1_tve_6|0|1", "verb[0].bhi[0].bhi_1#ALL55_nbh_1_bhi_1|0|1",
          "verb[0].bhi[0].bhi_3#ALL55_nbh_1_bhi_3|0|1", "verb[0].bhi[0].bhi_5#ALL55_nbh_1_bhi_5|0|1",
          "verb[0].bhi[0].bhi_7#ALL55_nbh_1_bhi_7|0|1"}},
        {"two nbh", {nbh1, setCount("verb[0].nbh", 2)}, {"#ALL50_nbh|0|1"}},
    });
}

// The arrival must not lie before the accident; a day or month 00 of the
// accident date is unknown and never later than the arrival's.
TEST(VerbRecord, ArrivalAfterAccident)
{
    const struct {
        const char* accident;
        const char* arrival;
        bool reported;
    } dates[] = {
        {"15.05.2020", "14.05.2020", true},  {"15.05.2020", "15.05.2020", false},
        {"15.05.2020", "16.05.2020", false}, {"00.05.2020", "10.05.2020", false},
        {"00.06.2020", "10.05.2020", true},  {"00.00.2021", "31.12.2020", true},
        {"00.00.2020", "01.01.2020", false}, {"01.01.2021", "31.12.2020", true},
    };
    std::vector<RecordCase> cases;
    for (const auto& d : dates) {
        cases.push_back({std::string(d.accident) + " " + d.arrival,
                         {setValue("verb[0].uvt[0].uvt_4", d.accident), setValue("verb[0].eti[0].eti_1", d.arrival)},
                         d.reported ? Problems{"#ALL06_eti_1_uvt_4|0|1"} : Problems{}});
    }
    expectRecordCases("VERB", cases);
}

// The check module reads the version from unh_2 before the rules run, so a
// version of other characters never reaches them from a file.
TEST(VerbRecord, VersionDigitsOfUnh2)
{
    expectRecordCases("VERB", {valueCase("verb[0].unh[0].unh_2", "VERB:2X:Y:0Z:UV",
                                         {"verb[0].unh[0].unh_2#ALL15_unh_2_3|0|1",
                                          "verb[0].unh[0].unh_2#ALL15_unh_2_5|0|1",
                                          "verb[0].unh[0].unh_2#ALL15_unh_2_7|0|1"})});
}

}  // namespace
