// End to end through performPlausi: the clean example and one-fault edits of
// it, compared with the exact report errors in their order; structure
// faults; and the structure description cross-checked against xmllint.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pl/value.h>

#include "verb_support.h"

namespace {

using abrztest::checkFile;
using verbtest::Edit;
using verbtest::editedExample;
using verbtest::Errors;
using verbtest::ReportedError;
using verbtest::examplePath;

TEST(VerbFiles, ExampleIsClean)
{
    const auto result = checkFile(examplePath());
    EXPECT_EQ(0, result.returnCode);
    EXPECT_EQ(Errors{}, result.errors);
    EXPECT_EQ(30u, result.checkKey.size()) << result.checkKey;
}

struct EditCase {
    const char* name;
    std::vector<Edit> edits;
    int returnCode;
    Errors errors;
};

const std::vector<EditCase> kFaultCases = {
    {"f_vin_1_empty", {{"<vin_1>Mustermann</vin_1>", "<vin_1></vin_1>"}}, 2,
     {{"verb[0].vin[0].vin_1#vin_1", "vin_1", "Nachname des Versicherten", 9, 2, "ALL01",
       "Das Datenfeld muss gefüllt sein."}}},
    {"f_nah_4_max_length", {{"<nah_7>0</nah_7>", "<nah_4>123456</nah_4><nah_7>0</nah_7>"}}, 0,
     {}},
    {"f_nah_4_too_long", {{"<nah_7>0</nah_7>", "<nah_4>1234567</nah_4><nah_7>0</nah_7>"}}, 2,
     {{"verb[0].nah[0].nah_4#nah_4", "nah_4", "PLZ des weiterbehandelnden Arztes", 9, 2, "ALL16",
       "Das Feld enthält mehr als die zulässigen 6 Zeichen."}}},
    {"f_vin_4_list", {{"<vin_4>w</vin_4>", "<vin_4>W</vin_4>"}}, 2,
     {{"verb[0].vin[0].vin_4#vin_4", "vin_4", "Geschlecht des Versicherten", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich m, w, d, x."}}},
    {"f_vin_8_country", {{"<vin_8>DE</vin_8>", "<vin_8>de</vin_8>"}}, 2,
     {{"verb[0].vin[0].vin_8#vin_8", "vin_8", "Länderkennzeichen des Wohnortes", 9, 2, "ALL15",
       "Ungültiges Länderkennzeichen."}}},
    {"f_nbh_14_date", {{"<nbh_1>0</nbh_1>", "<nbh_1>0</nbh_1><nbh_14>2020-01-01</nbh_14>"}}, 2,
     {{"verb[0].nbh[0].nbh_14#nbh_14", "nbh_14", "Weiter arbeitsunfähig voraussichtlich bis", 9, 2, "ALL03",
       "Die Eingabe muß ein Datum in dem Format TT.MM.JJJJ sein."}}},
    {"f_rel_2_decimal", {{"<rel_2>15,23</rel_2>", "<rel_2>1.234,5</rel_2>"}}, 2,
     {{"verb[0].rel[0].rel_2#rel_2", "rel_2", "Gebühr", 9, 2, "ALL03",
       "Die Eingabe muß eine Zahl zwischen 0,00 und 999999999,99 sein."}}},
    {"f_adb_1_value_space", {{"<adb_1>1</adb_1>", "<adb_1>3</adb_1>"}}, 2,
     {{"verb[0].adb[0].adb_1#adb_1", "adb_1", "Wiedervorstellung", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich 0 - Wiedervorstellung durch\nanderen Arzt, 1 - Wiedervorstellung auf\neigene Veranlassung, 2 - Wiedervorstellung auf\nAnforderung durch UV-\nTräger."}}},
    {"f_vav_2_interval", {{"<vav_1>0</vav_1>", "<vav_1>0</vav_1><vav_2>12</vav_2>"}}, 2,
     {{"verb[0].vav[0].vav_2#vav_2", "vav_2", "Ziffer des VAV / SAV-Kataloges", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich 1 <= x <= 11."}}},
    {"r_eti_2_time", {{"<eti_2>11:45</eti_2>", "<eti_2>11.45</eti_2>"}}, 2,
     {{"verb[0].eti[0].eti_2#ALL03_eti_2", "eti_2", "Eintreffzeit", 1, 2, "ALL03",
       "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."}}},
    {"r_ksd_2_letter", {{"<ksd_2>109519005</ksd_2>", "<ksd_2>10951900A</ksd_2>"}}, 2,
     {{"verb[0].ksd[0].ksd_2#ALL03_ksd_2", "ksd_2", "Krankenkassen IK-Nr.", 1, 2, "ALL03",
       "Die Eingabe bei der Krankenkassen IK-Nr. muß eine Zahl sein."}}},
    {"r_ksd_2_eight_digits", {{"<ksd_2>109519005</ksd_2>", "<ksd_2>10951900</ksd_2>"}}, 2,
     {{"verb[0].ksd[0].ksd_2#ALL15_ksd_2", "ksd_2", "Krankenkassen IK-Nr.", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."}}},
    {"r_ksd_4_eight_digits", {{"<ksd_2>109519005</ksd_2>", "<ksd_2>109519005</ksd_2><ksd_4>12345678</ksd_4>"}}, 2,
     {{"verb[0].ksd[0].ksd_4#ALL15_ksd_4", "ksd_4", "Pflegekasse IK-Nr.", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."}}},
    {"r_adb_3_missing", {{"<adb_1>1</adb_1>", "<adb_1>1</adb_1><adb_2>02.03.2022</adb_2>"}}, 2,
     {{"verb[0].adb[0].adb_3#ALL01_adb_2_adb_3", "adb_3", "durch", 3, 2, "ALL01",
       "Wenn eine Übernahme in besondere Heilbehandlung vorliegt, muss auch angeben wer diese durchführt."}}},
    {"r_adb_4_ja", {{"<adb_4>0</adb_4>", "<adb_4>1</adb_4>"}}, 2,
     {{"verb[0].adb[0].adb_5#ALL01_adb_4_adb_5", "adb_5", "Welche Besonderheiten?", 3, 2, "ALL01",
       "Wenn Besonderheiten beim Heilverlauf vorliegen, müssen diese auch angegeben werden."},
      {"verb[0].adb[0].adb_6#ALL01_adb_4_adb_6", "adb_6", "Es sind Komplikationen aufgetreten", 3, 2, "ALL01",
       "Wenn Besonderheiten beim Heilverlauf vorliegen, muss auch angegeben werden, ob Komplikationen aufgetreten sind oder nicht."}}},
    {"r_nah_13_missing", {{"<nah_13>0</nah_13>", ""}}, 2,
     {{"#ALL01_nah_1_nah_13", "nah_13", "Weiterleitung an weiterbehandelnden Arzt notwendig", 1, 2, "ALL01",
       "Wenn der Patient in allgemeiner Heilbehandlung verbleibt, muß auch angegeben werden, ob die Weiterleitung an den weiterbehandelnden Arzt notwendig ist oder nicht."}}},
    {"r_nah_14_missing", {{"<nah_14>Schnittwunde am linken Zeigefinger, Heilung ohne Komplikationen.</nah_14>", ""}}, 2,
     {{"verb[0].nah[0].nah_14#ALL01_nah_1_nah_14", "nah_14", "Aktueller Befund und bisheriger Verlauf ggf. Behandlungsvorschlag", 1, 2, "ALL01",
       "Es muß ein aktueller Befund und bisheriger Verlauf ggf. Behandlungsvorschlag angegeben werden, wenn der Patient in allgemeiner Heilbehandlung verbleibt."}}},
    {"r_nah_12_missing", {{"<nah_12>20.03.2022</nah_12>", ""}}, 2,
     {{"verb[0].nah[0].nah_12#ALL01_nah_1_nah_7_nah_12", "nah_12", "Arbeitsunfähig voraussichtlich bis", 1, 2, "ALL01",
       "Es muß ein voraussichtliches Enddatum für die Arbeitsunfähigkeit angegeben werden, wenn der Patient arbeitsunfähig ist und in allgemeiner Heilbehandlung verbleibt."}}},
    {"r_nah_7_missing", {{"<nah_7>0</nah_7>", ""}}, 2,
     {{"verb[0].nah[0].nah_7#ALL01_nah_7_nah_1", "nah_7", "Arbeitsfähig", 1, 2, "ALL01",
       "Es muss angegeben werden, ob der Patient arbeitsfähig ist, wenn er in allgemeiner Heilbehandlung verbleibt."}}},
    {"r_nah_13_ja", {{"<nah_13>0</nah_13>", "<nah_13>1</nah_13>"}}, 2,
     {{"verb[0].nah[0].nah_2#ALL01_nah_2_nah_13", "nah_2", "Praxisname des weiterbehandelnden Arztes", 3, 2, "ALL01",
       "Praxisname des weiterbehandelnden Arztes muß angegeben werden, wenn eine Weiterleitung stattfindet."},
      {"verb[0].nah[0].nah_3#ALL01_nah_3_nah_13", "nah_3", "Straße und Hausnummer des weiterbehandelnden Arztes", 3, 2, "ALL01",
       "Straße und Hausnr des weiterbehandelnden Arztes muß angegeben werden, wenn eine Weiterleitung stattfindet."},
      {"verb[0].nah[0].nah_4#ALL01_nah_4_nah_13", "nah_4", "PLZ des weiterbehandelnden Arztes", 3, 2, "ALL01",
       "Postleitzahl des weiterbehandelnden Arztes muß angegeben werden, wenn eine Weiterleitung stattfindet."},
      {"verb[0].nah[0].nah_5#ALL01_nah_5_nah_13", "nah_5", "Ort des weiterbehandelnden Arztes", 3, 2, "ALL01",
       "Ort des weiterbehandelnden Arztes muß angegeben werden, wenn eine Weiterleitung stattfindet."}}},
    {"r_nbh_13_nbh_11_ja", {{"<nbh_1>0</nbh_1>", "<nbh_1>0</nbh_1><nbh_13>1</nbh_13><nbh_11>1</nbh_11>"}}, 2,
     {{"verb[0].nbh[0].nbh_14#ALL01_nbh_13_nbh_14", "nbh_14", "Weiter arbeitsunfähig voraussichtlich bis", 3, 2, "ALL01",
       "Wenn der Patient weiter arbeitsunfähig ist, muss auch die voraussichtliche Dauer angegeben werden."},
      {"verb[0].nbh[0].nbh_6#ALL01_nbh_6_nbh_11", "nbh_6", "Praxis-/Krankenhausname des weiterbehandelnden Arztes", 3, 2, "ALL01",
       "Wenn eine Weiterleitung an einen weiterbehandelnden Arzt notwendig ist, muss auch der Praxis-/Krankenhausname des weiterbehandelnden Arztes angegeben werden."},
      {"verb[0].nbh[0].nbh_7#ALL01_nbh_7_nbh_11", "nbh_7", "Straße und Hausnummer des weiterbehandelnden Arztes", 3, 2, "ALL01",
       "Wenn eine Weiterleitung an einen weiterbehandelnden Arzt notwendig ist, muss auch die Straße und Hausnummer des weiterbehandelnden Arztes angegeben werden."},
      {"verb[0].nbh[0].nbh_8#ALL01_nbh_8_nbh_11", "nbh_8", "PLZ des weiterbehandelnden Arztes", 3, 2, "ALL01",
       "Wenn eine Weiterleitung an einen weiterbehandelnden Arzt notwendig ist, muss auch die PLZ des weiterbehandelnden Arztes angegeben werden."},
      {"verb[0].nbh[0].nbh_9#ALL01_nbh_9_nbh_11", "nbh_9", "Ort des weiterbehandelnden Arztes", 3, 2, "ALL01",
       "Wenn eine Weiterleitung an einen weiterbehandelnden Arzt notwendig ist, muss auch der Ort des weiterbehandelnden Arztes angegeben werden."}}},
    {"r_dis_3_missing", {{"<dis_3>S61.0</dis_3>", ""}}, 2,
     {{"verb[0].dis[0].dis_3#ALL01_dis_3_dis_4", "dis_3", "Diagnosecode", 3, 2, "ALL01",
       "Wenn ein Diagnoseschlüssel angegeben wurde, muss auch ein Diagnosecode angegeben werden."}}},
    {"r_vav_1_ja", {{"<vav_1>0</vav_1>", "<vav_1>1</vav_1>"}}, 2,
     {{"verb[0].vav[0].vav_2#ALL01_vav_1_vav_2", "vav_2", "Ziffer des VAV / SAV-Kataloges", 3, 2, "ALL01",
       "Die erste Ziffer des VAV / SAV Katalogs muß angegeben werden, wenn eine Verletzung nach VAV oder SAV vorliegt."},
      {"verb[0].vav[0].vav_3#ALL01_vav_1_vav_3", "vav_3", "Erläuterung des VAV / SAV-Kataloges", 3, 2, "ALL01",
       "Die zweite Ziffer des VAV / SAV Katalogs muß angegeben werden, wenn eine Verletzung nach VAV oder SAV vorliegt."}}},
    {"r_bhi_3_bhi_9", {{"<bhi_3>0</bhi_3>", "<bhi_3>1</bhi_3>"}}, 2,
     {{"verb[0].bhi[0].bhi_4#ALL01_bhi_3_bhi_4", "bhi_4", "welche weiteren Maßnahmen", 3, 2, "ALL01",
       "Wenn weitere Maßnahmen zur Diagnostik und Behandlung notwendig sind, muss auch angegeben werden, welche dies sind."}}},
    {"r_bhi_9_2", {{"<bhi_9>0</bhi_9>", "<bhi_9>2</bhi_9>"}}, 2,
     {{"verb[0].bhi[0].bhi_13#ALL01_bhi_9_bhi_13", "bhi_13", "Derzeit noch nicht zu beurteilen, weil", 3, 2, "ALL01",
       "Wenn derzeit nicht zu beurteilen istl, ob die bisherige Tätigkeit wieder ausübbar ist, muss auch der Grund dafür angegeben werden."}}},
    {"r_rma_1_ja", {{"<rma_1>0</rma_1>", "<rma_1>1</rma_1>"}}, 2,
     {{"verb[0].rma[0].rma_2#ALL01_rma_1_rma_2", "rma_2", "Welche Maßnahme?", 3, 2, "ALL01",
       "Wenn Reha-Maßnahmen notwendig sind, muss auch angegeben werden, welche dies sind."},
      {"verb[0].rma[0].rma_3#ALL01_rma_1_rma_3", "rma_3", "Maßnahme ab?", 3, 2, "ALL01",
       "Wenn Reha-Maßnahmen notwendig sind, muss auch angegeben werden, ab wann diese stattfinden sollen."},
      {"verb[0].rma[0].rma_4#ALL01_rma_1_rma_4", "rma_4", "Wo?", 3, 2, "ALL01",
       "Wenn Reha-Maßnahmen notwendig sind, muss auch angegeben werden, wo diese durchgeführt werden sollen."}}},
    {"r_uvt_4_empty", {{"<uvt_4>01.03.2022</uvt_4>", "<uvt_4></uvt_4>"}}, 2,
     {{"verb[0].uvt[0].uvt_4#ALL01_uvt_4", "uvt_4", "Unfalltag", 9, 2, "ALL01",
       "Das Datenfeld muss gefüllt sein."}}},
    {"r_uvt41", {{"<vin_9>12.08.1985</vin_9>", "<vin_9>01.01.2023</vin_9>"}}, 2,
     {{"#UVT41_uvt_4_vin_9", "uvt_4", "Unfalltag", 1, 2, "UVT41",
       "Unfalldatum muss am oder nach dem Geburtsdatum (<vin_9>) liegen."}}},
    {"r_all06", {{"<eti_1>01.03.2022</eti_1>", "<eti_1>28.02.2022</eti_1>"}}, 2,
     {{"#ALL06_eti_1_uvt_4", "uvt_4", "Unfalltag", 1, 2, "ALL06",
       "Das Eintreffdatum muß am oder nach dem Unfalldatum liegen."}}},
    {"r_all06_invalid_eti_1", {{"<eti_1>01.03.2022</eti_1>", "<eti_1>2022-03-01</eti_1>"}}, 2,
     {{"verb[0].eti[0].eti_1#eti_1", "eti_1", "Eingetroffen am", 9, 2, "ALL03",
       "Die Eingabe muß ein Datum in dem Format TT.MM.JJJJ sein."},
      {"#ALL06_eti_1_uvt_4", "uvt_4", "Unfalltag", 1, 2, "ALL06",
       "Das Eintreffdatum muß am oder nach dem Unfalldatum liegen."}}},
    {"r_nah_1_nbh_1_nein", {{"<nah_1>1</nah_1>", "<nah_1>0</nah_1>"}}, 2,
     {{"#NAH14_nah_1_nbh_1_nein", "nah_1", "Verbleib in allgemeiner Heilbehandlung", 3, 2, "NAH14",
       "Wenn keine allgemeine Heilbehandlung vorliegt, muss eine besondere Heilbehandlung angegeben werden."},
      {"#NBH12_nbh_1_nah_1_nein", "nbh_1", "Besondere Heilbehandlung", 3, 2, "NBH12",
       "Wenn keine besondere Heilbehandlung vorliegt, muss eine allgemeine Heilbehandlung angegeben werden."}}},
    {"r_three_kto", {{"<abs>", "<kto><kto_1>1,00</kto_1><kto_3>123456780</kto_3></kto><kto><kto_1>1,00</kto_1><kto_3>123456780</kto_3></kto><abs>"}}, 2,
     {{"#ALL50_kto", "", "", 1, 2, "ALL50",
       "Das Segment Konto (kto) muss 0 bis 2 Mal vorkommen."}}},
    {"r_two_kto_r1", {{"<abs>", "<kto><kto_1>1,00</kto_1><kto_3>123456780</kto_3></kto><abs>"}}, 2,
     {{"#ALL50_kto_sri_2_R1", "sri_2", "Rechnungstyp", 1, 2, "ALL50",
       "Segment KTO muss genau 1 x (für Arzt) vorkommen, wenn <sri_2> = 1."}}},
    {"r_r2_one_kto", {{"<sri_2>1</sri_2>", "<sri_2>2</sri_2>"}}, 2,
     {{"#ALL50_kto_sri_2_R2_R3", "sri_2", "Rechnungstyp", 1, 2, "ALL50",
       "Segment KTO muss genau 2 x (für Arzt und Krankenhaus) vorkommen, wenn <sri_2> = 2 oder 3."}}},
    {"r_rel_5_missing", {{"<rel_5>3,15</rel_5>", ""}}, 2,
     {{"#ALL01_rel_5_sri_2", "sri_2", "Rechnungstyp", 1, 2, "ALL01",
       "Besondere Kosten müssen angegeben werden, wenn der Rechnungstyp R1 oder R2 ist."}}},
    {"r_r3_rel_6_rel_7", {{"<sri_2>1</sri_2>", "<sri_2>3</sri_2>"}}, 2,
     {{"#ALL01_rel_6_sri_2", "sri_2", "Rechnungstyp", 1, 2, "ALL01",
       "allgemeine Kosten müssen angegeben werden, wenn der Rechnungstyp R3 ist."},
      {"#ALL01_rel_7_sri_2", "sri_2", "Rechnungstyp", 1, 2, "ALL01",
       "Sachkosten müssen angegeben werden, wenn der Rechnungstyp R3 ist."},
      {"#ALL50_kto_sri_2_R2_R3", "sri_2", "Rechnungstyp", 1, 2, "ALL50",
       "Segment KTO muss genau 2 x (für Arzt und Krankenhaus) vorkommen, wenn <sri_2> = 2 oder 3."}}},
    {"r_kto_without_rel", {{"<rel>", "<!--"}, {"</rel>", "-->"}}, 2,
     {{"#ALL50_kto_sri_rel", "", "", 1, 2, "ALL50",
       "Das Segment Konto (kto) darf nur vorkommen, wenn die Segmente Sonstige Rechnungsinfo (sri) und Rechnung (rel) ebenfalls vorkommen."}}},
    {"r_rel_without_kto", {{"<kto>", "<!--"}, {"</kto>", "-->"}}, 2,
     {{"#ALL50_rel_sri_kto", "", "", 1, 2, "ALL50",
       "Das Segment Rechnung (rel) darf nur vorkommen, wenn die Segmente Sonstige Rechnungsinfo (sri) und Konto (kto) ebenfalls vorkommen."},
      {"#ALL50_kto_sri_2_R1", "sri_2", "Rechnungstyp", 1, 2, "ALL50",
       "Segment KTO muss genau 1 x (für Arzt) vorkommen, wenn <sri_2> = 1."}}},
    {"r_abs_8_missing", {{"<abs_8>Dr. med. Max Muster</abs_8>", ""}}, 2,
     {{"#ALL01_abs_8", "abs_8", "Verantwortlicher D-Arzt", 1, 2, "ALL01",
       "Verantwortlicher D-Arzt muß angegeben werden."}}},
    {"r_swh_8", {{"<swh_8>0</swh_8>", "<swh_8>2</swh_8>"}}, 2,
     {{"#ALL15_swh_8", "swh_8", "Prüfschlüssel", 1, 2, "ALL15",
       "Der in der Nachricht enthaltene Prüfschlüssel liegt nicht im zulässigen Wertebereich."}}},
};

// Several faults in one file: problems come in the order of the flows (root,
// then body segment by segment in the message's order, each segment's fields
// and checks in its flow's order), not in the order of the file.
const std::vector<EditCase> kOrderCases = {
    {"o_both_treatments", {{"<nbh_1>0</nbh_1>", "<nbh_1>1</nbh_1>"}}, 2,
     {{"verb[0].nah[0].nah_1#NAH14_nah_1_nbh_1", "nah_1", "Verbleib in allgemeiner Heilbehandlung", 3, 2, "NAH14",
       "Wenn eine allgemeine Heilbehandlung vorliegt, darf keine besondere Heilbehandlung angegeben werden."},
      {"#NBH12_nbh_1_nah_1", "nbh_1", "Besondere Heilbehandlung", 3, 2, "NBH12",
       "Wenn eine besondere Heilbehandlung vorliegt, darf keine allgemeine Heilbehandlung angegeben werden."},
      {"verb[0].nbh[0].nbh_12#ALL01_nbh_1_nbh_12", "nbh_12", "Weiterbehandlung erfolgt durch", 3, 2, "ALL01",
       "Wenn eine besondere Heilbehandlung vorliegt, muss auch der weiterbehandelnde Arzt angegeben werden."},
      {"verb[0].nbh[0].nbh_13#ALL01_nbh_1_nbh_13", "nbh_13", "Arbeitsfähigkeit", 3, 2, "ALL01",
       "Wenn eine besondere Heilbehandlung vorliegt, muss auch angegeben werden, ob der Patient weiter arbeitsfähig ist oder nicht."},
      {"verb[0].nbh[0].nbh_15#ALL01_nbh_1_nbh_15", "nbh_15", "Die Behandlung ist voraussichtlich abgeschlossen am:", 3, 2, "ALL01",
       "Wenn eine besondere Heilbehandlung vorliegt, muss auch angegeben werden, wann die Behandlung voraussichtlich abgeschlossen ist."},
      {"verb[0].nbh[0].nbh_11#ALL01_nbh_1_nbh_11", "nbh_11", "Weiterleitung an weiterbehandelnden Arzt notwendig", 1, 2, "ALL01",
       "Wenn eine besondere Heilbehandlung vorliegt, muß auch angegeben werden, ob die Weiterleitung an den weiterbehandelnden Arzt notwendig ist oder nicht."},
      {"verb[0].tve[0].tve_1#ALL55_nbh_1_tve_1", "tve_1", "Behandlungsverlauf (ggf. OP-Bericht per Post nachreichen)", 3, 2, "ALL55",
       "Wenn eine besondere Heilbehandlung vorliegt, muss auch der Behandlungsverlauf angegeben werden."},
      {"verb[0].tve[0].tve_6#ALL55_nbh_1_tve_6", "tve_6", "Diagnosen", 1, 2, "ALL55",
       "Wenn eine besondere Heilbehandlung vorliegt, müssen auch Diagnosen angegeben werden."}}},
    {"o_reverse_file_order",
     {{"<swh_8>0</swh_8>", "<swh_8>00</swh_8>"},
      {"<abs_8>Dr. med. Max Muster</abs_8>", ""},
      {"<rel_4>1</rel_4>", "<rel_4>4</rel_4>"},
      {"<dis_3>S61.0</dis_3>", ""},
      {"<eti_2>11:45</eti_2>", "<eti_2>24:00</eti_2>"},
      {"<vin_4>w</vin_4>", "<vin_4>q</vin_4>"},
      {"<unb_5>10:30</unb_5>", "<unb_5>10.30</unb_5>"}},
     2,
     {{"unb[0].unb_5#ALL03_unb_5", "unb_5", "Uhrzeit der Erstellung", 1, 2, "ALL03",
       "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."},
      {"verb[0].vin[0].vin_4#vin_4", "vin_4", "Geschlecht des Versicherten", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich m, w, d, x."},
      {"verb[0].eti[0].eti_2#ALL03_eti_2", "eti_2", "Eintreffzeit", 1, 2, "ALL03",
       "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."},
      {"verb[0].dis[0].dis_3#ALL01_dis_3_dis_4", "dis_3", "Diagnosecode", 3, 2, "ALL01",
       "Wenn ein Diagnoseschlüssel angegeben wurde, muss auch ein Diagnosecode angegeben werden."},
      {"verb[0].rel[0].rel_4#rel_4", "rel_4", "Leistungsposition Schlüssel", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich '1' - GOÄ-Nr., '2' - Leit-Nr. (Ärzteabkom.), '3' - Sonstige (z.B. Fahrgeld)."},
      {"#ALL01_abs_8", "abs_8", "Verantwortlicher D-Arzt", 1, 2, "ALL01",
       "Verantwortlicher D-Arzt muß angegeben werden."},
      {"#ALL15_swh_8", "swh_8", "Prüfschlüssel", 1, 2, "ALL15",
       "Der in der Nachricht enthaltene Prüfschlüssel liegt nicht im zulässigen Wertebereich."}}},
};

ReportedError xmlError(const char* text) { return {"XML-Fehler", "", "", -1, 1, "", text}; }

const std::vector<EditCase> kStructureCases = {
    {"s_no_nah", {{"<nah>", "<!--"}, {"</nah>", "-->"}}, 1, {xmlError("nbh darf nur nach nah stehen.")}},
    {"s_two_tve", {{"</tve>", "</tve><tve><tve_1>x</tve_1></tve>"}}, 1, {xmlError("tve darf höchstens ein Mal vorkommen.")}},
    {"s_dis_3_first", {{"<dis_4>0</dis_4>", ""}, {"<dis_3>S61.0</dis_3>", "<dis_3>S61.0</dis_3><dis_4>0</dis_4>"}}, 1, {xmlError("dis_4 darf nur als erstes Element stehen.")}},
    {"s_ksd_2_before_ksd_5", {{"<ksd_5>0</ksd_5>", ""}, {"<ksd_2>109519005</ksd_2>", "<ksd_2>109519005</ksd_2><ksd_5>0</ksd_5>"}}, 1, {xmlError("ksd_2 darf nur nach ksd_5 stehen."),
      xmlError("ksd_5 darf nur nach ksd_1 stehen.")}},
    {"s_unknown_element", {{"<tve_2>", "<tve_8>x</tve_8><tve_2>"}}, 1, {xmlError("tve_8 ist nicht als Element für tve erlaubt.")}},
    {"s_bhi_11", {{"<bhi_9>0</bhi_9>", "<bhi_9>0</bhi_9><bhi_11>0</bhi_11>"}}, 1, {xmlError("bhi_11 ist nicht als Element für bhi erlaubt.")}},
};

void expectCase(const EditCase& c)
{
    const auto result = checkFile(editedExample(std::string(c.name) + ".xml", c.edits));
    EXPECT_EQ(c.returnCode, result.returnCode) << c.name;
    EXPECT_EQ(c.errors, result.errors) << c.name;
    EXPECT_EQ(c.returnCode == 0 ? 30u : 1u, result.checkKey.size()) << c.name;
}

TEST(VerbFiles, FieldAndRuleFaults)
{
    for (const EditCase& c : kFaultCases) {
        expectCase(c);
    }
}

TEST(VerbFiles, OrderOfManyFaults)
{
    for (const EditCase& c : kOrderCases) {
        expectCase(c);
    }
}

TEST(VerbFiles, StructureFaults)
{
    for (const EditCase& c : kStructureCases) {
        expectCase(c);
    }
}

// The structure description as a DTD for xmllint: its declarations, plus a
// (#PCDATA) declaration for every element it only lists.
std::string descriptionAsDtd()
{
    verbtest::RecordRun run;
    std::unique_ptr<pl::Value> text(run.plausi().performFunction("strukturbeschreibung", &run.context()));
    const std::string description = text->asString();
    std::string dtd;
    std::set<std::string> declared;
    std::set<std::string> listed;
    const std::regex declaration("<!ELEMENT ([a-z0-9_]+) \\(([^)]*)\\)>");
    const std::regex item("[a-z0-9_]+");
    for (std::sregex_iterator it(description.begin(), description.end(), declaration), end; it != end; ++it) {
        dtd += it->str() + "\n";
        declared.insert((*it)[1]);
        const std::string content = (*it)[2];
        for (std::sregex_iterator name(content.begin(), content.end(), item); name != end; ++name) {
            listed.insert(name->str());
        }
    }
    for (const std::string& name : listed) {
        if (declared.count(name) == 0) {
            dtd += "<!ELEMENT " + name + " (#PCDATA)>\n";
        }
    }
    return dtd;
}

bool xmllintAccepts(const std::string& dtdFile, const std::string& dataFile)
{
    const std::string command = std::string(KAV_XMLLINT) + " --noout --dtdvalid '" + dtdFile + "' '" +
                                dataFile + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Every clean and every structurally faulty file gets the same verdict from
// xmllint as from the structure check.
TEST(VerbFiles, StructureVerdictAgreesWithXmllint)
{
    if (std::string(KAV_XMLLINT).empty()) {
        GTEST_SKIP() << "xmllint not installed";
    }
    const std::string dtdFile = verbtest::scratchPath("structure.dtd");
    std::ofstream(dtdFile) << descriptionAsDtd();

    std::vector<std::pair<std::string, bool>> files{{examplePath(), true}};
    for (const auto* cases : {&kFaultCases, &kOrderCases, &kStructureCases}) {
        for (const EditCase& c : *cases) {
            files.emplace_back(editedExample(std::string(c.name) + ".xml", c.edits), c.returnCode != 1);
        }
    }
    for (const auto& file : files) {
        EXPECT_EQ(file.second, xmllintAccepts(dtdFile, file.first)) << file.first;
        EXPECT_EQ(file.second, checkFile(file.first).returnCode != 1) << file.first;
    }
}

}  // namespace
