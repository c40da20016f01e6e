// End to end through performPlausi: one-fault edits of the clean KOEB
// example (a text replaced once), compared with the exact report errors
// in their order; the structure description cross-checked against xmllint.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"

namespace {

using namespace kavtest;

// Field checks of KOEB's own segments: value lists (one with number codes),
// intervals, the temperature's mask; a too-long value before its list.
const std::vector<FileCase> kFieldCases = {
    {"atm_2_list", {set("koeb/atm[0]/atm_2", "3")}, 2,
     {fieldError("koeb[0].atm[0].atm_2#atm_2", "atm_2", "Atmung", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '1' - spontan, '2' - intubiert.")}},
    {"atm_2_too_long", {set("koeb/atm[0]/atm_2", "12")}, 2,
     {fieldError("koeb[0].atm[0].atm_2#atm_2", "atm_2", "Atmung", "ALL16",
                 "Das Feld enthält mehr als die zulässigen 1 Zeichen.")}},
    {"auf_5_unknown", {set("koeb/auf/auf_5", "2"), removeElement("koeb/auf/auf_22")}, 0, {}},
    {"auf_12_not_in_list", {set("koeb/auf/auf_12", "2")}, 2,
     {fieldError("koeb[0].auf[0].auf_12#auf_12", "auf_12", "Liquorflussbeobachtung", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '0' - Nein, '1' - Ja.")}},
    {"bek_5_six", {set("koeb/bek[0]/bek_5", "7")}, 2,
     {fieldError("koeb[0].bek[0].bek_5#bek_5", "bek_5", "Beste motorische Antwort", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '1', '2', '3', '4', '5', '6'.")}},
    {"bek_7_bounds", {set("koeb/bek[0]/bek_7", "3")}, 0, {}},
    {"bek_7_above", {set("koeb/bek[0]/bek_7", "16")}, 2,
     {fieldError("koeb[0].bek[0].bek_7#bek_7", "bek_7", "Summenpunktwert", "ALL15",
                 "Der Wert liegt nicht im Wertebereich 3 <= x <= 15.")}},
    {"bek_7_not_a_number", {set("koeb/bek[0]/bek_7", "x")}, 2,
     {fieldError("koeb[0].bek[0].bek_7#bek_7", "bek_7", "Summenpunktwert", "ALL03",
                 kWholeNumberText)}},
    {"bek_13_above", {set("koeb/bek[0]/bek_13", "301")}, 2,
     {fieldError("koeb[0].bek[0].bek_13#bek_13", "bek_13", "Puls", "ALL15",
                 "Der Wert liegt nicht im Wertebereich 0 <= x <= 300.")}},
    {"bek_15_five_characters", {set("koeb/bek[0]/bek_15", "37,25")}, 2,
     {fieldError("koeb[0].bek[0].bek_15#bek_15", "bek_15", "Temperatur", "ALL16",
                 "Das Feld enthält mehr als die zulässigen 4 Zeichen.")}},
    {"bek_15_point", {set("koeb/bek[0]/bek_15", "37.2")}, 2,
     {fieldError("koeb[0].bek[0].bek_15#bek_15", "bek_15", "Temperatur", "ALL03",
                 "Die Eingabe muß eine Zahl zwischen 0,0 und 50,0 sein.")}},
    {"bek_15_above", {set("koeb/bek[0]/bek_15", "50,1")}, 2,
     {fieldError("koeb[0].bek[0].bek_15#bek_15", "bek_15", "Temperatur", "ALL15",
                 "Der Wert liegt nicht im Wertebereich 00,0 <= x <= 50,0.")}},
    {"son_2_number_code", {set("koeb/son[0]/son_2", "7")}, 2,
     {fieldError("koeb[0].son[0].son_2#son_2", "son_2", "Sonstiges", "ALL15",
                 "Der Wert liegt nicht im Wertebereich 1, 2, 3, 4, 5, 6.")}},
    {"son_2_letter", {set("koeb/son[0]/son_2", "a")}, 2,
     {fieldError("koeb[0].son[0].son_2#son_2", "son_2", "Sonstiges", "ALL15",
                 "Der Wert liegt nicht im Wertebereich 1, 2, 3, 4, 5, 6.")}},
    {"tko_1_empty", {set("koeb/tko/tko_1", "")}, 2,
     {fieldError("koeb[0].tko[0].tko_1#tko_1", "tko_1", "Behandlung(en)", "ALL01",
                 kMissingText)}},
    // dis has no flow: a bad key passes the standard run.
    {"dis_4_not_in_list", {set("koeb/dis/dis_4", "1")}, 0, {}},
};

// atm_2 shows the order of the two field checks. "3" has one character and fails the list (ALL15),
// while "12" fails the length first (ALL16). bek_7 takes 3 to 15: "3" passes, "16" reports ALL15
// and "x" reports ALL03. For the temperature bek_15, "37,25" has five characters and reports ALL16
// before any form check, "37.2" fails the form, and "50,1" fails only the interval.
TEST(KoebFiles, FieldFaults)
{
    // son_2's list has bare number codes, and a letter gets the same ALL15 as an out-of-range
    // number, not ALL03. auf_5_unknown pairs with auf_5_22 below: with auf_5 at "2", the missing
    // auf_22 is not reported. dis_4 "1" passes here but reports in the single-field check at the
    // end of the file.
    expectCases("KOEB", kFieldCases);
}

// Rule checks that a data file reaches.
const std::vector<FileCase> kRuleCases = {
    {"auf_5_22", {removeElement("koeb/auf/auf_22")}, 2,
     {ruleError("koeb[0].auf[0].auf_22#ALL01_auf_5_auf_22", "auf_22", "Nähere Angaben", "ALL01",
                "Wurde angegeben, daß eine Erinnerungslücke durch ein Trauma aufgetreten ist, müssen auch nähere Angaben dazu gemacht werden.")}},
    {"auf_12_23", {set("koeb/auf/auf_12", "1")}, 2,
     {ruleError("koeb[0].auf[0].auf_23#ALL01_auf_12_auf_23", "auf_23", "Liquorfluss wo?", "ALL01",
                "Wurde ein Liquorfluss beobachtet, muss auch angegeben werden, wo dieser aufgetreten ist.")}},
    {"auf_16_24", {removeElement("koeb/auf/auf_24")}, 2,
     {ruleError("koeb[0].auf[0].auf_24#ALL01_auf_16_auf_24", "auf_24", "Blutung im Bereich des Schädels, wo?", "ALL01",
                "Wurde eine Blutung im Bereich des Schädels beobachtet, muss auch angegeben werden, wo diese aufgetreten ist.")}},
    {"bek_3_time", {set("koeb/bek[0]/bek_3", "7:30")}, 2,
     {ruleError("koeb[0].bek[0].bek_3#ALL03_bek_3", "bek_3", "Uhrzeit der Untersuchung", "ALL03",
                "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59).")}},
    {"bek_2_before_accident", {set("koeb/bek[0]/bek_2", "28.02.2022")}, 2,
     {ruleError("#ALL06_bek_2_wert_uvt_4", "bek_2", "Datum der Untersuchung", "ALL06",
                "Das Untersuchungsdatum (28.02.2022) muß am oder nach dem Unfalldatum (01.03.2022) liegen.")}},
    {"bek_2_accident_month_open", {set("koeb/bek[0]/bek_2", "28.02.2022"),
                                   set("koeb/uvt/uvt_4", "00.00.2022")}, 0, {}},
    {"bek_12_pressure", {set("koeb/bek[0]/bek_12", "12a/80")}, 2,
     {ruleError("#ALL15_bek_12", "bek_12", "Blutdruck (RR)", "ALL15",
                "Der Wert liegt nicht im Wertebereich nnn/nnn z.B. 120/80.")}},
    {"bek_12_too_long", {set("koeb/bek[0]/bek_12", "130/8500")}, 2,
     {fieldError("koeb[0].bek[0].bek_12#bek_12", "bek_12", "Blutdruck (RR)", "ALL16",
                 "Das Feld enthält mehr als die zulässigen 7 Zeichen.")}},
    {"bek_12_second_slash", {set("koeb/bek[0]/bek_12", "120/80/")}, 2,
     {ruleError("#ALL15_bek_12", "bek_12", "Blutdruck (RR)", "ALL15",
                "Der Wert liegt nicht im Wertebereich nnn/nnn z.B. 120/80.")}},
    {"dis_4_ao", {set("koeb/dis/dis_4", "2")}, 2,
     {ruleError("koeb[0].dis[0].dis_4#ALL15_dis_4", "dis_4", "Diagnoseschlüssel", "ALL15",
                "Der Wert 2=AO-Klassifikation ist nur zulässig, wenn Nachrichtentyp = DABE, VERB, RE13, ABRZ, KNEB, oder SUEB (Kavrel).")}},
    {"abs_8_missing", {removeElement("koeb/abs/abs_8")}, 2,
     {ruleError("#ALL01_abs_8", "abs_8", "Verantwortlicher D-Arzt", "ALL01",
                "Verantwortlicher D-Arzt muß angegeben werden.")}},
    {"uvt41", {set("koeb/vin/vin_9", "02.03.2022")}, 2,
     {ruleError("koeb[0].uvt[0].uvt_4#UVT41_uvt_4_vin_9", "uvt_4", "Unfalltag", "UVT41",
                "Unfalldatum muss am oder nach dem Geburtsdatum (<vin_9>) liegen.")}},
    {"bek_same_time_point", {set("koeb/bek[1]/bek_1", "1")}, 2,
     {ruleError("koeb[0].bek[0].bek_1#BEK01_bek_1_bek_1", "bek_1", "Untersuchungszeitpunkt", "BEK01",
                "Jeder Untersuchungszeitpunkt (<bek_1>) darf höchstens einmal vorkommen.")}},
    {"bek_time_point_empty", {set("koeb/bek[1]/bek_1", "")}, 2,
     {fieldError("koeb[0].bek[1].bek_1#bek_1", "bek_1", "Untersuchungszeitpunkt", "ALL01",
                 kMissingText)}},
    {"atm_fewer_than_bek", {removeElement("koeb/atm[1]")}, 2,
     {ruleError("#ALL50_atm", "", "", "ALL50",
                "Die Anzahl der Segmente Atmung (atm) müssen der Anzahl der Segmente Befunde Kopfverletzung (bek) entsprechen.")}},
    {"atm_time_point_not_in_bek", {set("koeb/atm[1]/atm_1", "3")}, 2,
     {ruleError("koeb[0].atm[0].atm_1#ALL50_bek_1_atm_1", "atm_1", "Untersuchungszeitpunkt", "ALL50",
                "Die Befunde der Kopfverletzungen passen nicht zu den Atmungsuntersuchungen. Für jeden Befund muss genau eine Atmungsuntersuchung vorhanden sein.")}},
    {"atm_time_point_twice", {set("koeb/atm[1]/atm_1", "1")}, 2,
     {ruleError("koeb[0].atm[0].atm_1#ALL50_bek_1_atm_1", "atm_1", "Untersuchungszeitpunkt", "ALL50",
                "Die Befunde der Kopfverletzungen passen nicht zu den Atmungsuntersuchungen. Für jeden Befund muss genau eine Atmungsuntersuchung vorhanden sein.")}},
    {"son_too_many", {insertBefore("koeb/bem", "<son><son_1>1</son_1><son_2>1</son_2></son><son><son_1>1</son_1><son_2>1</son_2></son><son><son_1>1</son_1><son_2>1</son_2></son><son><son_1>1</son_1><son_2>1</son_2></son><son><son_1>1</son_1><son_2>1</son_2></son><son><son_1>1</son_1><son_2>1</son_2></son><son><son_1>1</son_1><son_2>1</son_2></son><son><son_1>1</son_1><son_2>1</son_2></son>")}, 2,
     {ruleError("#ALL50_son", "", "", "ALL50",
                "Das Segment Sonstiges (son) muss je Segment Befunde Kopfverletzung (bek) 1 bis 5 Mal vorkommen.")}},
    {"son_extra_time_point", {insertBefore("koeb/bem", "<son><son_1>3</son_1><son_2>1</son_2></son>")}, 2,
     {ruleError("koeb[0].son[0].son_1#ALL50_son_1_bek_1", "son_1", "Untersuchungszeitpunkt", "ALL50",
                "Die Elemente Sonstiges passen nicht zu den Befunden der Kopfverletzungen. Für jedes Element Sonstiges muss genau ein Befund vorhanden sein.")}},
    {"son_time_point_not_in_bek", {set("koeb/son[0]/son_1", "3")}, 2,
     {ruleError("koeb[0].son[0].son_1#ALL50_bek_1_son_1", "son_1", "Untersuchungszeitpunkt", "ALL50",
                "Die Befunde der Kopfverletzungen passen nicht zu den Elementen Sonstiges. Für jeden Befund müssen mindestens 1 bis maximal 5 Elemente Sonstiges vorhanden sein.")}},
    {"bem_more_than_bek", {insertBefore("koeb/auf", "<bem><bem_1>1</bem_1></bem><bem><bem_1>1</bem_1></bem>")}, 2,
     {ruleError("#ALL50_bem", "", "", "ALL50",
                "Das Segment Besondere Maßnahmen (bem) muss 0 bis 3 Mal vorkommen.")}},
    {"bem_twice_for_one_bek", {insertBefore("koeb/auf", "<bem><bem_1>2</bem_1></bem>")}, 2,
     {ruleError("koeb[0].bem[0].bem_1#ALL50_bek_1_bem_1", "bem_1", "Untersuchungszeitpunkt", "ALL50",
                "Die Befunde der Kopfverletzungen passen nicht zu den besonderen Maßnahmen. Für jeden Befund darf höchstens eine besondere Maßnahme vorhanden sein.")}},
    {"bem_time_point_not_in_bek", {set("koeb/bem/bem_1", "3")}, 2,
     {ruleError("koeb[0].bem[0].bem_1#ALL50_bem_1_bek_1", "bem_1", "Untersuchungszeitpunkt", "ALL50",
                "Die besonderen Maßnahmen passen nicht zu den Befunden der Kopfverletzungen. Für jede besondere Maßnahme muss genau ein Befund vorhanden sein.")}},
    {"swh_8", {set("koeb/swh/swh_8", "2")}, 2,
     {ruleError("#ALL15_swh_8", "swh_8", "Prüfschlüssel", "ALL15",
                "Der in der Nachricht enthaltene Prüfschlüssel liegt nicht im zulässigen Wertebereich.")}},
};

// bek_2 is compared with the accident date 01.03.2022, which the message quotes next to the edited
// value; setting uvt_4 to "00.00.2022" silences it. bek_12 is checked two ways. "12a/80" and
// "120/80/" break the nnn/nnn pattern and give the rule's ALL15, with nothing before '#'. The
// eight characters of "130/8500" give only the field's ALL16, so the pattern rule does not report
// there.
TEST(KoebFiles, RuleFaults)
{
    // The ALL50 count checks for atm, son and bem report with an empty field name and label, while
    // the ALL50 checks over time points report on an element's id. A bek_1 repeated in bek[1] is
    // reported at bek[0]. An empty bek_1 gives the field's ALL01 instead of BEK01.
    expectCases("KOEB", kRuleCases);
}

// Structure faults: the report carries the structure check's messages and
// no rule runs.
const std::vector<FileCase> kStructureCases = {
    {"bek_renamed", {renameElement("koeb/bek[0]", "xbek")}, 1,
     {xmlError("xbek ist nicht als Element für koeb erlaubt.")}},
    {"atm_before_bek", {insertBefore("koeb/bek[0]", "<atm><atm_1>1</atm_1><atm_2>1</atm_2></atm>")}, 1,
     {xmlError("atm darf nur nach atm, bek stehen."),
      xmlError("bek darf nur nach bek, anl stehen.")}},
    {"son_without_son_2", {removeElement("koeb/son[1]/son_2")}, 1,
     {xmlError("son muss eines der Elemente son_2, son_3 als letztes Element haben. son_1 ist nicht als letztes Element für son erlaubt.")}},
    {"two_tko", {insertBefore("koeb/dis", "<tko><tko_1>A</tko_1><tko_2>B</tko_2></tko>")}, 1,
     {xmlError("tko muss genau ein Mal vorkommen.")}},
};

// In atm_before_bek, one inserted atm breaks the order on both sides and gives two messages, while
// two_tko gives only the count message. son_without_son_2 shows that son must end in son_2 or
// son_3, naming son_1 as the refused last element.
TEST(KoebFiles, StructureFaults)
{
    // Renaming bek[0] gives one message, while KNEB's bnd_renamed gives a second one about dis.
    // Each expected list holds exactly what that message type's structure check reports.
    expectCases("KOEB", kStructureCases);
}

// Several faults at once: problems come in the order of the flows: the
// header, the body's segments with the examinations after anl, and the
// diagnoses last.
const std::vector<FileCase> kOrderCases = {
    {"flow_order",
     {set("unb/unb_5", "24:00"),
      set("koeb/uvt/uvt_4", ""),
      set("koeb/bek[0]/bek_3", "7:30"),
      set("koeb/bem/bem_1", "3"),
      removeElement("koeb/auf/auf_22"),
      set("koeb/dis/dis_4", "2"),
      removeElement("koeb/abs/abs_8"),
      set("koeb/swh/swh_8", "01")},
     2,
     {ruleError("unb[0].unb_5#ALL03_unb_5", "unb_5", "Uhrzeit der Erstellung", "ALL03",
                "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."),
      ruleError("koeb[0].uvt[0].uvt_4#ALL01_uvt_4", "uvt_4", "Unfalltag", "ALL01",
                kMissingText, 9),
      ruleError("koeb[0].bek[0].bek_3#ALL03_bek_3", "bek_3", "Uhrzeit der Untersuchung", "ALL03",
                "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."),
      ruleError("koeb[0].bem[0].bem_1#ALL50_bem_1_bek_1", "bem_1", "Untersuchungszeitpunkt", "ALL50",
                "Die besonderen Maßnahmen passen nicht zu den Befunden der Kopfverletzungen. Für jede besondere Maßnahme muss genau ein Befund vorhanden sein."),
      ruleError("koeb[0].auf[0].auf_22#ALL01_auf_5_auf_22", "auf_22", "Nähere Angaben", "ALL01",
                "Wurde angegeben, daß eine Erinnerungslücke durch ein Trauma aufgetreten ist, müssen auch nähere Angaben dazu gemacht werden."),
      ruleError("#ALL01_abs_8", "abs_8", "Verantwortlicher D-Arzt", "ALL01",
                "Verantwortlicher D-Arzt muß angegeben werden."),
      ruleError("#ALL15_swh_8", "swh_8", "Prüfschlüssel", "ALL15",
                "Der in der Nachricht enthaltene Prüfschlüssel liegt nicht im zulässigen Wertebereich."),
      ruleError("koeb[0].dis[0].dis_4#ALL15_dis_4", "dis_4", "Diagnoseschlüssel", "ALL15",
                "Der Wert 2=AO-Klassifikation ist nur zulässig, wenn Nachrichtentyp = DABE, VERB, RE13, ABRZ, KNEB, oder SUEB (Kavrel).")}},
    // Inside bek the checks follow their fields; the second element's
    // accident date is the same as the first's.
    {"bek_order",
     {set("koeb/bek[0]/bek_12", "130-85"),
      set("koeb/bek[0]/bek_2", "28.02.2022"),
      set("koeb/bek[1]/bek_2", "27.02.2022"),
      set("koeb/bek[1]/bek_4", "5")},
     2,
     {ruleError("#ALL06_bek_2_wert_uvt_4", "bek_2", "Datum der Untersuchung", "ALL06",
                "Das Untersuchungsdatum (28.02.2022) muß am oder nach dem Unfalldatum (01.03.2022) liegen."),
      ruleError("#ALL15_bek_12", "bek_12", "Blutdruck (RR)", "ALL15",
                "Der Wert liegt nicht im Wertebereich nnn/nnn z.B. 120/80."),
      ruleError("#ALL06_bek_2_wert_uvt_4", "bek_2", "Datum der Untersuchung", "ALL06",
                "Das Untersuchungsdatum (27.02.2022) muß am oder nach dem Unfalldatum (01.03.2022) liegen."),
      fieldError("koeb[0].bek[1].bek_4#bek_4", "bek_4", "Augenöffnung", "ALL15",
                 "Der Wert liegt nicht im Wertebereich '1', '2', '3', '4'.")}},
};

// flow_order lists the dis_4 edit before abs_8 and swh_8, yet the dis_4 error comes after both,
// last of all. The bem_1 error sits between the bek_3 and auf_22 errors, although the bem_1 edit
// comes before the auf_22 edit only by chance of listing.
TEST(KoebFiles, ManyFaultsInFlowOrder)
{
    // In bek_order, errors run element by element: bek[0]'s bek_2 and bek_12 come before bek[1]'s
    // bek_2 and bek_4, and bek[1]'s bek_2 message still cites 01.03.2022. "130-85" breaks the
    // blood pressure pattern, and bek_4 "5" lies outside '1' to '4', giving a field error among
    // rule errors.
    expectCases("KOEB", kOrderCases);
}

// As in the KNEB test, the four tables are pooled, so passing cases, rule faults, ordered faults
// and structure faults all join the comparison, and a new case in any table joins it too.
TEST(KoebFiles, StructureVerdictAgreesWithXmllint)
{
    // The local cases of the console and single-field tests below are not part of this pool.
    expectXmllintAgrees("KOEB", casesOf({kFieldCases, kRuleCases, kOrderCases, kStructureCases}));
}

// The console program as a separate process: exit code, error log and key.
TEST(KoebKavrun, ExitCodesErrorLogsAndKeys)
{
    // The clean case sets bek[1]'s bek_12 to "120/", which the nnn/nnn rule accepts, unlike
    // "12a/80" in bek_12_pressure. The rule case sets dis_4 to "2", which the field list allows
    // but ALL15_dis_4 refuses for KOEB.
    const FileCase cases[] = {
        {"clean", {set("koeb/bek[1]/bek_12", "120/")}, 0, {}},
        {"rule problem", {set("koeb/dis/dis_4", "2")}, 2,
         {{"koeb[0].dis[0].dis_4#ALL15_dis_4", "dis_4", "Diagnoseschlüssel", 1, 2, "ALL15",
           "Der Wert 2=AO-Klassifikation ist nur zulässig, wenn Nachrichtentyp = DABE, VERB, RE13, "
           "ABRZ, KNEB, oder SUEB (Kavrel)."}}},
        {"structure error", {removeElement("koeb/son[1]/son_2")}, 1,
         {xmlError("son muss eines der Elemente son_2, son_3 als letztes Element haben. son_1 ist nicht als "
                   "letztes Element für son erlaubt.")}},
    };
    // As in the KNEB test, there is one case per return code (0, 2 and 1), each run by the console
    // process.
    expectCases("KOEB", cases, Route::Kavrun);
}

// The single-field check runs the same field check procedure as a whole
// check, without a key.
TEST(KoebFiles, SingleFieldCheck)
{
    // dis_4 accepts "0" and refuses "1", citing its list of '0' and '2', which the whole run never
    // reports. The path index counts from 1: /koeb_file/koeb/son[2] reports as koeb[0].son[1].
    // Edit paths such as koeb/bek[1], by contrast, use the same index as the ids.
    expectFieldChecks("KOEB", {
        // No flow runs the field checks of dis; a single-field check does.
        {"/koeb_file/koeb/dis/dis_4", "0", 0, {}},
        {"/koeb_file/koeb/dis/dis_4", "1", 2,
         {{"koeb[0].dis[0].dis_4#dis_4", "dis_4", "Diagnoseschlüssel", 9, 2, "ALL15",
           "Der Wert liegt nicht im Wertebereich '0' - ICD10, '2' - AO-Klassifikation."}}},
        {"/koeb_file/koeb/son[2]/son_2", "7", 2,
         {{"koeb[0].son[1].son_2#son_2", "son_2", "Sonstiges", 9, 2, "ALL15",
           "Der Wert liegt nicht im Wertebereich 1, 2, 3, 4, 5, 6."}}},
    });
}

}  // namespace
