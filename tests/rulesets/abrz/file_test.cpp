// End to end through performPlausi: one-fault edits of the clean example,
// compared with the exact report errors in their order; the structure
// description cross-checked against xmllint on the same files; and the build
// stamp that every check key depends on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <kavcheck/kavcheck.h>

#include "harness.h"
#include "record.h"

namespace {

using namespace kavtest;

// Shared by fc_vin_4_not_in_list, multi_flow_order and the single-field check below, so all three
// expect the same wording.
const char* const kVin4Text = "Der Wert liegt nicht im Wertebereich m, w, d, x.";
// Used by rc_swh_8 and by multi_flow_order; the swh_8 problem key has no path before the "#".
const char* const kSwh8Text =
    "Der in der Nachricht enthaltene Prüfschlüssel liegt nicht im zulässigen Wertebereich.";

// A minimal tab segment with one child, inserted by the structure cases to put tab where it may
// not stand or to make it occur twice.
const char* const kTab = "<tab><tab_1>Text</tab_1></tab>";

// Each case edits the clean ABRZ example, gives the outcome code (0 for a clean file, 2 when
// problems are reported) and the expected errors in report order. Field-check keys end in the
// field name and carry 9 in the fourth slot; rule keys end in the rule name and carry that rule's
// own number. Limits are pinned from both sides: 120 A's in aba_1 pass, 121 give ALL16. One
// duplicated kto makes two, within ALL50_kto's 1 to 2, so only the R1 rule on sri_2 reports; two
// duplicates make three, and ALL50_kto reports with neither path nor field.
const FileCase kFieldAndRuleCases[] = {
    {"fc_aba_1_empty", {set("abrz/aba/aba_1", "")}, 2,
     {{"abrz[0].aba[0].aba_1#aba_1", "aba_1", "Name des abrechnenden Arztes", 9, 2, "ALL01",
       kMissingText}}},
    {"fc_aba_1_max_length", {set("abrz/aba/aba_1", std::string(120, 'A'))}, 0, {}},
    {"fc_aba_1_too_long", {set("abrz/aba/aba_1", std::string(121, 'A'))}, 2,
     {{"abrz[0].aba[0].aba_1#aba_1", "aba_1", "Name des abrechnenden Arztes", 9, 2, "ALL16",
       "Das Feld enthält mehr als die zulässigen 120 Zeichen."}}},
    {"fc_dis_4_list", {set("abrz/dis/dis_4", "1")}, 2,
     {{"abrz[0].dis[0].dis_4#dis_4", "dis_4", "Diagnoseschlüssel", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich '0' - ICD10, '2' - AO-Klassifikation."}}},
    {"fc_kto_1_decimal", {set("abrz/kto/kto_1", "31,7")}, 2,
     {{"abrz[0].kto[0].kto_1#kto_1", "kto_1", "Gesamtbetrag", 9, 2, "ALL03",
       "Die Eingabe muß eine Zahl zwischen 0,00 und 999999999,99 sein."}}},
    {"fc_rel_1_date", {set("abrz/rel[1]/rel_1", "31.02.2022")}, 2,
     {{"abrz[0].rel[1].rel_1#rel_1", "rel_1", "Leistungsdatum", 9, 2, "ALL03",
       kDateText}}},
    // The report names a field by its declaration ("Fortlaufende Nummer"), not
    // by the field problem's own display name ("... des Berichts").
    {"fc_unb_6_too_long", {set("unb/unb_6", "00000012")}, 2,
     {{"unb[0].unb_6#unb_6", "unb_6", "Fortlaufende Nummer", 9, 2, "ALL16",
       "Das Feld enthält mehr als die zulässigen 7 Zeichen."},
      {"unb[0].unb_6#ALL15_unb_6", "unb_6", "Fortlaufende Nummer", 1, 2, "ALL15", "Muss aus 7 Ziffern bestehen."}}},
    {"fc_vin_3_country", {set("abrz/vin/vin_3", "XY")}, 2,
     {{"abrz[0].vin[0].vin_3#vin_3", "vin_3", "Staatsangehörigkeit des Versicherten", 9, 2, "ALL15",
       kCountryText}}},
    {"fc_vin_4_not_in_list", {set("abrz/vin/vin_4", "q")}, 2,
     {{"abrz[0].vin[0].vin_4#vin_4", "vin_4", "Geschlecht des Versicherten", 9, 2, "ALL15", kVin4Text}}},
    {"rc_aba_6_dummy", {set("abrz/aba/aba_6", "012345678")}, 2,
     {{"abrz[0].aba[0].aba_6#ALL26_aba_6", "aba_6", "IK-Nummer des abrechnenden Arztes", 1, 2, "ALL26",
       "Die IK-Nummer muss eine gültige IK-Nummer sein."}}},
    {"rc_dis_3_missing", {removeElement("abrz/dis/dis_3")}, 2,
     {{"abrz[0].dis[0].dis_3#ALL01_dis_3_dis_4", "dis_3", "Diagnosecode", 3, 2, "ALL01",
       "Wenn ein Diagnoseschlüssel angegeben wurde, muss auch ein Diagnosecode angegeben werden."}}},
    {"rc_kto_3_not_numeric", {set("abrz/kto/kto_3", "12345678X")}, 2,
     {{"abrz[0].kto[0].kto_3#ALL03_kto_3", "kto_3", "IK des Zahlungsempfängers", 1, 2, "ALL03",
       "Die Eingabe bei der IK des Zahlungsempfängers muß eine Zahl sein."}}},
    {"rc_rel_5_missing", {removeElement("abrz/rel[1]/rel_5")}, 2,
     {{"abrz[0].rel[0].rel_5#ALL01_rel_5_sri_2", "rel_5", "Besondere Kosten", 1, 2, "ALL01",
       "Besondere Kosten müssen angegeben werden, wenn der Rechnungstyp R1 oder R2 ist."}}},
    {"rc_swh_8", {set("abrz/swh/swh_8", "12345")}, 2, {{"#ALL15_swh_8", "swh_8", "Prüfschlüssel", 1, 2, "ALL15", kSwh8Text}}},
    {"rc_three_kto", {duplicate("abrz/kto"), duplicate("abrz/kto")}, 2,
     {{"#ALL50_kto", "", "", 1, 2, "ALL50", "Das Segment Konto (kto) muss 1 bis 2 Mal vorkommen."}}},
    {"rc_two_kto_r1", {duplicate("abrz/kto")}, 2,
     {{"abrz[0].sri[0].sri_2#ALL50_kto_sri_2_R1", "sri_2", "Rechnungstyp", 1, 2, "ALL50",
       "Segment KTO muss genau 1 x (für Arzt) vorkommen, wenn <sri_2> = 1."}}},
    {"rc_unb_9", {set("unb/unb_9", "00")}, 2,
     {{"unb[0].unb_9#ALL15_unb_9", "unb_9", "Versandnummer des Berichtes", 1, 2, "ALL15",
       "Muss aus 2 Ziffern bestehen und im Wertebereich 01 - 99 liegen."}}},
    {"rc_unh_2_separator", {set("abrz/unh/unh_2", "ABRZ;22:2:01:UV")}, 2,
     {{"abrz[0].unh[0].unh_2#ALL15_unh_2_2", "unh_2",
       "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", 1, 2, "ALL15",
       "An der fünften Stelle der Versionskennung muss ein Doppelpunkt stehen."}}},
    {"rc_uvt41", {set("abrz/vin/vin_9", "02.03.2022")}, 2,
     {{"abrz[0].uvt[0].uvt_4#UVT41_uvt_4_vin_9", "uvt_4", "Unfalltag", 1, 2, "UVT41",
       "Unfalldatum muss am oder nach dem Geburtsdatum (<vin_9>) liegen."}}},
    {"rc_uvt_4_empty", {set("abrz/uvt/uvt_4", "")}, 2,
     {{"abrz[0].uvt[0].uvt_4#ALL01_uvt_4", "uvt_4", "Unfalltag", 9, 2, "ALL01",
       kMissingText}}},
    // Problems come in the order of the flows, not of the file.
    {"multi_flow_order", {set("unb/unb_5", "1030"), set("abrz/uvt/uvt_4", ""), set("abrz/vin/vin_4", "q"),
      set("abrz/rel[1]/rel_4", "9"), set("abrz/aba/aba_6", "1"), set("abrz/swh/swh_8", "12")}, 2,
     {{"unb[0].unb_5#ALL03_unb_5", "unb_5", "Uhrzeit der Erstellung", 1, 2, "ALL03",
       "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."},
      {"abrz[0].uvt[0].uvt_4#ALL01_uvt_4", "uvt_4", "Unfalltag", 9, 2, "ALL01",
       kMissingText},
      {"abrz[0].vin[0].vin_4#vin_4", "vin_4", "Geschlecht des Versicherten", 9, 2, "ALL15", kVin4Text},
      {"abrz[0].rel[1].rel_4#rel_4", "rel_4", "Leistungsposition Schlüssel", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich '1' - GOÄ-Nr., '2' - Leit-Nr. (Ärzteabkom.), "
       "'3' - Sonstige (z.B. Fahrgeld)."},
      {"abrz[0].aba[0].aba_6#ALL15_aba_6", "aba_6", "IK-Nummer des abrechnenden Arztes", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."},
      {"#ALL15_swh_8", "swh_8", "Prüfschlüssel", 1, 2, "ALL15", kSwh8Text}}},
};

// "#K" in a message marks the error critical; "#KFZ" marks a country code,
// not a critical error.
TEST(AbrzFiles, CriticalMarksFollowTheMessages)
{
    // Each named file yields exactly one error, so index 0 is the error whose critical flag is
    // compared.
    const struct {
        const char* file;
        bool critical;
    } cases[] = {
        {"rc_unh_2_separator", true},
        {"rc_unb_9", true},
        {"fc_vin_3_country", false},
        {"rc_three_kto", false},
    };
    // Read once; every case applies its own edits to this clean text.
    const std::string clean = readFile(examplePath("ABRZ"));
    for (const auto& c : cases) {
        // Looks the case up by name in kFieldAndRuleCases so its edits are not restated here; a
        // name that is not found leaves fault null and ASSERT_NE ends the test.
        const FileCase* fault = nullptr;
        for (const FileCase& candidate : kFieldAndRuleCases) {
            if (std::string(candidate.name) == c.file) {
                fault = &candidate;
            }
        }
        ASSERT_NE(nullptr, fault) << c.file;
        // The temporary file lives until the end of the iteration, past performPlausi, which is
        // given only its path.
        TemporaryFile file("abrz.xml", applyEdits(clean, fault->edits));
        KavrelReport report;
        report.setDataSource(file.path().c_str());
        performPlausi(&report);
        // ASSERT rather than EXPECT, because getError(0) below needs at least one error to exist.
        ASSERT_EQ(1, report.getNumOfErrors()) << c.file;
        EXPECT_EQ(c.critical, report.getError(0)->isCritical()) << c.file;
    }
}

// Structure faults give outcome code 1 and the validator's messages, several for one edit when it
// finds several violations: moving unh_2 after unh_3 yields three. Removing both rel elements is
// reported on kto, which then follows an element it may not follow.
const FileCase kStructureCases[] = {
    {"st_dis_order", {moveAfter("abrz/dis/dis_4", "abrz/dis/dis_3")}, 1, {xmlError("dis_4 darf nur als erstes Element stehen.")}},
    {"st_empty_abs", {removeElement("abrz/abs/abs_1"), removeElement("abrz/abs/abs_4"), removeElement("abrz/abs/abs_7")}, 1, {xmlError("abs muss die Elemente abs_1, abs_4, abs_7 beinhalten.")}},
    {"st_kto_incomplete", {removeElement("abrz/kto/kto_2"), removeElement("abrz/kto/kto_3")}, 1,
     {xmlError("kto muss kto_3 als letztes Element haben. kto_1 ist nicht als letztes Element für kto erlaubt.")}},
    {"st_no_rel", {removeElement("abrz/rel"), removeElement("abrz/rel")}, 1, {xmlError("kto darf nur nach kto, rel stehen.")}},
    {"st_tab_after_unh", {insertAfter("abrz/unh", kTab)}, 1,
     {xmlError("tab darf nur nach dis, ufb stehen."), xmlError("uvt darf nur nach unh stehen.")}},
    {"st_two_tab", {insertAfter("abrz/dis", kTab), duplicate("abrz/tab")}, 1, {xmlError("tab darf höchstens ein Mal vorkommen.")}},
    {"st_unh_3_first", {moveAfter("abrz/unh/unh_2", "abrz/unh/unh_3")}, 1,
     {xmlError("unh_3 darf nur nach unh_2 stehen."), xmlError("unh_2 darf nur als erstes Element stehen."),
      xmlError("unh muss unh_3 als letztes Element haben. unh_2 ist nicht als letztes Element für unh erlaubt.")}},
    {"st_unknown_element", {insertAfter("abrz/vin/vin_12", "<vin_13>1</vin_13>")}, 1, {xmlError("vin_13 ist nicht als Element für vin erlaubt.")}},
};

TEST(AbrzFiles, FieldAndRuleFaults) { expectCases("ABRZ", kFieldAndRuleCases); }

// Every structure case expects only xmlError entries: the structure check stops the run before any
// field or rule check, so no problem keys appear.
TEST(AbrzFiles, StructureFaults) { expectCases("ABRZ", kStructureCases); }

TEST(AbrzFiles, StructureVerdictAgreesWithXmllint)
{
    // The field and rule cases join the structure cases, so xmllint's verdict is compared for
    // structurally valid files as well as invalid ones.
    expectXmllintAgrees("ABRZ", casesOf({casesOf(kFieldAndRuleCases), casesOf(kStructureCases)}));
}

// The single-field check of the check module runs the same field check
// procedure as a whole check.
TEST(AbrzFiles, SingleFieldCheck)
{
    // Paths here start at the root abrz_file and use 1-based indices, while keys stay 0-based:
    // rel[2] is reported as abrz[0].rel[1]. Each entry gives path, value, outcome code and
    // expected errors; "001" exceeds unb_9's 2 characters and gives the length error with its
    // limit of 2.
    expectFieldChecks("ABRZ", {
        {"/abrz_file/abrz/vin/vin_4", "m", 0, {}},
        {"/abrz_file/abrz/vin/vin_4", "q", 2,
         {fieldError("abrz[0].vin[0].vin_4#vin_4", "vin_4", "Geschlecht des Versicherten", "ALL15", kVin4Text)}},
        {"/abrz_file/abrz/rel[2]/rel_1", "1.1.2022", 2,
         {fieldError("abrz[0].rel[1].rel_1#rel_1", "rel_1", "Leistungsdatum", "ALL03", kDateText)}},
        {"/abrz_file/unb/unb_9", "001", 2,
         {tooLongError("unb[0].unb_9#unb_9", "unb_9", "Versandnummer des Berichtes", 2)}},
    });
}

// The check keys of stored messages depend on the build stamp: it never
// changes. (Its form is an invariant of every rule set, tests/rulesets/template.)
TEST(AbrzFiles, BuildStampNeverChanges)
{
    // Empty start: the stamp is read from the loaded rule set without performing any check.
    RecordRun run("ABRZ", 0, RecordRun::Start::Empty);
    EXPECT_STREQ("20220615_101500", run.plausi().getBuildStamp());
}

}  // namespace
