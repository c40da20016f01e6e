// End to end through performPlausi: the clean example and one-fault edits of
// it, compared with the exact report errors in their order; structure
// faults; and the structure description cross-checked against xmllint.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <kavcheck/kavcheck.h>
#include <pl/value.h>

#include "harness.h"
#include "verb_support.h"

namespace {

using kavtest::Errors;
using kavtest::FileCase;
using kavtest::xmlError;

// The unedited example is the base that every case below edits, so it must come through with no
// error at all. Every case compares an exact error list, so a report on the clean file would also
// show up in each of those lists.
TEST(VerbFiles, ExampleIsClean)
{
    // checkFile runs the full check on a file on disk. It hands back the return code, the list of
    // report errors and the check key that the assertions below read.
    const auto result = kavtest::checkFile(kavtest::examplePath("VERB"));
    // Across this file's tables, 0 goes with no errors, 1 with structure errors built by xmlError,
    // and 2 with field or rule errors. The xmllint test below relies on 1 being the code that
    // marks a rejected structure.
    EXPECT_EQ(0, result.returnCode);
    // The whole list is compared, so even one extra, missing or reordered error fails this line.
    EXPECT_EQ(Errors{}, result.errors);
    // Only the key's length of 30 characters is pinned, not its content. Streaming the key prints
    // its actual value when the length differs.
    EXPECT_EQ(30u, result.checkKey.size()) << result.checkKey;
}

// Each case gives a name, edits applied by path to the clean example, the expected return code,
// and the exact error list in report order. An error id is the element path, then '#', then the
// check id. Some rule errors carry only '#' and the id. f_ cases trip a field's own check, whose
// id is the field name; r_ cases trip rule checks, whose ids start with the rule code. Six digits
// in nah_4 pass with code 0, while seven report ALL16. r_all06_invalid_eti_1 reports eti_1's own
// check as well as ALL06.
const FileCase kFaultCases[] = {
    {"f_vin_1_empty", {kavtest::set("verb/vin/vin_1", "")}, 2,
     {{"verb[0].vin[0].vin_1#vin_1", "vin_1", "Nachname des Versicherten", 9, 2, "ALL01",
       "Das Datenfeld muss gefüllt sein."}}},
    {"f_nah_4_max_length", {kavtest::insertBefore("verb/nah/nah_7", "<nah_4>123456</nah_4>")}, 0,
     {}},
    {"f_nah_4_too_long", {kavtest::insertBefore("verb/nah/nah_7", "<nah_4>1234567</nah_4>")}, 2,
     {{"verb[0].nah[0].nah_4#nah_4", "nah_4", "PLZ des weiterbehandelnden Arztes", 9, 2, "ALL16",
       "Das Feld enthält mehr als die zulässigen 6 Zeichen."}}},
    {"f_vin_4_list", {kavtest::set("verb/vin/vin_4", "W")}, 2,
     {{"verb[0].vin[0].vin_4#vin_4", "vin_4", "Geschlecht des Versicherten", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich m, w, d, x."}}},
    {"f_vin_8_country", {kavtest::set("verb/vin/vin_8", "de")}, 2,
     {{"verb[0].vin[0].vin_8#vin_8", "vin_8", "Länderkennzeichen des Wohnortes", 9, 2, "ALL15",
       "Ungültiges Länderkennzeichen."}}},
    {"f_nbh_14_date", {kavtest::insertAfter("verb/nbh/nbh_1", "<nbh_14>2020-01-01</nbh_14>")}, 2,
     {{"verb[0].nbh[0].nbh_14#nbh_14", "nbh_14", "Weiter arbeitsunfähig voraussichtlich bis", 9, 2, "ALL03",
       "Die Eingabe muß ein Datum in dem Format TT.MM.JJJJ sein."}}},
    {"f_rel_2_decimal", {kavtest::set("verb/rel/rel_2", "1.234,5")}, 2,
     {{"verb[0].rel[0].rel_2#rel_2", "rel_2", "Gebühr", 9, 2, "ALL03",
       "Die Eingabe muß eine Zahl zwischen 0,00 und 999999999,99 sein."}}},
    {"f_adb_1_value_space", {kavtest::set("verb/adb/adb_1", "3")}, 2,
     {{"verb[0].adb[0].adb_1#adb_1", "adb_1", "Wiedervorstellung", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich 0 - Wiedervorstellung durch\nanderen Arzt, 1 - Wiedervorstellung auf\neigene Veranlassung, 2 - Wiedervorstellung auf\nAnforderung durch UV-\nTräger."}}},
    {"f_vav_2_interval", {kavtest::insertAfter("verb/vav/vav_1", "<vav_2>12</vav_2>")}, 2,
     {{"verb[0].vav[0].vav_2#vav_2", "vav_2", "Ziffer des VAV / SAV-Kataloges", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich 1 <= x <= 11."}}},
    {"r_eti_2_time", {kavtest::set("verb/eti/eti_2", "11.45")}, 2,
     {{"verb[0].eti[0].eti_2#ALL03_eti_2", "eti_2", "Eintreffzeit", 1, 2, "ALL03",
       "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."}}},
    {"r_ksd_2_letter", {kavtest::set("verb/ksd/ksd_2", "10951900A")}, 2,
     {{"verb[0].ksd[0].ksd_2#ALL03_ksd_2", "ksd_2", "Krankenkassen IK-Nr.", 1, 2, "ALL03",
       "Die Eingabe bei der Krankenkassen IK-Nr. muß eine Zahl sein."}}},
    {"r_ksd_2_eight_digits", {kavtest::set("verb/ksd/ksd_2", "10951900")}, 2,
     {{"verb[0].ksd[0].ksd_2#ALL15_ksd_2", "ksd_2", "Krankenkassen IK-Nr.", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."}}},
    {"r_ksd_4_eight_digits", {kavtest::insertAfter("verb/ksd/ksd_2", "<ksd_4>12345678</ksd_4>")}, 2,
     {{"verb[0].ksd[0].ksd_4#ALL15_ksd_4", "ksd_4", "Pflegekasse IK-Nr.", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."}}},
    {"r_adb_3_missing", {kavtest::insertAfter("verb/adb/adb_1", "<adb_2>02.03.2022</adb_2>")}, 2,
     {{"verb[0].adb[0].adb_3#ALL01_adb_2_adb_3", "adb_3", "durch", 3, 2, "ALL01",
       "Wenn eine Übernahme in besondere Heilbehandlung vorliegt, muss auch angeben wer diese durchführt."}}},
    {"r_adb_4_ja", {kavtest::set("verb/adb/adb_4", "1")}, 2,
     {{"verb[0].adb[0].adb_5#ALL01_adb_4_adb_5", "adb_5", "Welche Besonderheiten?", 3, 2, "ALL01",
       "Wenn Besonderheiten beim Heilverlauf vorliegen, müssen diese auch angegeben werden."},
      {"verb[0].adb[0].adb_6#ALL01_adb_4_adb_6", "adb_6", "Es sind Komplikationen aufgetreten", 3, 2, "ALL01",
       "Wenn Besonderheiten beim Heilverlauf vorliegen, muss auch angegeben werden, ob Komplikationen aufgetreten sind oder nicht."}}},
    {"r_nah_13_missing", {kavtest::removeElement("verb/nah/nah_13")}, 2,
     {{"#ALL01_nah_1_nah_13", "nah_13", "Weiterleitung an weiterbehandelnden Arzt notwendig", 1, 2, "ALL01",
       "Wenn der Patient in allgemeiner Heilbehandlung verbleibt, muß auch angegeben werden, ob die Weiterleitung an den weiterbehandelnden Arzt notwendig ist oder nicht."}}},
    {"r_nah_14_missing", {kavtest::removeElement("verb/nah/nah_14")}, 2,
     {{"verb[0].nah[0].nah_14#ALL01_nah_1_nah_14", "nah_14", "Aktueller Befund und bisheriger Verlauf ggf. Behandlungsvorschlag", 1, 2, "ALL01",
       "Es muß ein aktueller Befund und bisheriger Verlauf ggf. Behandlungsvorschlag angegeben werden, wenn der Patient in allgemeiner Heilbehandlung verbleibt."}}},
    {"r_nah_12_missing", {kavtest::removeElement("verb/nah/nah_12")}, 2,
     {{"verb[0].nah[0].nah_12#ALL01_nah_1_nah_7_nah_12", "nah_12", "Arbeitsunfähig voraussichtlich bis", 1, 2, "ALL01",
       "Es muß ein voraussichtliches Enddatum für die Arbeitsunfähigkeit angegeben werden, wenn der Patient arbeitsunfähig ist und in allgemeiner Heilbehandlung verbleibt."}}},
    {"r_nah_7_missing", {kavtest::removeElement("verb/nah/nah_7")}, 2,
     {{"verb[0].nah[0].nah_7#ALL01_nah_7_nah_1", "nah_7", "Arbeitsfähig", 1, 2, "ALL01",
       "Es muss angegeben werden, ob der Patient arbeitsfähig ist, wenn er in allgemeiner Heilbehandlung verbleibt."}}},
    {"r_nah_13_ja", {kavtest::set("verb/nah/nah_13", "1")}, 2,
     {{"verb[0].nah[0].nah_2#ALL01_nah_2_nah_13", "nah_2", "Praxisname des weiterbehandelnden Arztes", 3, 2, "ALL01",
       "Praxisname des weiterbehandelnden Arztes muß angegeben werden, wenn eine Weiterleitung stattfindet."},
      {"verb[0].nah[0].nah_3#ALL01_nah_3_nah_13", "nah_3", "Straße und Hausnummer des weiterbehandelnden Arztes", 3, 2, "ALL01",
       "Straße und Hausnr des weiterbehandelnden Arztes muß angegeben werden, wenn eine Weiterleitung stattfindet."},
      {"verb[0].nah[0].nah_4#ALL01_nah_4_nah_13", "nah_4", "PLZ des weiterbehandelnden Arztes", 3, 2, "ALL01",
       "Postleitzahl des weiterbehandelnden Arztes muß angegeben werden, wenn eine Weiterleitung stattfindet."},
      {"verb[0].nah[0].nah_5#ALL01_nah_5_nah_13", "nah_5", "Ort des weiterbehandelnden Arztes", 3, 2, "ALL01",
       "Ort des weiterbehandelnden Arztes muß angegeben werden, wenn eine Weiterleitung stattfindet."}}},
    {"r_nbh_13_nbh_11_ja", {kavtest::insertAfter("verb/nbh/nbh_1", "<nbh_13>1</nbh_13><nbh_11>1</nbh_11>")}, 2,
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
    {"r_dis_3_missing", {kavtest::removeElement("verb/dis/dis_3")}, 2,
     {{"verb[0].dis[0].dis_3#ALL01_dis_3_dis_4", "dis_3", "Diagnosecode", 3, 2, "ALL01",
       "Wenn ein Diagnoseschlüssel angegeben wurde, muss auch ein Diagnosecode angegeben werden."}}},
    {"r_vav_1_ja", {kavtest::set("verb/vav/vav_1", "1")}, 2,
     {{"verb[0].vav[0].vav_2#ALL01_vav_1_vav_2", "vav_2", "Ziffer des VAV / SAV-Kataloges", 3, 2, "ALL01",
       "Die erste Ziffer des VAV / SAV Katalogs muß angegeben werden, wenn eine Verletzung nach VAV oder SAV vorliegt."},
      {"verb[0].vav[0].vav_3#ALL01_vav_1_vav_3", "vav_3", "Erläuterung des VAV / SAV-Kataloges", 3, 2, "ALL01",
       "Die zweite Ziffer des VAV / SAV Katalogs muß angegeben werden, wenn eine Verletzung nach VAV oder SAV vorliegt."}}},
    {"r_bhi_3_bhi_9", {kavtest::set("verb/bhi/bhi_3", "1")}, 2,
     {{"verb[0].bhi[0].bhi_4#ALL01_bhi_3_bhi_4", "bhi_4", "welche weiteren Maßnahmen", 3, 2, "ALL01",
       "Wenn weitere Maßnahmen zur Diagnostik und Behandlung notwendig sind, muss auch angegeben werden, welche dies sind."}}},
    {"r_bhi_9_2", {kavtest::set("verb/bhi/bhi_9", "2")}, 2,
     {{"verb[0].bhi[0].bhi_13#ALL01_bhi_9_bhi_13", "bhi_13", "Derzeit noch nicht zu beurteilen, weil", 3, 2, "ALL01",
       "Wenn derzeit nicht zu beurteilen istl, ob die bisherige Tätigkeit wieder ausübbar ist, muss auch der Grund dafür angegeben werden."}}},
    {"r_rma_1_ja", {kavtest::set("verb/rma/rma_1", "1")}, 2,
     {{"verb[0].rma[0].rma_2#ALL01_rma_1_rma_2", "rma_2", "Welche Maßnahme?", 3, 2, "ALL01",
       "Wenn Reha-Maßnahmen notwendig sind, muss auch angegeben werden, welche dies sind."},
      {"verb[0].rma[0].rma_3#ALL01_rma_1_rma_3", "rma_3", "Maßnahme ab?", 3, 2, "ALL01",
       "Wenn Reha-Maßnahmen notwendig sind, muss auch angegeben werden, ab wann diese stattfinden sollen."},
      {"verb[0].rma[0].rma_4#ALL01_rma_1_rma_4", "rma_4", "Wo?", 3, 2, "ALL01",
       "Wenn Reha-Maßnahmen notwendig sind, muss auch angegeben werden, wo diese durchgeführt werden sollen."}}},
    {"r_uvt_4_empty", {kavtest::set("verb/uvt/uvt_4", "")}, 2,
     {{"verb[0].uvt[0].uvt_4#ALL01_uvt_4", "uvt_4", "Unfalltag", 9, 2, "ALL01",
       "Das Datenfeld muss gefüllt sein."}}},
    {"r_uvt41", {kavtest::set("verb/vin/vin_9", "01.01.2023")}, 2,
     {{"#UVT41_uvt_4_vin_9", "uvt_4", "Unfalltag", 1, 2, "UVT41",
       "Unfalldatum muss am oder nach dem Geburtsdatum (<vin_9>) liegen."}}},
    {"r_all06", {kavtest::set("verb/eti/eti_1", "28.02.2022")}, 2,
     {{"#ALL06_eti_1_uvt_4", "uvt_4", "Unfalltag", 1, 2, "ALL06",
       "Das Eintreffdatum muß am oder nach dem Unfalldatum liegen."}}},
    {"r_all06_invalid_eti_1", {kavtest::set("verb/eti/eti_1", "2022-03-01")}, 2,
     {{"verb[0].eti[0].eti_1#eti_1", "eti_1", "Eingetroffen am", 9, 2, "ALL03",
       "Die Eingabe muß ein Datum in dem Format TT.MM.JJJJ sein."},
      {"#ALL06_eti_1_uvt_4", "uvt_4", "Unfalltag", 1, 2, "ALL06",
       "Das Eintreffdatum muß am oder nach dem Unfalldatum liegen."}}},
    {"r_nah_1_nbh_1_nein", {kavtest::set("verb/nah/nah_1", "0")}, 2,
     {{"#NAH14_nah_1_nbh_1_nein", "nah_1", "Verbleib in allgemeiner Heilbehandlung", 3, 2, "NAH14",
       "Wenn keine allgemeine Heilbehandlung vorliegt, muss eine besondere Heilbehandlung angegeben werden."},
      {"#NBH12_nbh_1_nah_1_nein", "nbh_1", "Besondere Heilbehandlung", 3, 2, "NBH12",
       "Wenn keine besondere Heilbehandlung vorliegt, muss eine allgemeine Heilbehandlung angegeben werden."}}},
    {"r_three_kto", {kavtest::insertBefore("verb/abs", "<kto><kto_1>1,00</kto_1><kto_3>123456780</kto_3></kto><kto><kto_1>1,00</kto_1><kto_3>123456780</kto_3></kto>")}, 2,
     {{"#ALL50_kto", "", "", 1, 2, "ALL50",
       "Das Segment Konto (kto) muss 0 bis 2 Mal vorkommen."}}},
    {"r_two_kto_r1", {kavtest::insertBefore("verb/abs", "<kto><kto_1>1,00</kto_1><kto_3>123456780</kto_3></kto>")}, 2,
     {{"#ALL50_kto_sri_2_R1", "sri_2", "Rechnungstyp", 1, 2, "ALL50",
       "Segment KTO muss genau 1 x (für Arzt) vorkommen, wenn <sri_2> = 1."}}},
    {"r_r2_one_kto", {kavtest::set("verb/sri/sri_2", "2")}, 2,
     {{"#ALL50_kto_sri_2_R2_R3", "sri_2", "Rechnungstyp", 1, 2, "ALL50",
       "Segment KTO muss genau 2 x (für Arzt und Krankenhaus) vorkommen, wenn <sri_2> = 2 oder 3."}}},
    {"r_rel_5_missing", {kavtest::removeElement("verb/rel/rel_5")}, 2,
     {{"#ALL01_rel_5_sri_2", "sri_2", "Rechnungstyp", 1, 2, "ALL01",
       "Besondere Kosten müssen angegeben werden, wenn der Rechnungstyp R1 oder R2 ist."}}},
    {"r_r3_rel_6_rel_7", {kavtest::set("verb/sri/sri_2", "3")}, 2,
     {{"#ALL01_rel_6_sri_2", "sri_2", "Rechnungstyp", 1, 2, "ALL01",
       "allgemeine Kosten müssen angegeben werden, wenn der Rechnungstyp R3 ist."},
      {"#ALL01_rel_7_sri_2", "sri_2", "Rechnungstyp", 1, 2, "ALL01",
       "Sachkosten müssen angegeben werden, wenn der Rechnungstyp R3 ist."},
      {"#ALL50_kto_sri_2_R2_R3", "sri_2", "Rechnungstyp", 1, 2, "ALL50",
       "Segment KTO muss genau 2 x (für Arzt und Krankenhaus) vorkommen, wenn <sri_2> = 2 oder 3."}}},
    {"r_kto_without_rel", {kavtest::removeElement("verb/rel")}, 2,
     {{"#ALL50_kto_sri_rel", "", "", 1, 2, "ALL50",
       "Das Segment Konto (kto) darf nur vorkommen, wenn die Segmente Sonstige Rechnungsinfo (sri) und Rechnung (rel) ebenfalls vorkommen."}}},
    {"r_rel_without_kto", {kavtest::removeElement("verb/kto")}, 2,
     {{"#ALL50_rel_sri_kto", "", "", 1, 2, "ALL50",
       "Das Segment Rechnung (rel) darf nur vorkommen, wenn die Segmente Sonstige Rechnungsinfo (sri) und Konto (kto) ebenfalls vorkommen."},
      {"#ALL50_kto_sri_2_R1", "sri_2", "Rechnungstyp", 1, 2, "ALL50",
       "Segment KTO muss genau 1 x (für Arzt) vorkommen, wenn <sri_2> = 1."}}},
    {"r_abs_8_missing", {kavtest::removeElement("verb/abs/abs_8")}, 2,
     {{"#ALL01_abs_8", "abs_8", "Verantwortlicher D-Arzt", 1, 2, "ALL01",
       "Verantwortlicher D-Arzt muß angegeben werden."}}},
    {"r_swh_8", {kavtest::set("verb/swh/swh_8", "2")}, 2,
     {{"#ALL15_swh_8", "swh_8", "Prüfschlüssel", 1, 2, "ALL15",
       "Der in der Nachricht enthaltene Prüfschlüssel liegt nicht im zulässigen Wertebereich."}}},
    {"r_unb_2_letter",
     {kavtest::set("unb/unb_2", "12345678A")},
     2,
     {{"unb[0].unb_2#ALL03_unb_2", "unb_2", "IK-Nummer des Absenders", 1, 2, "ALL03",
       "Die Eingabe bei der IK-Nummer des Absenders muß eine Zahl sein."}}},
    {"r_unb_2_eight_digits",
     {kavtest::set("unb/unb_2", "12345678")},
     2,
     {{"unb[0].unb_2#ALL15_unb_2", "unb_2", "IK-Nummer des Absenders", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."}}},
    {"r_unb_2_dummy",
     {kavtest::set("unb/unb_2", "123456789")},
     2,
     {{"unb[0].unb_2#ALL26_unb_2", "unb_2", "IK-Nummer des Absenders", 1, 2, "ALL26",
       "Die IK-Nummer muss eine gültige IK-Nummer sein."}}},
    {"r_unb_3_letter",
     {kavtest::set("unb/unb_3", "98765432X")},
     2,
     {{"unb[0].unb_3#ALL03_unb_3", "unb_3", "IK-Nummer der QUARNIS", 1, 2, "ALL03",
       "Die Eingabe bei der IK-Nummer der QUARNIS muß eine Zahl sein."}}},
    {"r_unb_3_eight_digits",
     {kavtest::set("unb/unb_3", "98765432")},
     2,
     {{"unb[0].unb_3#ALL15_unb_3", "unb_3", "IK-Nummer der QUARNIS", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."}}},
    {"r_unb_3_leading_zero",
     {kavtest::set("unb/unb_3", "087654321")},
     2,
     {{"unb[0].unb_3#ALL26_unb_3", "unb_3", "IK-Nummer der QUARNIS", 1, 2, "ALL26",
       "Die IK-Nummer muss eine gültige IK-Nummer sein."}}},
    {"r_unb_6_letter",
     {kavtest::set("unb/unb_6", "000000A")},
     2,
     {{"unb[0].unb_6#ALL03_unb_6", "unb_6", "Fortlaufende Nummer", 1, 2, "ALL03",
       "Die fortlaufende Nummer der Datei (Nachrichtenreferenz) muß eine Zahl sein."}}},
    {"r_unb_6_six_digits",
     {kavtest::set("unb/unb_6", "000001")},
     2,
     {{"unb[0].unb_6#ALL15_unb_6", "unb_6", "Fortlaufende Nummer", 1, 2, "ALL15",
       "Muss aus 7 Ziffern bestehen."}}},
    {"r_unb_9_letter",
     {kavtest::set("unb/unb_9", "0A")},
     2,
     {{"unb[0].unb_9#ALL03_unb_9", "unb_9", "Versandnummer des Berichtes", 1, 2, "ALL03",
       "Die Eingabe bei der Versionsnummer des Berichtes muß eine Zahl sein."}}},
    {"r_unb_9_zero",
     {kavtest::set("unb/unb_9", "00")},
     2,
     {{"unb[0].unb_9#ALL15_unb_9", "unb_9", "Versandnummer des Berichtes", 1, 2, "ALL15",
       "Muss aus 2 Ziffern bestehen und im Wertebereich 01 - 99 liegen."}}},
    {"r_unh_2_type_only",
     {kavtest::set("verb/unh/unh_2", "VERB")},
     2,
     {{"verb[0].unh[0].unh_2#ALL15_unh_2_2", "unh_2", "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", 1, 2, "ALL15",
       "An der fünften Stelle der Versionskennung muss ein Doppelpunkt stehen."},
      {"verb[0].unh[0].unh_2#ALL15_unh_2_4", "unh_2", "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", 1, 2, "ALL15",
       "An der achten Stelle der Versionskennung muss ein Doppelpunkt stehen."},
      {"verb[0].unh[0].unh_2#ALL15_unh_2_6", "unh_2", "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", 1, 2, "ALL15",
       "An der zehnten Stelle der Versionskennung muss ein Doppelpunkt stehen."},
      {"verb[0].unh[0].unh_2#ALL15_unh_2_8", "unh_2", "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", 1, 2, "ALL15",
       "An der dreizehnten Stelle der Versionskennung muss ein Doppelpunkt stehen."},
      {"verb[0].unh[0].unh_2#ALL15_unh_2_9", "unh_2", "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", 1, 2, "ALL15",
       "Das vierzehnte und fünfzehnte Zeichen der Versionskennung bilden den Namen der verwaltenden Organisation. Im Moment ist hier nur UV zugelassen."}}},
    {"r_unh_3_letter",
     {kavtest::set("verb/unh/unh_3", "12039000X")},
     2,
     {{"verb[0].unh[0].unh_3#ALL03_unh_3", "unh_3", "IK-Nummer des Empfängers", 1, 2, "ALL03",
       "Die Eingabe bei der IK-Nummer des Empfängers muß eine Zahl sein."}}},
    {"r_unh_3_eight_digits",
     {kavtest::set("verb/unh/unh_3", "12039000")},
     2,
     {{"verb[0].unh[0].unh_3#ALL15_unh_3", "unh_3", "IK-Nummer des Empfängers", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."}}},
    {"r_unh_3_dummy",
     {kavtest::set("verb/unh/unh_3", "123456789")},
     2,
     {{"verb[0].unh[0].unh_3#ALL26_unh_3", "unh_3", "IK-Nummer des Empfängers", 1, 2, "ALL26",
       "Die IK-Nummer muss eine gültige IK-Nummer sein."}}},
    {"r_uvt_2_letter",
     {kavtest::set("verb/uvt/uvt_2", "12039000X")},
     2,
     {{"verb[0].uvt[0].uvt_2#ALL03_uvt_2", "uvt_2", "IK-Nummer des UV-Trägers / Empfänger", 1, 2, "ALL03",
       "Die Eingabe bei der IK-Nummer des UV-Trägers muß eine Zahl sein."}}},
    {"r_uvt_2_eight_digits",
     {kavtest::set("verb/uvt/uvt_2", "12039000")},
     2,
     {{"verb[0].uvt[0].uvt_2#ALL15_uvt_2", "uvt_2", "IK-Nummer des UV-Trägers / Empfänger", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."}}},
    {"r_uvt_2_leading_zero",
     {kavtest::set("verb/uvt/uvt_2", "020390001")},
     2,
     {{"verb[0].uvt[0].uvt_2#ALL26_uvt_2", "uvt_2", "IK-Nummer des UV-Trägers / Empfänger", 1, 2, "ALL26",
       "Die IK-Nummer muss eine gültige IK-Nummer sein."}}},
    {"r_uvt_4_format",
     {kavtest::set("verb/uvt/uvt_4", "2022-03-01")},
     2,
     {{"verb[0].uvt[0].uvt_4#ALL03_uvt_4", "uvt_4", "Unfalltag", 1, 2, "ALL03",
       "Die Eingabe muß ein Datum in dem Format TT.MM.JJJJ oder 00.MM.JJJJ oder 00.00.JJJJ sein."}}},
    {"r_ufb_7_format",
     {kavtest::set("verb/ufb/ufb_7", "2015-04")},
     2,
     {{"verb[0].ufb[0].ufb_7#ALL03_ufb_7", "ufb_7", "Beschäftigt seit", 1, 2, "ALL03",
       "Die Eingabe muß ein Datum in dem Format TT.MM.JJJJ oder 00.MM.JJJJ oder 00.00.JJJJ sein."}}},
    {"r_ksd_4_letter",
     {kavtest::insertAfter("verb/ksd/ksd_2", "<ksd_4>1234567X9</ksd_4>")},
     2,
     {{"verb[0].ksd[0].ksd_4#ALL03_ksd_4", "ksd_4", "Pflegekasse IK-Nr.", 1, 2, "ALL03",
       "Die Eingabe bei der Pflegekasse IK-Nr. muß eine Zahl sein."}}},
    {"r_kto_3_letter",
     {kavtest::set("verb/kto/kto_3", "12345678X")},
     2,
     {{"verb[0].kto[0].kto_3#ALL03_kto_3", "kto_3", "IK des Zahlungsempfängers", 1, 2, "ALL03",
       "Die Eingabe bei der IK des Zahlungsempfängers muß eine Zahl sein."}}},
    {"r_kto_3_eight_digits",
     {kavtest::set("verb/kto/kto_3", "12345678")},
     2,
     {{"verb[0].kto[0].kto_3#ALL15_kto_3", "kto_3", "IK des Zahlungsempfängers", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."}}},
    {"r_kto_3_dummy",
     {kavtest::set("verb/kto/kto_3", "123456789")},
     2,
     {{"verb[0].kto[0].kto_3#ALL26_kto_3", "kto_3", "IK des Zahlungsempfängers", 1, 2, "ALL26",
       "Die IK-Nummer muss eine gültige IK-Nummer sein."}}},
    {"r_bhi_5_bhi_7_bhi_9",
     {kavtest::set("verb/bhi/bhi_5", "1"), kavtest::set("verb/bhi/bhi_7", "1"), kavtest::set("verb/bhi/bhi_9", "1")},
     2,
     {{"verb[0].bhi[0].bhi_6#ALL01_bhi_5_bhi_6", "bhi_6", "welche psych. Erkrankungen", 3, 2, "ALL01",
       "Wenn Hinweise für eine psychische Erkrankung festgestellt wurden, muss auch angegeben werden, welche dies sind."},
      {"verb[0].bhi[0].bhi_8#ALL01_bhi_7_bhi_8", "bhi_8", "welche besonderen Maßnahmen", 3, 2, "ALL01",
       "Wenn besondere Maßnahmen notwendig sind, muss auch angegeben werden, welche dies sind."},
      {"verb[0].bhi[0].bhi_10#ALL01_bhi_9_bhi_10", "bhi_10", "Ja, weil", 3, 2, "ALL01",
       "Wenn Bedenken bestehen, dass die bisherige Tätigkeit wieder ausübbar ist, muss auch der Grund dafür angegeben werden."}}},
    {"r_special_treatment_without_vav_bhi_rma",
     {kavtest::set("verb/nah/nah_1", "0"), kavtest::set("verb/nbh/nbh_1", "1"), kavtest::insertAfter("verb/nbh/nbh_1", "<nbh_12>0</nbh_12><nbh_13>0</nbh_13><nbh_15>01.04.2022</nbh_15><nbh_11>0</nbh_11>"), kavtest::insertBefore("verb/tve/tve_2", "<tve_1>Verlauf</tve_1>"), kavtest::insertAfter("verb/tve/tve_2", "<tve_6>S61.0</tve_6>"), kavtest::insertAfter("verb/vav/vav_1", "<vav_2>1</vav_2>"), kavtest::removeElement("verb/vav/vav_1"), kavtest::removeElement("verb/bhi"), kavtest::removeElement("verb/rma")},
     2,
     {{"verb[0].vav[0].vav_1#ALL55_nbh_1_vav_1", "vav_1", "Verletzung nach VAV / SAV", 1, 2, "ALL55",
       "Wenn eine besondere Heilbehandlung gewählt wurde, muß auch angegeben werden, ob eine Verletzung nach VAV oder SAV vorliegt."},
      {"verb[0].bhi[0].bhi_1#ALL55_nbh_1_bhi_1", "bhi_1", "Ist eine Stufenweise Wiedereingliederung (Belastungserprobung) erforderlich?", 1, 2, "ALL55",
       "Wenn eine besondere Heilbehandlung vorliegt, muß auch angegeben werden, ob eine Stufenweise Wiedereingliederung (Belastungserprobung) erforderlich ist oder nicht."},
      {"verb[0].bhi[0].bhi_3#ALL55_nbh_1_bhi_3", "bhi_3", "weitere Maßnahmen zur Diagnostik und Behandlung", 1, 2, "ALL55",
       "Wenn eine besondere Heilbehandlung vorliegt, muß auch angegeben werden, ob weitere Maßnahmen zur Diagnostik und Behandlung erforderlich sind oder nicht."},
      {"verb[0].bhi[0].bhi_5#ALL55_nbh_1_bhi_5", "bhi_5", "Hinweise für psych. Erkrankung", 1, 2, "ALL55",
       "Wenn eine besondere Heilbehandlung vorliegt, muß auch angegeben werden, ob Hinweise für eine psychische Erkrankung festgestellt wurden oder nicht."},
      {"verb[0].bhi[0].bhi_7#ALL55_nbh_1_bhi_7", "bhi_7", "Besondere Maßnahmen", 1, 2, "ALL55",
       "Wenn eine besondere Heilbehandlung vorliegt, muß auch angegeben werden, ob besondere Maßnahmen notwendig sind oder nicht."},
      {"verb[0].rma[0].rma_1#ALL55_nbh_1_rma_1", "rma_1", "Reha-Maßnahmen", 1, 2, "ALL55",
       "Wenn eine besondere Heilbehandlung vorliegt, muß auch angegeben werden, ob Reha-Maßnahmen notwendig sind oder nicht."}}},
};

// Several faults in one file: problems come in the order of the flows (root,
// then body segment by segment in the message's order, each segment's fields
// and checks in its flow's order), not in the order of the file.
const FileCase kOrderCases[] = {
    {"o_both_treatments", {kavtest::set("verb/nbh/nbh_1", "1")}, 2,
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
     {kavtest::set("verb/swh/swh_8", "00"), kavtest::removeElement("verb/abs/abs_8"), kavtest::set("verb/rel/rel_4", "4"), kavtest::removeElement("verb/dis/dis_3"), kavtest::set("verb/eti/eti_2", "24:00"), kavtest::set("verb/vin/vin_4", "q"), kavtest::set("unb/unb_5", "10.30")},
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

// Structure cases break the order, count or set of elements that the structure check enforces.
// Each one expects return code 1 and only xmlError messages, with no field or rule error after
// them. Moving ksd_2 behind ksd_5 yields two messages, both about the order of ksd_1, ksd_2 and
// ksd_5.
const FileCase kStructureCases[] = {
    {"s_no_nah", {kavtest::removeElement("verb/nah")}, 1, {xmlError("nbh darf nur nach nah stehen.")}},
    {"s_two_tve", {kavtest::insertAfter("verb/tve", "<tve><tve_1>x</tve_1></tve>")}, 1, {xmlError("tve darf höchstens ein Mal vorkommen.")}},
    {"s_dis_3_first", {kavtest::moveAfter("verb/dis/dis_4", "verb/dis/dis_3")}, 1, {xmlError("dis_4 darf nur als erstes Element stehen.")}},
    {"s_ksd_2_before_ksd_5", {kavtest::moveAfter("verb/ksd/ksd_5", "verb/ksd/ksd_2")}, 1, {xmlError("ksd_2 darf nur nach ksd_5 stehen."),
      xmlError("ksd_5 darf nur nach ksd_1 stehen.")}},
    {"s_unknown_element", {kavtest::insertBefore("verb/tve/tve_2", "<tve_8>x</tve_8>")}, 1, {xmlError("tve_8 ist nicht als Element für tve erlaubt.")}},
    {"s_bhi_11", {kavtest::insertAfter("verb/bhi/bhi_9", "<bhi_11>0</bhi_11>")}, 1, {xmlError("bhi_11 ist nicht als Element für bhi erlaubt.")}},
};

// expectCases runs every case of a table against the VERB rule set and compares the return code
// and the error list. The three tables are kept apart so that the xmllint test below can tell
// value cases from structure cases.
TEST(VerbFiles, FieldAndRuleFaults) { kavtest::expectCases("VERB", kFaultCases); }

// Order cases hold several edits each, so they check the sequence of reports rather than single
// errors. o_reverse_file_order lists its edits in reverse of the expected order, yet it expects
// unb_5 first and swh_8 last.
TEST(VerbFiles, OrderOfManyFaults) { kavtest::expectCases("VERB", kOrderCases); }

// Every expected list here holds only xmlError entries, so a structure error must come without any
// field or rule error beside it.
TEST(VerbFiles, StructureFaults) { kavtest::expectCases("VERB", kStructureCases); }

// The message type is read from the first unh_2 of the raw text, here one in
// a comment before the root, so the rule set sees a type it does not accept.
TEST(VerbFiles, MessageTypeFromAComment)
{
    // The example is read as raw text so that the replacements below work on characters, not on
    // parsed elements.
    std::string text = kavtest::readFile(kavtest::examplePath("VERB"));
    // 12 is the length of '<unh_2>VERB:' (7 for the tag, 5 for 'VERB:'), so only the type is
    // swapped and the rest of the value stays. This must run before the next line; afterwards the
    // first match would be the copy inside the comment.
    text.replace(text.find("<unh_2>VERB:"), 12, "<unh_2>LONA:");
    // 11 is the length of '<verb_file>'. The root tag is replaced by a comment holding an unh_2 of
    // type VERB, followed by the same tag. That comment is now the first unh_2 in the raw text,
    // while the element unh_2 itself starts with LONA.
    text.replace(text.find("<verb_file>"), 11, "<!--<unh_2>VERB:22:2:01:UV</unh_2>--><verb_file>");
    // The edited text goes into a temporary file because checkFile reads from a path.
    const kavtest::TemporaryFile file("verb-comment.xml", text);
    const auto result = kavtest::checkFile(file.path());
    // Return code 2 means the structure passed and a rule check reported.
    EXPECT_EQ(2, result.returnCode);
    // Exactly one error is expected, from ALL15_unh_2_1 on the element's path. No other unh_2
    // check may report on the changed value.
    EXPECT_EQ((Errors{{"verb[0].unh[0].unh_2#ALL15_unh_2_1", "unh_2",
                       "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", 1, 2,
                       "ALL15",
                       "Es sind nur die Werte 'ABRZ', 'DABE', 'HABE', 'HAVB', 'KNEB', 'KOEB', 'MAHB', "
                       "'NASB', 'RE13', 'STEB', 'VEEB', 'ZWIB', 'LONA' an 1. bis 4. Stelle gültig."}}),
              result.errors);
}

// The structure description of the loaded rule set.
std::string description()
{
    // RecordRun loads the VERB rule set and supplies the context that performFunction takes.
    verbtest::RecordRun run;
    // The function is called by its lower-case name; in the VEEB construction test, capitalised
    // spellings throw EXCEPTION_UNKNOWN_PROCEDURE. The unique_ptr owns the returned value.
    std::unique_ptr<pl::Value> text(run.plausi().performFunction("strukturbeschreibung", &run.context()));
    // The text is copied into the returned std::string before the unique_ptr and the run are
    // destroyed at the end of the function.
    return text->asString();
}

// Every clean and every structurally faulty file gets the same verdict from
// xmllint as from the structure check.
TEST(VerbFiles, StructureVerdictAgreesWithXmllint)
{
    // KAV_XMLLINT names the xmllint program and is empty when there is none. On such machines the
    // test is skipped rather than failed.
    if (std::string(KAV_XMLLINT).empty()) {
        // Skipping ends the test here, so none of the temporary files below are made.
        GTEST_SKIP() << "xmllint not installed";
    }
    // The DTD is derived from the rule set's own structure description, so xmllint judges files
    // against what the rule set describes. The file lives to the end of the test, which covers
    // every xmllintAccepts call below.
    const kavtest::TemporaryFile dtd("structure.dtd", kavtest::descriptionAsDtd(description()));
    // The clean text is read once, and each case applies its edits to it anew, so the edits of one
    // case never reach another.
    const std::string clean = kavtest::readFile(kavtest::examplePath("VERB"));

    // The bool is the expected verdict of both checkers: true for a file whose structure is valid.
    std::vector<std::pair<const FileCase*, bool>> cases;
    // Field and rule cases change values or add elements that the structure allows, so both
    // xmllint and the structure check must accept them. For r_three_kto, xmllint must pass three
    // kto segments, leaving the count to the ALL50 rule check.
    for (const auto& c : kFaultCases) {
        cases.emplace_back(&c, true);
    }
    // Order cases combine value edits only, so they too are expected to pass both structure
    // verdicts.
    for (const auto& c : kOrderCases) {
        cases.emplace_back(&c, true);
    }
    // Structure cases are the only ones expected to be rejected by both.
    for (const auto& c : kStructureCases) {
        cases.emplace_back(&c, false);
    }
    // The unedited example must pass xmllint first; if it did not, every true case would fail for
    // the same reason.
    EXPECT_TRUE(kavtest::xmllintAccepts(KAV_XMLLINT, dtd.path(), kavtest::examplePath("VERB")));
    for (const auto& entry : cases) {
        // Each case gets its own temporary file holding the clean text with that case's edits
        // applied.
        const kavtest::TemporaryFile data("verb-case.xml", kavtest::applyEdits(clean, entry.first->edits));
        // The case name streamed on failure tells which case xmllint judged differently from the
        // expectation.
        EXPECT_EQ(entry.second, kavtest::xmllintAccepts(KAV_XMLLINT, dtd.path(), data.path())) << entry.first->name;
        // checkFile's return code 1 marks a rejected structure, so any other code, including 2 for
        // rule errors, counts as accepted. Together with the line above, this ties the structure
        // check's verdict to xmllint's.
        EXPECT_EQ(entry.second, kavtest::checkFile(data.path()).returnCode != 1) << entry.first->name;
    }
}

}  // namespace

namespace {

// The single-field check of the check module: the same field check
// procedure on one value, for the bounds of the field tests.
TEST(VerbFiles, SingleFieldChecks)
{
    // Each row feeds one value to one field's check, at the edges of the field tests. For vav_2,
    // '1', '05', '+5' and '11' pass, '0', '12' and '-1' report ALL15, '1a' reports ALL03, and
    // '100' reports ALL16. For rel_2, '999999999,99' passes, but the same amount with dots is 14
    // characters and reports ALL16. '29.02.2020' passes as a date and '29.02.2021' reports ALL03.
    // For nah_6, 'unb' passes while 'UNB' reports ALL15, so the list compare is case-sensitive.
    const struct {
        // The field is given as a slash path from the root element verb_file, not in the dotted
        // form of the error ids.
        const char* field;
        // The raw text exactly as it would stand in the element.
        const char* value;
        const char* code;  // the error's code, "" for none
    } cases[] = {
        {"/verb_file/verb/vav/vav_2", "1", ""},      {"/verb_file/verb/vav/vav_2", "05", ""},
        {"/verb_file/verb/vav/vav_2", "+5", ""},     {"/verb_file/verb/vav/vav_2", "11", ""},
        {"/verb_file/verb/vav/vav_2", "0", "ALL15"}, {"/verb_file/verb/vav/vav_2", "12", "ALL15"},
        {"/verb_file/verb/vav/vav_2", "-1", "ALL15"}, {"/verb_file/verb/vav/vav_2", "1a", "ALL03"},
        {"/verb_file/verb/vav/vav_2", "100", "ALL16"}, {"/verb_file/verb/vav/vav_3", "99", ""},
        {"/verb_file/verb/vav/vav_1", "2", ""},      {"/verb_file/verb/vav/vav_1", "a", "ALL15"},
        {"/verb_file/verb/adb/adb_1", "1", ""},      {"/verb_file/verb/adb/adb_1", "3", "ALL15"},
        {"/verb_file/verb/adb/adb_1", "12", "ALL16"}, {"/verb_file/verb/nah/nah_6", "unb", ""},
        {"/verb_file/verb/nah/nah_6", "UNB", "ALL15"}, {"/verb_file/verb/nah/nah_6", "DEUT", "ALL16"},
        {"/verb_file/verb/rel/rel_2", "1.234,56", ""}, {"/verb_file/verb/rel/rel_2", "999999999,99", ""},
        {"/verb_file/verb/rel/rel_2", "1234,5", "ALL03"}, {"/verb_file/verb/rel/rel_2", "-5,00", "ALL03"},
        {"/verb_file/verb/rel/rel_2", "0.500,00", "ALL03"}, {"/verb_file/verb/rel/rel_2", "999.999.999,99", "ALL16"},
        {"/verb_file/verb/nbh/nbh_15", "29.02.2021", "ALL03"}, {"/verb_file/verb/nbh/nbh_15", "29.02.2020", ""},
        {"/verb_file/verb/bhi/bhi_13", "2", ""},     {"/verb_file/verb/dis/dis_4", "1", "ALL15"},
    };
    // Every row runs through the same steps, so rows differ only in field, value and expected
    // code.
    for (const auto& c : cases) {
        // A new report per row, so errors from the previous row cannot carry over.
        KavrelReport report;
        // The report names the rule set to load by its name, as RecordRun does above.
        report.setPlausiName("VERB");
        report.setField(c.field);
        report.setValue(c.value);
        // The same check key is set for every row, so the key plays no part in which code a row
        // expects.
        report.setCheckKey("1");
        // This is the module's free function taking the report, not the Plausi member that the
        // VEEB test calls with a path and a context. Its findings are read back from the report.
        performFieldCheck(&report);
        // resultOf turns the report into the same result shape that checkFile returns, with an
        // errors list.
        const auto result = kavtest::resultOf(report);
        // Only the first error's code is compared. A row that expects '' therefore needs an empty
        // list.
        const std::string code = result.errors.empty() ? "" : result.errors[0].code;
        // The field and value in the message say which row failed.
        EXPECT_EQ(c.code, code) << c.field << " = " << c.value;
        // At most one error per value. '100' for vav_2 is both above 11 and over the length limit,
        // yet only ALL16 may appear.
        EXPECT_LE(result.errors.size(), 1u) << c.field << " = " << c.value;
    }
}

}  // namespace
