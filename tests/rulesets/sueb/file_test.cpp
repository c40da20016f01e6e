// End to end through performPlausi: one-fault edits of the clean SUEB
// example, compared with the exact report errors in their order; the
// structure description cross-checked against xmllint.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"

namespace {

using namespace kavtest;

// Expected text for a field whose list holds only 0 and 1. The cases reach it with uuk_1 = 2,
// gew_1 = 7 and vne_9 = 3, each reported as ALL15 by the field check.
const char* const kYesNo = "Der Wert liegt nicht im Wertebereich '0' - Nein, '1' - Ja.";
// Range text of the angle fields. bns_19_bounds sets both edges, -360 and 360, and expects no
// error, while 361 fails with this text. "-1000" is five characters against a limit of four, so it
// gets only the too-long error and no range error.
const char* const kAngleRange = "Der Wert liegt nicht im Wertebereich -360 <= x <= 360.";

// Builds a problem id under the first bns of the first sueb: bns("bns_2#ALL01_bns_1_bns_2") gives
// "sueb[0].bns[0].bns_2#ALL01_bns_1_bns_2". Callers pass its c_str(), which points into a
// temporary std::string that lives only until the end of the full initializer it stands in.
std::string bns(const char* field) { return std::string("sueb[0].bns[0].") + field; }

// Field checks: missing, too long, value lists, country code, dates, the
// angles as whole numbers in their interval, and the display name SUEB
// spells differently.
const FileCase kFieldCases[] = {
    {"tsu_1_max_length", {set("sueb/tsu/tsu_1", std::string(3000, 't'))}, 0, {}},
    {"tsu_1_too_long", {set("sueb/tsu/tsu_1", std::string(3001, 't'))}, 2,
     {tooLongError("sueb[0].tsu[0].tsu_1#tsu_1", "tsu_1", "Unfallhergang", 3000)}},
    {"bns_19_bounds", {set("sueb/bns/bns_19", "-360"), set("sueb/bns/bns_20", "360")}, 0, {}},
    {"bns_19_above_range", {set("sueb/bns/bns_19", "361")}, 2,
     {fieldError("sueb[0].bns[0].bns_19#bns_19", "bns_19", "Bewegungsmaße aktiv rechts (Retroversion)",
                 "ALL15", kAngleRange)}},
    {"bns_19_too_long", {set("sueb/bns/bns_19", "-1000")}, 2,
     {tooLongError("sueb[0].bns[0].bns_19#bns_19", "bns_19", "Bewegungsmaße aktiv rechts (Retroversion)", 4)}},
    {"bns_44_decimal", {set("sueb/bns/bns_44", "1,5")}, 2,
     {fieldError("sueb[0].bns[0].bns_44#bns_44", "bns_44", "Bewegungsmaße passiv rechts (Mittelwert)", "ALL03",
                 kWholeNumberText)}},
    {"bns_54_empty", {set("sueb/bns/bns_54", "")}, 2,
     {fieldError("sueb[0].bns[0].bns_54#bns_54", "bns_54", "Bewegungsmaße passiv links (Innenrotation)",
                 "ALL01", kMissingText)}},
    {"bns_1_too_long", {set("sueb/bns/bns_1", "11")}, 2,
     {tooLongError("sueb[0].bns[0].bns_1#bns_1", "bns_1", "Äußere Verletzungszeichen?", 1)}},
    {"bns_4_list", {insertAfter("sueb/bns/bns_3", "<bns_4>3</bns_4>")}, 2,
     {fieldError("sueb[0].bns[0].bns_4#bns_4", "bns_4", "Blutergussverfärbung, welche", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '0' - frisch, '1' - älter, '2' - abklingend.")}},
    {"bns_7_list", {set("sueb/bns/bns_7", "2")}, 2,
     {fieldError("sueb[0].bns[0].bns_7#bns_7", "bns_7", "Grobe Prüfung der Haut", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '0' - normal, '1' - erhöht.")}},
    {"bns_59_too_long", {insertAfter("sueb/bns/bns_58", "<bns_59>" + std::string(71, 'x') + "</bns_59>")}, 2,
     {tooLongError("sueb[0].bns[0].bns_59#bns_59", "bns_59", "Ergebnis laborchemische Entzündungsparameter", 70)}},
    // The vne dates take no day or month given as 00.
    {"vne_2_partial_date", {set("sueb/vne/vne_2", "00.07.2019")}, 2,
     {fieldError("sueb[0].vne[0].vne_2#vne_2", "vne_2", "Unfall gemeldet am", "ALL03", kDateText)}},
    {"uuk_1_list", {set("sueb/uuk/uuk_1", "2")}, 2,
     {fieldError("sueb[0].uuk[0].uuk_1#uuk_1", "uuk_1", "Unfallunabhängige Erkrankungen", "ALL15", kYesNo)}},
    {"dis_4_list", {set("sueb/dis/dis_4", "1")}, 2,
     {fieldError("sueb[0].dis[0].dis_4#dis_4", "dis_4", "Diagnoseschlüssel", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '0' - ICD10, '2' - AO-Klassifikation.")}},
    {"abs_5_country", {insertAfter("sueb/abs/abs_4", "<abs_5>de</abs_5>")}, 2,
     {fieldError("sueb[0].abs[0].abs_5#abs_5", "abs_5", "Länderkennzeichen des Absenders", "ALL15",
                 kCountryText)}},
    {"unb_4_date", {set("unb/unb_4", "2022-03-15")}, 2,
     {fieldError("unb[0].unb_4#unb_4", "unb_4", "Datum der Erstellung", "ALL03", kDateText)}},
    {"swh_7_too_long", {set("sueb/swh/swh_7", std::string(81, 'x'))}, 2,
     {tooLongError("sueb[0].swh[0].swh_7#swh_7", "swh_7", "Version des SWH-KAVREL-Moduls", 80)}},
};

// The field cases come in boundary pairs where a limit is shown. tsu_1 passes at 3000 characters
// and fails at 3001, and bns_59, swh_7 and wub_1 fail one character past 70, 80 and 200. bns_44 =
// "1,5" fails as ALL03 with the whole-number text rather than ALL15. abs_5 = "de" and unb_4 =
// "2022-03-15" are rejected as country code and date.
TEST(SuebFiles, FieldFaults) { expectCases("SUEB", kFieldCases); }

// Every rule check a data file can reach: the detail checks of SUEB's
// segments, bes_2's date, the arm position and force, the envelope's checks
// with SUEB's writers.
const FileCase kRuleCases[] = {
    {"gew_2_missing", {removeElement("sueb/gew/gew_2")}, 2,
     {ruleError("sueb[0].gew[0].gew_2#ALL01_gew_1_gew_2", "gew_2", "Direkte Gewalteinwirkung, wie?", "ALL01",
                "Wurde Direkte Gewalteinwirkung angegeben, muß auch beschrieben werden, wie diese zustande kam.")}},
    // A trigger outside its list is its field check's; the detail check
    // stays silent.
    {"gew_1_not_in_list", {set("sueb/gew/gew_1", "7"), removeElement("sueb/gew/gew_2")}, 2,
     {fieldError("sueb[0].gew[0].gew_1#gew_1", "gew_1", "Direkte Gewalteinwirkung", "ALL15", kYesNo)}},
    {"gew_4_missing", {set("sueb/gew/gew_3", "1")}, 2,
     {ruleError("sueb[0].gew[0].gew_4#ALL01_gew_3_gew_4", "gew_4", "Indirekte Gewalteinwirkung, wie?", "ALL01",
                "Wurde Indirekte Gewalteinwirkung angegeben, muß auch beschrieben werden, wie diese zustande kam.")}},
    {"gew_6_missing", {insertAfter("sueb/gew/gew_3", "<gew_5>1</gew_5>")}, 2,
     {ruleError("sueb[0].gew[0].gew_6#ALL01_gew_5_gew_6", "gew_6",
                "Gelenkpartner im Rahmen des Unfallgeschehens fixiert, ggf. welcher und wodurch?", "ALL01",
                "Wurde der Gelenkpartner im Rahmen des Unfallgeschehens fixiert, muß auch beschrieben werden, "
                "welcher und wodurch dies zustande kam.")}},
    {"gew_7_and_gew_8_missing", {removeElement("sueb/gew/gew_7"), removeElement("sueb/gew/gew_8")}, 2,
     {ruleError("sueb[0].gew[0].gew_7#ALL01_gew_7", "gew_7", "Stellung des Armes während des Unfallgeschehens",
                "ALL01",
                "Bei einem Schulter-Ergänzungsbericht muss immer angegeben werden, wie die Stellung des Armes "
                "während des Unfallgeschehens war."),
      ruleError("sueb[0].gew[0].gew_8#ALL01_gew_8", "gew_8", "Zusätzliche Krafteinwirkung", "ALL01",
                "Bei einem Schulter-Ergänzungsbericht muss immer angegeben werden, welche zusätzliche "
                "Krafteinwirkung stattgefunden hat.")}},
    {"vne_2_missing", {removeElement("sueb/vne/vne_2")}, 2,
     {ruleError("sueb[0].vne[0].vne_2#ALL01_vne_1_vne_2", "vne_2", "Unfall gemeldet am", "ALL01",
                "Wenn der Unfall gemeldet worden ist, muß auch das Meldedatum angegeben werden.")}},
    {"vne_4_missing", {set("sueb/vne/vne_3", "1")}, 2,
     {ruleError("sueb[0].vne[0].vne_4#ALL01_vne_3_vne_4", "vne_4", "Arbeitseinstellung am", "ALL01",
                "Wurde die Arbeit nicht sofort eingestellt, muß das Datum der Arbeitseinstellung angegeben werden.")}},
    {"bes_2_date", {set("sueb/bes/bes_2", "7.7.2019")}, 2,
     {ruleError("sueb[0].bes[0].bes_2#ALL03_bes_2", "bes_2", "Datum der Beschwerden", "ALL03", kDateType1Text)}},
    {"bes_2_too_long", {set("sueb/bes/bes_2", "00.03.20222")}, 2,
     {tooLongError("sueb[0].bes[0].bes_2#bes_2", "bes_2", "Datum der Beschwerden", 10),
      ruleError("sueb[0].bes[0].bes_2#ALL03_bes_2", "bes_2", "Datum der Beschwerden", "ALL03", kDateType1Text)}},
    {"bes_2_missing", {removeElement("sueb/bes/bes_2")}, 2,
     {ruleError("sueb[0].bes[0].bes_2#ALL01_bes_1_bes_2", "bes_2", "Datum der Beschwerden", "ALL01",
                "Traten später Beschwerden auf, muß das Datum dafür angegeben werden.")}},
    {"spb_2_missing", {removeElement("sueb/spb/spb_2")}, 2,
     {ruleError("sueb[0].spb[0].spb_2#ALL01_spb_1_spb_2", "spb_2", "Sportliche Betätigung, welche", "ALL01",
                "Wurde angegeben, daß eine sportliche Betätigung ausgeübt wurde, muß diese auch angegeben werden.")}},
    {"wme_2_missing", {set("sueb/wme/wme_1", "1")}, 2,
     {ruleError("sueb[0].wme[0].wme_2#ALL01_wme_1_wme_2", "wme_2", "Weitere Maßnahmen, welche", "ALL01",
                "Sind weitere Maßnahmen erforderlich, müssen diese auch genannt werden.")}},
    {"bns_2_missing", {removeElement("sueb/bns/bns_2")}, 2,
     {ruleError(bns("bns_2#ALL01_bns_1_bns_2").c_str(), "bns_2", "Äußere Verletzungszeichen, welche", "ALL01",
                "Wenn äußere Verletzungsanzeichen vorhanden sind, muß auch angegeben werden welche.")}},
    {"bns_4_missing", {set("sueb/bns/bns_3", "1")}, 2,
     {ruleError(bns("bns_4#ALL01_bns_3_bns_4").c_str(), "bns_4", "Blutergussverfärbung, welche", "ALL01",
                "Wenn eine Blutergussverfärbung vorhanden ist, muß auch angegeben werden welche.")}},
    {"bns_6_missing", {removeElement("sueb/bns/bns_6")}, 2,
     {ruleError(bns("bns_6#ALL01_bns_5_bns_6").c_str(), "bns_6", "Weichteilschwellung, wo", "ALL01",
                "Wenn eine Weichteilschwellung vorhanden ist, muß auch angegeben werden wo.")}},
    {"bns_9_missing", {removeElement("sueb/bns/bns_9")}, 2,
     {ruleError(bns("bns_9#ALL01_bns_8_bns_9").c_str(), "bns_9", "Druckempfindlichkeit, wo", "ALL01",
                "Wenn eine Druckempfindlichkeit vorhanden ist, muß auch angegeben werden wo.")}},
    {"bns_15_missing", {set("sueb/bns/bns_14", "1")}, 2,
     {ruleError(bns("bns_15#ALL01_bns_14_bns_15").c_str(), "bns_15", "Klinischen Zeichen, welche", "ALL01",
                "Wenn Klinische Zeichen für Rotatorenmanschettenschädigung vorhanden sind, muß auch angegeben "
                "werden welche.")}},
    {"bns_18_missing", {set("sueb/bns/bns_17", "1")}, 2,
     {ruleError(bns("bns_18#ALL01_bns_16_bns_17_bns_18").c_str(), "bns_18", "beides gleich stark?", "ALL01",
                "Wenn Gelenkgeräusche links und rechts auftreten, muß angegeben werden, ob sie gleich stark sind.")}},
    {"bns_18_given", {set("sueb/bns/bns_17", "1"), insertAfter("sueb/bns/bns_17", "<bns_18>0</bns_18>")}, 0, {}},
    {"bns_57_missing", {set("sueb/bns/bns_56", "1")}, 2,
     {ruleError(bns("bns_57#ALL01_bns_56_bns_57").c_str(), "bns_57", "Anzeichen für Nervenschäden, welche", "ALL01",
                "Wenn Anzeichen für Nervenschäden vorhanden sind, muß auch angegeben werden welche.")}},
    {"bns_59_missing", {set("sueb/bns/bns_58", "1")}, 2,
     {ruleError(bns("bns_59#ALL01_bns_58_bns_59").c_str(), "bns_59", "Ergebnis laborchemische Entzündungsparameter",
                "ALL01", "Sind laborchemische Entzündungsparameter vorhanden, muß auch das Ergebnis angegeben werden.")}},
    {"dis_3_missing", {removeElement("sueb/dis/dis_3")}, 2,
     {ruleError("sueb[0].dis[0].dis_3#ALL01_dis_3_dis_4", "dis_3", "Diagnosecode", "ALL01",
                "Wenn ein Diagnoseschlüssel angegeben wurde, muss auch ein Diagnosecode angegeben werden.", 3)}},
    // SUEB's UVT41 refers to no field.
    {"birth_after_accident", {set("sueb/vin/vin_9", "02.03.2022")}, 2,
     {ruleError("#UVT41_uvt_4_vin_9", "uvt_4", "Unfalltag", "UVT41",
                "Unfalldatum muss am oder nach dem Geburtsdatum (<vin_9>) liegen.")}},
    {"abs_8_missing", {removeElement("sueb/abs/abs_8")}, 2,
     {ruleError("#ALL01_abs_8", "abs_8", "Verantwortlicher D-Arzt", "ALL01",
                "Verantwortlicher D-Arzt muß angegeben werden.")}},
    {"uvt_4_empty", {set("sueb/uvt/uvt_4", "")}, 2,
     {ruleError("sueb[0].uvt[0].uvt_4#ALL01_uvt_4", "uvt_4", "Unfalltag", "ALL01", kMissingText, 9)}},
    {"unb_9_zero", {set("unb/unb_9", "00")}, 2,
     {ruleError("unb[0].unb_9#ALL15_unb_9", "unb_9", "Versandnummer des Berichtes", "ALL15",
                "Muss aus 2 Ziffern bestehen und im Wertebereich 01 - 99 liegen.")}},
};

// bes_2's date is checked by a rule: "7.7.2019" gives ALL03_bes_2, not a field error.
// "00.03.20222" is eleven characters against ten, so it gets the too-long field error first and
// the rule error after it; unlike bns_19, the length fault does not silence the later check. gew_1
// = 7 with gew_2 removed reports only the field error. bns_18_given is the passing twin of
// bns_18_missing. SUEB's UVT41 id carries no path, unlike RE13's.
TEST(SuebFiles, RuleFaults) { expectCases("SUEB", kRuleCases); }

// Structure faults: the report carries the structure check's messages and
// no rule runs. uuk_4 is a field of the class but not of the description.
const FileCase kStructureCases[] = {
    {"uuk_4_present", {insertAfter("sueb/uuk/uuk_1", "<uuk_4>Hüfte</uuk_4>")}, 1,
     {xmlError("uuk_4 ist nicht als Element für uuk erlaubt.")}},
    {"uuk_5_before_uuk_8", {insertAfter("sueb/uuk/uuk_1", "<uuk_5>Diabetes</uuk_5><uuk_8>links</uuk_8>")}, 1,
     {xmlError("uuk_8 darf nur nach uuk_3, uuk_2, uuk_1 stehen.")}},
    {"two_wub", {insertAfter("sueb/wme", "<wub><wub_1>Röntgen</wub_1></wub><wub><wub_1>MRT</wub_1></wub>")}, 1,
     {xmlError("wub darf höchstens ein Mal vorkommen.")}},
    {"bns_without_bns_19", {removeElement("sueb/bns/bns_19")}, 1,
     {xmlError("bns_20 darf nur nach bns_19 stehen.")}},
    {"dis_3_first", {moveBefore("sueb/dis/dis_3", "sueb/dis/dis_4")}, 1,
     {xmlError("dis_4 darf nur als erstes Element stehen.")}},
};

// Each case expects 1 and a single structure message. That message can name another element than
// the one edited: removing bns_19 is reported at bns_20, and the uuk_5 and uuk_8 pair is reported
// at uuk_8, whose allowed predecessors leave out uuk_5. A single wub is allowed, since the order
// case inserts one and gets only a length error.
TEST(SuebFiles, StructureFaults) { expectCases("SUEB", kStructureCases); }

// Several faults at once: problems come in the order of the flows (header,
// body segments in structure order, gew's cross checks after its loop), not
// of the file.
const FileCase kOrderCases[] = {
    {"flow_order",
     {set("unb/unb_5", "24:00"), set("sueb/uvt/uvt_4", ""), removeElement("sueb/gew/gew_7"),
      removeElement("sueb/vne/vne_2"), set("sueb/bns/bns_19", "361"), removeElement("sueb/bns/bns_2"),
      removeElement("sueb/dis/dis_3"),
      insertAfter("sueb/wme", "<wub><wub_1>" + std::string(201, 'w') + "</wub_1></wub>"),
      removeElement("sueb/abs/abs_8"), set("sueb/swh/swh_8", "01")},
     2,
     {ruleError("unb[0].unb_5#ALL03_unb_5", "unb_5", "Uhrzeit der Erstellung", "ALL03",
                "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."),
      ruleError("sueb[0].uvt[0].uvt_4#ALL01_uvt_4", "uvt_4", "Unfalltag", "ALL01", kMissingText, 9),
      ruleError("sueb[0].gew[0].gew_7#ALL01_gew_7", "gew_7", "Stellung des Armes während des Unfallgeschehens",
                "ALL01",
                "Bei einem Schulter-Ergänzungsbericht muss immer angegeben werden, wie die Stellung des Armes "
                "während des Unfallgeschehens war."),
      ruleError("sueb[0].vne[0].vne_2#ALL01_vne_1_vne_2", "vne_2", "Unfall gemeldet am", "ALL01",
                "Wenn der Unfall gemeldet worden ist, muß auch das Meldedatum angegeben werden."),
      ruleError(bns("bns_2#ALL01_bns_1_bns_2").c_str(), "bns_2", "Äußere Verletzungszeichen, welche", "ALL01",
                "Wenn äußere Verletzungsanzeichen vorhanden sind, muß auch angegeben werden welche."),
      fieldError("sueb[0].bns[0].bns_19#bns_19", "bns_19", "Bewegungsmaße aktiv rechts (Retroversion)", "ALL15",
                 kAngleRange),
      ruleError("sueb[0].dis[0].dis_3#ALL01_dis_3_dis_4", "dis_3", "Diagnosecode", "ALL01",
                "Wenn ein Diagnoseschlüssel angegeben wurde, muss auch ein Diagnosecode angegeben werden.", 3),
      tooLongError("sueb[0].wub[0].wub_1#wub_1", "wub_1", "Welche Unterlagen", 200),
      ruleError("#ALL01_abs_8", "abs_8", "Verantwortlicher D-Arzt", "ALL01",
                "Verantwortlicher D-Arzt muß angegeben werden."),
      ruleError("#ALL15_swh_8", "swh_8", "Prüfschlüssel", "ALL15",
                "Der in der Nachricht enthaltene Prüfschlüssel liegt nicht im zulässigen Wertebereich.")}},
    // vne runs its detail checks before the field check of their detail; bes
    // places its detail check after bes_3.
    {"segment_order",
     {set("sueb/vne/vne_2", "1.3.22"), set("sueb/vne/vne_3", "1"), set("sueb/vne/vne_9", "3"),
      removeElement("sueb/bes/bes_2"), set("sueb/bes/bes_4", "5")},
     2,
     {fieldError("sueb[0].vne[0].vne_2#vne_2", "vne_2", "Unfall gemeldet am", "ALL03", kDateText),
      ruleError("sueb[0].vne[0].vne_4#ALL01_vne_3_vne_4", "vne_4", "Arbeitseinstellung am", "ALL01",
                "Wurde die Arbeit nicht sofort eingestellt, muß das Datum der Arbeitseinstellung angegeben werden."),
      fieldError("sueb[0].vne[0].vne_9#vne_9", "vne_9", "Noch selbständig gehfähig?", "ALL15", kYesNo),
      ruleError("sueb[0].bes[0].bes_2#ALL01_bes_1_bes_2", "bes_2", "Datum der Beschwerden", "ALL01",
                "Traten später Beschwerden auf, muß das Datum dafür angegeben werden."),
      fieldError("sueb[0].bes[0].bes_4#bes_4", "bes_4", "geschädigte Seite", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '0' - rechts, '1' - links, '2' - beide.")}},
};

// In flow_order, "24:00" fails because hours run 00 to 23, and it leads the list as the header's
// error. Inside bns, the rule ALL01_bns_1_bns_2 comes before the field error of bns_19. The wub_1
// of 201 characters is reported after dis, and abs_8 and swh_8 = "01" close the list.
// segment_order expects vne_2's field error, then vne_4's rule, then vne_9's field error, and
// bes_2's rule before bes_4's field error.
TEST(SuebFiles, ManyFaultsInFlowOrder) { expectCases("SUEB", kOrderCases); }

// The console program on one fault: exit code, check key and error log.
const FileCase kKavrunCases[] = {
    {"gew_7_missing", {removeElement("sueb/gew/gew_7")}, 2,
     {{"sueb[0].gew[0].gew_7#ALL01_gew_7", "gew_7", "Stellung des Armes während des Unfallgeschehens", 1, 2,
       "ALL01", "Bei einem Schulter-Ergänzungsbericht muss immer angegeben werden, wie die Stellung des Armes "
                "während des Unfallgeschehens war."}}},
};

// The same ALL01_gew_7 error as the rule case that removes gew_7 and gew_8, here with only gew_7
// removed, written out as a full tuple with 1 and 2, and run on the console route instead of the
// default.
TEST(SuebFiles, ThroughKavrun) { expectCases("SUEB", kKavrunCases, Route::Kavrun); }

TEST(SuebFiles, StructureVerdictAgreesWithXmllint)
{
    // Four tables go to xmllint: the accepted files of the field, rule and order cases, and the
    // rejected structure cases. kKavrunCases is not among them, and a new table is compared only
    // once it is added to this list.
    expectXmllintAgrees("SUEB", casesOf({casesOf(kFieldCases), casesOf(kRuleCases), casesOf(kStructureCases),
                                        casesOf(kOrderCases)}));
}

}  // namespace
