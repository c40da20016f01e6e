// Rule runs on the record of the clean example: the rules that a file cannot
// reach (its structure check stops them first), weight levels, flow order,
// log lines and exception handling.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pl/exception.h>

#include "record.h"

namespace {

using namespace kavtest;

// Four dis elements after the example's first.
std::vector<Change> fiveDis()
{
    // The count entry comes first; elements 1 to 4 each get a key of "0" and a code, since a key
    // without a code is reported, so the case expects no problems.
    std::vector<Change> changes{setCount("abrz[0].dis", 5)};
    for (int i = 1; i < 5; ++i) {
        changes.push_back(setValue("abrz[0].dis[" + std::to_string(i) + "].dis_4", "0"));
        changes.push_back(setValue("abrz[0].dis[" + std::to_string(i) + "].dis_3", "T14.0"));
    }
    return changes;
}

// A cardinality problem skips the whole segment and the checks after its
// loop; it carries no reference field.
TEST(AbrzRecord, CardinalityChecksGuardTheirSegments)
{
    // Segments that may occur once report at a count of 2, required ones at 0; kto is bounded on
    // both sides, and three swi pass. Keys have nothing before "#" because the problem has no
    // reference field, and the middle 0 marks a rule problem rather than a field test.
    expectRecordCases("ABRZ", {
        countCase("abrz[0].aba", 2, {"#ALL50_aba|0|1"}),
        countCase("abrz[0].abs", 0, {"#ALL50_abs|0|1"}),
        countCase("abrz[0].kto", 3, {"#ALL50_kto|0|1"}),
        countCase("abrz[0].kto", 0, {"#ALL50_kto|0|1"}),
        countCase("abrz[0].not", 2, {"#ALL50_not|0|1"}),
        countCase("abrz[0].rel", 0, {"#ALL50_rel|0|1"}),
        countCase("abrz[0].sri", 2, {"#ALL50_sri|0|1"}),
        countCase("abrz[0].swh", 0, {"#ALL50_swh|0|1"}),
        countCase("abrz[0].tab", 2, {"#ALL50_tab|0|1"}),
        countCase("abrz[0].ufb", 2, {"#ALL50_ufb|0|1"}),
        countCase("abrz[0].unh", 2, {"#ALL50_unh|0|1"}),
        countCase("abrz[0].uvt", 2, {"#ALL50_uvt|0|1"}),
        countCase("abrz[0].vin", 0, {"#ALL50_vin|0|1"}),
        countCase("abrz", 2, {"#ALL50_abrz|0|1"}),
        countCase("unb", 0, {"#ALL50_unb|0|1"}),
        {"any number of dis, each checked", fiveDis(), {}},
        countCase("abrz[0].swi", 3, {}),
    });
}

// Each colon-separated part of unh_2 has its own check, ALL15_unh_2_1 to _9, and only the first
// failing one is reported. Part 1 is case-sensitive: "abrz" fails it while SUEB passes, so it
// accepts more than ABRZ alone.
TEST(AbrzRecord, MessageIdentifierParts)
{
    const std::string unh2 = "abrz[0].unh[0].unh_2";
    expectRecordCases("ABRZ", {
        valueCase(unh2, "ABRZ:22:2:01:UV", {}),
        valueCase(unh2, "LONA:22:2:01:UV", {"abrz[0].unh[0].unh_2#ALL15_unh_2_1|0|1"}),
        valueCase(unh2, "ABRZ;22:2:01:UV", {"abrz[0].unh[0].unh_2#ALL15_unh_2_2|0|1"}),
        valueCase(unh2, "ABRZ:2X:2:01:UV", {"abrz[0].unh[0].unh_2#ALL15_unh_2_3|0|1"}),
        valueCase(unh2, "ABRZ:22-2:01:UV", {"abrz[0].unh[0].unh_2#ALL15_unh_2_4|0|1"}),
        valueCase(unh2, "ABRZ:22:X:01:UV", {"abrz[0].unh[0].unh_2#ALL15_unh_2_5|0|1"}),
        valueCase(unh2, "ABRZ:22:2.01:UV", {"abrz[0].unh[0].unh_2#ALL15_unh_2_6|0|1"}),
        valueCase(unh2, "ABRZ:22:2:0X:UV", {"abrz[0].unh[0].unh_2#ALL15_unh_2_7|0|1"}),
        valueCase(unh2, "ABRZ:22:2:01-UV", {"abrz[0].unh[0].unh_2#ALL15_unh_2_8|0|1"}),
        valueCase(unh2, "ABRZ:22:2:01:XY", {"abrz[0].unh[0].unh_2#ALL15_unh_2_9|0|1"}),
        // The organisation must equal UV; a part of it is not enough.
        valueCase(unh2, "ABRZ:22:2:01:U", {"abrz[0].unh[0].unh_2#ALL15_unh_2_9|0|1"}),
        valueCase(unh2, "ABRZ:22:2:01:V", {"abrz[0].unh[0].unh_2#ALL15_unh_2_9|0|1"}),
        valueCase(unh2, "abrz:22:2:01:UV", {"abrz[0].unh[0].unh_2#ALL15_unh_2_1|0|1"}),
        valueCase(unh2, "SUEB:22:2:01:UV", {}),
    });
}

// A second kto element that is complete.
const Change kSecondKto[] = {setCount("abrz[0].kto", 2), setValue("abrz[0].kto[1].kto_1", "1,00"),
                             setValue("abrz[0].kto[1].kto_3", "123456780")};

TEST(AbrzRecord, CrossSegmentChecks)
{
    // Names for the three changes that make a second complete kto, for the cases that need two (R2
    // and R3, or R1 to provoke its rule).
    const Change& ktos = kSecondKto[0];
    const Change& kto1 = kSecondKto[1];
    const Change& kto3 = kSecondKto[2];
    // A rule key can point at another element than the one edited: removing rel_5 from rel[1] is
    // reported on rel[0].rel_5. Birth and accident on the same day pass UVT41, and an accident day
    // of 00.00.2020 is not flagged even against a birth on 31.12.2020. A missing code is reported
    // for the example's key and for the AO key 2, while dropping both fields passes. The R3 cases
    // pass only once rel_6 and rel_7 are set in both rel elements.
    expectRecordCases("ABRZ", {
        {"R1 with a rel lacking rel_5", {removeValue("abrz[0].rel[1].rel_5")},
         {"abrz[0].rel[0].rel_5#ALL01_rel_5_sri_2|0|1"}},
        {"R3 needs rel_6 and rel_7", {setValue("abrz[0].sri[0].sri_2", "3"), kto1, kto3, ktos},
         {"abrz[0].rel[0].rel_6#ALL01_rel_6_sri_2|0|1", "abrz[0].rel[0].rel_7#ALL01_rel_7_sri_2|0|1"}},
        {"R1 with two kto", {kto1, kto3, ktos}, {"abrz[0].sri[0].sri_2#ALL50_kto_sri_2_R1|0|1"}},
        {"R2 with one kto", {setValue("abrz[0].sri[0].sri_2", "2")},
         {"abrz[0].sri[0].sri_2#ALL50_kto_sri_2_R2_R3|0|1"}},
        {"birth after accident", {setValue("abrz[0].uvt[0].uvt_4", "10.05.2020"), setValue("abrz[0].vin[0].vin_9", "11.05.2020")},
         {"abrz[0].uvt[0].uvt_4#UVT41_uvt_4_vin_9|0|1"}},
        {"birth on accident day",
         {setValue("abrz[0].uvt[0].uvt_4", "11.05.2020"), setValue("abrz[0].vin[0].vin_9", "11.05.2020")}, {}},
        {"open accident day",
         {setValue("abrz[0].uvt[0].uvt_4", "00.00.2020"), setValue("abrz[0].vin[0].vin_9", "31.12.2020")}, {}},
        {"diagnosis key without code", {removeValue("abrz[0].dis[0].dis_3")},
         {"abrz[0].dis[0].dis_3#ALL01_dis_3_dis_4|0|3"}},
        {"AO key without code", {setValue("abrz[0].dis[0].dis_4", "2"), removeValue("abrz[0].dis[0].dis_3")},
         {"abrz[0].dis[0].dis_3#ALL01_dis_3_dis_4|0|3"}},
        {"R2 with a rel lacking rel_5",
         {setValue("abrz[0].sri[0].sri_2", "2"), removeValue("abrz[0].rel[1].rel_5"), kto1, kto3, ktos},
         {"abrz[0].rel[0].rel_5#ALL01_rel_5_sri_2|0|1"}},
        {"R3 needs no rel_5",
         {setValue("abrz[0].sri[0].sri_2", "3"), removeValue("abrz[0].rel[1].rel_5"),
          setValue("abrz[0].rel[0].rel_6", "1,00"), setValue("abrz[0].rel[1].rel_6", "1,00"),
          setValue("abrz[0].rel[0].rel_7", "1,00"), setValue("abrz[0].rel[1].rel_7", "1,00"), kto1, kto3, ktos},
         {}},
        {"R3 with one kto",
         {setValue("abrz[0].sri[0].sri_2", "3"), setValue("abrz[0].rel[0].rel_6", "1,00"),
          setValue("abrz[0].rel[1].rel_6", "1,00"), setValue("abrz[0].rel[0].rel_7", "1,00"),
          setValue("abrz[0].rel[1].rel_7", "1,00")},
         {"abrz[0].sri[0].sri_2#ALL50_kto_sri_2_R2_R3|0|1"}},
        {"invoice type outside its list", {setValue("abrz[0].sri[0].sri_2", "4")}, {"abrz[0].sri[0].sri_2#sri_2|4|9"}},
        {"no diagnosis key", {removeValue("abrz[0].dis[0].dis_3"), removeValue("abrz[0].dis[0].dis_4")}, {}},
        {"missing accident day", {removeValue("abrz[0].uvt[0].uvt_4")}, {"abrz[0].uvt[0].uvt_4#ALL01_uvt_4|0|9"}},
        {"accident day with hyphens", {setValue("abrz[0].uvt[0].uvt_4", "31-12-2019")},
         {"abrz[0].uvt[0].uvt_4#ALL03_uvt_4|0|1"}},
    });
}

TEST(AbrzRecord, ChainsStopAtTheFirstReport)
{
    // Each field runs a chain of rule checks and reports the first that fails: kto_3 "12345678X"
    // fails ALL03 only, "1234567" passes that but fails ALL15, and the nine digits "123456789"
    // reach ALL26. uvt_2 gets two problems because its field check (length, |3|9) and its rule
    // chain report separately.
    expectRecordCases("ABRZ", {
        valueCase("abrz[0].kto[0].kto_3", "12345678X", {"abrz[0].kto[0].kto_3#ALL03_kto_3|0|1"}),
        valueCase("abrz[0].kto[0].kto_3", "1234567", {"abrz[0].kto[0].kto_3#ALL15_kto_3|0|1"}),
        valueCase("abrz[0].kto[0].kto_3", "123456789", {"abrz[0].kto[0].kto_3#ALL26_kto_3|0|1"}),
        valueCase("unb[0].unb_9", "00", {"unb[0].unb_9#ALL15_unb_9|0|1"}),
        valueCase("unb[0].unb_9", "07", {}),
        valueCase("unb[0].unb_9", "7", {"unb[0].unb_9#ALL15_unb_9|0|1"}),
        valueCase("unb[0].unb_6", "123456", {"unb[0].unb_6#ALL15_unb_6|0|1"}),
        valueCase("unb[0].unb_5", "24:00", {"unb[0].unb_5#ALL03_unb_5|0|1"}),
        valueCase("abrz[0].swh[0].swh_8", "12345", {"#ALL15_swh_8|0|1"}),
        valueCase("abrz[0].swh[0].swh_8", "1", {}),
        valueCase("abrz[0].swh[0].swh_8", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", {}),
        valueCase("abrz[0].ufb[0].ufb_7", "00.13.2015", {"abrz[0].ufb[0].ufb_7#ALL03_ufb_7|0|1"}),
        valueCase("abrz[0].aba[0].aba_6", "12345678X", {"abrz[0].aba[0].aba_6#ALL03_aba_6|0|1"}),
        valueCase("abrz[0].uvt[0].uvt_2", "0123456789",
                  {"abrz[0].uvt[0].uvt_2#uvt_2|3|9", "abrz[0].uvt[0].uvt_2#ALL15_uvt_2|0|1"}),
        valueCase("abrz[0].unh[0].unh_3", "A23456789", {"abrz[0].unh[0].unh_3#ALL03_unh_3|0|1"}),
    });
}

// A field check reports at most one problem: presence, then length, then
// type, then value list; an optional field that is absent is not tested.
TEST(AbrzRecord, FieldChecksStopAtTheFirstFailingTest)
{
    // The middle number names the failing test: 1 absence, 2 type, 3 length, 4 value list. "mm"
    // for vin_4 is reported as too long, not as outside the list; the lists are case-sensitive, so
    // "M" fails and vin_3 accepts "unb" but not "UNB".
    expectRecordCases("ABRZ", {
        valueCase("abrz[0].vin[0].vin_4", "mm", {"abrz[0].vin[0].vin_4#vin_4|3|9"}),
        valueCase("abrz[0].vin[0].vin_4", "M", {"abrz[0].vin[0].vin_4#vin_4|4|9"}),
        {"vin_4 absent", {removeValue("abrz[0].vin[0].vin_4")}, {"abrz[0].vin[0].vin_4#vin_4|1|9"}},
        valueCase("abrz[0].vin[0].vin_3", "DEUT", {"abrz[0].vin[0].vin_3#vin_3|3|9"}),
        valueCase("abrz[0].vin[0].vin_3", "unb", {}),
        valueCase("abrz[0].vin[0].vin_3", "UNB", {"abrz[0].vin[0].vin_3#vin_3|4|9"}),
        valueCase("abrz[0].vin[0].vin_12", "2", {"abrz[0].vin[0].vin_12#vin_12|4|9"}),
        valueCase("abrz[0].kto[0].kto_1", "1234567890,12", {"abrz[0].kto[0].kto_1#kto_1|3|9"}),
        valueCase("abrz[0].kto[0].kto_1", "12a", {"abrz[0].kto[0].kto_1#kto_1|2|9"}),
        valueCase("abrz[0].rel[1].rel_1", "0A.03.2022", {"abrz[0].rel[1].rel_1#rel_1|2|9"}),
        valueCase("abrz[0].rel[1].rel_6", "x", {"abrz[0].rel[1].rel_6#rel_6|2|9"}),
        valueCase("abrz[0].uvt[0].uvt_4", "00.02.2022", {}),
        // The segment's rule check runs whatever the field check found.
        valueCase("abrz[0].ufb[0].ufb_7", "31.12.20155",
                  {"abrz[0].ufb[0].ufb_7#ufb_7|3|9", "abrz[0].ufb[0].ufb_7#ALL03_ufb_7|0|1"}),
    });
}

// Problems come in flow order: unb first, then the body in its own segment
// order (unh, uvt, vin, ufb, sri, dis, rel, kto, aba, abs, swh, swi, not, tab).
TEST(AbrzRecord, ProblemsComeInFlowOrder)
{
    // The changes are listed in the reverse of the expected order, so the order of the result can
    // only come from the flow.
    expectRecordCases("ABRZ", {{"a fault in six segments",
                                {setValue("abrz[0].swh[0].swh_8", "12"), setValue("abrz[0].aba[0].aba_6", "1"),
                                 setValue("abrz[0].rel[1].rel_4", "9"), setValue("abrz[0].vin[0].vin_4", "q"),
                                 removeValue("abrz[0].uvt[0].uvt_4"), setValue("unb[0].unb_5", "1030")},
                                {"unb[0].unb_5#ALL03_unb_5|0|1", "abrz[0].uvt[0].uvt_4#ALL01_uvt_4|0|9",
                                 "abrz[0].vin[0].vin_4#vin_4|4|9", "abrz[0].rel[1].rel_4#rel_4|4|9",
                                 "abrz[0].aba[0].aba_6#ALL15_aba_6|0|1", "#ALL15_swh_8|0|1"}}});
}

TEST(AbrzRecord, WeightLevelSkipsLighterChecks)
{
    const struct {
        int level;
        Problems expected;
    } cases[] = {
        {1, {"abrz[0].uvt[0].uvt_4#ALL01_uvt_4|0|9", "abrz[0].dis[0].dis_3#ALL01_dis_3_dis_4|0|3", "#ALL50_aba|0|1"}},
        {3, {"abrz[0].uvt[0].uvt_4#ALL01_uvt_4|0|9", "abrz[0].dis[0].dis_3#ALL01_dis_3_dis_4|0|3",
             "abrz[0].aba[1].aba_1#aba_1|1|9", "abrz[0].aba[1].aba_4#aba_4|1|9"}},
        {4, {"abrz[0].uvt[0].uvt_4#ALL01_uvt_4|0|9", "abrz[0].aba[1].aba_1#aba_1|1|9",
             "abrz[0].aba[1].aba_4#aba_4|1|9"}},
        {10, {"abrz[0].aba[1].aba_1#aba_1|1|9", "abrz[0].aba[1].aba_4#aba_4|1|9"}},
    };
    // Each level starts a fresh run with the same faults: a second aba with no fields, and dis_3
    // and uvt_4 removed. The last number of a rule problem is its weight, and rules lighter than
    // the level are skipped: at 3 ALL50_aba (1) goes, so the second aba is no longer skipped and
    // its empty fields are reported; at 4 dis_3's rule (3) goes; at 10 uvt_4's rule (9) goes. The
    // aba field problems, also marked 9, remain at 10.
    for (const auto& c : cases) {
        RecordRun run("ABRZ", 5);
        run.count("abrz[0].aba", 2);  // the second aba has no fields at all
        run.remove("abrz[0].dis[0].dis_3");
        run.remove("abrz[0].uvt[0].uvt_4");
        run.setWeightLevel(c.level);
        EXPECT_EQ(c.expected, run.perform()) << "level " << c.level;
        // The trace line shows that ALL50_aba was skipped because of the weight level rather than
        // passed, and only at levels above 1.
        const bool skipped = run.log().find("TRACE: Pruefung wg. Fehlergewichtsschranke ausgelassen: ALL50_aba") !=
                             std::string::npos;
        EXPECT_EQ(c.level > 1, skipped) << "level " << c.level;
    }
}

TEST(AbrzRecord, ReportingCheckLogsItsSectionAndProblem)
{
    RecordRun run("ABRZ", 5);
    run.set("abrz[0].swh[0].swh_8", "12345");
    run.perform();
    // A missing enter stops at the ASSERT; a missing written fails the first EXPECT_LT because
    // npos is the largest size_t, but a missing leave would pass EXPECT_LT(written, leave), which
    // is why its own check follows.
    const std::string log = run.log();
    const auto enter = log.find("TRACE:         --> Prüfung ALL15_swh_8");
    const auto written = log.find("TRACE: FehlerID angeschrieben: #ALL15_swh_8");
    const auto leave = log.find("TRACE:         <-- Prüfung ALL15_swh_8");
    ASSERT_NE(std::string::npos, enter) << log;
    EXPECT_LT(enter, written);
    EXPECT_LT(written, leave);
    EXPECT_NE(std::string::npos, leave);
}

// A condition that fails to evaluate reports its problem with the message as
// exception text; the flow treats it as reported and skips the segment.
TEST(AbrzRecord, FailingConditionReports)
{
    RecordRun run("ABRZ", 2);
    run.storeEntries();
    // A non-count value in the aba "#" entry makes ALL50_aba's condition fail to evaluate; the
    // expected result shows it is still reported and no aba field problems follow.
    run.record().setValue("abrz[0].aba#", "x");
    EXPECT_EQ(Problems{"#ALL50_aba|0|1"}, run.perform());
    // Index 0 exists because perform returned exactly one problem above; that problem keeps the
    // caught exception.
    pl::PlausiProblem* problem = run.context().getProblem(0);
    ASSERT_NE(nullptr, problem->getException());
    EXPECT_NE(std::string::npos, run.log().find("ERROR: Fehler während Ausführung: ALL50_aba ("));
}

// An exception in a flow's own steps is logged by every flow on the way out
// and leaves the rule run.
TEST(AbrzRecord, FailingLoopLeavesTheRun)
{
    RecordRun run("ABRZ", 2);
    run.storeEntries();
    // Unlike the aba entry above, this one breaks the dis loop in the flow itself, so no problem
    // is reported and perform throws.
    run.record().setValue("abrz[0].dis#", "x");
    EXPECT_THROW(run.plausi().perform(&run.context()), pl::PlausiException);
    const std::string log = run.log();
    const std::string entry = "ERROR: Fehler während Ausführung: StandardAblauf (";
    // The three finds pin the count: one entry, a second after it, and none after that, so exactly
    // two flow levels log the failure.
    const auto first = log.find(entry);
    ASSERT_NE(std::string::npos, first);
    const auto second = log.find(entry, first + 1);
    EXPECT_NE(std::string::npos, second);
    EXPECT_EQ(std::string::npos, log.find(entry, second + 1));
}

}  // namespace
