// End to end through the shared harness: the clean example and one-fault
// edits of it, each compared with the exact report errors in their order,
// through performPlausi and kavrun; and the structure description
// cross-checked against xmllint on the same files.
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <kavcheck/kavcheck.h>
#include <pl/value.h>

#include "dabe_support.h"
#include "harness.h"

namespace {

using kavtest::duplicate;
using kavtest::Errors;
using kavtest::FileCase;
using kavtest::insertAfter;
using kavtest::insertBefore;
using kavtest::moveAfter;
using kavtest::moveBefore;
using kavtest::removeElement;
using kavtest::set;
using kavtest::xmlError;

// This is the baseline for all the edit cases, which are written as changes to this same example.
// Unedited, the example must pass with return code 0 and no errors, and it must yield a check key
// of exactly 30 characters. The case "check key of 29 characters" sets swh_8 one character shorter
// than that and expects ALL15.
TEST(DabeFiles, ExampleIsClean)
{
    // checkFile runs the whole-file check on a path. It gathers the return code, the reported
    // errors in their order and the check key into one result.
    const auto result = kavtest::checkFile(kavtest::examplePath("DABE"));
    EXPECT_EQ(0, result.returnCode);
    // Errors{} is empty, so even one reported error fails this line. The failure output shows the
    // whole list.
    EXPECT_EQ(Errors{}, result.errors);
    // The key is streamed on failure, so a wrong length shows the actual key and not just its
    // size.
    EXPECT_EQ(30u, result.checkKey.size()) << result.checkKey;
}

// One fault each: field checks of every kind, then the rule checks of the
// segments, then the checks across segments. The interval's value space and
// the field problems' texts are composed from the catalogue.
const FileCase kFieldAndRuleCases[] = {
    {"mandatory field empty",
     {set("dabe/tdh/tdh_1", "")},
     2,
     {{"dabe[0].tdh[0].tdh_1#tdh_1", "tdh_1", "Unfallhergang", 9, 2, "ALL01",
       "Das Datenfeld muss gefüllt sein."}}},
    {"text at its maximum length", {set("dabe/ufd/ufd_4", std::string(200, 'x'))}, 0, {}},
    {"text one character too long",
     {set("dabe/ufd/ufd_4", std::string(201, 'x'))},
     2,
     {{"dabe[0].ufd[0].ufd_4#ufd_4", "ufd_4", "Unfallort", 9, 2, "ALL16",
       "Das Feld enthält mehr als die zulässigen 200 Zeichen."}}},
    {"code outside its list",
     {set("dabe/bef/bef_2", "3")},
     2,
     {{"dabe[0].bef[0].bef_2#bef_2", "bef_2", "Alkohol, Drogen, Medikamenteneinfluss", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich '0' - Nein, '1' - Ja, '2' - Unbekannt."}}},
    {"country code in small letters",
     {insertBefore("dabe/beh/beh_14", "<beh_11>de</beh_11>")},
     2,
     {{"dabe[0].beh[0].beh_11#beh_11", "beh_11", "Länderkennzeichen", 9, 2, "ALL15",
       "Ungültiges Länderkennzeichen."}}},
    {"impossible date",
     {set("dabe/afb/afb_4", "31.02.2022")},
     2,
     {{"dabe[0].afb[0].afb_4#afb_4", "afb_4", "Arbeitsunfähig ab", 9, 2, "ALL03",
       "Die Eingabe muß ein Datum in dem Format TT.MM.JJJJ sein."}}},
    {"decimal with a letter",
     {set("dabe/rel[0]/rel_2", "15,2x")},
     2,
     {{"dabe[0].rel[0].rel_2#rel_2", "rel_2", "Gebühr", 9, 2, "ALL03",
       "Die Eingabe muß eine Zahl zwischen 0,00 und 999999999,99 sein."}}},
    {"whole number outside its interval",
     {set("dabe/vav/vav_1", "1"), insertAfter("dabe/vav/vav_1", "<vav_2>12</vav_2><vav_3>5</vav_3>")},
     2,
     {{"dabe[0].vav[0].vav_2#vav_2", "vav_2", "Ziffer des VAV / SAV-Kataloges", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich 1 <= x <= 11."}}},
    {"whole number that is none",
     {set("dabe/wbe/wbe_6", "x9")},
     2,
     {{"dabe[0].wbe[0].wbe_6#wbe_6", "wbe_6", "ISS", 9, 2, "ALL03", "Feldinhalt muss Ganzzahl sein!"}}},
    {"whole number too long",
     {set("dabe/wbe/wbe_6", "123")},
     2,
     {{"dabe[0].wbe[0].wbe_6#wbe_6", "wbe_6", "ISS", 9, 2, "ALL16",
       "Das Feld enthält mehr als die zulässigen 2 Zeichen."}}},
    {"two-letter whole number", {set("dabe/wbe/wbe_6", "99")}, 0, {}},
    {"time too long for its field",
     {set("dabe/ufd/ufd_2", "07:000")},
     2,
     {{"dabe[0].ufd[0].ufd_2#ufd_2", "ufd_2", "Arbeitszeit Beginn", 9, 2, "ALL16",
       "Das Feld enthält mehr als die zulässigen 5 Zeichen."}}},
    {"accident day empty",
     {set("dabe/uvt/uvt_4", "")},
     2,
     {{"dabe[0].uvt[0].uvt_4#ALL01_uvt_4", "uvt_4", "Unfalltag", 9, 2, "ALL01",
       "Das Datenfeld muss gefüllt sein."}}},
    {"doubts without reasons",
     {set("dabe/bed/bed_1", "1")},
     2,
     {{"dabe[0].bed[0].bed_2#ALL01_bed_1_bed_2", "bed_2", "Bedenken zu Arbeitsunfall", 3, 2, "ALL01",
       "Wenn Bedenken vorliegen, daß es kein Arbeitsunfall war, müssen auch die Gründe dafür angegeben "
       "werden."}}},
    {"alcohol without signs",
     {set("dabe/bef/bef_2", "1")},
     2,
     {{"dabe[0].bef[0].bef_3#ALL01_bef_2_bef_3", "bef_3",
       "Anzeichen für Alkohol-, Drogen oder Medikamenteneinfluss", 3, 2, "ALL01",
       "Die Anzeichen für Alkohol-, Drogen oder Medikamenteneinfluss müssen angegeben werden."}}},
    {"general treatment by nobody",
     {removeElement("dabe/beh/beh_3")},
     2,
     {{"dabe[0].beh[0].beh_3#ALL01_beh_1_beh_3", "beh_3", "Behandlung durch", 3, 2, "ALL01",
       "Der behandelnde Arzt muß angegeben werden, wenn eine allgemeine Behandlung durchgeführt wurde."}}},
    {"general treatment in hospital",
     {set("dabe/beh/beh_2", "2")},
     2,
     {{"dabe[0].beh[0].beh_1#BEH01_beh_1_beh_2", "beh_1", "Art der Behandlung", 3, 2, "BEH01",
       "Wenn eine allgemeine Heilbehandlung (<beh_1> = 1) gewählt wurde, kann nur Behandlungstyp ambulant "
       "vorliegen. (<beh_2> = 1)"}}},
    {"special treatment without type",
     {set("dabe/beh/beh_1", "2"), removeElement("dabe/beh/beh_2")},
     2,
     {{"dabe[0].beh[0].beh_1#BEH02_beh_1_beh_2", "beh_1", "Art der Behandlung", 3, 2, "BEH02",
       "Wenn eine besondere Heilbehandlung (<beh_1> = 2) gewählt wurde, muss angeben werden, ob der Patient "
       "ambulant oder stationär behandelt wurde. (<beh_2> = 1 oder 2)"}}},
    {"no treatment with a type and no reason",
     {set("dabe/beh/beh_1", "3")},
     2,
     {{"dabe[0].beh[0].beh_15#ALL01_beh_1_beh_15", "beh_15", "keine Behandlung, weil", 3, 2, "ALL01",
       "Die Begründung dafür, daß keine Behandlung zu Lasten der ges. UV durchgeführt wurde, muß eingetragen "
       "werden."},
      {"dabe[0].beh[0].beh_1#ALL02_beh_1_beh_2", "beh_1", "Art der Behandlung", 3, 2, "ALL02",
       "Das Datenfeld darf nicht gefüllt sein."}}},
    {"no treatment with a reason",
     {set("dabe/beh/beh_1", "3"), insertAfter("dabe/beh/beh_1", "<beh_15>Bagatelle</beh_15>"),
      removeElement("dabe/beh/beh_2")},
     0,
     {}},
    {"special treatment initiated",
     {set("dabe/beh/beh_1", "4")},
     2,
     {{"dabe[0].beh[0].beh_1#ALL15_beh_1", "beh_1", "Art der Behandlung", 1, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich '1', '2', '3'."}}},
    {"referral without address",
     {set("dabe/beh/beh_14", "1")},
     2,
     {{"dabe[0].beh[0].beh_7#ALL01_beh_7_beh_14", "beh_7", "Weiterbehandelnde Praxis/Krankenhaus", 3, 2,
       "ALL01",
       "Wenn eine Weiterleitung an einen Arzt oder Krankenhaus notwendig ist, muß auch eine "
       "weiterbehandelnde Praxis/Krankenhaus angegeben werden."},
      {"dabe[0].beh[0].beh_8#ALL01_beh_8_beh_14", "beh_8", "Straße und Hausnummer", 3, 2, "ALL01",
       "Wenn eine Weiterleitung an einen Arzt oder Krankenhaus notwendig ist, muß auch eine Straße und "
       "Hausnr angegeben werden."},
      {"dabe[0].beh[0].beh_9#ALL01_beh_9_beh_14", "beh_9", "PLZ", 3, 2, "ALL01",
       "Wenn eine Weiterleitung an einen Arzt oder Krankenhaus notwendig ist, muß auch eine Postleitzahl "
       "angegeben werden."},
      {"dabe[0].beh[0].beh_10#ALL01_beh_10_beh_14", "beh_10", "Ort", 3, 2, "ALL01",
       "Wenn eine Weiterleitung an einen Arzt oder Krankenhaus notwendig ist, muß auch ein Ort angegeben "
       "werden."}}},
    {"diagnosis key without code",
     {removeElement("dabe/dis/dis_3")},
     2,
     {{"dabe[0].dis[0].dis_3#ALL01_dis_3_dis_4", "dis_3", "Diagnosecode", 3, 2, "ALL01",
       "Wenn ein Diagnoseschlüssel angegeben wurde, muss auch ein Diagnosecode angegeben werden."}}},
    {"first treatment on a 32nd",
     {set("dabe/ebh/ebh_1", "32.03.2022")},
     2,
     {{"dabe[0].ebh[0].ebh_1#ALL03_ebh_1", "ebh_1", "Erstbehandlung am", 1, 2, "ALL03",
       "Die Eingabe muß ein Datum in dem Format TT.MM.JJJJ oder 00.MM.JJJJ oder 00.00.JJJJ sein."}}},
    {"first treatment in an unknown day", {set("dabe/ebh/ebh_1", "00.03.2022")}, 0, {}},
    {"arrival time without leading zero",
     {set("dabe/eti/eti_2", "7:30")},
     2,
     {{"dabe[0].eti[0].eti_2#ALL03_eti_2", "eti_2", "Eintreffzeit", 1, 2, "ALL03",
       "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."}}},
    {"consultant referral without address",
     {set("dabe/kon/kon_7", "1")},
     2,
     {{"dabe[0].kon[0].kon_2#ALL01_kon_2_kon_7", "kon_2", "Name, Vorname des Konsiliararztes", 3, 2, "ALL01",
       "Name und Vorname des Konsiliararztes muß angegeben werden, wenn eine Weiterleitung per Post "
       "durchgeführt wird."},
      {"dabe[0].kon[0].kon_3#ALL01_kon_3_kon_7", "kon_3", "Strasse und Hausnummer des Konsiliararztes", 3, 2,
       "ALL01",
       "Straße und Hausnr des Konsiliararztes muß angegeben werden, wenn eine Weiterleitung per Post "
       "durchgeführt wird."},
      {"dabe[0].kon[0].kon_4#ALL01_kon_4_kon_7", "kon_4", "PLZ des Konsiliararztes", 3, 2, "ALL01",
       "Postleitzahl des Konsiliararztes muß angegeben werden, wenn eine Weiterleitung per Post durchgeführt "
       "wird."},
      {"dabe[0].kon[0].kon_5#ALL01_kon_5_kon_7", "kon_5", "Ort des Konsiliararztes", 3, 2, "ALL01",
       "Ort des Konsiliararztes muß angegeben werden, wenn eine Weiterleitung per Post durchgeführt wird."}}},
    {"health insurer IK with a letter",
     {set("dabe/ksd/ksd_2", "10951900X")},
     2,
     {{"dabe[0].ksd[0].ksd_2#ALL03_ksd_2", "ksd_2", "Krankenkassen IK-Nr.", 1, 2, "ALL03",
       "Die Eingabe bei der Krankenkassen IK-Nr. muß eine Zahl sein."}}},
    {"health insurer IK of eight digits",
     {set("dabe/ksd/ksd_2", "10951900")},
     2,
     {{"dabe[0].ksd[0].ksd_2#ALL15_ksd_2", "ksd_2", "Krankenkassen IK-Nr.", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."}}},
    {"care insurer IK with a blank",
     {insertAfter("dabe/ksd/ksd_2", "<ksd_4>1 9519005</ksd_4>")},
     2,
     {{"dabe[0].ksd[0].ksd_4#ALL03_ksd_4", "ksd_4", "Pflegekasse IK-Nr.", 1, 2, "ALL03",
       "Die Eingabe bei der Pflegekasse IK-Nr. muß eine Zahl sein."}}},
    {"check key of 29 characters",
     {set("dabe/swh/swh_8", std::string(29, 'A'))},
     2,
     {{"#ALL15_swh_8", "swh_8", "Prüfschlüssel", 1, 2, "ALL15",
       "Der in der Nachricht enthaltene Prüfschlüssel liegt nicht im zulässigen Wertebereich."}}},
    {"employed since a 32nd",
     {set("dabe/ufb/ufb_7", "32.04.2015")},
     2,
     {{"dabe[0].ufb[0].ufb_7#ALL03_ufb_7", "ufb_7", "Beschäftigt seit", 1, 2, "ALL03",
       "Die Eingabe muß ein Datum in dem Format TT.MM.JJJJ oder 00.MM.JJJJ oder 00.00.JJJJ sein."}}},
    {"accident time 25:00",
     {set("dabe/ufd/ufd_1", "25:00")},
     2,
     {{"dabe[0].ufd[0].ufd_1#ALL03_ufd_1", "ufd_1", "Unfallzeit", 1, 2, "ALL03",
       "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."}}},
    {"creation time 24:00",
     {set("unb/unb_5", "24:00")},
     2,
     {{"unb[0].unb_5#ALL03_unb_5", "unb_5", "Uhrzeit der Erstellung", 1, 2, "ALL03",
       "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."}}},
    {"version number with a letter",
     {set("unb/unb_9", "7x")},
     2,
     {{"unb[0].unb_9#ALL03_unb_9", "unb_9", "Versandnummer des Berichtes", 1, 2, "ALL03",
       "Die Eingabe bei der Versionsnummer des Berichtes muß eine Zahl sein."}}},
    {"message identifier cut short",
     {set("dabe/unh/unh_2", "DABE:22:2:01")},
     2,
     {{"dabe[0].unh[0].unh_2#ALL15_unh_2_8", "unh_2",
       "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", 1, 2, "ALL15",
       "An der dreizehnten Stelle der Versionskennung muss ein Doppelpunkt stehen."},
      {"dabe[0].unh[0].unh_2#ALL15_unh_2_9", "unh_2",
       "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", 1, 2, "ALL15",
       "Das vierzehnte und fünfzehnte Zeichen der Versionskennung bilden den Namen der verwaltenden "
       "Organisation. Im Moment ist hier nur UV zugelassen."}}},
    {"carrier IK not valid",
     {set("dabe/uvt/uvt_2", "020390001")},
     2,
     {{"dabe[0].uvt[0].uvt_2#ALL26_uvt_2", "uvt_2", "IK-Nummer des UV-Trägers / Empfänger", 1, 2, "ALL26",
       "Die IK-Nummer muss eine gültige IK-Nummer sein."}}},
    {"care insurer IK of eight digits",
     {insertAfter("dabe/ksd/ksd_2", "<ksd_4>10951900</ksd_4>")},
     2,
     {{"dabe[0].ksd[0].ksd_4#ALL15_ksd_4", "ksd_4", "Pflegekasse IK-Nr.", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."}}},
    // The shared segments' chains: ALL03, then ALL15, then ALL26, each only
    // while the one before it found nothing.
    {"account IK with a letter",
     {set("dabe/kto/kto_3", "12345678X")},
     2,
     {{"dabe[0].kto[0].kto_3#ALL03_kto_3", "kto_3", "IK des Zahlungsempfängers", 1, 2, "ALL03",
       "Die Eingabe bei der IK des Zahlungsempfängers muß eine Zahl sein."}}},
    {"account IK of ten digits",
     {set("dabe/kto/kto_3", "1234567800")},
     2,
     {{"dabe[0].kto[0].kto_3#kto_3", "kto_3", "IK des Zahlungsempfängers", 9, 2, "ALL16",
       "Das Feld enthält mehr als die zulässigen 9 Zeichen."},
      {"dabe[0].kto[0].kto_3#ALL15_kto_3", "kto_3", "IK des Zahlungsempfängers", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."}}},
    {"account IK not valid",
     {set("dabe/kto/kto_3", "023456780")},
     2,
     {{"dabe[0].kto[0].kto_3#ALL26_kto_3", "kto_3", "IK des Zahlungsempfängers", 1, 2, "ALL26",
       "Die IK-Nummer muss eine gültige IK-Nummer sein."}}},
    {"working hours 24:00 to 12:60",
     {set("dabe/ufd/ufd_2", "24:00"), set("dabe/ufd/ufd_3", "12:60")},
     2,
     {{"dabe[0].ufd[0].ufd_2#ALL03_ufd_2", "ufd_2", "Arbeitszeit Beginn", 1, 2, "ALL03",
       "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."},
      {"dabe[0].ufd[0].ufd_3#ALL03_ufd_3", "ufd_3", "Arbeitszeit Ende", 1, 2, "ALL03",
       "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."}}},
    {"sender IK with a letter",
     {set("unb/unb_2", "12345678X")},
     2,
     {{"unb[0].unb_2#ALL03_unb_2", "unb_2", "IK-Nummer des Absenders", 1, 2, "ALL03",
       "Die Eingabe bei der IK-Nummer des Absenders muß eine Zahl sein."}}},
    {"sender IK of eight digits",
     {set("unb/unb_2", "12345678")},
     2,
     {{"unb[0].unb_2#ALL15_unb_2", "unb_2", "IK-Nummer des Absenders", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."}}},
    {"sender IK not valid",
     {set("unb/unb_2", "023456780")},
     2,
     {{"unb[0].unb_2#ALL26_unb_2", "unb_2", "IK-Nummer des Absenders", 1, 2, "ALL26",
       "Die IK-Nummer muss eine gültige IK-Nummer sein."}}},
    {"office IK with a letter",
     {set("unb/unb_3", "98765432X")},
     2,
     {{"unb[0].unb_3#ALL03_unb_3", "unb_3", "IK-Nummer der QUARNIS", 1, 2, "ALL03",
       "Die Eingabe bei der IK-Nummer der QUARNIS muß eine Zahl sein."}}},
    {"file number with a letter",
     {set("unb/unb_6", "000000X")},
     2,
     {{"unb[0].unb_6#ALL03_unb_6", "unb_6", "Fortlaufende Nummer", 1, 2, "ALL03",
       "Die fortlaufende Nummer der Datei (Nachrichtenreferenz) muß eine Zahl sein."}}},
    {"file number of six digits",
     {set("unb/unb_6", "000001")},
     2,
     {{"unb[0].unb_6#ALL15_unb_6", "unb_6", "Fortlaufende Nummer", 1, 2, "ALL15",
       "Muss aus 7 Ziffern bestehen."}}},
    {"version number 00",
     {set("unb/unb_9", "00")},
     2,
     {{"unb[0].unb_9#ALL15_unb_9", "unb_9", "Versandnummer des Berichtes", 1, 2, "ALL15",
       "Muss aus 2 Ziffern bestehen und im Wertebereich 01 - 99 liegen."}}},
    {"message identifier with a semicolon",
     {set("dabe/unh/unh_2", "DABE;22:2:01:UV")},
     2,
     {{"dabe[0].unh[0].unh_2#ALL15_unh_2_2", "unh_2",
       "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", 1, 2, "ALL15",
       "An der fünften Stelle der Versionskennung muss ein Doppelpunkt stehen."}}},
    {"receiver IK with a letter",
     {set("dabe/unh/unh_3", "12039000X")},
     2,
     {{"dabe[0].unh[0].unh_3#ALL03_unh_3", "unh_3", "IK-Nummer des Empfängers", 1, 2, "ALL03",
       "Die Eingabe bei der IK-Nummer des Empfängers muß eine Zahl sein."}}},
    {"receiver IK of eight digits",
     {set("dabe/unh/unh_3", "12039000")},
     2,
     {{"dabe[0].unh[0].unh_3#ALL15_unh_3", "unh_3", "IK-Nummer des Empfängers", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."}}},
    {"receiver IK not valid",
     {set("dabe/unh/unh_3", "020390001")},
     2,
     {{"dabe[0].unh[0].unh_3#ALL26_unh_3", "unh_3", "IK-Nummer des Empfängers", 1, 2, "ALL26",
       "Die IK-Nummer muss eine gültige IK-Nummer sein."}}},
    {"carrier IK with a letter",
     {set("dabe/uvt/uvt_2", "12039000X")},
     2,
     {{"dabe[0].uvt[0].uvt_2#ALL03_uvt_2", "uvt_2", "IK-Nummer des UV-Trägers / Empfänger", 1, 2, "ALL03",
       "Die Eingabe bei der IK-Nummer des UV-Trägers muß eine Zahl sein."}}},
    {"carrier IK of eight digits",
     {set("dabe/uvt/uvt_2", "12039000")},
     2,
     {{"dabe[0].uvt[0].uvt_2#ALL15_uvt_2", "uvt_2", "IK-Nummer des UV-Trägers / Empfänger", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."}}},
    {"accident day 31.02.2022",
     {set("dabe/uvt/uvt_4", "31.02.2022")},
     2,
     {{"dabe[0].uvt[0].uvt_4#ALL03_uvt_4", "uvt_4", "Unfalltag", 1, 2, "ALL03",
       "Die Eingabe muß ein Datum in dem Format TT.MM.JJJJ oder 00.MM.JJJJ oder 00.00.JJJJ sein."}}},
    {"injury procedure without details",
     {set("dabe/vav/vav_1", "2")},
     2,
     {{"dabe[0].vav[0].vav_2#ALL01_vav_1_vav_2", "vav_2", "Ziffer des VAV / SAV-Kataloges", 3, 2, "ALL01",
       "Die erste Ziffer des VAV / SAV Katalogs muß angegeben werden, wenn eine Verletzung nach VAV oder SAV "
       "vorliegt."},
      {"dabe[0].vav[0].vav_3#ALL01_vav_1_vav_3", "vav_3", "Erläuterung des VAV / SAV-Kataloges", 3, 2,
       "ALL01",
       "Die zweite Ziffer des VAV / SAV Katalogs muß angegeben werden, wenn eine Verletzung nach VAV oder "
       "SAV vorliegt."}}},
    {"injury procedure detail not a number",
     {set("dabe/vav/vav_1", "1"), insertAfter("dabe/vav/vav_1", "<vav_2>ab</vav_2><vav_3>5</vav_3>")},
     2,
     {{"dabe[0].vav[0].vav_2#vav_2", "vav_2", "Ziffer des VAV / SAV-Kataloges", 9, 2, "ALL03",
       "Feldinhalt muss Ganzzahl sein!"}}},
    {"injury procedure empty",
     {set("dabe/vav/vav_1", "")},
     2,
     {{"#ALL01_vav_1", "vav_1", "Verletzung nach VAV / SAV", 1, 2, "ALL01",
       "Es muss angegeben werden, ob eine Verletzung nach VAV oder SAV vorliegt."}}},
    {"unfit for work without a start",
     {removeElement("dabe/afb/afb_4")},
     2,
     {{"dabe[0].afb[0].afb_4#ALL01_afb_1_afb_4", "afb_4", "Arbeitsunfähig ab", 1, 2, "ALL01",
       "Wenn der Patient arbeitsunfähig ist, muß auch das Datum, ab wann er arbeitsunfähig ist angegeben "
       "werden."}}},
    {"unfit for work without an end",
     {removeElement("dabe/afb/afb_7")},
     2,
     {{"dabe[0].afb[0].afb_7#ALL01_afb_1_afb_7_afb_8", "afb_7", "Voraussichtlich wieder arbeitsfähig ab", 1,
       2, "ALL01",
       "Wenn der Patient voraussichtlich weniger als 3 Monate arbeitsunfähig ist, muss angegeben werden, ab "
       "wann der Patient (voraussichtlich) wieder arbeitsfähig ist."},
      {"dabe[0].afb[0].afb_8#AFB86_afb_1_afb_7_afb_8", "afb_8",
       "Voraussichtliche Dauer über 3 Monate (nicht schätzbar)", 1, 2, "AFB86",
       "Es muss der Wert \"ja\" angegeben werden, wenn bei bestehender Arbeitsunfähigkeit (<afb_1> = 0) kein "
       "voraussichtliches Anfangsdatum der Arbeitsfähigkeit (<afb_7>) angegeben wurde."}}},
    {"unfit for work without an end nor a duration code",
     {removeElement("dabe/afb/afb_7"), set("dabe/afb/afb_8", "5")},
     2,
     {{"dabe[0].afb[0].afb_8#afb_8", "afb_8", "Voraussichtliche Dauer über 3 Monate (nicht schätzbar)", 9, 2,
       "ALL15", "Der Wert liegt nicht im Wertebereich '0' - Nein, '1' - Ja."},
      {"dabe[0].afb[0].afb_8#AFB86_afb_1_afb_7_afb_8", "afb_8",
       "Voraussichtliche Dauer über 3 Monate (nicht schätzbar)", 1, 2, "AFB86",
       "Es muss der Wert \"ja\" angegeben werden, wenn bei bestehender Arbeitsunfähigkeit (<afb_1> = 0) kein "
       "voraussichtliches Anfangsdatum der Arbeitsfähigkeit (<afb_7>) angegeben wurde."}}},
    {"unfit for work without a duration",
     {removeElement("dabe/afb/afb_8")},
     2,
     {{"dabe[0].afb[0].afb_8#ALL01_afb_8", "afb_8", "Voraussichtliche Dauer über 3 Monate (nicht schätzbar)",
       1, 2, "ALL01",
       "Es muß angegeben werden, ob der Patient voraussichtlich länger als 3 Monate arbeitsunfähig ist oder "
       "nicht."}}},
    {"responsible physician missing",
     {removeElement("dabe/abs/abs_8")},
     2,
     {{"#ALL01_abs_8", "abs_8", "Verantwortlicher D-Arzt", 1, 2, "ALL01",
       "Verantwortlicher D-Arzt muß angegeben werden."}}},
    {"follow-up before the accident",
     {set("dabe/beh/beh_6", "28.02.2022")},
     2,
     {{"dabe[0].beh[0].beh_6#ALL06_beh_6_uvt_4", "beh_6", "Nachschau am", 1, 2, "ALL06",
       "Das Nachschaudatum muß am oder nach dem Unfalldatum liegen."}}},
    {"follow-up on the accident day", {set("dabe/beh/beh_6", "01.03.2022")}, 0, {}},
    {"follow-up in an open accident month",
     {set("dabe/uvt/uvt_4", "00.00.2022"), set("dabe/beh/beh_6", "01.01.2022")},
     0,
     {}},
    {"arrival before the accident",
     {set("dabe/eti/eti_1", "28.02.2022")},
     2,
     {{"dabe[0].eti[0].eti_1#ALL06_eti_1_uvt_4", "eti_1", "Eingetroffen am", 1, 2, "ALL06",
       "Das Eintreffdatum muß am oder nach dem Unfalldatum liegen."}}},
    {"arrival on no real day",
     {set("dabe/eti/eti_1", "31.02.2022")},
     2,
     {{"dabe[0].eti[0].eti_1#eti_1", "eti_1", "Eingetroffen am", 9, 2, "ALL03",
       "Die Eingabe muß ein Datum in dem Format TT.MM.JJJJ sein."},
      {"dabe[0].eti[0].eti_1#ALL06_eti_1_uvt_4", "eti_1", "Eingetroffen am", 1, 2, "ALL06",
       "Das Eintreffdatum muß am oder nach dem Unfalldatum liegen."}}},
    {"birth after the accident",
     {set("dabe/vin/vin_9", "02.03.2022")},
     2,
     {{"dabe[0].uvt[0].uvt_4#UVT41_uvt_4_vin_9", "uvt_4", "Unfalltag", 1, 2, "UVT41",
       "Unfalldatum muss am oder nach dem Geburtsdatum (<vin_9>) liegen."}}},
    {"invoice without account",
     {removeElement("dabe/kto")},
     2,
     {{"#ALL50_rel_sri_kto", "", "", 1, 2, "ALL50",
       "Das Segment Rechnung (rel) darf nur vorkommen, wenn die Segmente Sonstige Rechnungsinfo (sri) und "
       "Konto (kto) ebenfalls vorkommen."},
      {"dabe[0].sri[0].sri_2#ALL50_kto_sri_2_R1", "sri_2", "Rechnungstyp", 1, 2, "ALL50",
       "Segment KTO muss genau 1 x (für Arzt) vorkommen, wenn <sri_2> = 1."}}},
    {"invoice without invoice info",
     {removeElement("dabe/sri")},
     2,
     {{"#ALL50_rel_sri_kto", "", "", 1, 2, "ALL50",
       "Das Segment Rechnung (rel) darf nur vorkommen, wenn die Segmente Sonstige Rechnungsinfo (sri) und "
       "Konto (kto) ebenfalls vorkommen."},
      {"#ALL50_kto_sri_rel", "", "", 1, 2, "ALL50",
       "Das Segment Konto (kto) darf nur vorkommen, wenn die Segmente Sonstige Rechnungsinfo (sri) und "
       "Rechnung (rel) ebenfalls vorkommen."}}},
    {"three accounts",
     {duplicate("dabe/kto"), duplicate("dabe/kto")},
     2,
     {{"#ALL50_kto", "", "", 1, 2, "ALL50", "Das Segment Konto (kto) muss 0 bis 2 Mal vorkommen."}}},
    {"R1 with two accounts",
     {duplicate("dabe/kto")},
     2,
     {{"dabe[0].sri[0].sri_2#ALL50_kto_sri_2_R1", "sri_2", "Rechnungstyp", 1, 2, "ALL50",
       "Segment KTO muss genau 1 x (für Arzt) vorkommen, wenn <sri_2> = 1."}}},
    {"R2 with one account",
     {set("dabe/sri/sri_2", "2")},
     2,
     {{"dabe[0].sri[0].sri_2#ALL50_kto_sri_2_R2_R3", "sri_2", "Rechnungstyp", 1, 2, "ALL50",
       "Segment KTO muss genau 2 x (für Arzt und Krankenhaus) vorkommen, wenn <sri_2> = 2 oder 3."}}},
    {"R1 with a rel lacking rel_5",
     {removeElement("dabe/rel[1]/rel_5")},
     2,
     {{"dabe[0].rel[0].rel_5#ALL01_rel_5_sri_2", "rel_5", "Besondere Kosten", 1, 2, "ALL01",
       "Besondere Kosten müssen angegeben werden, wenn der Rechnungstyp R1 oder R2 ist."}}},
    {"R3 without general and material costs",
     {set("dabe/sri/sri_2", "3"), duplicate("dabe/kto")},
     2,
     {{"dabe[0].rel[0].rel_6#ALL01_rel_6_sri_2", "rel_6", "Allgemeine Kosten", 1, 2, "ALL01",
       "allgemeine Kosten müssen angegeben werden, wenn der Rechnungstyp R3 ist."},
      {"dabe[0].rel[0].rel_7#ALL01_rel_7_sri_2", "rel_7", "Sachkosten Kosten", 1, 2, "ALL01",
       "Sachkosten müssen angegeben werden, wenn der Rechnungstyp R3 ist."}}},
};

// Every structure case expects return code 1 and only xmlError entries. The message names the
// element where the order breaks, not always the one that was edited. Moving ksd_5 after ksd_2
// yields two messages, one for each element now out of place. Removing vav is reported at afb, the
// element that follows it. StructureVerdictAgreesWithXmllint expects xmllint to reject each of
// these files, and expects the checker to return 1.
const FileCase kStructureCases[] = {
    {"health insurance fields in numeric order",
     {moveAfter("dabe/ksd/ksd_5", "dabe/ksd/ksd_2")},
     1,
     {xmlError("ksd_2 darf nur nach ksd_5 stehen."), xmlError("ksd_5 darf nur nach ksd_1 stehen.")}},
    {"no injury procedure segment",
     {removeElement("dabe/vav")},
     1,
     {xmlError("afb darf nur nach vav stehen.")}},
    {"two injury procedure segments",
     {duplicate("dabe/vav")},
     1,
     {xmlError("vav muss genau ein Mal vorkommen.")}},
    {"diagnosis code before its key",
     {moveBefore("dabe/dis/dis_3", "dabe/dis/dis_4")},
     1,
     {xmlError("dis_4 darf nur als erstes Element stehen.")}},
    {"accident history missing",
     {removeElement("dabe/tdh/tdh_1")},
     1,
     {xmlError("tdh_2 darf nur nach tdh_1 stehen.")}},
    {"unknown field",
     {insertAfter("dabe/wbe/wbe_6", "<wbe_7>1</wbe_7>")},
     1,
     {xmlError("wbe_7 ist nicht als Element für wbe erlaubt.")}},
};

// Problems come in the order of the flows, not of the file: unb first, vav
// and wbe after swh. A guard that reports skips its segment's elements.
const FileCase kOrderCases[] = {
    {"faults in several segments come in flow order",
     {set("unb/unb_5", "24:00"), set("dabe/vin/vin_4", "y"), set("dabe/wbe/wbe_1", "3"),
      set("dabe/beh/beh_1", "4"), set("dabe/vav/vav_1", "1"), removeElement("dabe/afb/afb_7"),
      set("dabe/swh/swh_8", "2")},
     2,
     {{"unb[0].unb_5#ALL03_unb_5", "unb_5", "Uhrzeit der Erstellung", 1, 2, "ALL03",
       "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."},
      {"dabe[0].vin[0].vin_4#vin_4", "vin_4", "Geschlecht des Versicherten", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich m, w, d, x."},
      {"dabe[0].beh[0].beh_1#ALL15_beh_1", "beh_1", "Art der Behandlung", 1, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich '1', '2', '3'."},
      {"dabe[0].afb[0].afb_7#ALL01_afb_1_afb_7_afb_8", "afb_7", "Voraussichtlich wieder arbeitsfähig ab", 1,
       2, "ALL01",
       "Wenn der Patient voraussichtlich weniger als 3 Monate arbeitsunfähig ist, muss angegeben werden, ab "
       "wann der Patient (voraussichtlich) wieder arbeitsfähig ist."},
      {"dabe[0].afb[0].afb_8#AFB86_afb_1_afb_7_afb_8", "afb_8",
       "Voraussichtliche Dauer über 3 Monate (nicht schätzbar)", 1, 2, "AFB86",
       "Es muss der Wert \"ja\" angegeben werden, wenn bei bestehender Arbeitsunfähigkeit (<afb_1> = 0) kein "
       "voraussichtliches Anfangsdatum der Arbeitsfähigkeit (<afb_7>) angegeben wurde."},
      {"#ALL15_swh_8", "swh_8", "Prüfschlüssel", 1, 2, "ALL15",
       "Der in der Nachricht enthaltene Prüfschlüssel liegt nicht im zulässigen Wertebereich."},
      {"dabe[0].vav[0].vav_2#ALL01_vav_1_vav_2", "vav_2", "Ziffer des VAV / SAV-Kataloges", 3, 2, "ALL01",
       "Die erste Ziffer des VAV / SAV Katalogs muß angegeben werden, wenn eine Verletzung nach VAV oder SAV "
       "vorliegt."},
      {"dabe[0].vav[0].vav_3#ALL01_vav_1_vav_3", "vav_3", "Erläuterung des VAV / SAV-Kataloges", 3, 2,
       "ALL01",
       "Die zweite Ziffer des VAV / SAV Katalogs muß angegeben werden, wenn eine Verletzung nach VAV oder "
       "SAV vorliegt."},
      {"dabe[0].wbe[0].wbe_1#wbe_1", "wbe_1", "Bei Handverletzung - Gebrauchshand", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich '0' - rechts, '1' - links, '2' - beide."}}},
    {"a guard that reports skips its segment",
     {set("dabe/eti/eti_2", "7:30"), set("dabe/ksd/ksd_2", "10951900X"), set("dabe/ufd/ufd_1", "25:00"),
      set("dabe/ebh/ebh_1", "32.03.2022"), removeElement("dabe/dis/dis_3"), set("dabe/kon/kon_7", "1"),
      set("dabe/kto/kto_3", "12345678X"), duplicate("dabe/kto"), duplicate("dabe/kto"),
      removeElement("dabe/abs/abs_8")},
     2,
     {{"dabe[0].eti[0].eti_2#ALL03_eti_2", "eti_2", "Eintreffzeit", 1, 2, "ALL03",
       "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."},
      {"dabe[0].ksd[0].ksd_2#ALL03_ksd_2", "ksd_2", "Krankenkassen IK-Nr.", 1, 2, "ALL03",
       "Die Eingabe bei der Krankenkassen IK-Nr. muß eine Zahl sein."},
      {"dabe[0].ufd[0].ufd_1#ALL03_ufd_1", "ufd_1", "Unfallzeit", 1, 2, "ALL03",
       "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."},
      {"dabe[0].ebh[0].ebh_1#ALL03_ebh_1", "ebh_1", "Erstbehandlung am", 1, 2, "ALL03",
       "Die Eingabe muß ein Datum in dem Format TT.MM.JJJJ oder 00.MM.JJJJ oder 00.00.JJJJ sein."},
      {"dabe[0].dis[0].dis_3#ALL01_dis_3_dis_4", "dis_3", "Diagnosecode", 3, 2, "ALL01",
       "Wenn ein Diagnoseschlüssel angegeben wurde, muss auch ein Diagnosecode angegeben werden."},
      {"dabe[0].kon[0].kon_2#ALL01_kon_2_kon_7", "kon_2", "Name, Vorname des Konsiliararztes", 3, 2, "ALL01",
       "Name und Vorname des Konsiliararztes muß angegeben werden, wenn eine Weiterleitung per Post "
       "durchgeführt wird."},
      {"dabe[0].kon[0].kon_3#ALL01_kon_3_kon_7", "kon_3", "Strasse und Hausnummer des Konsiliararztes", 3, 2,
       "ALL01",
       "Straße und Hausnr des Konsiliararztes muß angegeben werden, wenn eine Weiterleitung per Post "
       "durchgeführt wird."},
      {"dabe[0].kon[0].kon_4#ALL01_kon_4_kon_7", "kon_4", "PLZ des Konsiliararztes", 3, 2, "ALL01",
       "Postleitzahl des Konsiliararztes muß angegeben werden, wenn eine Weiterleitung per Post durchgeführt "
       "wird."},
      {"dabe[0].kon[0].kon_5#ALL01_kon_5_kon_7", "kon_5", "Ort des Konsiliararztes", 3, 2, "ALL01",
       "Ort des Konsiliararztes muß angegeben werden, wenn eine Weiterleitung per Post durchgeführt wird."},
      {"#ALL50_kto", "", "", 1, 2, "ALL50", "Das Segment Konto (kto) muss 0 bis 2 Mal vorkommen."},
      {"#ALL01_abs_8", "abs_8", "Verantwortlicher D-Arzt", 1, 2, "ALL01",
       "Verantwortlicher D-Arzt muß angegeben werden."}}},
};

// Expected errors give the element path and the problem id joined by '#', then the field, the
// label, two numbers, the problem code and the message. Problems about whole segments, such as the
// ALL50 counts, have an empty path and an empty field and label. All of these cases expect 2 when
// something is reported and 0 for the boundary cases that must pass, such as 200 characters in
// ufd_4.
TEST(DabeFiles, FieldAndRuleFaults) { kavtest::expectCases("DABE", kFieldAndRuleCases); }

// Structure faults expect return code 1. This is the one code the xmllint comparison below treats
// as the checker rejecting the file's structure.
TEST(DabeFiles, StructureFaults) { kavtest::expectCases("DABE", kStructureCases); }

// Each order case puts several faults into one file and fixes the sequence of the whole error
// list. In the second case, kto_3 "12345678X" alone would report ALL03_kto_3 (see "account IK with
// a letter"). With two extra kto copies, only ALL50_kto appears, and the kto_3 problem is gone.
TEST(DabeFiles, ErrorsComeInFlowOrder) { kavtest::expectCases("DABE", kOrderCases); }

// The console program exits with the report's return code and writes the
// same errors into its error log.
TEST(DabeFiles, ThroughKavrun)
{
    // access with X_OK checks that kavrun exists in the binary directory and may be executed.
    // Without it, the test is skipped rather than failed.
    if (access((kavtest::binDir() + "/kavrun").c_str(), X_OK) != 0) {
        GTEST_SKIP() << "kavrun is not built";
    }
    // There is one case for each return code. The clean example expects 0, the first order case
    // expects 2 with nine errors in a fixed order, and the second structure case (no vav segment)
    // expects 1. The console route is therefore checked for every outcome and for a long ordered
    // list.
    const FileCase cases[] = {
        {"clean", {}, 0, {}},
        kOrderCases[0],
        kStructureCases[1],
    };
    // Route::Kavrun sends each case through the console program instead of the route the other
    // expectCases calls take when they leave this argument out.
    kavtest::expectCases("DABE", cases, kavtest::Route::Kavrun);
}

// "#K" in a message marks the error critical; "#KFZ" marks a country code,
// not a critical error.
TEST(DabeFiles, CriticalMarksFollowTheMessages)
{
    // Each entry pairs one edit with whether its single error must be marked critical.
    const struct {
        // Every edit here must make the report hold exactly one error.
        kavtest::Edit edit;
        // The expected value of isCritical() for that one error.
        bool critical;
    } cases[] = {
        {set("unb/unb_9", "7x"), true},
        {set("dabe/unh/unh_2", "DABE;22:2:01:UV"), true},
        {set("dabe/vin/vin_3", "XX"), false},
        {set("dabe/bed/bed_1", "1"), false},
    };
    // The example is read once into a const string. Every case applies only its own edit to that
    // text, so the cases never build on each other.
    const std::string example = kavtest::readFile(kavtest::examplePath("DABE"));
    for (const auto& c : cases) {
        // The temporary file lives until the end of the iteration, so it still exists while
        // performPlausi reads it through the path given to setDataSource.
        const kavtest::TemporaryFile file("dabe.xml", kavtest::applyEdits(example, {c.edit}));
        // A fresh report for each case keeps errors from an earlier case out of the count.
        KavrelReport report;
        report.setDataSource(file.path().c_str());
        // performPlausi runs the full check on the data source. Its errors are then read back by
        // index.
        performPlausi(&report);
        // ASSERT is used rather than EXPECT because getError(0) on the next line needs an error at
        // index 0. A failed ASSERT leaves the test before that read, and it also skips the
        // remaining cases.
        ASSERT_EQ(1, report.getNumOfErrors()) << c.edit.path;
        // The unb_9 and unh_2 edits repeat single-error cases from kFieldAndRuleCases and expect
        // true. The vin_3 "XX" and bed_1 "1" edits expect false.
        EXPECT_EQ(c.critical, report.getError(0)->isCritical()) << c.edit.path;
    }
}

// Builds the DTD for the xmllint comparison. A RuleRun supplies the ruleset and its context. The
// ruleset's function "strukturbeschreibung" returns the structure description as a value, and
// kavtest::descriptionAsDtd turns that text into DTD syntax.
std::string descriptionAsDtd()
{
    // The run only has to live while the function is called and its result converted. Its context
    // is handed to performFunction.
    dabetest::RuleRun run;
    // The unique_ptr takes over the returned value, so it is deleted when this function returns,
    // after its text has been converted.
    std::unique_ptr<pl::Value> text(run.plausi().performFunction("strukturbeschreibung", &run.context()));
    return kavtest::descriptionAsDtd(text->asString());
}

TEST(DabeFiles, StructureVerdictAgreesWithXmllint)
{
    // KAV_XMLLINT holds the xmllint command this test runs. When it is empty, no comparison can be
    // made and the test is skipped.
    if (std::string(KAV_XMLLINT).empty()) {
        GTEST_SKIP() << "xmllint not installed";
    }
    // A single DTD file serves every case. Because it is built from the ruleset's own structure
    // description, this test sets that description against the checker's structural verdict.
    const kavtest::TemporaryFile dtd("dabe.dtd", descriptionAsDtd());
    const std::string example = kavtest::readFile(kavtest::examplePath("DABE"));
    // Each entry pairs a case with whether its file is structurally valid, and nullptr stands for
    // the unedited example. The pointers refer to namespace-scope arrays, so they stay valid for
    // the whole loop.
    std::vector<std::pair<const FileCase*, bool>> cases{{nullptr, true}};
    // Field and rule cases count as valid even when they remove or copy elements. "three accounts"
    // has three kto segments, yet its limit of 0 to 2 is reported as the rule problem ALL50_kto
    // with return code 2, not as a structure error.
    for (const FileCase& c : kFieldAndRuleCases) {
        cases.emplace_back(&c, true);
    }
    // The order cases only combine faults taken from the field and rule kinds, so they are
    // expected valid too.
    for (const FileCase& c : kOrderCases) {
        cases.emplace_back(&c, true);
    }
    // Every structure case is expected invalid by both tools.
    for (const FileCase& c : kStructureCases) {
        cases.emplace_back(&c, false);
    }
    for (const auto& c : cases) {
        const kavtest::TemporaryFile file(
            "dabe.xml", c.first != nullptr ? kavtest::applyEdits(example, c.first->edits) : example);
        // The case name labels any failed expectation.
        const char* name = c.first != nullptr ? c.first->name : "example";
        // xmllint's verdict on the file against the generated DTD must match the expectation.
        EXPECT_EQ(c.second, kavtest::xmllintAccepts(KAV_XMLLINT, dtd.path(), file.path())) << name;
        // Only return code 1 counts as rejection here. Clean files (0) and files with only value
        // or rule problems (2) both count as accepted, so xmllint and the checker must agree on
        // every file.
        EXPECT_EQ(c.second, kavtest::checkFile(file.path()).returnCode != 1) << name;
    }
}

// The single-field check runs the procedure registered under the field's
// type path; the ASCII order of the keys puts beh_10 before beh_2.
TEST(DabeFiles, SingleFieldCheck)
{
    // Each case names a field by its type path, rooted at dabe_file and without indices, with the
    // value to check and the expected return code and errors. The expected errors still carry
    // indexed element paths such as dabe[0].beh[0].beh_10.
    const struct {
        // The type path, which selects the check procedure to run.
        const char* field;
        // The value is passed as it stands. For example, 31 characters in beh_10 are one more than
        // its 30 and give ALL16, and "100" in vav_3 exceeds its 2 characters.
        const char* value;
        // The expected return code is 0 or 2. Every problem listed here has a bare field id such
        // as "#beh_10". No case expects a rule id such as ALL03_unb_5, which the file check
        // reports for a bad unb_5 time. unb_5 "25:00" is expected to give 0.
        int returnCode;
        Errors errors;
    } cases[] = {
        {"/dabe_file/dabe/beh/beh_10", "Berlin", 0, {}},
        {"/dabe_file/dabe/beh/beh_10",
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
         2,
         {{"dabe[0].beh[0].beh_10#beh_10", "beh_10", "Ort", 9, 2, "ALL16",
           "Das Feld enthält mehr als die zulässigen 30 Zeichen."}}},
        {"/dabe_file/dabe/vav/vav_3",
         "100",
         2,
         {{"dabe[0].vav[0].vav_3#vav_3", "vav_3", "Erläuterung des VAV / SAV-Kataloges", 9, 2, "ALL16",
           "Das Feld enthält mehr als die zulässigen 2 Zeichen."}}},
        {"/dabe_file/dabe/wbe/wbe_1", "2", 0, {}},
        {"/dabe_file/unb/unb_5", "25:00", 0, {}},
    };
    // Each case gets its own report, so errors do not carry over between fields.
    for (const auto& c : cases) {
        // Here the report carries the ruleset name, field, value and check key, rather than a data
        // source file.
        KavrelReport report;
        report.setPlausiName("DABE");
        report.setField(c.field);
        report.setValue(c.value);
        // The check key is set to "1", and the last expectation requires it to come back
        // unchanged.
        report.setCheckKey("1");
        // Runs only the check for the one field named by setField.
        performFieldCheck(&report);
        // resultOf reads the report into the same return code, errors and check key that checkFile
        // returns, so the expectations use the same Errors type.
        const auto result = kavtest::resultOf(report);
        // Every message names the field and the value, so a failure shows which of the cases
        // broke.
        EXPECT_EQ(c.returnCode, result.returnCode) << c.field << " = " << c.value;
        EXPECT_EQ(c.errors, result.errors) << c.field << " = " << c.value;
        EXPECT_EQ("1", result.checkKey) << c.field << " = " << c.value;
    }
}

}  // namespace
