// RE13 end to end: one-fault edits of the clean example for every kind
// of field check and every rule check a data file can reach, the structure
// faults with their messages, and files with many faults that pin the order
// of the errors.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"

namespace {

using namespace kavtest;

// 3000 characters, the limit the tre_1 message names. "limits pass" sets tre_1 to exactly this
// length and expects no error. "tre_1 one character too long" appends one x, giving 3001
// characters, and expects ALL16. The order cases reuse the 3001-character form for their tre_1
// fault.
const std::string kLongText(3000, 'x');
// A second kto element for the cases that need two accounts. Its kto_3 has nine digits, no letter
// and no leading 0, so it avoids the ALL15, ALL03 and ALL26 faults the kto_3 cases provoke. Its
// kto_1 uses the comma decimal form. An inserted copy therefore changes only the number of kto:
// once under R1 it raises ALL50_kto_sri_2_R1, and twice it raises the cardinality check ALL50_kto.
const char* const kKtoElement = "<kto><kto_1>1,00</kto_1><kto_3>123456780</kto_3></kto>";

// Apart from "limits pass", each case aims one edit at one kind of field check: missing (ALL01),
// too long (ALL16), outside a value list (ALL15), or country, date and amount format (ALL03). The
// number after the edits is 0 with an empty error list and 2 with errors. Every field-check error
// carries 9 in its fourth place and an id that ends in '#' plus the bare field name. "sri_2 two
// digits" shows that "12" fails the one-character length and gets only ALL16, not the list check's
// ALL15 as well.
const FileCase kFieldCases[] = {
    {"limits pass", {set("re13/tre/tre_1", kLongText), set("re13/dis/dis_4", "2"), set("re13/sri/sri_2", "1")}, 0, {}},
    {"rel_3 empty", {set("re13/rel[1]/rel_3", "")}, 2,
     {{"re13[0].rel[1].rel_3#rel_3", "rel_3", "Leistungsposition", 9, 2, "ALL01", kMissingText}}},
    {"tre_1 one character too long", {set("re13/tre/tre_1", kLongText + "x")}, 2,
     {{"re13[0].tre[0].tre_1#tre_1", "tre_1", "Diagnosen", 9, 2, "ALL16",
       "Das Feld enthält mehr als die zulässigen 3000 Zeichen."}}},
    {"sri_2 two digits, no list test", {set("re13/sri/sri_2", "12")}, 2,
     {{"re13[0].sri[0].sri_2#sri_2", "sri_2", "Rechnungstyp", 9, 2, "ALL16",
       "Das Feld enthält mehr als die zulässigen 1 Zeichen."}}},
    {"sri_2 not in its list", {set("re13/sri/sri_2", "4")}, 2,
     {{"re13[0].sri[0].sri_2#sri_2", "sri_2", "Rechnungstyp", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich '1' - R1, '2' - R2, '3' - R3."}}},
    {"dis_4 code 1", {set("re13/dis/dis_4", "1")}, 2,
     {{"re13[0].dis[0].dis_4#dis_4", "dis_4", "Diagnoseschlüssel", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich '0' - ICD10, '2' - AO-Klassifikation."}}},
    {"abs_5 unknown country", {insertAfter("re13/abs/abs_4", "<abs_5>XY</abs_5>")}, 2,
     {{"re13[0].abs[0].abs_5#abs_5", "abs_5", "Länderkennzeichen des Absenders", 9, 2, "ALL15",
       kCountryText}}},
    {"rel_1 no date", {set("re13/rel[1]/rel_1", "31.02.2022")}, 2,
     {{"re13[0].rel[1].rel_1#rel_1", "rel_1", "Leistungsdatum", 9, 2, "ALL03",
       kDateText}}},
    {"sri_4 no amount", {set("re13/sri/sri_4", "25,4x")}, 2,
     {{"re13[0].sri[0].sri_4#sri_4", "sri_4", "Summe Gebühr", 9, 2, "ALL03",
       "Die Eingabe muß eine Zahl zwischen 0,00 und 999999999,99 sein."}}},
};

// Rule errors have ids that end in '#' plus the check name, and only the two ALL01_dis_3_dis_4
// errors carry 3 instead of 1. Removing abs_8 gives "#ALL01_abs_8" with no path, and ALL50_kto
// names no field at all. The kto cases pin how sri_2 pairs with the account count: R1 needs one
// kto, R2 and R3 need two, and three kto raise the cardinality check instead of either sri_2 rule.
// "two dis" shows ALL01_dis_3_dis_4 runs for each dis and reports dis[1].
const FileCase kRuleCases[] = {
    {"diagnosis key without code", {removeElement("re13/dis/dis_3")}, 2,
     {{"re13[0].dis[0].dis_3#ALL01_dis_3_dis_4", "dis_3", "Diagnosecode", 3, 2, "ALL01",
       "Wenn ein Diagnoseschlüssel angegeben wurde, muss auch ein Diagnosecode angegeben werden."}}},
    {"kto_3 with a letter", {set("re13/kto/kto_3", "12345678X")}, 2,
     {{"re13[0].kto[0].kto_3#ALL03_kto_3", "kto_3", "IK des Zahlungsempfängers", 1, 2, "ALL03",
       "Die Eingabe bei der IK des Zahlungsempfängers muß eine Zahl sein."}}},
    {"kto_3 beginning with 0", {set("re13/kto/kto_3", "023456780")}, 2,
     {{"re13[0].kto[0].kto_3#ALL26_kto_3", "kto_3", "IK des Zahlungsempfängers", 1, 2, "ALL26",
       "Die IK-Nummer muss eine gültige IK-Nummer sein."}}},
    {"R1 with two accounts", {insertAfter("re13/kto", kKtoElement)}, 2,
     {{"re13[0].sri[0].sri_2#ALL50_kto_sri_2_R1", "sri_2", "Rechnungstyp", 1, 2, "ALL50",
       "Segment KTO muss genau 1 x (für Arzt) vorkommen, wenn <sri_2> = 1."}}},
    {"R2 with one account", {set("re13/sri/sri_2", "2")}, 2,
     {{"re13[0].sri[0].sri_2#ALL50_kto_sri_2_R2_R3", "sri_2", "Rechnungstyp", 1, 2, "ALL50",
       "Segment KTO muss genau 2 x (für Arzt und Krankenhaus) vorkommen, wenn <sri_2> = 2 oder 3."}}},
    {"R2 with two accounts", {set("re13/sri/sri_2", "2"), insertAfter("re13/kto", kKtoElement)}, 0, {}},
    {"three accounts", {insertAfter("re13/kto", kKtoElement), insertAfter("re13/kto", kKtoElement)}, 2,
     {{"#ALL50_kto", "", "", 1, 2, "ALL50", "Das Segment Konto (kto) muss 1 bis 2 Mal vorkommen."}}},
    {"R3 without general costs and material", {set("re13/sri/sri_2", "3"), insertAfter("re13/kto", kKtoElement)}, 2,
     {{"re13[0].rel[0].rel_6#ALL01_rel_6_sri_2", "rel_6", "Allgemeine Kosten", 1, 2, "ALL01",
       "allgemeine Kosten müssen angegeben werden, wenn der Rechnungstyp R3 ist."},
      {"re13[0].rel[0].rel_7#ALL01_rel_7_sri_2", "rel_7", "Sachkosten Kosten", 1, 2, "ALL01",
       "Sachkosten müssen angegeben werden, wenn der Rechnungstyp R3 ist."}}},
    // The reference field is rel_5 of the first rel element, the one that has it.
    {"R1 with the second rel without special costs", {removeElement("re13/rel[1]/rel_5")}, 2,
     {{"re13[0].rel[0].rel_5#ALL01_rel_5_sri_2", "rel_5", "Besondere Kosten", 1, 2, "ALL01",
       "Besondere Kosten müssen angegeben werden, wenn der Rechnungstyp R1 oder R2 ist."}}},
    {"no responsible physician", {removeElement("re13/abs/abs_8")}, 2,
     {{"#ALL01_abs_8", "abs_8", "Verantwortlicher D-Arzt", 1, 2, "ALL01",
       "Verantwortlicher D-Arzt muß angegeben werden."}}},
    // RE13 writes UVT41 with uvt_4 of the first uvt element as its reference.
    {"born after the accident", {set("re13/vin/vin_9", "15.06.2022")}, 2,
     {{"re13[0].uvt[0].uvt_4#UVT41_uvt_4_vin_9", "uvt_4", "Unfalltag", 1, 2, "UVT41",
       "Unfalldatum muss am oder nach dem Geburtsdatum (<vin_9>) liegen."}}},
    {"no tre", {removeElement("re13/tre")}, 0, {}},
    {"two dis", {duplicate("re13/dis"), set("re13/dis[1]/dis_3", "")}, 2,
     {{"re13[0].dis[1].dis_3#ALL01_dis_3_dis_4", "dis_3", "Diagnosecode", 3, 2, "ALL01",
       "Wenn ein Diagnoseschlüssel angegeben wurde, muss auch ein Diagnosecode angegeben werden."}}},
};

// The body flow runs sri before dis and ends with not and tre: a problem of
// sri comes before one of dis, though dis stands first in the file.
const FileCase kOrderCases[] = {
    {"a fault in many segments",
     {set("unb/unb_5", "1030"), set("re13/vin/vin_4", "q"), removeElement("re13/dis/dis_3"), set("re13/sri/sri_2", "3"),
      set("re13/kto/kto_3", "12345678"), set("re13/swh/swh_8", "22"), removeElement("re13/abs/abs_8"),
      set("re13/tre/tre_1", kLongText + "x")},
     2,
     {{"unb[0].unb_5#ALL03_unb_5", "unb_5", "Uhrzeit der Erstellung", 1, 2, "ALL03",
       "Die Eingabe muß eine gültige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."},
      {"re13[0].vin[0].vin_4#vin_4", "vin_4", "Geschlecht des Versicherten", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich m, w, d, x."},
      {"re13[0].dis[0].dis_3#ALL01_dis_3_dis_4", "dis_3", "Diagnosecode", 3, 2, "ALL01",
       "Wenn ein Diagnoseschlüssel angegeben wurde, muss auch ein Diagnosecode angegeben werden."},
      {"re13[0].rel[0].rel_6#ALL01_rel_6_sri_2", "rel_6", "Allgemeine Kosten", 1, 2, "ALL01",
       "allgemeine Kosten müssen angegeben werden, wenn der Rechnungstyp R3 ist."},
      {"re13[0].rel[0].rel_7#ALL01_rel_7_sri_2", "rel_7", "Sachkosten Kosten", 1, 2, "ALL01",
       "Sachkosten müssen angegeben werden, wenn der Rechnungstyp R3 ist."},
      {"re13[0].kto[0].kto_3#ALL15_kto_3", "kto_3", "IK des Zahlungsempfängers", 1, 2, "ALL15",
       "Muss aus 9 Ziffern bestehen."},
      {"re13[0].sri[0].sri_2#ALL50_kto_sri_2_R2_R3", "sri_2", "Rechnungstyp", 1, 2, "ALL50",
       "Segment KTO muss genau 2 x (für Arzt und Krankenhaus) vorkommen, wenn <sri_2> = 2 oder 3."},
      {"#ALL01_abs_8", "abs_8", "Verantwortlicher D-Arzt", 1, 2, "ALL01",
       "Verantwortlicher D-Arzt muß angegeben werden."},
      {"#ALL15_swh_8", "swh_8", "Prüfschlüssel", 1, 2, "ALL15",
       "Der in der Nachricht enthaltene Prüfschlüssel liegt nicht im zulässigen Wertebereich."},
      {"re13[0].tre[0].tre_1#tre_1", "tre_1", "Diagnosen", 9, 2, "ALL16",
       "Das Feld enthält mehr als die zulässigen 3000 Zeichen."}}},
    {"sri before dis",
     {set("re13/dis/dis_4", "1"), set("re13/sri/sri_1", "4")},
     2,
     {{"re13[0].sri[0].sri_1#sri_1", "sri_1", "Art der Heilbehandlung", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich '1' - allgemeine, '2' - besondere, '3' - keine Behandlung zu Lasten "
       "der UV.."},
      {"re13[0].dis[0].dis_4#dis_4", "dis_4", "Diagnoseschlüssel", 9, 2, "ALL15",
       "Der Wert liegt nicht im Wertebereich '0' - ICD10, '2' - AO-Klassifikation."}}},
};

// Structure faults end the check before the rules; their texts are the check
// module's.
const FileCase kStructureCases[] = {
    {"two tre", {duplicate("re13/tre")}, 1, {xmlError("tre darf höchstens ein Mal vorkommen.")}},
    {"no rel", {removeElement("re13/rel[1]"), removeElement("re13/rel[0]")}, 1,
     {xmlError("kto darf nur nach kto, rel stehen.")}},
    {"aba of ABRZ", {insertBefore("re13/abs", "<aba><aba_1>x</aba_1><aba_4>y</aba_4></aba>")}, 1,
     {xmlError("aba ist nicht als Element für re13 erlaubt.")}},
    {"sri without sri_4", {removeElement("re13/sri/sri_4")}, 1, {xmlError("sri_5 darf nur nach sri_4 stehen.")}},
    {"dis_3 before dis_4", {moveBefore("re13/dis/dis_3", "re13/dis/dis_4")}, 1,
     {xmlError("dis_4 darf nur als erstes Element stehen.")}},
    {"tre after sri", {moveAfter("re13/tre", "re13/sri")}, 1,
     {xmlError("tre darf nur nach dis, ufb stehen."), xmlError("rel darf nur nach rel, sri stehen.")}},
};

// What the structure allows: any number of dis and swi, no tre, no not.
const FileCase kStructureAllows[] = {
    {"no dis and no tre", {removeElement("re13/dis"), removeElement("re13/tre")}, 0, {}},
    {"two swi", {insertAfter("re13/swh", "<swi><swi_1>a</swi_1></swi><swi><swi_2>b</swi_2></swi>")}, 0, {}},
    {"not", {insertBefore("re13/swh", "<not><not_1>Notiz</not_1></not>")}, 0, {}},
};

TEST(Re13Files, FieldChecks) { expectCases("RE13", kFieldCases); }
TEST(Re13Files, RuleChecks) { expectCases("RE13", kRuleCases); }
// These lists fix both which errors appear and their order. The first case expects unb_5's header
// error before every body error, and kto_3's ALL15 before the sri_2 rule on the kto count.
TEST(Re13Files, OrderOfErrors) { expectCases("RE13", kOrderCases); }
// Structure cases expect 1 and only xmlError messages. "tre after sri" shows that one move yields
// two messages: one for tre, and one for the rel that now follows it.
TEST(Re13Files, StructureFaults) { expectCases("RE13", kStructureCases); }
TEST(Re13Files, StructureAllows) { expectCases("RE13", kStructureAllows); }

// Compares every edited file of the five tables with xmllint's verdict: the files accepted with 0
// or 2 and the files rejected with 1. A new case table is compared only if it is listed here too.
TEST(Re13Files, StructureVerdictAgreesWithXmllint)
{
    expectXmllintAgrees("RE13", casesOf({casesOf(kFieldCases), casesOf(kRuleCases), casesOf(kOrderCases),
                                        casesOf(kStructureAllows), casesOf(kStructureCases)}));
}

// The single-field check runs the same field check procedure as a whole
// check and leaves the check key at "1".
TEST(Re13Files, SingleFieldCheck)
{
    // Each entry gives a path from the root re13_file down to one field, a value, the expected
    // number and the errors. "3" passes here, yet in a whole file sri_2 = 3 with one kto raises
    // ALL50_kto_sri_2_R2_R3 and the rel_6 and rel_7 rules, so only the field check runs. "4"
    // yields the same ALL15 error as the "sri_2 not in its list" case.
    expectFieldChecks("RE13", {
        {"/re13_file/re13/sri/sri_2", "3", 0, {}},
        {"/re13_file/re13/sri/sri_2", "4", 2,
         {{"re13[0].sri[0].sri_2#sri_2", "sri_2", "Rechnungstyp", 9, 2, "ALL15",
           "Der Wert liegt nicht im Wertebereich '1' - R1, '2' - R2, '3' - R3."}}},
    });
}

}  // namespace
