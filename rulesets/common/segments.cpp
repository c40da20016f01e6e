// The shared segments (segments.h): rows, checks and their conditions.
#include "segments.h"

#include "scope.h"
#include "shapes.h"
#include "topics.h"

namespace kavrel {
namespace common {

using namespace tables;

namespace {

// ---------------------------------------------------------------------------
// Conditions

// unb_9, the dispatch number of the report, lies in 1..99.
bool ALL15_unb_9(CheckScope& s)
{
    // An empty unb_9 ends the test without a problem. The field is read anew at each of the three
    // uses below, so a value that gets through costs three reads, each one debug log line.
    if (!s.filled(s.value("unb_9"))) {
        return false;
    }
    // A value that fails the integer test with mask "0##" is reported here, and the condition
    // returns before any range is built. Only a value the type test accepts reaches the range
    // test. In kUnbChecks this check sits right behind ALL03_unb_9 through chainedToPrevious.
    if (!s.typeConform(s.value("unb_9"), pl::FT_INTEGER, "0##")) {
        return true;
    }
    // The range is closed, so both ends belong to it: 1 and 99 give no problem, while 0 falls
    // outside and gives one. Each call of the condition creates a new range value.
    pl::Value* range =
        s.context()->createIntervalRange(s.number(1), s.number(99), pl::INTERVAL_CLOSED);
    // contains says whether the value lies in the range. The negation turns that into the
    // condition's answer, where true means a problem is written.
    return !s.contains(range, s.value("unb_9"));
}

// The series of the texts, in their order, as the rule language's range
// series; its length is the number of texts.
template <class... Texts>
pl::Value* textSeries(CheckScope& s, Texts... texts)
{
    // sizeof... counts the arguments, and that count is passed before the text values. For
    // example, textSeries(s, "ABGA", "DABE", "VERB") calls createRangeSeries(3, text("ABGA"),
    // text("DABE"), text("VERB")). Each text becomes a new value through CheckScope::text, and the
    // series keeps the argument order.
    return s.context()->createRangeSeries(static_cast<pl::Long>(sizeof...(texts)), s.text(texts)...);
}

// unh_2 reads TYPE:NN:N:NN:OO (message type, version, subversion,
// subsubversion, administering organisation).
bool ALL15_unh_2_1(CheckScope& s)
{
    // An empty unh_2 gives no problem from this check, as in each unh_2 helper below. unh_2 is
    // declared required in kUnhFields.
    if (!s.filled(s.value("unh_2"))) {
        return false;
    }
    // The accepted message types are exactly these fifteen texts. The series is rebuilt on every
    // call of the condition.
    pl::Value* types = textSeries(s, "ABGA", "DABE", "VERB", "HABE", "NASB", "MAHB", "RE13", "ZWIB", "HAVB",
                                  "ABRZ", "KOEB", "KNEB", "STEB", "SUEB", "VEEB");
    // part counts positions from 1, so start 1 with length 4 takes the first four characters. For
    // a value laid out as ABRZ:01:2:03:UV it yields ABRZ, which is in the series, so the condition
    // is false.
    return !s.contains(types, s.part(s.value("unh_2"), 1, 4));
}

// True when unh_2 is filled and the one character at the given 1-based position differs from the
// expected text. The && stops at an empty unh_2 before part is called.
bool unh2CharacterIsNot(CheckScope& s, pl::Integer position, const char* character)
{
    return s.filled(s.value("unh_2")) && s.ne(s.part(s.value("unh_2"), position, 1), s.text(character));
}

// True when unh_2 is filled and the `length` characters starting at `position` are not numeric in
// the sense of NUMERISCH. Like the helper above, it reports nothing for an empty field.
bool unh2PartNotNumeric(CheckScope& s, pl::Integer position, pl::Integer length)
{
    return s.filled(s.value("unh_2")) && !s.numeric(s.part(s.value("unh_2"), position, length));
}

// These seven wrappers walk the layout TYPE:NN:N:NN:OO from position 5 to 13. Separators sit at 5,
// 8, 10 and 13; digit groups sit at 6-7, 9 and 11-12. Each wrapper tests only its own positions,
// so ABRZ-01:2:03:UV raises ALL15_unh_2_2 alone, while a value shifted by one character can raise
// several.
bool ALL15_unh_2_2(CheckScope& s) { return unh2CharacterIsNot(s, 5, ":"); }
// Positions 6 and 7, the two version digits.
bool ALL15_unh_2_3(CheckScope& s) { return unh2PartNotNumeric(s, 6, 2); }
bool ALL15_unh_2_4(CheckScope& s) { return unh2CharacterIsNot(s, 8, ":"); }
// Position 9, the single subversion digit.
bool ALL15_unh_2_5(CheckScope& s) { return unh2PartNotNumeric(s, 9, 1); }
bool ALL15_unh_2_6(CheckScope& s) { return unh2CharacterIsNot(s, 10, ":"); }
// Positions 11 and 12, the subsubversion digits.
bool ALL15_unh_2_7(CheckScope& s) { return unh2PartNotNumeric(s, 11, 2); }
bool ALL15_unh_2_8(CheckScope& s) { return unh2CharacterIsNot(s, 13, ":"); }

bool ALL15_unh_2_9(CheckScope& s)
{
    // Positions 14 and 15 hold the organisation. Unlike the message type, they are tested with
    // contains against the single text UV rather than against a series built by textSeries.
    return s.filled(s.value("unh_2")) && !s.contains(s.text("UV"), s.part(s.value("unh_2"), 14, 2));
}

bool ALL03_uvt_4(CheckScope& s)
{
    // The date's validity is judged by UVT_4_UNGUELTIG, evaluated with the context on this check's
    // segment element. s.segment() is the accessor the header gives to checks of a segment class,
    // and this condition runs from kUvtChecks in the uvt segment flow. The check is marked
    // usesHelper(kDatumTyp1Helper), the helper member that kUvtFields declares.
    return s.filled(s.value("uvt_4")) &&
           CheckScope::isTrue(UVT_4_UNGUELTIG(s.context(), s.segment()));
}

// swh_8 carries the check key: "0", "1" or 30 characters.
bool ALL15_swh_8(CheckScope& s)
{
    // Each comparison reads swh_8 again. Traced: "0" or "1" stop the chain at the matching ne and
    // give false. A 30-character key passes both ne tests, but its length equals 30, so it also
    // gives false. A 12-character key gives true, and an empty key gives false at the first step.
    return s.filled(s.value("swh_8")) && s.ne(s.value("swh_8"), s.text("0")) &&
           s.ne(s.value("swh_8"), s.text("1")) && s.ne(s.length(s.value("swh_8")), s.number(30));
}

// The two classification keys that ALL01_dis_3_dis_4 looks up. kDis registers them through
// withValueKeys.
const char* const kDisValueKeys[] = {kIcd10, kAoClassification};

bool ALL01_dis_3_dis_4(CheckScope& s)
{
    // A missing dis_3 is a problem only when dis_4 equals one of the two registered list entries;
    // an empty dis_4 or any other value gives false. The check is listed under dis_3, the field
    // the problem concerns, even though dis_4 triggers it.
    return s.filled(s.value("dis_4")) &&
           (s.eq(s.value("dis_4"), s.classificationByValue(kIcd10)) ||
            s.eq(s.value("dis_4"), s.classificationByValue(kAoClassification))) &&
           s.empty(s.value("dis_3"));
}

// The invoice checks' conditions are shapes (shapes.h), so that a rule set
// whose writers differ can list the same conditions under its own writers.
const char* const kInvoiceValueKeys[] = {shapes::kInvoiceTypeR1, shapes::kInvoiceTypeR2, shapes::kInvoiceTypeR3};

// ---------------------------------------------------------------------------
// Value lists of the shared fields besides the country list

const ValueListEntry kDiagnoseschluessel[] = {
    {"0", "ICD10"},
    {"2", "AO-Klassifikation (AO-Klassifikation nicht im AHNO-Bericht)"},
};
// kDisFields refers to this list as "#DIAGNOSESCHLUESSEL". A coded field names its list by this
// name behind a '#', as vin_4 does with M_W_D_X and sri_2 with RECHNUNGSTYP, so renaming one side
// means renaming the other.
const ValueListRow kDiagnoseschluesselList = valueList("DIAGNOSESCHLUESSEL", kDiagnoseschluessel);

const ValueListEntry kMWDXEntries[] = {
    {"m", "m\344nnlich"},
    {"w", "weiblich"},
    {"d", "divers"},
    {"x", "unbestimmt"},
};
// Marked withBareCodes, as the vav list is. The comment over kVavLists shows the key form that
// list then uses.
const ValueListRow kMWDX = valueList("M_W_D_X", kMWDXEntries).withBareCodes();

// A local name for the shared yes/no list, which vin_12 refers to as "#N_J". kKsdLists takes the
// same list under its own name.
const ValueListRow kNJ = kYesNoList;

// ---------------------------------------------------------------------------
// unb

const FieldRow kUnbFields[] = {
    helperMember("unb", kIkNummerHelper),
    helperMember("unb", kUhrzeitHelper),
    textField("unb", "unb_2", "IK-Nummer des Absenders", 9).required(),
    textField("unb", "unb_3", "IK-Nummer der QUARNIS", 9).required(),
    dateField("unb", "unb_4", "Datum der Erstellung").required(),
    textField("unb", "unb_5", "Uhrzeit der Erstellung", 5).required(),
    textField("unb", "unb_6", "Fortlaufende Nummer", 7).required(),
    textField("unb", "unb_9", "Versandnummer des Berichtes", 2).required(),
};
// A ruleProblem's topic matches the place where its check is listed. ALL50_unb sits in
// kUnbRootChecks and names kRootTopic; the rules that run per unb element name "unb". The six
// fieldProblem rows match the six declared unb fields one for one.
const ProblemRow kUnbProblems[] = {
    ruleProblem("ALL50_unb", 1, kRootTopic,
        "ALL50#2 Kritischer Fehler! Bitte wenden Sie sich an Ihr Softwarehaus. Das Segment Nutzdaten-Kopfsegment (unb) muss genau ein Mal vorkommen."),
    ruleProblem("ALL03_unb_2", 1, "unb",
        "ALL03#2 Die Eingabe bei der IK-Nummer des Absenders mu\337 eine Zahl sein."),
    ruleProblem("ALL03_unb_3", 1, "unb",
        "ALL03#2 Die Eingabe bei der IK-Nummer der QUARNIS mu\337 eine Zahl sein."),
    ruleProblem("ALL03_unb_5", 1, "unb",
        "ALL03#2 Die Eingabe mu\337 eine g\374ltige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."),
    ruleProblem("ALL03_unb_6", 1, "unb",
        "ALL03#2 Die fortlaufende Nummer der Datei (Nachrichtenreferenz) mu\337 eine Zahl sein."),
    ruleProblem("ALL03_unb_9", 1, "unb",
        "ALL03#2#K Die Eingabe bei der Versionsnummer des Berichtes mu\337 eine Zahl sein."),
    ruleProblem("ALL15_unb_2", 1, "unb",
        "ALL15#2 Muss aus 9 Ziffern bestehen."),
    ruleProblem("ALL15_unb_3", 1, "unb",
        "ALL15#2 Muss aus 9 Ziffern bestehen."),
    ruleProblem("ALL15_unb_6", 1, "unb",
        "ALL15#2 Muss aus 7 Ziffern bestehen."),
    ruleProblem("ALL15_unb_9", 1, "unb",
        "ALL15#2#K Muss aus 2 Ziffern bestehen und im Wertebereich 01 - 99 liegen."),
    ruleProblem("ALL26_unb_2", 1, "unb",
        "ALL26#2 Die IK-Nummer muss eine g\374ltige IK-Nummer sein."),
    ruleProblem("ALL26_unb_3", 1, "unb",
        "ALL26#2 Die IK-Nummer muss eine g\374ltige IK-Nummer sein."),
    fieldProblem("unb_2", "UNB_2#2 Die Eingabe mu\337 aus 9 Zeichen bestehen."),
    fieldProblem("unb_3", "UNB_3#2 Die Eingabe mu\337 aus 9 Zeichen bestehen."),
    fieldProblem("unb_4", "UNB_4#2 Die Eingabe mu\337 ein Datum in dem Format TT.MM.JJJJ sein."),
    fieldProblem("unb_5", "UNB_5#2 Die Eingabe mu\337 eine Zeit in dem Format SS:mm sein."),
    fieldProblem("unb_6", "UNB_6#2 Die Eingabe mu\337 aus 7 Zeichen bestehen.").displayedAs("Fortlaufende Nummer des Berichts"),
    fieldProblem("unb_9", "UNB_9#2#K Die Eingabe mu\337 2 Zeichen enthalten."),
};
// Order matters here. chainedToPrevious ties ALL15_unb_9 to the entry just before it, ALL03_unb_9,
// so the two must stay adjacent and in this order. The other entries come from the chain builders
// for IK numbers, times and digit masks.
const RuleCheck kUnbChecks[] = {
    ikNumberChain("unb_2"),
    ikNumberChain("unb_3"),
    timeCheck("ALL03_unb_5", "unb_5"),
    digitMaskChain("unb_6", "0#######"),
    mainFieldCheck("ALL03_unb_9", "unb_9", shapes::notNumeric),
    mainFieldCheck("ALL15_unb_9", "unb_9", ALL15_unb_9).chainedToPrevious(),
};
// unb's field checks run in the segment flow derived for unb. Its count check is kept apart below.
const SegmentRules kUnbRules[] = {derivedFlow("unb", kUnbChecks)};
// The occurrence check of unb runs at root level. The header says count takes the root for the
// body and unb, so here this is a root check, while every other ALL50 count check in this file is
// a body check.
const RuleCheck kUnbRootChecks[] = {
    currentFieldCheck("ALL50_unb", shapes::countNotExactly, "unb", 1),
};
const SegmentRow kUnbSegment[] = {{"unb", "unb", true}};

// ---------------------------------------------------------------------------
// unh

const FieldRow kUnhFields[] = {
    helperMember("unh", kIkNummerHelper),
    textField("unh", "unh_2", "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", 15).required(),
    textField("unh", "unh_3", "IK-Nummer des Empf\344ngers", 9).required(),
};
// ALL50_unh names kBodyTopic because its count check is in kUnhBodyChecks. The position problems
// ALL15_unh_2_1 to _9 name "unh", matching the rules that run per element.
const ProblemRow kUnhProblems[] = {
    ruleProblem("ALL50_unh", 1, kBodyTopic,
        "ALL50#2 Kritischer Fehler! Bitte wenden Sie sich an Ihr Softwarehaus. Das Segment Nachrichten-Kopfsegment (unh) muss genau ein Mal vorkommen."),
    ruleProblem("ALL03_unh_3", 1, "unh",
        "ALL03#2 Die Eingabe bei der IK-Nummer des Empf\344ngers mu\337 eine Zahl sein."),
    ruleProblem("ALL15_unh_2_1", 1, "unh",
        "ALL15#2#K Es sind nur die Werte 'ABRZ', 'DABE', 'HABE', 'HAVB', 'KNEB', 'KOEB', 'MAHB', 'NASB', 'RE13', 'STEB', 'VEEB', 'ZWIB', 'LONA' an 1. bis 4. Stelle g\374ltig.")
        .withLongText("ALL15#2#K Es sind nur die Werte 'ABGA', 'ABRZ', 'DABE', 'HABE', 'HAVB', 'KNEB', 'KOEB', 'MAHB', 'NASB', 'RE13', 'STEB', 'VEEB', 'ZWIB', 'LONA' an 1. bis 4. Stelle g\374ltig."),
    ruleProblem("ALL15_unh_2_2", 1, "unh",
        "ALL15#2#K An der f\374nften Stelle der Versionskennung muss ein Doppelpunkt stehen."),
    ruleProblem("ALL15_unh_2_3", 1, "unh",
        "ALL15#2#K An der sechsten und siebten Stelle der Versionskennung m\374ssen jeweils Ziffern stehen. Sie bilden die Versionsnummer"),
    ruleProblem("ALL15_unh_2_4", 1, "unh",
        "ALL15#2#K An der achten Stelle der Versionskennung muss ein Doppelpunkt stehen."),
    ruleProblem("ALL15_unh_2_5", 1, "unh",
        "ALL15#2#K An der neunten Stelle der Versionskennung muss eine Ziffer stehen. Sie bildet die Subversionsnummer"),
    ruleProblem("ALL15_unh_2_6", 1, "unh",
        "ALL15#2#K An der zehnten Stelle der Versionskennung muss ein Doppelpunkt stehen."),
    ruleProblem("ALL15_unh_2_7", 1, "unh",
        "ALL15#2#K An der elften und zw\366lften Stelle der Versionskennung m\374ssen jeweils Ziffern stehen. Sie bilden die Subsubversionsnummer"),
    ruleProblem("ALL15_unh_2_8", 1, "unh",
        "ALL15#2#K An der dreizehnten Stelle der Versionskennung muss ein Doppelpunkt stehen."),
    ruleProblem("ALL15_unh_2_9", 1, "unh",
        "ALL15#2#K Das vierzehnte und f\374nfzehnte Zeichen der Versionskennung bilden den Namen der verwaltenden Organisation. Im Moment ist hier nur UV zugelassen."),
    ruleProblem("ALL15_unh_3", 1, "unh",
        "ALL15#2 Muss aus 9 Ziffern bestehen."),
    ruleProblem("ALL26_unh_3", 1, "unh",
        "ALL26#2 Die IK-Nummer muss eine g\374ltige IK-Nummer sein."),
    fieldProblem("unh_2", "UNH_2#2#K Die Eingabe darf h\366chstens 15 Zeichen enthalten."),
    fieldProblem("unh_3", "UNH_3#2 Die Eingabe mu\337 aus 9 Zeichen bestehen."),
};
// The nine position checks of unh_2 run one after the other, each whatever
// the others found.
const RuleCheck kUnhChecks[] = {
    mainFieldCheck("ALL15_unh_2_1", "unh_2", ALL15_unh_2_1),
    mainFieldCheck("ALL15_unh_2_2", "unh_2", ALL15_unh_2_2),
    mainFieldCheck("ALL15_unh_2_3", "unh_2", ALL15_unh_2_3),
    mainFieldCheck("ALL15_unh_2_4", "unh_2", ALL15_unh_2_4),
    mainFieldCheck("ALL15_unh_2_5", "unh_2", ALL15_unh_2_5),
    mainFieldCheck("ALL15_unh_2_6", "unh_2", ALL15_unh_2_6),
    mainFieldCheck("ALL15_unh_2_7", "unh_2", ALL15_unh_2_7),
    mainFieldCheck("ALL15_unh_2_8", "unh_2", ALL15_unh_2_8),
    mainFieldCheck("ALL15_unh_2_9", "unh_2", ALL15_unh_2_9),
    ikNumberChain("unh_3"),
};
// The segment flow for unh carries the nine position checks and the IK-number chain of unh_3.
const SegmentRules kUnhRules[] = {derivedFlow("unh", kUnhChecks)};
// Exactly one unh element in the body: countNotExactly with 1 reports zero elements as well as two
// or more.
const RuleCheck kUnhBodyChecks[] = {
    currentFieldCheck("ALL50_unh", shapes::countNotExactly, "unh", 1),
};
const SegmentRow kUnhSegment[] = {segment("unh")};

// ---------------------------------------------------------------------------
// uvt

const FieldRow kUvtFields[] = {
    helperMember("uvt", kDatumTyp1Helper),
    helperMember("uvt", kIkNummerHelper),
    textField("uvt", "uvt_1", "Name Unfallversicherungs- Tr\344ger / Empf\344nger", 140).required(),
    textField("uvt", "uvt_2", "IK-Nummer des UV-Tr\344gers / Empf\344nger", 9).required(),
    dateField("uvt", "uvt_3", "Erstellungsdatum des Berichtes / der Rechnung / der Berichtsanforderung").required(),
    textField("uvt", "uvt_4", "Unfalltag", 10),
    textField("uvt", "uvt_5", "Aktenzeichen des UV-Tr\344gers", 65),
};
// The two rows on kBodyTopic belong to kUvtBodyChecks. The rows on "uvt" belong to the per-element
// checks in kUvtChecks.
const ProblemRow kUvtProblems[] = {
    ruleProblem("ALL50_uvt", 1, kBodyTopic,
        "ALL50#2 Das Segment UV Tr\344ger (uvt) muss genau ein Mal vorkommen."),
    ruleProblem("UVT41_uvt_4_vin_9", 1, kBodyTopic,
        "UVT41#2 Unfalldatum muss am oder nach dem Geburtsdatum (<vin_9>) liegen."),
    ruleProblem("ALL01_uvt_4", 9, "uvt",
        "ALL01#2 Das Datenfeld muss gef\374llt sein."),
    ruleProblem("ALL03_uvt_2", 1, "uvt",
        "ALL03#2 Die Eingabe bei der IK-Nummer des UV-Tr\344gers mu\337 eine Zahl sein."),
    ruleProblem("ALL03_uvt_4", 1, "uvt",
        "ALL03#2 Die Eingabe mu\337 ein Datum in dem Format TT.MM.JJJJ oder 00.MM.JJJJ oder 00.00.JJJJ sein."),
    ruleProblem("ALL15_uvt_2", 1, "uvt",
        "ALL15#2 Muss aus 9 Ziffern bestehen."),
    ruleProblem("ALL26_uvt_2", 1, "uvt",
        "ALL26#2 Die IK-Nummer muss eine g\374ltige IK-Nummer sein."),
    fieldProblem("uvt_1", "UVT_1#2 Die Eingabe darf h\366chstens 140 Zeichen enthalten."),
    fieldProblem("uvt_2", "UVT_2#2 Die Eingabe mu\337 aus 9 Zeichen bestehen."),
    fieldProblem("uvt_3", "UVT_3#2 Die Eingabe mu\337 ein Datum in dem Format TT.MM.JJJJ sein."),
    fieldProblem("uvt_4", "UVT_4#2 Die Eingabe mu\337 ein Datum in dem Format TT.MM.JJJJ sein."),
    fieldProblem("uvt_5", "UVT_5#2 Die Eingabe darf h\366chstens 65 Zeichen enthalten."),
};
// A missing uvt_4 is ALL01_uvt_4's alone: ALL03_uvt_4 tests presence first.
const RuleCheck kUvtChecks[] = {
    ikNumberChain("uvt_2"),
    mainFieldCheck("ALL01_uvt_4", "uvt_4", shapes::fieldEmpty),
    mainFieldCheck("ALL03_uvt_4", "uvt_4", ALL03_uvt_4).usesHelper(kDatumTyp1Helper),
};
const SegmentRules kUvtRules[] = {derivedFlow("uvt", kUvtChecks)};
// The body checks of uvt are the count check and UVT41. UVT41 compares the accident day with the
// birth date as an indexed check on uvt_4 of the uvt segment. It uses the same date helper as
// ALL03_uvt_4 and is ordered with runAfterLoopOf("uvt").
const RuleCheck kUvtBodyChecks[] = {
    currentFieldCheck("ALL50_uvt", shapes::countNotExactly, "uvt", 1),
    indexedCheck("UVT41_uvt_4_vin_9", "uvt", "uvt_4", shapes::birthAfterAccident)
        .usesHelper(kDatumTyp1Helper)
        .runAfterLoopOf("uvt"),
};
const SegmentRow kUvtSegment[] = {segment("uvt")};

// ---------------------------------------------------------------------------
// vin

const FieldRow kVinFields[] = {
    textField("vin", "vin_1", "Nachname des Versicherten", 30).required(),
    textField("vin", "vin_10", "Telefon des Versicherten", 30),
    textField("vin", "vin_11", "Versichertennummer GKV", 12),
    codedField("vin", "vin_12", "Personalunfall", 1, "#N_J").required(),
    textField("vin", "vin_2", "Vorname des Versicherten", 30).required(),
    codedField("vin", "vin_3", "Staatsangeh\366rigkeit des Versicherten", 3, "#LAENDERKENNZEICHEN_AB_2019"),
    codedField("vin", "vin_4", "Geschlecht des Versicherten", 1, "#M_W_D_X").required(),
    textField("vin", "vin_5", "Postleitzahl des Versicherten", 6).required(),
    textField("vin", "vin_6", "Ort des Versicherten", 30).required(),
    textField("vin", "vin_7", "Strasse und Hausnummer des Versicherten", 46).required(),
    codedField("vin", "vin_8", "L\344nderkennzeichen des Wohnortes", 3, "#LAENDERKENNZEICHEN_AB_2019"),
    dateField("vin", "vin_9", "Geburtsdatum des Versicherten"),
};
// kVin lists no segment rules, so vin's rows are the count row plus one fieldProblem for each of
// its twelve declared fields. The third argument of some rows lists the allowed values.
const ProblemRow kVinProblems[] = {
    ruleProblem("ALL50_vin", 1, kBodyTopic,
        "ALL50#2 Das Segment Info Versicherter (vin) muss genau ein Mal vorkommen."),
    fieldProblem("vin_1", "VIN_1#2 Die Eingabe darf h\366chstens 30 Zeichen enthalten."),
    fieldProblem("vin_10", "VIN_10#2 Die Eingabe darf h\366chstens 30 Zeichen enthalten."),
    fieldProblem("vin_11", "VIN_11#2 Die Eingabe darf h\366chstens 12 Zeichen enthalten."),
    fieldProblem("vin_12", "VIN_12#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'0' - Nein, '1' - Ja"),
    fieldProblem("vin_2", "VIN_2#2 Die Eingabe darf h\366chstens 30 Zeichen enthalten."),
    fieldProblem("vin_3", "VIN_3#2#KFZ Ung\374ltiges L\344nderkennzeichen.", "AF, EG, AL, DZ, AD, AO, AR, AM, AW, AZ, ET ..."),
    fieldProblem("vin_4", "VIN_4#2 Die Eingabe darf h\366chstens 1 Zeichen enthalten (m/w/x).", "m, w, d, x"),
    fieldProblem("vin_5", "VIN_5#2 Die Eingabe darf h\366chstens 6 Zeichen enthalten."),
    fieldProblem("vin_6", "VIN_6#2 Die Eingabe darf h\366chstens 30 Zeichen enthalten."),
    fieldProblem("vin_7", "VIN_7#2 Die Eingabe darf h\366chstens 46 Zeichen enthalten."),
    fieldProblem("vin_8", "VIN_8#2#KFZ Ung\374ltiges L\344nderkennzeichen.", "AF, EG, AL, DZ, AD, AO, AR, AM, AW, AZ, ET ..."),
    fieldProblem("vin_9", "VIN_9#2 Die Eingabe mu\337 ein Datum in dem Format TT.MM.JJJJ sein."),
};
// The only rule check of vin is its count in the body.
const RuleCheck kVinBodyChecks[] = {
    currentFieldCheck("ALL50_vin", shapes::countNotExactly, "vin", 1),
};
// Lists for vin's coded fields: the country list for vin_3 and vin_8, M_W_D_X for vin_4 and N_J
// for vin_12.
const ValueListRow kVinLists[] = {kCountryList, kMWDX, kNJ};
const SegmentRow kVinSegment[] = {segment("vin")};

// ---------------------------------------------------------------------------
// ufb

const FieldRow kUfbFields[] = {
    helperMember("ufb", kDatumTyp1Helper),
    textField("ufb", "ufb_1", "Firmenname", 200).required(),
    codedField("ufb", "ufb_2", "L\344nderkennzeichen des Unfallbetriebes", 3, "#LAENDERKENNZEICHEN_AB_2019"),
    textField("ufb", "ufb_3", "Postleitzahl des Unfallbetriebes", 6),
    textField("ufb", "ufb_4", "Ort des Unfallbetriebs", 30).required(),
    textField("ufb", "ufb_5", "Strasse und Hausnummer des Unfallbetriebes", 46),
    textField("ufb", "ufb_6", "Besch\344ftigt als", 30),
    textField("ufb", "ufb_7", "Besch\344ftigt seit", 10),
};
// ufb_7 is declared as a ten-character text field, next to the helper member kDatumTyp1Helper. Its
// date form is tested by typ1DateCheck, whose problem text also accepts 00 for the day or the
// month.
const ProblemRow kUfbProblems[] = {
    ruleProblem("ALL50_ufb", 1, kBodyTopic,
        "ALL50#2 Das Segment Unfallbetrieb (ufb) muss genau ein Mal vorkommen."),
    ruleProblem("ALL03_ufb_7", 1, "ufb",
        "ALL03#2 Die Eingabe mu\337 ein Datum in dem Format TT.MM.JJJJ oder 00.MM.JJJJ oder 00.00.JJJJ sein."),
    fieldProblem("ufb_1", "UFB_1#2 Die Eingabe darf h\366chstens 200 Zeichen enthalten."),
    fieldProblem("ufb_2", "UFB_2#2#KFZ Ung\374ltiges L\344nderkennzeichen.", "AF, EG, AL, DZ, AD, AO, AR, AM, AW, AZ, ET ..."),
    fieldProblem("ufb_3", "UFB_3#2 Die Eingabe darf h\366chstens 6 Zeichen enthalten."),
    fieldProblem("ufb_4", "UFB_4#2 Die Eingabe darf h\366chstens 30 Zeichen enthalten."),
    fieldProblem("ufb_5", "UFB_5#2 Die Eingabe darf h\366chstens 46 Zeichen enthalten."),
    fieldProblem("ufb_6", "UFB_6#2 Die Eingabe darf h\366chstens 30 Zeichen enthalten."),
    fieldProblem("ufb_7", "UFB_7#2 Die Eingabe mu\337 ein Datum in dem Format TT.MM.JJJJ sein."),
};
// typ1DateCheck builds the ALL03_ufb_7 check on ufb_7; the problem row above carries that id.
const RuleCheck kUfbChecks[] = {
    typ1DateCheck("ALL03_ufb_7", "ufb_7"),
};
const SegmentRules kUfbRules[] = {derivedFlow("ufb", kUfbChecks)};
// Exactly one ufb element.
const RuleCheck kUfbBodyChecks[] = {
    currentFieldCheck("ALL50_ufb", shapes::countNotExactly, "ufb", 1),
};
// The country list serves ufb_2.
const ValueListRow kUfbLists[] = {kCountryList};
const SegmentRow kUfbSegment[] = {segment("ufb")};

// ---------------------------------------------------------------------------
// abs

const FieldRow kAbsFields[] = {
    textField("abs", "abs_1", "Absendername", 120).required(),
    textField("abs", "abs_2", "Strasse und Hausnummer des Absenders", 46),
    textField("abs", "abs_3", "PLZ des Absenders", 6),
    textField("abs", "abs_4", "Ort des Absenders", 30).required(),
    codedField("abs", "abs_5", "L\344nderkennzeichen des Absenders", 3, "#LAENDERKENNZEICHEN_AB_2019"),
    textField("abs", "abs_6", "Telefon des Absenders", 30),
    textField("abs", "abs_7", "Ansprechpartner des Absenders", 81).required(),
    textField("abs", "abs_8", "Verantwortlicher D-Arzt", 81),
};
// abs_8 is optional here. A rule set that also takes kAbsPhysician adds a problem for an empty
// abs_8.
const ProblemRow kAbsProblems[] = {
    ruleProblem("ALL50_abs", 1, kBodyTopic,
        "ALL50#2 Das Segment Absender (abs) muss genau ein Mal vorkommen."),
    fieldProblem("abs_1", "ABS_1#2 Die Eingabe darf h\366chtens 120 Zeichen enthalten."),
    fieldProblem("abs_2", "ABS_2#2 Die Eingabe darf h\366chtens 46 Zeichen enthalten."),
    fieldProblem("abs_3", "ABS_3#2 Die Eingabe darf h\366chtens 6 Zeichen enthalten."),
    fieldProblem("abs_4", "ABS_4#2 Die Eingabe darf nicht l\344nger als 30 Zeichen sein."),
    fieldProblem("abs_5", "ABS_5#2#KFZ Ung\374ltiges L\344nderkennzeichen.", "AF, EG, AL, DZ, AD, AO, AR, AM, AW, AZ, ET ..."),
    fieldProblem("abs_6", "ABS_6#2 Die Eingabe darf nicht l\344nger als 30 Zeichen sein."),
    fieldProblem("abs_7", "ABS_7#2 Die Eingabe darf h\366chstens 81 Zeichen enthalten."),
    fieldProblem("abs_8", "ABS_8#2 Die Eingabe darf h\366chstens 81 Zeichen enthalten."),
};
const RuleCheck kAbsBodyChecks[] = {
    currentFieldCheck("ALL50_abs", shapes::countNotExactly, "abs", 1),
};
// The country list serves abs_5.
const ValueListRow kAbsLists[] = {kCountryList};
const SegmentRow kAbsSegment[] = {segment("abs")};

// ---------------------------------------------------------------------------
// not

const FieldRow kNotFields[] = {
    textField("not", "not_1", "Notiz", 3000),
};
// This count row says at most once, unlike the exactly-once rows of most other segments.
const ProblemRow kNotProblems[] = {
    ruleProblem("ALL50_not", 1, kBodyTopic,
        "ALL50#2 Das Segment Weitere Ausf\374hrungen des D-/ H-Arztes (not) darf h\366chstens ein Mal vorkommen."),
    fieldProblem("not_1", "NOT_1#2 Die Eingabe darf h\366chstens 3000 Zeichen enthalten."),
};
// countOutside with bounds 0 and 1: zero or one not element passes, and two or more give the
// problem.
const RuleCheck kNotBodyChecks[] = {
    currentFieldCheck("ALL50_not", shapes::countOutside, "not", 0, 1),
};
const SegmentRow kNotSegment[] = {segment("not")};

// ---------------------------------------------------------------------------
// swh

const FieldRow kSwhFields[] = {
    textField("swh", "swh_4", "Softwarehersteller-Name", 80).required(),
    textField("swh", "swh_5", "Produktname", 80).required(),
    textField("swh", "swh_6", "Produktversion", 80).required(),
    textField("swh", "swh_7", "Version des SWH-Kavrel-Moduls", 80).required(),
    textField("swh", "swh_8", "Pr\374fschl\374ssel", 30).required(),
};
// ALL15_swh_8 names "swh" because its check runs in the swh segment flow.
const ProblemRow kSwhProblems[] = {
    ruleProblem("ALL50_swh", 1, kBodyTopic,
        "ALL50#2 Das Segment Softwarehersteller-Infos (swh) muss genau ein Mal vorkommen."),
    ruleProblem("ALL15_swh_8", 1, "swh",
        "ALL15#2 Der in der Nachricht enthaltene Pr\374fschl\374ssel liegt nicht im zul\344ssigen Wertebereich."),
    fieldProblem("swh_4", "SWH_4#2 Die Eingabe darf h\366chstens 80 Zeichen enthalten."),
    fieldProblem("swh_5", "SWH_5#2 Die Eingabe darf h\366chstens 80 Zeichen enthalten."),
    fieldProblem("swh_6", "SWH_6#2 Die Eingabe darf h\366chstens 80 Zeichen enthalten."),
    fieldProblem("swh_7", "SWH_7#2 Die Eingabe darf h\366chstens 80 Zeichen enthalten."),
    fieldProblem("swh_8", "SWH_8#2 Die Eingabe darf h\366chstens 30 Zeichen enthalten."),
};
// swh_8 carries the check key; its check's writer takes the current field.
const RuleCheck kSwhChecks[] = {
    currentFieldCheck("ALL15_swh_8", ALL15_swh_8).runAfter("swh_8"),
};
const SegmentRules kSwhRules[] = {derivedFlow("swh", kSwhChecks)};
const RuleCheck kSwhBodyChecks[] = {
    currentFieldCheck("ALL50_swh", shapes::countNotExactly, "swh", 1),
};
const SegmentRow kSwhSegment[] = {segment("swh")};

// ---------------------------------------------------------------------------
// swi

const FieldRow kSwiFields[] = {
    textField("swi", "swi_1", "Felderkennung", 20),
    textField("swi", "swi_2", "Feldinhalt", 80),
};
// swi has no rule checks at all. kSwi takes segments, fields and problems only, so no count or
// condition in this part applies to swi elements.
const ProblemRow kSwiProblems[] = {
    fieldProblem("swi_1", "SWI_1#2 Die Eingabe darf h\366chstens 20 Zeichen enthalten."),
    fieldProblem("swi_2", "SWI_2#2 Die Eingabe darf h\366chtens 80 Zeichen enthalten."),
};
const SegmentRow kSwiSegment[] = {segment("swi")};

// ---------------------------------------------------------------------------
// dis

const FieldRow kDisFields[] = {
    textField("dis", "dis_3", "Diagnosecode", 10),
    codedField("dis", "dis_4", "Diagnoseschl\374ssel", 1, "#DIAGNOSESCHLUESSEL"),
};
// ALL01_dis_3_dis_4 names "dis", the segment whose flow runs its check.
const ProblemRow kDisProblems[] = {
    ruleProblem("ALL01_dis_3_dis_4", 3, "dis",
        "ALL01#2 Wenn ein Diagnoseschl\374ssel angegeben wurde, muss auch ein Diagnosecode angegeben werden."),
    fieldProblem("dis_3", "DIS_3#2 Die Eingabe darf h\366chstens 10 Zeichen enthalten."),
    fieldProblem("dis_4", "DIS_4#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'0' - ICD10, '2' - AO-Klassifikation"),
};
const RuleCheck kDisChecks[] = {
    mainFieldCheck("ALL01_dis_3_dis_4", "dis_3", ALL01_dis_3_dis_4),
};
const SegmentRules kDisRules[] = {derivedFlow("dis", kDisChecks)};
// The diagnosis list serves the codes of dis_4.
const ValueListRow kDisLists[] = {kDiagnoseschluesselList};
const SegmentRow kDisSegment[] = {segment("dis")};

// ---------------------------------------------------------------------------
// kto

const FieldRow kKtoFields[] = {
    helperMember("kto", kIkNummerHelper),
    decimalField("kto", "kto_1", "Gesamtbetrag").required(),
    textField("kto", "kto_2", "Rechnungsnummer", 15),
    textField("kto", "kto_3", "IK des Zahlungsempf\344ngers", 9).required(),
};
// kto has no count check of its own because kKto takes no body checks. Its counts are checked by
// kInvoiceOccurrences or kOptionalInvoiceOccurrences near the end of this file.
const ProblemRow kKtoProblems[] = {
    ruleProblem("ALL03_kto_3", 1, "kto",
        "ALL03#2 Die Eingabe bei der IK des Zahlungsempf\344ngers mu\337 eine Zahl sein."),
    ruleProblem("ALL15_kto_3", 1, "kto",
        "ALL15#2 Muss aus 9 Ziffern bestehen."),
    ruleProblem("ALL26_kto_3", 1, "kto",
        "ALL26#2 Die IK-Nummer muss eine g\374ltige IK-Nummer sein."),
    fieldProblem("kto_1", "KTO_1#2 Die Eingabe mu\337 eine Zahl zwischen 0,00 und 999999999,99 sein."),
    fieldProblem("kto_2", "KTO_2#2 Die Eingabe darf h\366chstens 15 Zeichen enthalten."),
    fieldProblem("kto_3", "KTO_3#2 Die Eingabe mu\337 aus 9 Ziffern bestehen."),
};
// Only kto_3, the payee's IK number, gets the IK-number chain. kto_1 and kto_2 have only their
// declarations.
const RuleCheck kKtoChecks[] = {
    ikNumberChain("kto_3"),
};
const SegmentRules kKtoRules[] = {derivedFlow("kto", kKtoChecks)};
const SegmentRow kKtoSegment[] = {segment("kto")};

// ---------------------------------------------------------------------------
// rel

const ValueListEntry kLeistungspositionSchluessel[] = {
    {"1", "GO\304-Nr."},
    {"2", "Leit-Nr. (\304rzteabkom.)"},
    {"3", "Sonstige (z.B. Fahrgeld)"},
};
// The list for rel_4, which refers to it as "#LEISTUNGSPOSITION_SCHLUESSEL".
const ValueListRow kRelLists[] = {
    valueList("LEISTUNGSPOSITION_SCHLUESSEL", kLeistungspositionSchluessel),
};

const FieldRow kRelFields[] = {
    dateField("rel", "rel_1", "Leistungsdatum").required(),
    decimalField("rel", "rel_2", "Geb\374hr").required(),
    textField("rel", "rel_3", "Leistungsposition", 15).required(),
    codedField("rel", "rel_4", "Leistungsposition Schl\374ssel", 1, "#LEISTUNGSPOSITION_SCHLUESSEL").required(),
    decimalField("rel", "rel_5", "Besondere Kosten"),
    decimalField("rel", "rel_6", "Allgemeine Kosten"),
    decimalField("rel", "rel_7", "Sachkosten Kosten"),
    textField("rel", "rel_8", "Bemerkungen", 100),
};
// The three cost rows name kBodyTopic because their checks are body checks over the rel elements.
const ProblemRow kRelProblems[] = {
    ruleProblem("ALL01_rel_5_sri_2", 1, kBodyTopic,
        "ALL01#2 Besondere Kosten m\374ssen angegeben werden, wenn der Rechnungstyp R1 oder R2 ist."),
    ruleProblem("ALL01_rel_6_sri_2", 1, kBodyTopic,
        "ALL01#2 allgemeine Kosten m\374ssen angegeben werden, wenn der Rechnungstyp R3 ist."),
    ruleProblem("ALL01_rel_7_sri_2", 1, kBodyTopic,
        "ALL01#2 Sachkosten m\374ssen angegeben werden, wenn der Rechnungstyp R3 ist."),
    fieldProblem("rel_1", "REL_1#2 Die Eingabe mu\337 ein Datum in dem Format TT.MM.JJJJ sein."),
    fieldProblem("rel_2", "REL_2#2 Die Eingabe mu\337 eine Zahl zwischen 0,00 und 999999999,99 sein."),
    fieldProblem("rel_3", "REL_3#2 Die Eingabe darf h\366chstens 15 Zeichen enthalten."),
    fieldProblem("rel_4", "REL_4#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'1' - GO\304-Nr., '2' - Leit-Nr. (\304rzteabkom.), '3' - Sonstige (z.B. Fahrgeld)"),
    fieldProblem("rel_5", "REL_5#2 Die Eingabe mu\337 eine Zahl zwischen 0,00 und 999999999,99 sein."),
    fieldProblem("rel_6", "REL_6#2 Die Eingabe mu\337 eine Zahl zwischen 0,00 und 999999999,99 sein."),
    fieldProblem("rel_7", "REL_7#2 Die Eingabe mu\337 eine Zahl zwischen 0,00 und 999999999,99 sein."),
    fieldProblem("rel_8", "REL_8#2 Die Eingabe darf h\366chstens 100 Zeichen enthalten."),
};
// derivedFlow without checks: rel gets a segment flow but no rule checks of its own per element.
const SegmentRules kRelRules[] = {derivedFlow("rel")};
// Each cost check is indexed on the rel field it concerns and is ordered after the loop over the
// rel elements. Per their problem texts, the conditions in shapes depend on the invoice type; kRel
// and kSri both register kInvoiceValueKeys.
const RuleCheck kRelBodyChecks[] = {
    indexedCheck("ALL01_rel_5_sri_2", "rel", "rel_5", shapes::specialCostsMissing).runAfterLoopOf("rel"),
    indexedCheck("ALL01_rel_6_sri_2", "rel", "rel_6", shapes::generalCostsMissing).runAfterLoopOf("rel"),
    indexedCheck("ALL01_rel_7_sri_2", "rel", "rel_7", shapes::materialCostsMissing).runAfterLoopOf("rel"),
};
const SegmentRow kRelSegment[] = {segment("rel")};

// ---------------------------------------------------------------------------
// sri

const ValueListEntry kArtDerBehandlung[] = {
    {"1", "allgemeine"},
    {"2", "besondere"},
    {"3", "keine Behandlung zu Lasten der UV."},
};
const ValueListEntry kRechnungstyp[] = {
    {"1", "R1 (niedergel. D-Arzt/ allgemein Arzt)"},
    {"2", "R2 (im Krankenhaus)"},
    {"3", "R3 (im Krankenhaus mit Besonderheiten)"},
};
// Lists for sri_1 and sri_2, which refer to them as "#ART_DER_BEHANDLUNG" and "#RECHNUNGSTYP".
const ValueListRow kSriLists[] = {
    valueList("ART_DER_BEHANDLUNG", kArtDerBehandlung),
    valueList("RECHNUNGSTYP", kRechnungstyp),
};

const FieldRow kSriFields[] = {
    codedField("sri", "sri_1", "Art der Heilbehandlung", 1, "#ART_DER_BEHANDLUNG").required(),
    codedField("sri", "sri_2", "Rechnungstyp", 1, "#RECHNUNGSTYP").required(),
    decimalField("sri", "sri_4", "Summe Geb\374hr").required(),
    decimalField("sri", "sri_5", "Summe Besondere Kosten"),
    decimalField("sri", "sri_6", "Summe Allgemeine Kosten"),
    decimalField("sri", "sri_7", "Summe Sachkosten"),
};
// These two rows are kto count problems that depend on sri_2, so their checks sit with sri rather
// than with kto.
const ProblemRow kSriProblems[] = {
    ruleProblem("ALL50_kto_sri_2_R1", 1, kBodyTopic,
        "ALL50#2 Segment KTO muss genau 1 x (f\374r Arzt) vorkommen, wenn <sri_2> = 1."),
    ruleProblem("ALL50_kto_sri_2_R2_R3", 1, kBodyTopic,
        "ALL50#2 Segment KTO muss genau 2 x (f\374r Arzt und Krankenhaus) vorkommen, wenn <sri_2> = 2 oder 3."),
    fieldProblem("sri_1", "SRI_1#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'1' - allgemeine, '2' - besondere, '3' - keine Behandlung zu Lasten der UV."),
    fieldProblem("sri_2", "SRI_2#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'1' - R1, '2' - R2, '3' - R3"),
    fieldProblem("sri_4", "SRI_4#2 Die Eingabe mu\337 eine Zahl zwischen 0,00 und 999999999,99 sein."),
    fieldProblem("sri_5", "SRI_5#2 Die Eingabe mu\337 eine Zahl zwischen 0,00 und 999999999,99 sein."),
    fieldProblem("sri_6", "SRI_6#2 Die Eingabe mu\337 eine Zahl zwischen 0,00 und 999999999,99 sein."),
    fieldProblem("sri_7", "SRI_7#2 Die Eingabe mu\337 eine Zahl zwischen 0,00 und 999999999,99 sein."),
};
// A flow without per-element checks, as for rel.
const SegmentRules kSriRules[] = {derivedFlow("sri")};
// Both checks are indexed on sri_2 but ordered after the loop over kto, because the count they
// test is that of kto. Per the problem texts, type 1 needs one kto and types 2 and 3 need two.
const RuleCheck kSriBodyChecks[] = {
    indexedCheck("ALL50_kto_sri_2_R1", "sri", "sri_2", shapes::ktoCountForR1).runAfterLoopOf("kto"),
    indexedCheck("ALL50_kto_sri_2_R2_R3", "sri", "sri_2", shapes::ktoCountForR2R3).runAfterLoopOf("kto"),
};
const SegmentRow kSriSegment[] = {segment("sri")};

// ---------------------------------------------------------------------------
// eti

const FieldRow kEtiFields[] = {
    helperMember("eti", kUhrzeitHelper),
    dateField("eti", "eti_1", "Eingetroffen am").required(),
    textField("eti", "eti_2", "Eintreffzeit", 5).required(),
};
// eti_2 is a five-character text field with the time helper. ALL03_eti_2 comes from timeCheck, the
// same builder that unb_5 uses.
const ProblemRow kEtiProblems[] = {
    ruleProblem("ALL50_eti", 1, kBodyTopic,
        "ALL50#2 Das Segment Eintreffinfo (eti) muss genau ein Mal vorkommen."),
    ruleProblem("ALL03_eti_2", 1, "eti",
        "ALL03#2 Die Eingabe mu\337 eine g\374ltige Uhrzeit sein (HH:MM wobei HH:00-23 und MM:00-59)."),
    fieldProblem("eti_1", "ETI_1#2 Die Eingabe mu\337 ein Datum in dem Format TT.MM.JJJJ sein."),
    fieldProblem("eti_2", "ETI_2#2 Die Eingabe mu\337 eine Zeit in dem Format SS:mm oder SS.mm sein."),
};
const RuleCheck kEtiChecks[] = {
    timeCheck("ALL03_eti_2", "eti_2"),
};
const SegmentRules kEtiRules[] = {derivedFlow("eti", kEtiChecks)};
// Exactly one eti element. The arrival-date check of kArrivalAfterAccident reads element 0 of eti.
const RuleCheck kEtiBodyChecks[] = {
    currentFieldCheck("ALL50_eti", shapes::countNotExactly, "eti", 1),
};
const SegmentRow kEtiSegment[] = {segment("eti")};

// ---------------------------------------------------------------------------
// ksd

const FieldRow kKsdFields[] = {
    helperMember("ksd", kIkNummerHelper),
    textField("ksd", "ksd_1", "Krankenkasse Name", 100).required(),
    textField("ksd", "ksd_2", "Krankenkassen IK-Nr.", 9),
    textField("ksd", "ksd_3", "Pflegekasse Name", 30),
    textField("ksd", "ksd_4", "Pflegekasse IK-Nr.", 9),
    codedField("ksd", "ksd_5", "Ist der Verletzte familienversichert?", 1, "#N_J").required(),
};
const ProblemRow kKsdProblems[] = {
    ruleProblem("ALL50_ksd", 1, kBodyTopic,
        "ALL50#2 Das Segment Kassendaten (ksd) muss genau ein Mal vorkommen."),
    ruleProblem("ALL03_ksd_2", 1, "ksd",
        "ALL03#2 Die Eingabe bei der Krankenkassen IK-Nr. mu\337 eine Zahl sein."),
    ruleProblem("ALL03_ksd_4", 1, "ksd",
        "ALL03#2 Die Eingabe bei der Pflegekasse IK-Nr. mu\337 eine Zahl sein."),
    ruleProblem("ALL15_ksd_2", 1, "ksd",
        "ALL15#2 Muss aus 9 Ziffern bestehen."),
    ruleProblem("ALL15_ksd_4", 1, "ksd",
        "ALL15#2 Muss aus 9 Ziffern bestehen."),
    fieldProblem("ksd_1", "KSD_1#2 Die Eingabe darf h\366chstens 100 Zeichen enthalten."),
    fieldProblem("ksd_2", "KSD_2#2 Die Eingabe mu\337 aus 9 Zeichen bestehen."),
    fieldProblem("ksd_3", "KSD_3#2 Die Eingabe darf h\366chstens 30 Zeichen enthalten."),
    fieldProblem("ksd_4", "KSD_4#2 Die Eingabe mu\337 aus 9 Ziffern bestehen."),
    fieldProblem("ksd_5", "KSD_5#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'0' - Nein, '1' - Ja"),
};
// The IK numbers of the funds get the digit checks, no IK-number rule.
const RuleCheck kKsdChecks[] = {
    digitMaskChain("ksd_2", "0#########"),
    digitMaskChain("ksd_4", "0#########"),
};
const SegmentRules kKsdRules[] = {derivedFlow("ksd", kKsdChecks)};
const RuleCheck kKsdBodyChecks[] = {
    currentFieldCheck("ALL50_ksd", shapes::countNotExactly, "ksd", 1),
};
// The yes/no list serves ksd_5, which refers to it as "#N_J".
const ValueListRow kKsdLists[] = {kYesNoList};
const SegmentRow kKsdSegment[] = {segment("ksd")};

// ---------------------------------------------------------------------------
// vav

constexpr const char* kJaVav = "#N__J_VAV__J_SAV.'Ja - VAV'";
// Like kJaVav, this key names its entry by the entry's text in quotes, not by its code.
constexpr const char* kJaSav = "#N__J_VAV__J_SAV.'Ja - SAV'";
// kVav registers these two keys through withValueKeys. procedureDigitMissing compares vav_1 with
// the entries they name.
const char* const kVavValueKeys[] = {kJaVav, kJaSav};

// Codes 1 and 2 carry the two yes answers that the keys above name by text.
const ValueListEntry kVavSavEntries[] = {
    {"0", "Nein"},
    {"1", "Ja - VAV"},
    {"2", "Ja - SAV"},
};
// Number codes with bare code keys: "#N__J_VAV__J_SAV.1".
const ValueListRow kVavLists[] = {
    valueList("N__J_VAV__J_SAV", kVavSavEntries).withBareCodes().withNumberCodes(),
};

// vav_2 and vav_3 are whole-number fields of length 2, within 1..11 and 1..99; the problem rows
// repeat these ranges. vav_1 names its list as "#N__J_VAV__J_SAV".
const FieldRow kVavFields[] = {
    codedField("vav", "vav_1", "Verletzung nach VAV / SAV", 1, "#N__J_VAV__J_SAV"),
    field("vav", "vav_2", "Ziffer des VAV / SAV-Kataloges", kWholeNumberType, nullptr, 2).range(1, 11),
    field("vav", "vav_3", "Erl\344uterung des VAV / SAV-Kataloges", kWholeNumberType, nullptr, 2).range(1, 99),
};
// The two ALL01 rows belong to kVavChecks, which run per vav element. The count row belongs to the
// body check.
const ProblemRow kVavProblems[] = {
    ruleProblem("ALL50_vav", 1, kBodyTopic,
        "ALL50#2 Das Segment Verletzungsartenverfahren (vav) darf h\366chstens ein Mal vorkommen."),
    ruleProblem("ALL01_vav_1_vav_2", 3, "vav",
        "ALL01#2 Die erste Ziffer des VAV / SAV Katalogs mu\337 angegeben werden, wenn eine Verletzung nach VAV oder SAV vorliegt."),
    ruleProblem("ALL01_vav_1_vav_3", 3, "vav",
        "ALL01#2 Die zweite Ziffer des VAV / SAV Katalogs mu\337 angegeben werden, wenn eine Verletzung nach VAV oder SAV vorliegt."),
    fieldProblem("vav_1", "VAV_1#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "0 - Nein, 1 - Ja - VAV, 2 - Ja - SAV"),
    fieldProblem("vav_2", "VAV_2#2 Die Eingabe mu\337 eine Zahl zwischen 1 und 11 sein.", "1 <= x <= 11"),
    fieldProblem("vav_3", "VAV_3#2 Die Eingabe mu\337 eine Zahl zwischen 1 und 99 sein.", "1 <= x <= 99"),
};

// Both kinds of injury procedure ask for the two digits of the catalogue.
bool procedureDigitMissing(CheckScope& s)
{
    // One condition serves both checks: the field tested for emptiness is s.check().refField, the
    // reference field of whichever check runs it. Traced: vav_1 holding the VAV or SAV answer with
    // that field empty gives true. vav_1 holding Nein matches neither key and gives false, and an
    // empty vav_1 stops at the first test.
    return s.filled(s.value("vav_1")) &&
           (s.isCode(s.value("vav_1"), kJaVav) || s.isCode(s.value("vav_1"), kJaSav)) &&
           s.empty(s.value(s.check().refField));
}

// Each check is listed under the digit field it asks for.
const RuleCheck kVavChecks[] = {
    mainFieldCheck("ALL01_vav_1_vav_2", "vav_2", procedureDigitMissing),
    mainFieldCheck("ALL01_vav_1_vav_3", "vav_3", procedureDigitMissing),
};
const SegmentRules kVavRules[] = {derivedFlow("vav", kVavChecks)};
// At most one vav element; zero is allowed.
const RuleCheck kVavBodyChecks[] = {
    currentFieldCheck("ALL50_vav", shapes::countOutside, "vav", 0, 1),
};
const SegmentRow kVavSegment[] = {segment("vav")};

// ---------------------------------------------------------------------------
// Rows that only some rule sets take

// Runs only behind ALL50_abs, so there is exactly one abs element.
bool ALL01_abs_8(CheckScope& s) { return s.empty(s.value("abs", 0, "abs_8")); }

// kAbsPhysician declares no segment or fields of its own. The abs segment and abs_8 come from
// kAbs.
const ProblemRow kAbsPhysicianProblems[] = {
    ruleProblem("ALL01_abs_8", 1, kBodyTopic, "ALL01#2 Verantwortlicher D-Arzt mu\337 angegeben werden."),
};
// Ordered after the loop over the abs elements. The problem names kBodyTopic because this is a
// body check.
const RuleCheck kAbsPhysicianChecks[] = {
    currentFieldCheck("ALL01_abs_8", ALL01_abs_8).runAfterLoopOf("abs"),
};

// DateForm::AnyText turns off both date-only tests in dateBeforeAccident, so eti_1 only needs to
// be filled. ANZ_ETI_UNGUELTIG supplies the eti count property that the guard there tests.
bool arrivalBeforeAccident(CheckScope& s, shapes::ReadFirst first)
{
    return dateBeforeAccident(s, "eti", "eti_1", ANZ_ETI_UNGUELTIG, DateForm::AnyText, first);
}

// Differs from ALL06_eti_1_uvt_4_readingArrivalFirst, at the end of the file, only in the
// ReadFirst argument passed on to shapes::accidentAfter.
bool ALL06_eti_1_uvt_4(CheckScope& s) { return arrivalBeforeAccident(s, shapes::ReadFirst::AccidentDay); }

const ProblemRow kArrivalProblems[] = {
    ruleProblem("ALL06_eti_1_uvt_4", 1, kBodyTopic,
        "ALL06#2 Das Eintreffdatum mu\337 am oder nach dem Unfalldatum liegen."),
};
// Indexed on eti_1 of the eti segment and ordered after the eti loop.
const RuleCheck kArrivalChecks[] = {
    indexedCheck("ALL06_eti_1_uvt_4", "eti", "eti_1", ALL06_eti_1_uvt_4).runAfterLoopOf("eti"),
};

// Count rows for an invoice that must be present. kOptionalInvoiceProblems reuses the ids
// ALL50_kto and ALL50_sri with other bounds in their texts.
const ProblemRow kInvoiceProblems[] = {
    ruleProblem("ALL50_kto", 1, kBodyTopic,
        "ALL50#2 Das Segment Konto (kto) muss 1 bis 2 Mal vorkommen."),
    ruleProblem("ALL50_rel", 1, kBodyTopic,
        "ALL50#2 Das Segment Rechnung (rel) muss mindestens ein Mal vorkommen."),
    ruleProblem("ALL50_sri", 1, kBodyTopic,
        "ALL50#2 Das Segment Sonstige Rechnungsinfo (sri) muss genau ein Mal vorkommen."),
};
// Bounds: kto from 1 to 2, rel at least 1, sri exactly 1. Traced: two kto, three rel and one sri
// pass, while no kto at all gives ALL50_kto.
const RuleCheck kInvoiceChecks[] = {
    currentFieldCheck("ALL50_kto", shapes::countOutside, "kto", 1, 2),
    currentFieldCheck("ALL50_rel", shapes::countBelow, "rel", 1),
    currentFieldCheck("ALL50_sri", shapes::countNotExactly, "sri", 1),
};

// The segment occurs although one of the two it depends on does not.
bool occursWithout(CheckScope& s, const char* subject, const char* first, const char* second)
{
    // Each count call makes a new value, so one call makes up to three. Traced for subject kto,
    // first sri and second rel: one kto, one sri and no rel give true; no kto gives false whatever
    // the others hold; one of each gives false.
    return s.gt(s.count(subject), s.number(0)) &&
           (s.eq(s.count(first), s.number(0)) || s.eq(s.count(second), s.number(0)));
}

// A kto element needs both sri and rel.
bool ALL50_kto_sri_rel(CheckScope& s) { return occursWithout(s, "kto", "sri", "rel"); }
// A rel element needs both sri and kto.
bool ALL50_rel_sri_kto(CheckScope& s) { return occursWithout(s, "rel", "sri", "kto"); }

// In the optional variant, a report with no invoice segments at all passes every check here. An
// sri without kto or rel meets only its own count row, because no pair check takes sri as its
// subject.
const ProblemRow kOptionalInvoiceProblems[] = {
    ruleProblem("ALL50_kto", 1, kBodyTopic,
        "ALL50#2 Das Segment Konto (kto) muss 0 bis 2 Mal vorkommen."),
    ruleProblem("ALL50_kto_sri_rel", 1, kBodyTopic,
        "ALL50#2 Das Segment Konto (kto) darf nur vorkommen, wenn die Segmente Sonstige Rechnungsinfo (sri) und Rechnung (rel) ebenfalls vorkommen."),
    ruleProblem("ALL50_rel_sri_kto", 1, kBodyTopic,
        "ALL50#2 Das Segment Rechnung (rel) darf nur vorkommen, wenn die Segmente Sonstige Rechnungsinfo (sri) und Konto (kto) ebenfalls vorkommen."),
    ruleProblem("ALL50_sri", 1, kBodyTopic,
        "ALL50#2 Das Segment Sonstige Rechnungsinfo (sri) muss 0 bis 1 Mal vorkommen."),
};
// Bounds: kto 0..2 and sri 0..1. rel has no count row here, only the pair check ALL50_rel_sri_kto.
const RuleCheck kOptionalInvoiceChecks[] = {
    currentFieldCheck("ALL50_kto", shapes::countOutside, "kto", 0, 2),
    currentFieldCheck("ALL50_kto_sri_rel", ALL50_kto_sri_rel),
    currentFieldCheck("ALL50_rel_sri_kto", ALL50_rel_sri_kto),
    currentFieldCheck("ALL50_sri", shapes::countOutside, "sri", 0, 1),
};

}  // namespace

// The only part with root checks, because unb's count is taken at root level.
const RuleSetPart kUnb = RuleSetPart{}
                             .withSegments(kUnbSegment)
                             .withFields(kUnbFields)
                             .withProblems(kUnbProblems)
                             .withSegmentRules(kUnbRules)
                             .withRootChecks(kUnbRootChecks);

// Each segment part chains its arrays onto an empty RuleSetPart. A kind of row the segment lacks
// is left out of the chain, as with kVin's segment rules.
const RuleSetPart kUnh = RuleSetPart{}
                             .withSegments(kUnhSegment)
                             .withFields(kUnhFields)
                             .withProblems(kUnhProblems)
                             .withSegmentRules(kUnhRules)
                             .withBodyChecks(kUnhBodyChecks);

const RuleSetPart kUvt = RuleSetPart{}
                             .withSegments(kUvtSegment)
                             .withFields(kUvtFields)
                             .withProblems(kUvtProblems)
                             .withSegmentRules(kUvtRules)
                             .withBodyChecks(kUvtBodyChecks);

// No withSegmentRules: vin is checked only through its field declarations and its count.
const RuleSetPart kVin = RuleSetPart{}
                             .withSegments(kVinSegment)
                             .withFields(kVinFields)
                             .withValueLists(kVinLists)
                             .withProblems(kVinProblems)
                             .withBodyChecks(kVinBodyChecks);

const RuleSetPart kUfb = RuleSetPart{}
                             .withSegments(kUfbSegment)
                             .withFields(kUfbFields)
                             .withValueLists(kUfbLists)
                             .withProblems(kUfbProblems)
                             .withSegmentRules(kUfbRules)
                             .withBodyChecks(kUfbBodyChecks);

const RuleSetPart kAbs = RuleSetPart{}
                             .withSegments(kAbsSegment)
                             .withFields(kAbsFields)
                             .withValueLists(kAbsLists)
                             .withProblems(kAbsProblems)
                             .withBodyChecks(kAbsBodyChecks);

const RuleSetPart kNot = RuleSetPart{}
                             .withSegments(kNotSegment)
                             .withFields(kNotFields)
                             .withProblems(kNotProblems)
                             .withBodyChecks(kNotBodyChecks);

const RuleSetPart kSwh = RuleSetPart{}
                             .withSegments(kSwhSegment)
                             .withFields(kSwhFields)
                             .withProblems(kSwhProblems)
                             .withSegmentRules(kSwhRules)
                             .withBodyChecks(kSwhBodyChecks);

// Fields and problems only; no checks of any kind.
const RuleSetPart kSwi = RuleSetPart{}.withSegments(kSwiSegment).withFields(kSwiFields).withProblems(kSwiProblems);

// dis has no count check. Its value keys are the two classification keys of ALL01_dis_3_dis_4.
const RuleSetPart kDis = RuleSetPart{}
                             .withSegments(kDisSegment)
                             .withFields(kDisFields)
                             .withValueLists(kDisLists)
                             .withProblems(kDisProblems)
                             .withSegmentRules(kDisRules)
                             .withValueKeys(kDisValueKeys);

// No body checks; kto's counts come from the invoice occurrence parts.
const RuleSetPart kKto = RuleSetPart{}
                             .withSegments(kKtoSegment)
                             .withFields(kKtoFields)
                             .withProblems(kKtoProblems)
                             .withSegmentRules(kKtoRules);

// kRel and kSri register the same kInvoiceValueKeys.
const RuleSetPart kRel = RuleSetPart{}
                             .withSegments(kRelSegment)
                             .withFields(kRelFields)
                             .withValueLists(kRelLists)
                             .withProblems(kRelProblems)
                             .withSegmentRules(kRelRules)
                             .withBodyChecks(kRelBodyChecks)
                             .withValueKeys(kInvoiceValueKeys);

const RuleSetPart kSri = RuleSetPart{}
                             .withSegments(kSriSegment)
                             .withFields(kSriFields)
                             .withValueLists(kSriLists)
                             .withProblems(kSriProblems)
                             .withSegmentRules(kSriRules)
                             .withBodyChecks(kSriBodyChecks)
                             .withValueKeys(kInvoiceValueKeys);

const RuleSetPart kEti = RuleSetPart{}
                             .withSegments(kEtiSegment)
                             .withFields(kEtiFields)
                             .withProblems(kEtiProblems)
                             .withSegmentRules(kEtiRules)
                             .withBodyChecks(kEtiBodyChecks);

const RuleSetPart kKsd = RuleSetPart{}
                             .withSegments(kKsdSegment)
                             .withFields(kKsdFields)
                             .withValueLists(kKsdLists)
                             .withProblems(kKsdProblems)
                             .withSegmentRules(kKsdRules)
                             .withBodyChecks(kKsdBodyChecks);

// Adds the two yes keys that procedureDigitMissing compares vav_1 with.
const RuleSetPart kVav = RuleSetPart{}
                             .withSegments(kVavSegment)
                             .withFields(kVavFields)
                             .withValueLists(kVavLists)
                             .withProblems(kVavProblems)
                             .withSegmentRules(kVavRules)
                             .withBodyChecks(kVavBodyChecks)
                             .withValueKeys(kVavValueKeys);

// This part and the three below add problems and body checks without any segments of their own.
const RuleSetPart kAbsPhysician = RuleSetPart{}.withProblems(kAbsPhysicianProblems).withBodyChecks(kAbsPhysicianChecks);

const RuleSetPart kArrivalAfterAccident = RuleSetPart{}.withProblems(kArrivalProblems).withBodyChecks(kArrivalChecks);

const RuleSetPart kInvoiceOccurrences = RuleSetPart{}.withProblems(kInvoiceProblems).withBodyChecks(kInvoiceChecks);

const RuleSetPart kOptionalInvoiceOccurrences =
    RuleSetPart{}.withProblems(kOptionalInvoiceProblems).withBodyChecks(kOptionalInvoiceChecks);

// ---------------------------------------------------------------------------
// Rows and rule properties for overrides

pl::Value* ANZ_UVT_UNGUELTIG(CheckScope& s) { return shapes::countNotOneProperty(s, "ANZ_UVT_UNGUELTIG", "uvt"); }
// The same for eti. arrivalBeforeAccident hands it to dateBeforeAccident as dateCount.
pl::Value* ANZ_ETI_UNGUELTIG(CheckScope& s) { return shapes::countNotOneProperty(s, "ANZ_ETI_UNGUELTIG", "eti"); }

// The uvt count test as a condition over the property rather than over count.
bool ALL50_uvt_through_property(CheckScope& s) { return CheckScope::isTrue(ANZ_UVT_UNGUELTIG(s)); }
// The same for eti.
bool ALL50_eti_through_property(CheckScope& s) { return CheckScope::isTrue(ANZ_ETI_UNGUELTIG(s)); }

// Shared by the accident-date checks: the result is true when shapes::accidentAfter finds the
// accident after the date in element 0 of `segment`, and only once every guard before it has
// passed.
bool dateBeforeAccident(CheckScope& s, const char* segment, const char* field,
                        pl::Value* (*dateCount)(CheckScope&), DateForm form, shapes::ReadFirst first)
{
    // Only DateForm::Date turns on the mask test with kDateMask and the second presence test. With
    // AnyText, both (!date || ...) terms are true at once.
    const bool date = form == DateForm::Date;
    // The && chain stops at the first false term, in this order: uvt_4 filled, the date filled,
    // the mask, the uvt count property, the date's count property, UVT_4_UNGUELTIG on uvt element
    // 0, then accidentAfter. Reordering changes which values are read and logged. Traced: an empty
    // uvt_4 returns false after one read, and a true count property stops the chain before uvt
    // element 0 is validated.
    return s.filled(s.value("uvt", 0, "uvt_4")) && s.filled(s.value(segment, 0, field)) &&
           (!date || s.typeConform(s.value(segment, 0, field), pl::FT_DATE, kDateMask)) &&
           !CheckScope::isTrue(ANZ_UVT_UNGUELTIG(s)) && !CheckScope::isTrue(dateCount(s)) &&
           !CheckScope::isTrue(UVT_4_UNGUELTIG(s.context(), s.element("uvt", 0))) &&
           (!date || s.filled(s.value(segment, 0, field))) && shapes::accidentAfter(s, segment, field, first);
}

// Like ALL06_eti_1_uvt_4, but passes ReadFirst::Date to accidentAfter.
bool ALL06_eti_1_uvt_4_readingArrivalFirst(CheckScope& s)
{
    return arrivalBeforeAccident(s, shapes::ReadFirst::Date);
}

}  // namespace common
}  // namespace kavrel
