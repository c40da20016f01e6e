// MAHB end to end: one-fault edits of the clean example for every kind
// of field check and every rule check a data file can reach, the structure
// faults with their messages, and files with many faults that pin the order
// of the errors.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"

namespace {

using namespace kavtest;

// Exactly 3000 characters, the length the ALL16 message names for kdi_22 and not_1. Unchanged, it
// must pass, as in the "limits pass" case. With one character appended it is 3001 and must trip
// ALL16, so one constant pins both sides of the limit. The order cases reuse it the same way for
// kdi_22, while not_1 gets its own 3001-character string.
const std::string kLongText(3000, 'x');

// Each case has a name, the edits applied to the clean example, the expected return code and the
// exact errors in their order. A clean result is code 0 with no errors, and any reported error
// gives code 2. A field check error names the field on both sides of '#' in its reference, as in
// "mahb[0].kdi[0].kdi_8#kdi_8", and carries 9 in fourth place. The kdi_8 cases show that one field
// reports one fault. "1000" has four characters against a limit of three, so only ALL16 appears
// and the interval is never tested. "abc" gives only ALL03. The bound 10 passes while 9 and 101
// fail, pinning both ends of 10 <= x <= 100.
const FileCase kFieldCases[] = {
    {"limits pass", {set("mahb/kdi/kdi_8", "100"), set("mahb/kdi/kdi_22", kLongText), set("mahb/eti/eti_2", "23:59"),
                     set("mahb/vin/vin_3", "unb"), set("mahb/kdi/kdi_9", "3")},
     0, {}},
    {"kdi_8 at its lower bound", {set("mahb/kdi/kdi_8", "10")}, 0, {}},
    {"vin_1 empty", {set("mahb/vin/vin_1", "")}, 2,
     {{"mahb[0].vin[0].vin_1#vin_1", "vin_1", "Nachname des Versicherten", 9, 2, "ALL01",
       kMissingText}}},
    {"ksd_5 empty", {set("mahb/ksd/ksd_5", "")}, 2,
     {{"mahb[0].ksd[0].ksd_5#ksd_5", "ksd_5", "Ist der Verletzte familienversichert?", 9, 2, "ALL01",
       kMissingText}}},
    // The nine position checks of unh_2 look at the first fifteen characters only.
    {"unh_2 one character too long", {set("mahb/unh/unh_2", "MAHB:22:2:01:UVX")}, 2,
     {{"mahb[0].unh[0].unh_2#unh_2", "unh_2",
       "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", 9, 2, "ALL16",
       "Das Feld enthält mehr als die zulässigen 15 Zeichen."}}},
    {"kdi_22 one character too long", {set("mahb/kdi/kdi_22", kLongText + "x")}, 2,
     {{"mahb[0].kdi[0].kdi_22#kdi_22", "kdi_22", "Weitere Hinweise für den UV-Träger", 9, 2, "ALL16",
       "Das Feld enthält mehr als die zulässigen 3000 Zeichen."}}},
    {"kdi_8 too long, no type or interval test", {set("mahb/kdi/kdi_8", "1000")}, 2,
     {{"mahb[0].kdi[0].kdi_8#kdi_8", "kdi_8", "MdE z.Zt. geschätzt", 9, 2, "ALL16",
       "Das Feld enthält mehr als die zulässigen 3 Zeichen."}}},
    {"vin_4 capital letter", {set("mahb/vin/vin_4", "M")}, 2,
     {{"mahb[0].vin[0].vin_4#vin_4", "vin_4", "Geschlecht des Versicherten", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich m, w, d, x."}}},
    {"kdi_19 not in its list", {set("mahb/kdi/kdi_19", "3")}, 2,
     {{"mahb[0].kdi[0].kdi_19#kdi_19", "kdi_19", "MdE Minderung der Erwerbsfähigkeit. Angabe in Prozent", 9, 2,
       "ALL15", "Der Wert liegt nicht im Wertebereich '0' - Nein, '1' - Ja, < 10 v. H., '2' - Ja, >= 10 v. H.."}}},
    {"kdi_9 not in its list", {set("mahb/kdi/kdi_9", "0")}, 2,
     {{"mahb[0].kdi[0].kdi_9#kdi_9", "kdi_9", "Behandlung erforderlich", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich '1' - durch mich, '2' - durch anderen D-Arzt, Krankenhaus, "
       "'3' - durch anderen Arzt."}}},
    {"kdi_8 below its interval", {set("mahb/kdi/kdi_8", "9")}, 2,
     {{"mahb[0].kdi[0].kdi_8#kdi_8", "kdi_8", "MdE z.Zt. geschätzt", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich 10 <= x <= 100."}}},
    {"kdi_8 above its interval", {set("mahb/kdi/kdi_8", "101")}, 2,
     {{"mahb[0].kdi[0].kdi_8#kdi_8", "kdi_8", "MdE z.Zt. geschätzt", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich 10 <= x <= 100."}}},
    // A kdi_8 that is no whole number is there: ALL01_kdi_8_kdi_19 stays quiet.
    {"kdi_8 no whole number", {set("mahb/kdi/kdi_8", "abc")}, 2,
     {{"mahb[0].kdi[0].kdi_8#kdi_8", "kdi_8", "MdE z.Zt. geschätzt", 9, 2, "ALL03",
       kWholeNumberText}}},
    {"kdi_14 lower-case country code", {set("mahb/kdi/kdi_14", "de")}, 2,
     {{"mahb[0].kdi[0].kdi_14#kdi_14", "kdi_14", "Länderkennzeichen", 9, 2, "ALL15",
       kCountryText}}},
    {"eti_1 no date", {set("mahb/eti/eti_1", "32.01.2020")}, 2,
     {{"mahb[0].eti[0].eti_1#eti_1", "eti_1", "Eingetroffen am", 9, 2, "ALL03",
       kDateText}}},
};

// A rule check error ends its reference with the check's name, not the field's, and carries 1 or 3
// in fourth place. Several cases pair up to pin a boundary. For eti_2, "24:00" fails here, while
// "23:59" passes in the field cases. For kdi_21, 01.03.2022 reports against the example's kdi_20
// of 15.03.2022, the same day passes, and without kdi_20 nothing is compared. Without kdi_8, ALL01
// reports unless kdi_19 is "1". The abs_8, UVT41 and swh_8 errors carry a reference that starts
// with '#'. For unh_2 "MAHB", four characters long, five position checks report in the order _2,
// _4, _6, _8, _9, as their messages show.
const FileCase kRuleCases[] = {
    {"eti_2 with a dot", {set("mahb/eti/eti_2", "10.30")}, 2,
     {{"mahb[0].eti[0].eti_2#ALL03_eti_2", "eti_2", "Eintreffzeit", 1, 2, "ALL03",
       "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."}}},
    {"eti_2 24:00", {set("mahb/eti/eti_2", "24:00")}, 2,
     {{"mahb[0].eti[0].eti_2#ALL03_eti_2", "eti_2", "Eintreffzeit", 1, 2, "ALL03",
       "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."}}},
    {"MdE of 10 or more without kdi_8", {removeElement("mahb/kdi/kdi_8")}, 2,
     {{"mahb[0].kdi[0].kdi_8#ALL01_kdi_8_kdi_19", "kdi_8", "MdE z.Zt. geschätzt", 3, 2, "ALL01",
       "Wenn die MdE > 10 v. H. ist, muß geschätzte MdE angegeben werden."}}},
    {"MdE below 10 without kdi_8", {removeElement("mahb/kdi/kdi_8"), set("mahb/kdi/kdi_19", "1")}, 0, {}},
    {"KV before the end of UV treatment", {set("mahb/kdi/kdi_21", "01.03.2022")}, 2,
     {{"mahb[0].kdi[0].kdi_21#KDI21_kdi_20_kdi_21", "kdi_21", "Behandlung zu Lasten der KV ab", 3, 2, "KDI21",
       "Die Behandlung zu Lasten der (gesetzlichen) Krankenversicherung darf erst erfolgen (01.03.2022), "
       "wenn die Behandlung nicht mehr zu Lasten der UV geht (15.03.2022)."}}},
    {"KV on the day UV treatment ends", {set("mahb/kdi/kdi_21", "15.03.2022")}, 0, {}},
    {"KV without the end of UV treatment", {set("mahb/kdi/kdi_21", "01.03.2022"), removeElement("mahb/kdi/kdi_20")},
     0, {}},
    // KDI21 compares only dates that passed their own field checks.
    {"KDI21 behind an invalid kdi_21", {set("mahb/kdi/kdi_21", "32.01.2020")}, 2,
     {{"mahb[0].kdi[0].kdi_21#kdi_21", "kdi_21", "Behandlung zu Lasten der KV ab", 9, 2, "ALL03",
       kDateText}}},
    {"KDI21 behind an invalid kdi_20", {set("mahb/kdi/kdi_20", "16.3.2022"), set("mahb/kdi/kdi_21", "01.03.2022")}, 2,
     {{"mahb[0].kdi[0].kdi_20#kdi_20", "kdi_20", "Keine Behandlung zu Lasten der UV ab", 9, 2, "ALL03",
       kDateText}}},
    {"ksd_2 with a letter", {set("mahb/ksd/ksd_2", "12345678X")}, 2,
     {{"mahb[0].ksd[0].ksd_2#ALL03_ksd_2", "ksd_2", "Krankenkassen IK-Nr.", 1, 2, "ALL03",
       "Die Eingabe bei der Krankenkassen IK-Nr. muß eine Zahl sein."}}},
    {"ksd_2 eight digits", {set("mahb/ksd/ksd_2", "12345678")}, 2,
     {{"mahb[0].ksd[0].ksd_2#ALL15_ksd_2", "ksd_2", "Krankenkassen IK-Nr.", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."}}},
    {"ksd_4 with a letter", {insertAfter("mahb/ksd/ksd_2", "<ksd_4>1234A</ksd_4>")}, 2,
     {{"mahb[0].ksd[0].ksd_4#ALL03_ksd_4", "ksd_4", "Pflegekasse IK-Nr.", 1, 2, "ALL03",
       "Die Eingabe bei der Pflegekasse IK-Nr. muß eine Zahl sein."}}},
    {"ksd_4 four digits", {insertAfter("mahb/ksd/ksd_2", "<ksd_4>1234</ksd_4>")}, 2,
     {{"mahb[0].ksd[0].ksd_4#ALL15_ksd_4", "ksd_4", "Pflegekasse IK-Nr.", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."}}},
    // MAHB writes both without a reference field.
    {"no responsible physician", {removeElement("mahb/abs/abs_8")}, 2,
     {{"#ALL01_abs_8", "abs_8", "Verantwortlicher D-Arzt", 1, 2, "ALL01",
       "Verantwortlicher D-Arzt muß angegeben werden."}}},
    {"born after the accident", {set("mahb/vin/vin_9", "15.06.2022")}, 2,
     {{"#UVT41_uvt_4_vin_9", "uvt_4", "Unfalltag", 1, 2, "UVT41",
       "Unfalldatum muss am oder nach dem Geburtsdatum (<vin_9>) liegen."}}},
    {"born in the accident's open month", {set("mahb/uvt/uvt_4", "00.06.2022"), set("mahb/vin/vin_9", "15.06.2022")},
     0, {}},
    {"uvt_4 empty", {set("mahb/uvt/uvt_4", "")}, 2,
     {{"mahb[0].uvt[0].uvt_4#ALL01_uvt_4", "uvt_4", "Unfalltag", 9, 2, "ALL01", kMissingText}}},
    {"unh_2 only the type", {set("mahb/unh/unh_2", "MAHB")}, 2,
     {{"mahb[0].unh[0].unh_2#ALL15_unh_2_2", "unh_2",
       "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", 1, 2, "ALL15",
       "An der fünften Stelle der Versionskennung muss ein Doppelpunkt stehen."},
      {"mahb[0].unh[0].unh_2#ALL15_unh_2_4", "unh_2",
       "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", 1, 2, "ALL15",
       "An der achten Stelle der Versionskennung muss ein Doppelpunkt stehen."},
      {"mahb[0].unh[0].unh_2#ALL15_unh_2_6", "unh_2",
       "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", 1, 2, "ALL15",
       "An der zehnten Stelle der Versionskennung muss ein Doppelpunkt stehen."},
      {"mahb[0].unh[0].unh_2#ALL15_unh_2_8", "unh_2",
       "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", 1, 2, "ALL15",
       "An der dreizehnten Stelle der Versionskennung muss ein Doppelpunkt stehen."},
      {"mahb[0].unh[0].unh_2#ALL15_unh_2_9", "unh_2",
       "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", 1, 2, "ALL15",
       "Das vierzehnte und fünfzehnte Zeichen der Versionskennung bilden den Namen der verwaltenden "
       "Organisation. Im Moment ist hier nur UV zugelassen."}}},
    {"swh_8 neither 0, 1 nor a key", {set("mahb/swh/swh_8", "2")}, 2,
     {{"#ALL15_swh_8", "swh_8", "Prüfschlüssel", 1, 2, "ALL15",
       "Der in der Nachricht enthaltene Prüfschlüssel liegt nicht im zulässigen Wertebereich."}}},
    {"ufb_7 no date of type 1", {set("mahb/ufb/ufb_7", "2015-04-01")}, 2,
     {{"mahb[0].ufb[0].ufb_7#ALL03_ufb_7", "ufb_7", "Beschäftigt seit", 1, 2, "ALL03",
       kDateType1Text}}},
};

// One fault in almost every segment: the header first, then the body in its
// flow's order (kdi before abs; ufb, eti and ksd last), not in file order.
const FileCase kOrderCases[] = {
    {"a fault in every segment",
     {set("unb/unb_5", "1030"), set("mahb/uvt/uvt_4", "1.3.2022"), set("mahb/vin/vin_4", "q"),
      set("mahb/ufb/ufb_7", "2015"), set("mahb/eti/eti_2", "9:45"), set("mahb/ksd/ksd_2", "1"),
      removeElement("mahb/kdi/kdi_8"), removeElement("mahb/abs/abs_8"), set("mahb/swh/swh_8", "22"),
      set("mahb/not/not_1", std::string(3001, 'n')), set("mahb/swi/swi_2", std::string(81, 's'))},
     2,
     {{"unb[0].unb_5#ALL03_unb_5", "unb_5", "Uhrzeit der Erstellung", 1, 2, "ALL03",
       "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."},
      {"mahb[0].uvt[0].uvt_4#ALL03_uvt_4", "uvt_4", "Unfalltag", 1, 2, "ALL03",
       kDateType1Text},
      {"mahb[0].vin[0].vin_4#vin_4", "vin_4", "Geschlecht des Versicherten", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich m, w, d, x."},
      {"mahb[0].kdi[0].kdi_8#ALL01_kdi_8_kdi_19", "kdi_8", "MdE z.Zt. geschätzt", 3, 2, "ALL01",
       "Wenn die MdE > 10 v. H. ist, muß geschätzte MdE angegeben werden."},
      {"#ALL01_abs_8", "abs_8", "Verantwortlicher D-Arzt", 1, 2, "ALL01",
       "Verantwortlicher D-Arzt muß angegeben werden."},
      {"#ALL15_swh_8", "swh_8", "Prüfschlüssel", 1, 2, "ALL15",
       "Der in der Nachricht enthaltene Prüfschlüssel liegt nicht im zulässigen Wertebereich."},
      {"mahb[0].swi[0].swi_2#swi_2", "swi_2", "Feldinhalt", 9, 2, "ALL16",
       "Das Feld enthält mehr als die zulässigen 80 Zeichen."},
      {"mahb[0].not[0].not_1#not_1", "not_1", "Notiz", 9, 2, "ALL16",
       "Das Feld enthält mehr als die zulässigen 3000 Zeichen."},
      {"mahb[0].ufb[0].ufb_7#ALL03_ufb_7", "ufb_7", "Beschäftigt seit", 1, 2, "ALL03",
       kDateType1Text},
      {"mahb[0].eti[0].eti_2#ALL03_eti_2", "eti_2", "Eintreffzeit", 1, 2, "ALL03",
       "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."},
      {"mahb[0].ksd[0].ksd_2#ALL15_ksd_2", "ksd_2", "Krankenkassen IK-Nr.", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."}}},
    // Within a segment the flow's order: kdi_19's list before ALL01, the
    // dates of kdi_20 and kdi_21 after kdi_9 … kdi_16.
    {"several faults in kdi",
     {set("mahb/kdi/kdi_3", "1.1.2022"), set("mahb/kdi/kdi_21", "01.03.2022"), set("mahb/kdi/kdi_14", "XX"),
      removeElement("mahb/kdi/kdi_8"), set("mahb/kdi/kdi_22", kLongText + "x")},
     2,
     {{"mahb[0].kdi[0].kdi_3#kdi_3", "kdi_3", "Arbeitsfähig ab", 9, 2, "ALL03",
       kDateText},
      {"mahb[0].kdi[0].kdi_8#ALL01_kdi_8_kdi_19", "kdi_8", "MdE z.Zt. geschätzt", 3, 2, "ALL01",
       "Wenn die MdE > 10 v. H. ist, muß geschätzte MdE angegeben werden."},
      {"mahb[0].kdi[0].kdi_14#kdi_14", "kdi_14", "Länderkennzeichen", 9, 2, "ALL15", kCountryText},
      {"mahb[0].kdi[0].kdi_21#KDI21_kdi_20_kdi_21", "kdi_21", "Behandlung zu Lasten der KV ab", 3, 2, "KDI21",
       "Die Behandlung zu Lasten der (gesetzlichen) Krankenversicherung darf erst erfolgen (01.03.2022), "
       "wenn die Behandlung nicht mehr zu Lasten der UV geht (15.03.2022)."},
      {"mahb[0].kdi[0].kdi_22#kdi_22", "kdi_22", "Weitere Hinweise für den UV-Träger", 9, 2, "ALL16",
       "Das Feld enthält mehr als die zulässigen 3000 Zeichen."}}},
};

// Structure faults end the check before the rules; their texts are the check
// module's.
const FileCase kStructureCases[] = {
    {"no kdi", {removeElement("mahb/kdi")}, 1, {xmlError("abs darf nur nach kdi stehen.")}},
    {"two not", {duplicate("mahb/not")}, 1, {xmlError("not darf höchstens ein Mal vorkommen.")}},
    {"ksd_5 after ksd_2", {moveAfter("mahb/ksd/ksd_5", "mahb/ksd/ksd_2")}, 1,
     {xmlError("ksd_2 darf nur nach ksd_5 stehen."), xmlError("ksd_5 darf nur nach ksd_1 stehen.")}},
    {"eti without eti_2", {removeElement("mahb/eti/eti_2")}, 1,
     {xmlError("eti muss eti_2 als letztes Element haben. eti_1 ist nicht als letztes Element für eti erlaubt.")}},
    {"unknown field in kdi", {insertAfter("mahb/kdi/kdi_16", "<kdi_17>1</kdi_17>")}, 1,
     {xmlError("kdi_17 ist nicht als Element für kdi erlaubt.")}},
    {"eti after ksd", {moveAfter("mahb/eti", "mahb/ksd")}, 1,
     {xmlError("ksd darf nur nach eti stehen."), xmlError("eti darf nur nach ufb stehen."),
      xmlError("kdi darf nur nach ksd stehen.")}},
};

// What the structure allows: any number of swi, no not, a kdi without fields.
const FileCase kStructureAllows[] = {
    {"two swi", {duplicate("mahb/swi")}, 0, {}},
    {"no swi and no not", {removeElement("mahb/swi"), removeElement("mahb/not")}, 0, {}},
    {"kdi without fields",
     {removeElement("mahb/kdi/kdi_3"), removeElement("mahb/kdi/kdi_19"), removeElement("mahb/kdi/kdi_8"),
      removeElement("mahb/kdi/kdi_9"), removeElement("mahb/kdi/kdi_10"), removeElement("mahb/kdi/kdi_11"),
      removeElement("mahb/kdi/kdi_12"), removeElement("mahb/kdi/kdi_13"), removeElement("mahb/kdi/kdi_14"),
      removeElement("mahb/kdi/kdi_16"), removeElement("mahb/kdi/kdi_20"), removeElement("mahb/kdi/kdi_21"),
      removeElement("mahb/kdi/kdi_22")},
     0, {}},
};

// The tables are kept apart from their tests so that StructureVerdictAgreesWithXmllint can reuse
// every one of them.
TEST(MahbFiles, FieldChecks) { expectCases("MAHB", kFieldCases); }
TEST(MahbFiles, RuleChecks) { expectCases("MAHB", kRuleCases); }
// Exact sequence matters here. In the first case the unb header error comes first, then the body
// errors in flow order: uvt, vin, kdi, abs, swh, then swi before not, and ufb, eti and ksd last.
// This holds although the edits list these segments in a different order.
TEST(MahbFiles, OrderOfErrors) { expectCases("MAHB", kOrderCases); }
// Every structure case expects code 1 and only xmlError entries. One edit can yield several
// messages in a fixed order: moving eti after ksd yields three, and moving ksd_5 after ksd_2
// yields two.
TEST(MahbFiles, StructureFaults) { expectCases("MAHB", kStructureCases); }
// This test complements StructureFaults. Dropping the whole kdi is a fault, yet a kdi with every
// field removed gives code 0. Two swi, or neither swi nor not, also give code 0.
TEST(MahbFiles, StructureAllows) { expectCases("MAHB", kStructureAllows); }

// The structure verdict is compared for every edited file of the five tables. The comparison
// therefore sees files the structure check rejects (code 1 in kStructureCases) as well as files it
// passes, including ones that only fail later in the field or rule checks.
TEST(MahbFiles, StructureVerdictAgreesWithXmllint)
{
    // casesOf is applied to each table and then to the list of those results, gathering all five
    // into one list. A table left out of this list would drop its files from the xmllint
    // comparison, though its own test above would still run.
    expectXmllintAgrees("MAHB", casesOf({casesOf(kFieldCases), casesOf(kRuleCases), casesOf(kOrderCases),
                                        casesOf(kStructureAllows), casesOf(kStructureCases)}));
}

// The single-field check runs the same field check procedure as a whole
// check and leaves the check key at "1".
TEST(MahbFiles, SingleFieldCheck)
{
    // Each entry gives an absolute path starting at /mahb_file, unlike the edits above, which
    // start below it. It also gives a value for that one field, the expected code and the errors.
    // "55" lies inside 10 <= x <= 100 and passes with code 0. "9" must give the very same error as
    // the whole-file case "kdi_8 below its interval", with the same reference, the 9 in fourth
    // place, the code ALL15 and the text.
    expectFieldChecks("MAHB", {
        {"/mahb_file/mahb/kdi/kdi_8", "55", 0, {}},
        {"/mahb_file/mahb/kdi/kdi_8", "9", 2,
         {{"mahb[0].kdi[0].kdi_8#kdi_8", "kdi_8", "MdE z.Zt. geschätzt", 9, 2, "ALL15",
           "Der Wert liegt nicht im Wertebereich 10 <= x <= 100."}}},
    });
}

}  // namespace
