// End to end through performPlausi: one-fault edits of the clean KNEB
// example (a text replaced once), compared with the exact report errors
// in their order; the structure description cross-checked against xmllint.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"

namespace {

using namespace kavtest;

// Field checks: missing, too long, value list, country code, date, decimals,
// interval; the report words each by the kind of test that failed.
const std::vector<FileCase> kFieldCases = {
    {"anl_1_empty", {set("kneb/anl/anl_1", "")}, 2,
     {fieldError("kneb[0].anl[0].anl_1#anl_1", "anl_1", "Kennung des ursprünglichen D/H-Berichtes",
                 "ALL01", kMissingText)}},
    {"anl_1_max_length", {set("kneb/anl/anl_1", "DB-2022-000815123456789")}, 0, {}},
    {"anl_1_too_long", {set("kneb/anl/anl_1", "DB-2022-0008151234567890")}, 2,
     {fieldError("kneb[0].anl[0].anl_1#anl_1", "anl_1", "Kennung des ursprünglichen D/H-Berichtes",
                 "ALL16", "Das Feld enthält mehr als die zulässigen 23 Zeichen.")}},
    {"anl_2_date", {set("kneb/anl/anl_2", "31.02.2022")}, 2,
     {fieldError("kneb[0].anl[0].anl_2#anl_2", "anl_2", "Datum des entsprechenden Berichtes", "ALL03",
                 kDateText)}},
    {"bes_1_list", {set("kneb/bes/bes_1", "2")}, 2,
     {fieldError("kneb[0].bes[0].bes_1#bes_1", "bes_1", "Eintritt der Beschwerden", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '0' - Sofort, '1' - Später.")}},
    {"bfb_3_too_long_before_list", {set("kneb/bfb/bfb_3", "01")}, 2,
     {fieldError("kneb[0].bfb[0].bfb_3#bfb_3", "bfb_3", "Belastende Tätigkeit", "ALL16",
                 "Das Feld enthält mehr als die zulässigen 1 Zeichen.")}},
    {"vin_3_country", {set("kneb/vin/vin_3", "XX")}, 2,
     {fieldError("kneb[0].vin[0].vin_3#vin_3", "vin_3", "Staatsangehörigkeit des Versicherten", "ALL15",
                 kCountryText)}},
    {"vin_4_divers", {set("kneb/vin/vin_4", "d")}, 0, {}},
    {"bnd_16_list", {set("kneb/bnd/bnd_16", "4")}, 2,
     {fieldError("kneb[0].bnd[0].bnd_16#bnd_16", "bnd_16", "Schubladenzeichen", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '0', '1', '2', '3'.")}},
    {"bnd_26_bounds", {set("kneb/bnd/bnd_26", "-360"), set("kneb/bnd/bnd_28", "360")},
     0, {}},
    {"bnd_26_below", {set("kneb/bnd/bnd_26", "-361")}, 2,
     {fieldError("kneb[0].bnd[0].bnd_26#bnd_26", "bnd_26", "Bewegungsmaße rechts Linker Wert (Streckung)",
                 "ALL15", "Der Wert liegt nicht im Wertebereich -360 <= x <= 360.")}},
    {"bnd_26_decimal", {set("kneb/bnd/bnd_26", "12,5")}, 2,
     {fieldError("kneb[0].bnd[0].bnd_26#bnd_26", "bnd_26", "Bewegungsmaße rechts Linker Wert (Streckung)",
                 "ALL03", kWholeNumberText)}},
    {"bnd_32_point", {set("kneb/bnd/bnd_32", "45.5")}, 2,
     {fieldError("kneb[0].bnd[0].bnd_32#bnd_32", "bnd_32",
                 "Umfangmaße Oberschenkel 20 cm oberhalb inn. Kniegelenksspalt rechts", "ALL03",
                 "Die Eingabe muß eine Zahl zwischen 0 und 200 sein.")}},
    {"bnd_32_five_decimals", {set("kneb/bnd/bnd_32", "0,12345")}, 2,
     {fieldError("kneb[0].bnd[0].bnd_32#bnd_32", "bnd_32",
                 "Umfangmaße Oberschenkel 20 cm oberhalb inn. Kniegelenksspalt rechts", "ALL03",
                 "Die Eingabe muß eine Zahl zwischen 0 und 200 sein.")}},
    {"bnd_32_above", {set("kneb/bnd/bnd_32", "200,5")}, 2,
     {fieldError("kneb[0].bnd[0].bnd_32#bnd_32", "bnd_32",
                 "Umfangmaße Oberschenkel 20 cm oberhalb inn. Kniegelenksspalt rechts", "ALL15",
                 "Der Wert liegt nicht im Wertebereich 0 <= x <= 200.")}},
    {"bnd_38_too_long", {set("kneb/bnd/bnd_38", "1000")}, 2,
     {fieldError("kneb[0].bnd[0].bnd_38#bnd_38", "bnd_38", "Punktion Menge in ml", "ALL16",
                 "Das Feld enthält mehr als die zulässigen 3 Zeichen.")}},
    // An inconvertible bnd_38 is no invalid value, so the detail check that
    // asks for bnd_38 stays silent; only the field check reports.
    {"bnd_38_not_a_number", {set("kneb/bnd/bnd_38", "x")}, 2,
     {fieldError("kneb[0].bnd[0].bnd_38#bnd_38", "bnd_38", "Punktion Menge in ml", "ALL03", kWholeNumberText)}},
    // bes_2 is a text: its date form is the rule check's.
    {"bes_2_day_and_month_zero", {set("kneb/bes/bes_2", "00.00.2022")}, 0, {}},
    {"unb_6_too_long", {set("unb/unb_6", "00000001")}, 2,
     {fieldError("unb[0].unb_6#unb_6", "unb_6", "Fortlaufende Nummer", "ALL16",
                 "Das Feld enthält mehr als die zulässigen 7 Zeichen."),
      ruleError("unb[0].unb_6#ALL15_unb_6", "unb_6", "Fortlaufende Nummer", "ALL15",
                "Muss aus 7 Ziffern bestehen.")}},
};

// Each FileCase here holds a name, the edits made to the example, the expected return code and the
// expected errors. In this table, 2 comes with errors and 0 with none. Edge pairs pin both sides
// of a limit: anl_1 passes with 23 characters and reports ALL16 with 24, and bnd_26 passes at -360
// but reports ALL15 at -361. The kind of failure picks the code: "45.5" and "0,12345" in bnd_32
// fail the number form (ALL03), while the well-formed "200,5" fails only the interval (ALL15).
TEST(KnebFiles, FieldFaults)
{
    // The unb_6 case expects two errors on one field: the field check's ALL16 first, then the rule
    // check's ALL15. Changing the order of unb_6's checks therefore changes this result. bfb_3
    // with "01" expects ALL16 alone, so a too-long value is not reported against the value list as
    // well.
    expectCases("KNEB", kFieldCases);
}

// Prefix of the ids built through bndId. Every level of the path carries its index, so an error on
// a second bnd element would need kneb[0].bnd[1]. instead, as the bnd[1] ids of the record tests
// show.
const char* const kBnd = "kneb[0].bnd[0].";

// Joins the prefix, the field, '#' and the check name. For example, bndId("bnd_2",
// "ALL01_bnd_1_bnd_2") gives "kneb[0].bnd[0].bnd_2#ALL01_bnd_1_bnd_2". The result is a temporary
// std::string, so a caller's .c_str() pointer into it is valid only until the end of the full
// expression holding the call, here the table's initializer.
std::string bndId(const char* field, const char* rule) { return std::string(kBnd) + field + "#" + rule; }

// Every rule check of the segments that a data file can reach.
const std::vector<FileCase> kRuleCases = {
    {"bes_1_later_no_date", {removeElement("kneb/bes/bes_2")}, 2,
     {ruleError("kneb[0].bes[0].bes_2#ALL01_bes_1_bes_2", "bes_2", "Datum der Beschwerden", "ALL01",
                "Traten später Beschwerden auf, muß das Datum dafür angegeben werden.")}},
    {"bes_2_not_typ1", {set("kneb/bes/bes_2", "1.3.2022")}, 2,
     {ruleError("kneb[0].bes[0].bes_2#ALL03_bes_2", "bes_2", "Datum der Beschwerden", "ALL03",
                kDateType1Text)}},
    {"bnd_1_2", {removeElement("kneb/bnd/bnd_2")}, 2,
     {ruleError(bndId("bnd_2", "ALL01_bnd_1_bnd_2").c_str(), "bnd_2", "Äußere Verletzungszeichen, welche",
                "ALL01", "Wenn äußere Verletzungsanzeichen vorhanden sind, muß auch angegeben werden welche.")}},
    {"bnd_3_4", {removeElement("kneb/bnd/bnd_4")}, 2,
     {ruleError(bndId("bnd_4", "ALL01_bnd_3_bnd_4").c_str(), "bnd_4", "Blutergussverfärbung, welche",
                "ALL01", "Wenn eine Blutergussverfärbung vorhanden ist, muß auch angegeben werden welche.")}},
    {"bnd_5_6", {removeElement("kneb/bnd/bnd_6")}, 2,
     {ruleError(bndId("bnd_6", "ALL01_bnd_5_bnd_6").c_str(), "bnd_6", "Weichteilschwellung, wo", "ALL01",
                "Wenn eine Weichteilschwellung vorhanden ist, muß auch angegeben werden wo.")}},
    {"bnd_7_8", {set("kneb/bnd/bnd_7", "1")}, 2,
     {ruleError(bndId("bnd_8", "ALL01_bnd_7_bnd_8").c_str(), "bnd_8", "Kapselverdickung, wo", "ALL01",
                "Wenn eine Kapselverdickung vorhanden ist, muß auch angegeben werden wo.")}},
    {"bnd_9_10", {set("kneb/bnd/bnd_9", "1")}, 2,
     {ruleError(bndId("bnd_10", "ALL01_bnd_9_bnd_10").c_str(), "bnd_10",
                "Schleimbeutelbeteiligung, wo und welcher Art", "ALL01",
                "Wenn eine Schleimbeutelbeteiligung vorhanden ist, muß auch angegeben werden wo und welcher Art.")}},
    {"bnd_12_13", {removeElement("kneb/bnd/bnd_13")}, 2,
     {ruleError(bndId("bnd_13", "ALL01_bnd_12_bnd_13").c_str(), "bnd_13", "Druckempfindlichkeit, wo", "ALL01",
                "Wenn eine Druckempfindlichkeit vorhanden ist, muß auch angegeben werden wo.")}},
    {"bnd_17_18", {set("kneb/bnd/bnd_17", "1")}, 2,
     {ruleError(bndId("bnd_18", "ALL01_bnd_17_bnd_18").c_str(), "bnd_18", "Bandführung, wie verändert", "ALL01",
                "Wenn die Bandführung auf der Gegenseite verändert ist, muß auch angegeben werden wie.")}},
    {"bnd_21_22", {set("kneb/bnd/bnd_21", "1")}, 2,
     {ruleError(bndId("bnd_22", "ALL01_bnd_21_bnd_22").c_str(), "bnd_22",
                "Zeichen für Meniskusbeteiligung, welche", "ALL01",
                "Wenn Zeichen von Meniskusbeteiligung vorhanden sind, muß auch angegeben werden welcher Art.")}},
    {"bnd_23_24_25", {removeElement("kneb/bnd/bnd_25")}, 2,
     {ruleError(bndId("bnd_25", "ALL01_bnd_23_bnd_24_bnd_25").c_str(), "bnd_25", "beides gleich stark",
                "ALL01", "Wenn Gelenkgeräusche links und rechts auftreten, muß angegeben werden, ob sie gleich stark sind.")}},
    {"bnd_23_one_side", {removeElement("kneb/bnd/bnd_25"), set("kneb/bnd/bnd_24", "0")}, 0, {}},
    // Both checks of a puncture, the second at the end of the bnd flow.
    {"bnd_37_38_50",
     {removeElement("kneb/bnd/bnd_38"), removeElement("kneb/bnd/bnd_50")}, 2,
     {ruleError(bndId("bnd_38", "ALL01_bnd_37_bnd_38").c_str(), "bnd_38", "Punktion Menge in ml", "ALL01",
                "Wurde eine Punktion durchgeführt, muß auch die Menge in ml angegeben werden."),
      ruleError(bndId("bnd_50", "ALL01_bnd_37_bnd_50").c_str(), "bnd_50", "Beschaffenheit des Punktats",
                "ALL01", "Wurde eine Punktion durchgeführt, muß auch die Beschaffenheit des Punktats angegeben werden.")}},
    {"bnd_41_42", {set("kneb/bnd/bnd_41", "1")}, 2,
     {ruleError(bndId("bnd_42", "ALL01_bnd_41_bnd_42").c_str(), "bnd_42",
                "Ergebnis bakteriologische-mikroskopische Untersuchung", "ALL01",
                "Wurde eine bakteriologische Untersuchung durchgeführt, muß das Ergebnis angegeben werden.")}},
    {"bnd_43_44", {removeElement("kneb/bnd/bnd_44")}, 2,
     {ruleError(bndId("bnd_44", "ALL01_bnd_43_bnd_44").c_str(), "bnd_44",
                "Ergebnis laborchemische Entzündungsparameter", "ALL01",
                "Sind laborchemische Entzündungsparameter vorhanden, muß auch das Ergebnis angegeben werden.")}},
    {"bnd_45_46", {removeElement("kneb/bnd/bnd_46")}, 2,
     {ruleError(bndId("bnd_46", "ALL01_bnd_45_bnd_46").c_str(), "bnd_46", "Nicht prüfbar, weil", "ALL01",
                "Kann die Schubladenprüfung nicht durchgeführt werden, muß der Grund angegeben werden.")}},
    {"bnd_45_vordere", {removeElement("kneb/bnd/bnd_46"), set("kneb/bnd/bnd_45", "0")}, 0, {}},
    {"dis_3_missing", {removeElement("kneb/dis/dis_3")}, 2,
     {ruleError("kneb[0].dis[0].dis_3#ALL01_dis_3_dis_4", "dis_3", "Diagnosecode", "ALL01",
                "Wenn ein Diagnoseschlüssel angegeben wurde, muss auch ein Diagnosecode angegeben werden.", 3)}},
    {"gew_1_2", {removeElement("kneb/gew/gew_2")}, 2,
     {ruleError("kneb[0].gew[0].gew_2#ALL01_gew_1_gew_2", "gew_2", "Direkte Gewalteinwirkung, wie?", "ALL01",
                "Wurde Direkte Gewalteinwirkung angegeben, muß auch beschrieben werden, wie diese zustande kam.")}},
    {"gew_3_4", {set("kneb/gew/gew_3", "1")}, 2,
     {ruleError("kneb[0].gew[0].gew_4#ALL01_gew_3_gew_4", "gew_4", "Indirekte Gewalteinwirkung, wie?", "ALL01",
                "Wurde Indirekte Gewalteinwirkung angegeben, muß auch beschrieben werden, wie diese zustande kam.")}},
    {"gew_5_6", {set("kneb/gew/gew_5", "1")}, 2,
     {ruleError("kneb[0].gew[0].gew_6#ALL01_gew_5_gew_6", "gew_6",
                "Gelenkpartner im Rahmen des Unfallgeschehens fixiert, ggf. welcher und wodurch?", "ALL01",
                "Wurde der Gelenkpartner im Rahmen des Unfallgeschehens fixiert, muß auch beschrieben werden, "
                "welcher und wodurch dies zustande kam.")}},
    {"spb_1_2", {removeElement("kneb/spb/spb_2")}, 2,
     {ruleError("kneb[0].spb[0].spb_2#ALL01_spb_1_spb_2", "spb_2", "Sportliche Betätigung, welche", "ALL01",
                "Wurde angegeben, daß eine sportliche Betätigung ausgeübt wurde, muß diese auch angegeben werden.")}},
    {"vne_1_2", {removeElement("kneb/vne/vne_2")}, 2,
     {ruleError("kneb[0].vne[0].vne_2#ALL01_vne_1_vne_2", "vne_2", "Unfall gemeldet am", "ALL01",
                "Wenn der Unfall gemeldet worden ist, muß auch das Meldedatum angegeben werden.")}},
    {"vne_3_4", {removeElement("kneb/vne/vne_4")}, 2,
     {ruleError("kneb[0].vne[0].vne_4#ALL01_vne_3_vne_4", "vne_4", "Arbeitseinstellung am", "ALL01",
                "Wurde die Arbeit nicht sofort eingestellt, muß das Datum der Arbeitseinstellung angegeben werden.")}},
    {"wme_1_2", {removeElement("kneb/wme/wme_2")}, 2,
     {ruleError("kneb[0].wme[0].wme_2#ALL01_wme_1_wme_2", "wme_2", "Weitere Maßnahmen, welche", "ALL01",
                "Sind weitere Maßnahmen erforderlich, müssen diese auch genannt werden.")}},
    // Cross-segment checks of the body.
    {"vne_9_missing", {removeElement("kneb/vne/vne_9")}, 2,
     {ruleError("#ALL01_vne_9", "vne_9", "Noch selbständig gehfähig?", "ALL01",
                "Bei einem Knie-Ergänzungsbericht muss immer angegeben werden, ob der Patient noch "
                "selbständig gehfähig ist.")}},
    {"gew_5_missing", {removeElement("kneb/gew/gew_5")}, 2,
     {ruleError("kneb[0].gew[0].gew_5#ALL01_gew_5", "gew_5",
                "Gelenkpartner im Rahmen des Unfallgeschehens fixiert", "ALL01",
                "Bei einem Knie-Ergänzungsbericht muss immer angegeben werden, ob der Gelenkpartner im "
                "Rahmen des Unfallgeschehens fixiert wurde.")}},
    {"abs_8_missing", {removeElement("kneb/abs/abs_8")}, 2,
     {ruleError("#ALL01_abs_8", "abs_8", "Verantwortlicher D-Arzt", "ALL01", "Verantwortlicher D-Arzt muß angegeben werden.")}},
    {"uvt41", {set("kneb/vin/vin_9", "02.03.2022")}, 2,
     {ruleError("kneb[0].uvt[0].uvt_4#UVT41_uvt_4_vin_9", "uvt_4", "Unfalltag", "UVT41",
                "Unfalldatum muss am oder nach dem Geburtsdatum (<vin_9>) liegen.")}},
    {"uvt41_month_not_given", {set("kneb/vin/vin_9", "02.03.2022"),
                               set("kneb/uvt/uvt_4", "00.00.2022")}, 0, {}},
    // Header checks: the same as every rule set's.
    {"uvt_4_empty", {set("kneb/uvt/uvt_4", "")}, 2,
     {ruleError("kneb[0].uvt[0].uvt_4#ALL01_uvt_4", "uvt_4", "Unfalltag", "ALL01", kMissingText, 9)}},
    {"unh_3_dummy", {set("kneb/unh/unh_3", "123456789")}, 2,
     {ruleError("kneb[0].unh[0].unh_3#ALL26_unh_3", "unh_3", "IK-Nummer des Empfängers", "ALL26",
                "Die IK-Nummer muss eine gültige IK-Nummer sein.")}},
    {"swh_8", {set("kneb/swh/swh_8", "2")}, 2,
     {ruleError("#ALL15_swh_8", "swh_8", "Prüfschlüssel", "ALL15",
                "Der in der Nachricht enthaltene Prüfschlüssel liegt nicht im zulässigen Wertebereich.")}},
};

// Rule ids put the check name after '#', and that name lists the fields involved
// (ALL01_bnd_1_bnd_2 reports on bnd_2). The checks across segments (vne_9, abs_8, swh_8) report an
// id with nothing before '#'. The code-0 cases show the other side of a rule: removing bnd_25
// alone reports, but not when bnd_24 is also set to "0"; likewise, a birth date after the accident
// reports UVT41 unless uvt_4 is "00.00.2022".
TEST(KnebFiles, RuleFaults)
{
    // The extra last arguments, 3 in dis_3_missing and 9 in uvt_4_empty, match the weights the
    // record tests show for ALL01_dis_3_dis_4 and ALL01_uvt_4. bnd_37_38_50 is the one case of
    // this table expecting two errors. Both come from checks led by bnd_37, and the bnd_50 check
    // reports second.
    expectCases("KNEB", kRuleCases);
}

}  // namespace

namespace {

// Structure faults: the report carries the structure check's messages and
// no rule runs.
const std::vector<FileCase> kStructureCases = {
    {"uuk_8_present", {insertAfter("kneb/uuk/uuk_1", "<uuk_8>rechts</uuk_8>")}, 1,
     {xmlError("uuk_8 ist nicht als Element für uuk erlaubt.")}},
    {"bnd_renamed", {renameElement("kneb/bnd", "xbnd")}, 1,
     {xmlError("xbnd ist nicht als Element für kneb erlaubt."), xmlError("dis darf nur nach dis, bnd stehen.")}},
    {"two_wub", {duplicate("kneb/wub")}, 1,
     {xmlError("wub darf höchstens ein Mal vorkommen.")}},
    {"bes_without_bes_4", {removeElement("kneb/bes/bes_4")}, 1,
     {xmlError("bes muss bes_4 als letztes Element haben. bes_3 ist nicht als letztes Element für bes erlaubt.")}},
    {"tkn_after_gew", {insertBefore("kneb/tkn", "<gew><gew_1>0</gew_1><gew_3>0</gew_3></gew>")}, 1,
     {xmlError("gew darf nur nach tkn stehen."), xmlError("tkn darf nur nach anl stehen."),
      xmlError("gew muss genau ein Mal vorkommen.")}},
};

// Every case here expects code 1 and only xmlError entries. A single edit can yield several
// messages. Renaming bnd to xbnd refuses xbnd and also leaves dis after an element it may not
// follow. Inserting a gew before tkn puts gew and tkn out of order and makes gew occur twice,
// giving three messages.
TEST(KnebFiles, StructureFaults)
{
    // uuk_8_present shows the structure refusing uuk_8 inside uuk, even though the single-field
    // check at the end of this file still runs uuk_8's field check.
    expectCases("KNEB", kStructureCases);
}

}  // namespace

namespace {

// Several faults at once: problems come in the order of the flows (header,
// then the body's segments with gew last), not of the file.
const std::vector<FileCase> kOrderCases = {
    {"flow_order",
     {set("unb/unb_5", "24:00"),
      set("kneb/uvt/uvt_4", ""),
      removeElement("kneb/gew/gew_2"),
      removeElement("kneb/vne/vne_9"),
      set("kneb/bnd/bnd_16", "4"),
      removeElement("kneb/abs/abs_8"),
      set("kneb/swh/swh_8", "01")},
     2,
     {ruleError("unb[0].unb_5#ALL03_unb_5", "unb_5", "Uhrzeit der Erstellung", "ALL03",
                "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."),
      ruleError("kneb[0].uvt[0].uvt_4#ALL01_uvt_4", "uvt_4", "Unfalltag", "ALL01", kMissingText, 9),
      ruleError("#ALL01_vne_9", "vne_9", "Noch selbständig gehfähig?", "ALL01",
                "Bei einem Knie-Ergänzungsbericht muss immer angegeben werden, ob der Patient noch "
                "selbständig gehfähig ist."),
      fieldError("kneb[0].bnd[0].bnd_16#bnd_16", "bnd_16", "Schubladenzeichen", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '0', '1', '2', '3'."),
      ruleError("#ALL01_abs_8", "abs_8", "Verantwortlicher D-Arzt", "ALL01",
                "Verantwortlicher D-Arzt muß angegeben werden."),
      ruleError("#ALL15_swh_8", "swh_8", "Prüfschlüssel", "ALL15",
                "Der in der Nachricht enthaltene Prüfschlüssel liegt nicht im zulässigen Wertebereich."),
      ruleError("kneb[0].gew[0].gew_2#ALL01_gew_1_gew_2", "gew_2", "Direkte Gewalteinwirkung, wie?", "ALL01",
                "Wurde Direkte Gewalteinwirkung angegeben, muß auch beschrieben werden, wie diese zustande kam.")}},
    // Within bnd the flow runs the fields by number and places the check
    // for the punctate last.
    {"bnd_order",
     {removeElement("kneb/bnd/bnd_2"),
      removeElement("kneb/bnd/bnd_46"),
      removeElement("kneb/bnd/bnd_38"),
      removeElement("kneb/bnd/bnd_50"),
      set("kneb/bnd/bnd_15", "7")},
     2,
     {ruleError(bndId("bnd_2", "ALL01_bnd_1_bnd_2").c_str(), "bnd_2", "Äußere Verletzungszeichen, welche",
                "ALL01", "Wenn äußere Verletzungsanzeichen vorhanden sind, muß auch angegeben werden welche."),
      fieldError("kneb[0].bnd[0].bnd_15#bnd_15", "bnd_15", "Außenbandführung", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '0', '1', '2', '3'."),
      ruleError(bndId("bnd_38", "ALL01_bnd_37_bnd_38").c_str(), "bnd_38", "Punktion Menge in ml", "ALL01",
                "Wurde eine Punktion durchgeführt, muß auch die Menge in ml angegeben werden."),
      ruleError(bndId("bnd_46", "ALL01_bnd_45_bnd_46").c_str(), "bnd_46", "Nicht prüfbar, weil", "ALL01",
                "Kann die Schubladenprüfung nicht durchgeführt werden, muß der Grund angegeben werden."),
      ruleError(bndId("bnd_50", "ALL01_bnd_37_bnd_50").c_str(), "bnd_50", "Beschaffenheit des Punktats",
                "ALL01", "Wurde eine Punktion durchgeführt, muß auch die Beschaffenheit des Punktats angegeben werden.")}},
};

// In flow_order, seven edits give seven errors, and their order differs from that of the edits.
// The header's unb_5 comes first, and gew_2 comes last although its edit is third. The field error
// of bnd_16 falls between the rule errors of vne_9 and abs_8, so field and rule errors are
// interleaved by flow, not grouped by kind.
TEST(KnebFiles, ManyFaultsInFlowOrder)
{
    // bnd_order removes bnd_2, bnd_46, bnd_38 and bnd_50 and sets bnd_15 outside its list. The
    // expected order is bnd_2, bnd_15, bnd_38, bnd_46, bnd_50, so the bnd_50 check led by bnd_37
    // reports after the bnd_46 check, not next to the bnd_38 one.
    expectCases("KNEB", kOrderCases);
}

// casesOf joins the four tables into one sample. Edits expected to pass or to give rule errors are
// compared along with the code-1 structure faults, so both accepted and refused documents are
// covered. A case added to any of these tables is included here without further change.
TEST(KnebFiles, StructureVerdictAgreesWithXmllint)
{
    // The local cases of the two tests below are not passed here, so their edits take no part in
    // this comparison.
    expectXmllintAgrees("KNEB", casesOf({kFieldCases, kRuleCases, kOrderCases, kStructureCases}));
}

// The console program as a separate process: exit code, error log and key.
TEST(KnebKavrun, ExitCodesErrorLogsAndKeys)
{
    // One case per return code: 0, 2 and 1. The clean case sets anl_1 to 23 characters, the
    // largest length anl_1_max_length accepts. The expected errors are written as braced entries
    // with seven values rather than through ruleError, with the values between label and code
    // given literally.
    const FileCase cases[] = {
        {"clean", {set("kneb/anl/anl_1", std::string(23, 'A'))}, 0, {}},
        {"rule problem", {removeElement("kneb/vne/vne_9")}, 2,
         {{"#ALL01_vne_9", "vne_9", "Noch selbständig gehfähig?", 1, 2, "ALL01",
           "Bei einem Knie-Ergänzungsbericht muss immer angegeben werden, ob der Patient noch "
           "selbständig gehfähig ist."}}},
        {"structure error", {duplicate("kneb/wub")}, 1, {xmlError("wub darf höchstens ein Mal vorkommen.")}},
    };
    // Route::Kavrun runs the cases through the separate console process; the calls above pass no
    // route. The expected return codes and errors keep the same form.
    expectCases("KNEB", cases, Route::Kavrun);
}

// The single-field check runs the same field check procedure as a whole
// check, without a key.
TEST(KnebFiles, SingleFieldCheck)
{
    // Each entry is a path, a value, the return code and the errors. The path starts at
    // /kneb_file, while the reported id uses the indexed form kneb[0].uuk[0].uuk_8. uuk_8 passes
    // with 200 characters and reports ALL16 citing 200 with 201, while uuk_8_present refuses the
    // element in a file.
    expectFieldChecks("KNEB", {
        // uuk_8 is a field of the segment class, though no file may carry it.
        {"/kneb_file/kneb/uuk/uuk_8", std::string(200, 'A'), 0, {}},
        {"/kneb_file/kneb/uuk/uuk_8", std::string(201, 'A'), 2,
         {{"kneb[0].uuk[0].uuk_8#uuk_8", "uuk_8", "Auf der Gegenseite", 9, 2, "ALL16",
           "Das Feld enthält mehr als die zulässigen 200 Zeichen."}}},
    });
}

}  // namespace
