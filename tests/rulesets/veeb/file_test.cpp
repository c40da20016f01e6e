// End to end through performPlausi: one-fault edits of the clean VEEB
// example, compared with the exact report errors in their order; the
// structure description cross-checked against xmllint.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"

namespace {

using namespace kavtest;

const char* const kPercent = "Die Eingabe muß eine Zahl zwischen 0,0 und 100,0 sein.";
const char* const kPercentRange = "Der Wert liegt nicht im Wertebereich 0,00 <= x <= 100,00.";
const char* const kScore = "Die Eingabe muß eine Zahl zwischen 2 und 18 sein.";
const char* const kSurfaceList = "Der Wert liegt nicht im Wertebereich '1', '2', '3', '4', '5', '6', '7', '8', '9' ....";
const char* const kSurfaceZero = "Der Wert liegt nicht im Wertebereich 1, 2, 3, 4, 5, 6, 7, 8, 9, 10.";

// A ver element with its one required field.
const char* const kVer = "<ver><ver_20>1</ver_20></ver>";

// Field checks of the burns segments: missing, too long, value list,
// decimals under their mask, intervals, the text compared as a number; and
// one of each kind the shared segments add (country code, date) with VEEB's
// paths.
const FileCase kFieldCases[] = {
    {"ver_20_empty", {set("veeb/ver[0]/ver_20", "")}, 2,
     {fieldError("veeb[0].ver[0].ver_20#ver_20", "ver_20", "Identifikator Schweregrad", "ALL01", kMissingText)}},
    {"ver_20_too_long", {set("veeb/ver[0]/ver_20", "12")}, 2,
     {tooLongError("veeb[0].ver[0].ver_20#ver_20", "ver_20", "Identifikator Schweregrad", 1)}},
    {"ver_20_list_second_element", {set("veeb/ver[1]/ver_20", "5")}, 2,
     {fieldError("veeb[0].ver[1].ver_20#ver_20", "ver_20", "Identifikator Schweregrad", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '1', '2', '3', '4'.")}},
    {"ver_1_upper_bound", {set("veeb/ver[0]/ver_1", "100,00")}, 0, {}},
    {"ver_1_above_range", {set("veeb/ver[0]/ver_1", "100,01")}, 2,
     {fieldError("veeb[0].ver[0].ver_1#ver_1", "ver_1", "Verbrennung Kopf", "ALL15", kPercentRange)}},
    {"ver_1_too_long", {set("veeb/ver[0]/ver_1", "1000,00")}, 2,
     {tooLongError("veeb[0].ver[0].ver_1#ver_1", "ver_1", "Verbrennung Kopf", 6)}},
    // A point is a thousands separator, not a decimal one.
    {"ver_1_point", {set("veeb/ver[0]/ver_1", "12.5")}, 2,
     {fieldError("veeb[0].ver[0].ver_1#ver_1", "ver_1", "Verbrennung Kopf", "ALL03", kPercent)}},
    {"ver_1_negative", {set("veeb/ver[0]/ver_1", "-1")}, 2,
     {fieldError("veeb[0].ver[0].ver_1#ver_1", "ver_1", "Verbrennung Kopf", "ALL03", kPercent)}},
    {"svb_5_empty", {set("veeb/svb/svb_5", "")}, 2,
     {fieldError("veeb[0].svb[0].svb_5#svb_5", "svb_5", "Summe Gesamtverbrennung", "ALL01", kMissingText)}},
    {"ass_1_list", {set("veeb/ass/ass_1", "2")}, 2,
     {fieldError("veeb[0].ass[0].ass_1#ass_1", "ass_1", "Geschlecht", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '0' - Mann, '1' - Frau.")}},
    {"ass_5_ten", {set("veeb/ass/ass_5", "10")}, 0, {}},
    {"ass_5_list", {set("veeb/ass/ass_5", "11")}, 2,
     {fieldError("veeb[0].ass[0].ass_5#ass_5", "ass_5", "Prozent verbrannte Körperoberfläche", "ALL15",
                 kSurfaceList)}},
    {"ass_6_bounds", {set("veeb/ass/ass_6", "18")}, 0, {}},
    {"ass_6_above_range", {set("veeb/ass/ass_6", "19")}, 2,
     {fieldError("veeb[0].ass[0].ass_6#ass_6", "ass_6", "Gesamtpunktzahl", "ALL15",
                 "Der Wert liegt nicht im Wertebereich 2 <= x <= 18.")}},
    {"ass_6_too_long", {set("veeb/ass/ass_6", "100")}, 2,
     {tooLongError("veeb[0].ass[0].ass_6#ass_6", "ass_6", "Gesamtpunktzahl", 2)}},
    // A text that is no number makes the interval test throw: the field
    // problem of the exception path, and no ALL03_ass_6.
    {"ass_6_letters", {set("veeb/ass/ass_6", "ab")}, 2,
     {fieldError("veeb[0].ass[0].ass_6#ass_6", "ass_6", "Gesamtpunktzahl", "ASS_6", kScore)}},
    {"vin_3_country", {set("veeb/vin/vin_3", "XX")}, 2,
     {fieldError("veeb[0].vin[0].vin_3#vin_3", "vin_3", "Staatsangehörigkeit des Versicherten", "ALL15",
                 kCountryText)}},
    {"anl_2_date", {set("veeb/anl/anl_2", "31.02.2022")}, 2,
     {fieldError("veeb[0].anl[0].anl_2#anl_2", "anl_2", "Datum des entsprechenden Berichtes", "ALL03",
                 kDateText)}},
    // VEEB writes the module's name in capitals.
    {"swh_7_too_long", {set("veeb/swh/swh_7", std::string(81, 'x'))}, 2,
     {tooLongError("veeb[0].swh[0].swh_7#swh_7", "swh_7", "Version des SWH-KAVREL-Moduls", 80)}},
};

TEST(VeebFiles, FieldFaults) { expectCases("VEEB", kFieldCases); }

// Every rule check a data file can reach that is VEEB's own or placed by
// VEEB's body flow, and one of each shared segment's kinds.
const FileCase kRuleCases[] = {
    {"ass_5_leading_zero", {set("veeb/ass/ass_5", "05")}, 2,
     {fieldError("veeb[0].ass[0].ass_5#ass_5", "ass_5", "Prozent verbrannte Körperoberfläche", "ALL15",
                 kSurfaceList),
      ruleError("veeb[0].ass[0].ass_5#ALL03_ass_5", "ass_5", "Prozent verbrannte Körperoberfläche", "ALL03",
                kSurfaceZero)}},
    {"ass_5_leading_zero_too_long", {set("veeb/ass/ass_5", "010")}, 2,
     {tooLongError("veeb[0].ass[0].ass_5#ass_5", "ass_5", "Prozent verbrannte Körperoberfläche", 2),
      ruleError("veeb[0].ass[0].ass_5#ALL03_ass_5", "ass_5", "Prozent verbrannte Körperoberfläche", "ALL03",
                kSurfaceZero)}},
    // 05 counts as 5 in the interval: only the leading zero is reported.
    {"ass_6_leading_zero", {set("veeb/ass/ass_6", "05")}, 2,
     {ruleError("veeb[0].ass[0].ass_6#ALL03_ass_6", "ass_6", "Gesamtpunktzahl", "ALL03", kScore)}},
    {"ass_6_leading_zero_below_range", {set("veeb/ass/ass_6", "01")}, 2,
     {fieldError("veeb[0].ass[0].ass_6#ass_6", "ass_6", "Gesamtpunktzahl", "ALL15",
                 "Der Wert liegt nicht im Wertebereich 2 <= x <= 18."),
      ruleError("veeb[0].ass[0].ass_6#ALL03_ass_6", "ass_6", "Gesamtpunktzahl", "ALL03", kScore)}},
    {"five_ver", {insertBefore("veeb/svb", std::string(kVer) + kVer + kVer)}, 2,
     {ruleError("#ALL50_ver", "", "", "ALL50", "Das Segment Befunde Verbrennung (ver) muss 1 bis 4 Mal vorkommen.")}},
    {"four_ver", {insertBefore("veeb/svb", std::string(kVer) + kVer)}, 0, {}},
    {"abs_8_missing", {removeElement("veeb/abs/abs_8")}, 2,
     {ruleError("#ALL01_abs_8", "abs_8", "Verantwortlicher D-Arzt", "ALL01",
                "Verantwortlicher D-Arzt muß angegeben werden.")}},
    // VEEB's UVT41 refers to uvt_4 of the uvt element.
    {"birth_after_accident", {set("veeb/vin/vin_9", "02.03.2022")}, 2,
     {ruleError("veeb[0].uvt[0].uvt_4#UVT41_uvt_4_vin_9", "uvt_4", "Unfalltag", "UVT41",
                "Unfalldatum muss am oder nach dem Geburtsdatum (<vin_9>) liegen.")}},
    {"uvt_4_empty", {set("veeb/uvt/uvt_4", "")}, 2,
     {ruleError("veeb[0].uvt[0].uvt_4#ALL01_uvt_4", "uvt_4", "Unfalltag", "ALL01", kMissingText, 9)}},
    {"unh_2_organisation", {set("veeb/unh/unh_2", "VEEB:22:2:01:uv")}, 2,
     {ruleError("veeb[0].unh[0].unh_2#ALL15_unh_2_9", "unh_2",
                "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", "ALL15",
                "Das vierzehnte und fünfzehnte Zeichen der Versionskennung bilden den Namen der verwaltenden "
                "Organisation. Im Moment ist hier nur UV zugelassen.")}},
    {"unb_2_dummy_ik", {set("unb/unb_2", "123456789")}, 2,
     {ruleError("unb[0].unb_2#ALL26_unb_2", "unb_2", "IK-Nummer des Absenders", "ALL26",
                "Die IK-Nummer muss eine gültige IK-Nummer sein.")}},
};

TEST(VeebFiles, RuleFaults) { expectCases("VEEB", kRuleCases); }

// Structure faults: the report carries the structure check's messages and
// no rule runs.
const FileCase kStructureCases[] = {
    {"ver_without_ver_20", {removeElement("veeb/ver[1]/ver_20")}, 1,
     {xmlError("ver muss ver_20 als letztes Element haben. ver_9 ist nicht als letztes Element für ver erlaubt.")}},
    {"svb_without_svb_5", {removeElement("veeb/svb/svb_5")}, 1,
     {xmlError("svb muss svb_5 als letztes Element haben. svb_2 ist nicht als letztes Element für svb erlaubt.")}},
    {"ass_without_ass_6", {removeElement("veeb/ass/ass_6")}, 1,
     {xmlError("ass muss ass_6 als letztes Element haben. ass_5 ist nicht als letztes Element für ass erlaubt.")}},
    {"two_not", {insertBefore("veeb/swh", "<not><not_1>A</not_1></not><not/>")}, 1,
     {xmlError("not darf höchstens ein Mal vorkommen.")}},
    {"no_anl", {removeElement("veeb/anl")}, 1,
     {xmlError("ver darf nur nach ver, anl stehen.")}},
    {"ver_21", {insertAfter("veeb/ver[0]/ver_20", "<ver_21>1</ver_21>")}, 1,
     {xmlError("ver_21 ist nicht als Element für ver erlaubt.")}},
};

TEST(VeebFiles, StructureFaults) { expectCases("VEEB", kStructureCases); }

// Several faults at once: problems come in the order of the flows (header,
// then the body's segments with not last), not of the file.
const FileCase kOrderCases[] = {
    {"flow_order",
     {set("unb/unb_5", "24:00"), set("veeb/uvt/uvt_4", ""), set("veeb/ver[1]/ver_20", "5"),
      set("veeb/ass/ass_6", "05"), removeElement("veeb/abs/abs_8"),
      insertBefore("veeb/swh", "<not><not_1>" + std::string(3001, 'n') + "</not_1></not>"),
      set("veeb/swh/swh_8", "01"), insertAfter("veeb/swh", "<swi><swi_1>" + std::string(21, 's') + "</swi_1></swi>")},
     2,
     {ruleError("unb[0].unb_5#ALL03_unb_5", "unb_5", "Uhrzeit der Erstellung", "ALL03",
                "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."),
      ruleError("veeb[0].uvt[0].uvt_4#ALL01_uvt_4", "uvt_4", "Unfalltag", "ALL01", kMissingText, 9),
      fieldError("veeb[0].ver[1].ver_20#ver_20", "ver_20", "Identifikator Schweregrad", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '1', '2', '3', '4'."),
      ruleError("veeb[0].ass[0].ass_6#ALL03_ass_6", "ass_6", "Gesamtpunktzahl", "ALL03", kScore),
      ruleError("#ALL01_abs_8", "abs_8", "Verantwortlicher D-Arzt", "ALL01",
                "Verantwortlicher D-Arzt muß angegeben werden."),
      ruleError("#ALL15_swh_8", "swh_8", "Prüfschlüssel", "ALL15",
                "Der in der Nachricht enthaltene Prüfschlüssel liegt nicht im zulässigen Wertebereich."),
      tooLongError("veeb[0].swi[0].swi_1#swi_1", "swi_1", "Felderkennung", 20),
      tooLongError("veeb[0].not[0].not_1#not_1", "not_1", "Notiz", 3000)}},
    // Within ver the flow runs the fields by number, element by element;
    // svb and ass follow.
    {"burns_order",
     {set("veeb/ver[0]/ver_12", "101"), set("veeb/ver[0]/ver_2", "1,001"), set("veeb/ver[1]/ver_3", "x"),
      set("veeb/svb/svb_1", "-0,5"), set("veeb/ass/ass_2", "6")},
     2,
     {fieldError("veeb[0].ver[0].ver_2#ver_2", "ver_2", "Verbrennung Hals", "ALL03", kPercent),
      fieldError("veeb[0].ver[0].ver_12#ver_12", "ver_12", "Verbrennung Rechte Hand", "ALL15", kPercentRange),
      fieldError("veeb[0].ver[1].ver_3#ver_3", "ver_3", "Verbrennung Rumpf (vorn)", "ALL03", kPercent),
      fieldError("veeb[0].svb[0].svb_1#svb_1", "svb_1", "Summe 2. Grad A", "ALL03", kPercent),
      fieldError("veeb[0].ass[0].ass_2#ass_2", "ass_2", "Alter", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '1', '2', '3', '4', '5'.")}},
};

TEST(VeebFiles, ManyFaultsInFlowOrder) { expectCases("VEEB", kOrderCases); }

// The console program on one fault: exit code, check key and error log.
const FileCase kKavrunCases[] = {
    {"ver_20_list", {set("veeb/ver[1]/ver_20", "5")}, 2,
     {{"veeb[0].ver[1].ver_20#ver_20", "ver_20", "Identifikator Schweregrad", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich '1', '2', '3', '4'."}}},
};

TEST(VeebFiles, ThroughKavrun) { expectCases("VEEB", kKavrunCases, Route::Kavrun); }

TEST(VeebFiles, StructureVerdictAgreesWithXmllint)
{
    expectXmllintAgrees("VEEB", casesOf({casesOf(kFieldCases), casesOf(kRuleCases), casesOf(kStructureCases),
                                        casesOf(kOrderCases)}));
}

}  // namespace
