// End to end through performPlausi: the clean VEEB example and one-fault
// edits of it (a text replaced once), compared with the exact report errors
// in their order; the structure description cross-checked against xmllint.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "example_edits.h"
#include "support.h"
#include "veeb/veeb.h"

namespace {

using abrztest::checkFile;
using abrztest::ReportedError;
using edits::EditCase;
using Errors = std::vector<ReportedError>;

// Every case below starts from this clean example, located through abrztest::sourcePath relative
// to the source tree; the xmllint test also validates this same file first.
std::string examplePath() { return abrztest::sourcePath("examples/veeb-beispiel.xml"); }
// Forwards a case with the example's path to the shared edits::expectCase, so the case tables
// never repeat the path.
void expectCase(const EditCase& c) { edits::expectCase(examplePath(), c); }

// The baseline for all other cases: the unedited example must report nothing, so each one-fault
// edit below accounts for exactly the errors it lists.
TEST(VeebFiles, ExampleIsClean)
{
    const auto result = checkFile(examplePath());
    // Return code 0 means a clean check; the fault cases expect 2 for content problems and 1 for
    // structure problems.
    EXPECT_EQ(0, result.returnCode);
    // Errors{} compares the whole list, so even one unexpected problem on the clean file fails
    // here.
    EXPECT_EQ(Errors{}, result.errors);
    // Only the check key's length is pinned, at 30 characters; the streamed key is printed when it
    // differs, to show what came back.
    EXPECT_EQ(30u, result.checkKey.size()) << result.checkKey;
}

// Message texts shared by several cases are compared character for character, so spellings such as
// "muss" here and "muß" in kPercent must stay exactly as written.
const char* const kMissing = "Das Datenfeld muss gefüllt sein.";
// The ALL03 text for decimal fields that break their mask, such as a point, a third decimal, a
// sign or letters.
const char* const kPercent = "Die Eingabe muß eine Zahl zwischen 0,0 und 100,0 sein.";
// The ALL15 interval text of the same percent fields, e.g. for 100,01 or 101.
const char* const kPercentRange = "Der Wert liegt nicht im Wertebereich 0,00 <= x <= 100,00.";
const char* const kScore = "Die Eingabe muß eine Zahl zwischen 2 und 18 sein.";
// The value list text is expected cut after '9' with four points, which is the form the report is
// required to carry for ass_5.
const char* const kSurfaceList = "Der Wert liegt nicht im Wertebereich '1', '2', '3', '4', '5', '6', '7', '8', '9' ....";
// Unquoted, this is the text of the ALL03 leading-zero rule on ass_5, distinct from kSurfaceList
// of the ALL15 list check; "05" raises both.
const char* const kSurfaceZero = "Der Wert liegt nicht im Wertebereich 1, 2, 3, 4, 5, 6, 7, 8, 9, 10.";

// Expected entry of a field check: the weight is fixed at 9 and the next member at 2, where
// xmlError puts -1 and 1 for structure problems.
ReportedError fieldError(const char* id, const char* field, const char* display, const char* code,
                         const char* text)
{
    return {id, field, display, 9, 2, code, text};
}

// Rule checks default to weight 1; only the ALL01 check on uvt_4 passes 9, so it counts like a
// field problem.
ReportedError ruleError(const char* id, const char* field, const char* display, const char* code,
                        const char* text, int weight = 1)
{
    return {id, field, display, weight, 2, code, text};
}

// Builds the ALL16 message from the allowed length, e.g. 80 gives "Das Feld enthält mehr als die
// zulässigen 80 Zeichen." for swh_7.
ReportedError tooLong(const char* id, const char* field, const char* display, int length)
{
    const std::string text = "Das Feld enthält mehr als die zulässigen " + std::to_string(length) + " Zeichen.";
    return fieldError(id, field, display, "ALL16", text.c_str());
}

// Texts longer than their fields allow.
const std::string kLongSwh7 = "<swh_7>" + std::string(81, 'x') + "</swh_7>";
// Replaces the "    <swh>" line: inserts a not element whose not_1 holds 3001 characters, one over
// its limit of 3000, and writes the swh opening back after it.
const std::string kLongNot = "    <not><not_1>" + std::string(3001, 'n') + "</not_1></not>\n    <swh>";
// Replaces "    </swh>": closes swh again and appends a swi element whose swi_1 has 21 characters,
// one over its limit of 20, so swi follows swh.
const std::string kLongSwi = "    </swh>\n    <swi><swi_1>" + std::string(21, 's') + "</swi_1></swi>";

// Field checks of the burns segments: missing, too long, value list,
// decimals under their mask, intervals, the text compared as a number; and
// one of each kind the shared segments add (country code, date) with VEEB's
// paths.
const std::vector<EditCase> kFieldCases = {
    {"ver_20_empty", {{"<ver_20>1</ver_20>", "<ver_20></ver_20>"}}, 2,
     {fieldError("veeb[0].ver[0].ver_20#ver_20", "ver_20", "Identifikator Schweregrad", "ALL01", kMissing)}},
    {"ver_20_too_long", {{"<ver_20>1</ver_20>", "<ver_20>12</ver_20>"}}, 2,
     {tooLong("veeb[0].ver[0].ver_20#ver_20", "ver_20", "Identifikator Schweregrad", 1)}},
    {"ver_20_list_second_element", {{"<ver_20>2</ver_20>", "<ver_20>5</ver_20>"}}, 2,
     {fieldError("veeb[0].ver[1].ver_20#ver_20", "ver_20", "Identifikator Schweregrad", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '1', '2', '3', '4'.")}},
    {"ver_1_upper_bound", {{"<ver_1>2,5</ver_1>", "<ver_1>100,00</ver_1>"}}, 0, {}},
    {"ver_1_above_range", {{"<ver_1>2,5</ver_1>", "<ver_1>100,01</ver_1>"}}, 2,
     {fieldError("veeb[0].ver[0].ver_1#ver_1", "ver_1", "Verbrennung Kopf", "ALL15", kPercentRange)}},
    {"ver_1_too_long", {{"<ver_1>2,5</ver_1>", "<ver_1>1000,00</ver_1>"}}, 2,
     {tooLong("veeb[0].ver[0].ver_1#ver_1", "ver_1", "Verbrennung Kopf", 6)}},
    // A point is a thousands separator, not a decimal one.
    {"ver_1_point", {{"<ver_1>2,5</ver_1>", "<ver_1>12.5</ver_1>"}}, 2,
     {fieldError("veeb[0].ver[0].ver_1#ver_1", "ver_1", "Verbrennung Kopf", "ALL03", kPercent)}},
    {"ver_1_negative", {{"<ver_1>2,5</ver_1>", "<ver_1>-1</ver_1>"}}, 2,
     {fieldError("veeb[0].ver[0].ver_1#ver_1", "ver_1", "Verbrennung Kopf", "ALL03", kPercent)}},
    {"svb_5_empty", {{"<svb_5>25,75</svb_5>", "<svb_5></svb_5>"}}, 2,
     {fieldError("veeb[0].svb[0].svb_5#svb_5", "svb_5", "Summe Gesamtverbrennung", "ALL01", kMissing)}},
    {"ass_1_list", {{"<ass_1>1</ass_1>", "<ass_1>2</ass_1>"}}, 2,
     {fieldError("veeb[0].ass[0].ass_1#ass_1", "ass_1", "Geschlecht", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '0' - Mann, '1' - Frau.")}},
    {"ass_5_ten", {{"<ass_5>3</ass_5>", "<ass_5>10</ass_5>"}}, 0, {}},
    {"ass_5_list", {{"<ass_5>3</ass_5>", "<ass_5>11</ass_5>"}}, 2,
     {fieldError("veeb[0].ass[0].ass_5#ass_5", "ass_5", "Prozent verbrannte Körperoberfläche", "ALL15",
                 kSurfaceList)}},
    {"ass_6_bounds", {{"<ass_6>7</ass_6>", "<ass_6>18</ass_6>"}}, 0, {}},
    {"ass_6_above_range", {{"<ass_6>7</ass_6>", "<ass_6>19</ass_6>"}}, 2,
     {fieldError("veeb[0].ass[0].ass_6#ass_6", "ass_6", "Gesamtpunktzahl", "ALL15",
                 "Der Wert liegt nicht im Wertebereich 2 <= x <= 18.")}},
    {"ass_6_too_long", {{"<ass_6>7</ass_6>", "<ass_6>100</ass_6>"}}, 2,
     {tooLong("veeb[0].ass[0].ass_6#ass_6", "ass_6", "Gesamtpunktzahl", 2)}},
    // A text that is no number makes the interval test throw: the field
    // problem of the exception path, and no ALL03_ass_6.
    {"ass_6_letters", {{"<ass_6>7</ass_6>", "<ass_6>ab</ass_6>"}}, 2,
     {fieldError("veeb[0].ass[0].ass_6#ass_6", "ass_6", "Gesamtpunktzahl", "ASS_6", kScore)}},
    {"vin_3_country", {{"<vin_3>DE</vin_3>", "<vin_3>XX</vin_3>"}}, 2,
     {fieldError("veeb[0].vin[0].vin_3#vin_3", "vin_3", "Staatsangehörigkeit des Versicherten", "ALL15",
                 "Ungültiges Länderkennzeichen.")}},
    {"anl_2_date", {{"<anl_2>02.03.2022</anl_2>", "<anl_2>31.02.2022</anl_2>"}}, 2,
     {fieldError("veeb[0].anl[0].anl_2#anl_2", "anl_2", "Datum des entsprechenden Berichtes", "ALL03",
                 "Die Eingabe muß ein Datum in dem Format TT.MM.JJJJ sein.")}},
    // VEEB writes the module's name in capitals.
    {"swh_7_too_long", {{"<swh_7>22_2_01</swh_7>", kLongSwh7.c_str()}}, 2,
     {tooLong("veeb[0].swh[0].swh_7#swh_7", "swh_7", "Version des SWH-KAVREL-Moduls", 80)}},
};

// Runs each field case in table order within one test; each case applies its replacement to the
// example, checks it and compares return code and error list.
TEST(VeebFiles, FieldFaults)
{
    for (const EditCase& c : kFieldCases) {
        // Each case carries its name, which the shared helper can use to tell failing cases apart
        // inside this single test.
        expectCase(c);
    }
}

// Every rule check a data file can reach that is VEEB's own or placed by
// VEEB's body flow, and one of each shared segment's kinds.
const std::vector<EditCase> kRuleCases = {
    {"ass_5_leading_zero", {{"<ass_5>3</ass_5>", "<ass_5>05</ass_5>"}}, 2,
     {fieldError("veeb[0].ass[0].ass_5#ass_5", "ass_5", "Prozent verbrannte Körperoberfläche", "ALL15",
                 kSurfaceList),
      ruleError("veeb[0].ass[0].ass_5#ALL03_ass_5", "ass_5", "Prozent verbrannte Körperoberfläche", "ALL03",
                kSurfaceZero)}},
    {"ass_5_leading_zero_too_long", {{"<ass_5>3</ass_5>", "<ass_5>010</ass_5>"}}, 2,
     {tooLong("veeb[0].ass[0].ass_5#ass_5", "ass_5", "Prozent verbrannte Körperoberfläche", 2),
      ruleError("veeb[0].ass[0].ass_5#ALL03_ass_5", "ass_5", "Prozent verbrannte Körperoberfläche", "ALL03",
                kSurfaceZero)}},
    // 05 counts as 5 in the interval: only the leading zero is reported.
    {"ass_6_leading_zero", {{"<ass_6>7</ass_6>", "<ass_6>05</ass_6>"}}, 2,
     {ruleError("veeb[0].ass[0].ass_6#ALL03_ass_6", "ass_6", "Gesamtpunktzahl", "ALL03", kScore)}},
    {"ass_6_leading_zero_below_range", {{"<ass_6>7</ass_6>", "<ass_6>01</ass_6>"}}, 2,
     {fieldError("veeb[0].ass[0].ass_6#ass_6", "ass_6", "Gesamtpunktzahl", "ALL15",
                 "Der Wert liegt nicht im Wertebereich 2 <= x <= 18."),
      ruleError("veeb[0].ass[0].ass_6#ALL03_ass_6", "ass_6", "Gesamtpunktzahl", "ALL03", kScore)}},
    {"five_ver", {{"    <svb>", "    <ver><ver_20>1</ver_20></ver><ver><ver_20>3</ver_20></ver>\n"
                                "    <ver><ver_20>4</ver_20></ver>\n    <svb>"}}, 2,
     {ruleError("#ALL50_ver", "", "", "ALL50", "Das Segment Befunde Verbrennung (ver) muss 1 bis 4 Mal vorkommen.")}},
    {"four_ver", {{"    <svb>", "    <ver><ver_20>1</ver_20></ver><ver><ver_20>3</ver_20></ver>\n    <svb>"}}, 0, {}},
    {"abs_8_missing", {{"<abs_8>Dr. med. Max Muster</abs_8>", ""}}, 2,
     {ruleError("#ALL01_abs_8", "abs_8", "Verantwortlicher D-Arzt", "ALL01",
                "Verantwortlicher D-Arzt muß angegeben werden.")}},
    // VEEB's UVT41 refers to uvt_4 of the uvt element.
    {"birth_after_accident", {{"<vin_9>12.08.1985</vin_9>", "<vin_9>02.03.2022</vin_9>"}}, 2,
     {ruleError("veeb[0].uvt[0].uvt_4#UVT41_uvt_4_vin_9", "uvt_4", "Unfalltag", "UVT41",
                "Unfalldatum muss am oder nach dem Geburtsdatum (<vin_9>) liegen.")}},
    {"uvt_4_empty", {{"<uvt_4>01.03.2022</uvt_4>", "<uvt_4></uvt_4>"}}, 2,
     {ruleError("veeb[0].uvt[0].uvt_4#ALL01_uvt_4", "uvt_4", "Unfalltag", "ALL01", kMissing, 9)}},
    {"unh_2_organisation", {{"VEEB:22:2:01:UV", "VEEB:22:2:01:uv"}}, 2,
     {ruleError("veeb[0].unh[0].unh_2#ALL15_unh_2_9", "unh_2",
                "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", "ALL15",
                "Das vierzehnte und fünfzehnte Zeichen der Versionskennung bilden den Namen der verwaltenden "
                "Organisation. Im Moment ist hier nur UV zugelassen.")}},
    {"unb_2_dummy_ik", {{"<unb_2>123456780</unb_2>", "<unb_2>123456789</unb_2>"}}, 2,
     {ruleError("unb[0].unb_2#ALL26_unb_2", "unb_2", "IK-Nummer des Absenders", "ALL26",
                "Die IK-Nummer muss eine gültige IK-Nummer sein.")}},
};

// Same loop for the rule cases; several of them expect a field problem and a rule problem from one
// edit, in that order.
TEST(VeebFiles, RuleFaults)
{
    for (const EditCase& c : kRuleCases) {
        expectCase(c);
    }
}

// Structure problems carry the fixed id "XML-Fehler", no field, display name or code, weight -1
// and 1 in the place where checks carry 2; the structure cases expect return code 1 with them.
ReportedError xmlError(const char* text) { return {"XML-Fehler", "", "", -1, 1, "", text}; }

// Structure faults: the report carries the structure check's messages and
// no rule runs.
const std::vector<EditCase> kStructureCases = {
    {"ver_without_ver_20", {{"<ver_20>2</ver_20>", ""}}, 1,
     {xmlError("ver muss ver_20 als letztes Element haben. ver_9 ist nicht als letztes Element für ver erlaubt.")}},
    {"svb_without_svb_5", {{"<svb_5>25,75</svb_5>", ""}}, 1,
     {xmlError("svb muss svb_5 als letztes Element haben. svb_2 ist nicht als letztes Element für svb erlaubt.")}},
    {"ass_without_ass_6", {{"<ass_6>7</ass_6>", ""}}, 1,
     {xmlError("ass muss ass_6 als letztes Element haben. ass_5 ist nicht als letztes Element für ass erlaubt.")}},
    {"two_not", {{"    <swh>", "    <not><not_1>A</not_1></not>\n    <not/>\n    <swh>"}}, 1,
     {xmlError("not darf höchstens ein Mal vorkommen.")}},
    {"no_anl", {{"<anl_1>D-2022-000815</anl_1>", ""}, {"<anl_2>02.03.2022</anl_2>", ""},
                {"    <anl>\n", ""}, {"    </anl>\n", ""}}, 1,
     {xmlError("ver darf nur nach ver, anl stehen.")}},
    {"ver_21", {{"<ver_20>1</ver_20>", "<ver_20>1</ver_20><ver_21>1</ver_21>"}}, 1,
     {xmlError("ver_21 ist nicht als Element für ver erlaubt.")}},
};

// Each structure edit must yield only the structure message; no field or rule problem may follow
// it in the list.
TEST(VeebFiles, StructureFaults)
{
    for (const EditCase& c : kStructureCases) {
        expectCase(c);
    }
}

// Several faults at once: problems come in the order of the flows (header,
// then the body's segments with not last), not of the file.
const std::vector<EditCase> kOrderCases = {
    {"flow_order",
     {{"<unb_5>10:30</unb_5>", "<unb_5>24:00</unb_5>"},
      {"<uvt_4>01.03.2022</uvt_4>", "<uvt_4></uvt_4>"},
      {"<ver_20>2</ver_20>", "<ver_20>5</ver_20>"},
      {"<ass_6>7</ass_6>", "<ass_6>05</ass_6>"},
      {"<abs_8>Dr. med. Max Muster</abs_8>", ""},
      {"    <swh>", kLongNot.c_str()},
      {"<swh_8>0</swh_8>", "<swh_8>01</swh_8>"},
      {"    </swh>", kLongSwi.c_str()}},
     2,
     {ruleError("unb[0].unb_5#ALL03_unb_5", "unb_5", "Uhrzeit der Erstellung", "ALL03",
                "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."),
      ruleError("veeb[0].uvt[0].uvt_4#ALL01_uvt_4", "uvt_4", "Unfalltag", "ALL01", kMissing, 9),
      fieldError("veeb[0].ver[1].ver_20#ver_20", "ver_20", "Identifikator Schweregrad", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '1', '2', '3', '4'."),
      ruleError("veeb[0].ass[0].ass_6#ALL03_ass_6", "ass_6", "Gesamtpunktzahl", "ALL03", kScore),
      ruleError("#ALL01_abs_8", "abs_8", "Verantwortlicher D-Arzt", "ALL01",
                "Verantwortlicher D-Arzt muß angegeben werden."),
      ruleError("#ALL15_swh_8", "swh_8", "Prüfschlüssel", "ALL15",
                "Der in der Nachricht enthaltene Prüfschlüssel liegt nicht im zulässigen Wertebereich."),
      tooLong("veeb[0].swi[0].swi_1#swi_1", "swi_1", "Felderkennung", 20),
      tooLong("veeb[0].not[0].not_1#not_1", "not_1", "Notiz", 3000)}},
    // Within ver the flow runs the fields by number, element by element;
    // svb and ass follow.
    {"burns_order",
     {{"<ver_12>1,25</ver_12>", "<ver_12>101</ver_12>"},
      {"<ver_2>1,00</ver_2>", "<ver_2>1,001</ver_2>"},
      {"<ver_3>9</ver_3>", "<ver_3>x</ver_3>"},
      {"<svb_1>12,25</svb_1>", "<svb_1>-0,5</svb_1>"},
      {"<ass_2>3</ass_2>", "<ass_2>6</ass_2>"}},
     2,
     {fieldError("veeb[0].ver[0].ver_2#ver_2", "ver_2", "Verbrennung Hals", "ALL03", kPercent),
      fieldError("veeb[0].ver[0].ver_12#ver_12", "ver_12", "Verbrennung Rechte Hand", "ALL15", kPercentRange),
      fieldError("veeb[0].ver[1].ver_3#ver_3", "ver_3", "Verbrennung Rumpf (vorn)", "ALL03", kPercent),
      fieldError("veeb[0].svb[0].svb_1#svb_1", "svb_1", "Summe 2. Grad A", "ALL03", kPercent),
      fieldError("veeb[0].ass[0].ass_2#ass_2", "ass_2", "Alter", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '1', '2', '3', '4', '5'.")}},
};

// Each case applies all of its replacements to one file, so the expected list pins the order of
// the report, not only its content.
TEST(VeebFiles, ManyFaultsInFlowOrder)
{
    for (const EditCase& c : kOrderCases) {
        expectCase(c);
    }
}

// The checker's structure description, exported as a DTD, must give the same verdict as xmllint on
// the example and on every edited file of the four tables.
TEST(VeebFiles, StructureVerdictAgreesWithXmllint)
{
    // KAV_XMLLINT holds the xmllint program as a text; when it is empty the test is skipped
    // instead of failing.
    if (std::string(KAV_XMLLINT).empty()) {
        GTEST_SKIP() << "xmllint not installed";
    }
    // testing::TempDir ends with a path separator, so the file name is simply appended.
    const std::string dtdFile = ::testing::TempDir() + "veeb.dtd";
    // The temporary std::ofstream is closed at the end of this statement, so the DTD is complete
    // on disk before xmllint reads it.
    std::ofstream(dtdFile) << edits::descriptionAsDtd(loadPlausiVEEB_22_2_01);
    // The clean example must pass the DTD first, otherwise the per-case comparison below would say
    // nothing.
    EXPECT_TRUE(edits::xmllintAccepts(dtdFile, examplePath()));
    // Iterates the four tables through pointers, so no vector is copied.
    for (const auto* cases : {&kFieldCases, &kRuleCases, &kOrderCases, &kStructureCases}) {
        for (const EditCase& c : *cases) {
            const std::string path = edits::editedExample(examplePath(), c);
            // ASSERT ends the test at the first case whose edit produced no file, with the case's
            // name in the message.
            ASSERT_FALSE(path.empty()) << c.name;
            // Return code 1 marks exactly the structure cases; every other case, clean or with
            // faulty values and rules, must still be valid under the DTD, since values and rule
            // checks lie outside it.
            EXPECT_EQ(c.returnCode != 1, edits::xmllintAccepts(dtdFile, path)) << c.name;
            // Each edited file is deleted right after its verdict.
            std::remove(path.c_str());
        }
    }
    // The DTD is removed once every case has been compared.
    std::remove(dtdFile.c_str());
}

}  // namespace
