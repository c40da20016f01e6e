// The segments of the supplementary reports (supplement_segments.h): rows,
// checks and flows.
#include "supplement_segments.h"

#include "scope.h"
#include "segments.h"
#include "shapes.h"

namespace kavrel {
namespace common {

using namespace tables;

namespace {

// The value key of the SOFORT_SPAETER entry "1", which vne and bes use as the list entry that
// makes a date required. It names the list and that entry's text, so it changes together with
// kSofortSpaeterEntries.
constexpr const char* kSpaeter = "#SOFORT_SPAETER.'Sp\344ter'";

// ---------------------------------------------------------------------------
// Value lists besides N_J

const ValueListEntry kSofortSpaeterEntries[] = {
    {"0", "Sofort"},
    {"1", "Sp\344ter"},
};
// Of the lists used here, only this one is defined in this file; vne_3 and bes_1 name it as
// #SOFORT_SPAETER.
constexpr ValueListRow kSofortSpaeter = valueList("SOFORT_SPAETER", kSofortSpaeterEntries);

// The list row of the parts whose only coded fields name #N_J: gew, uuk, spb, bfb and wme.
const ValueListRow kYesNoLists[] = {kYesNoList};
// vne names both #N_J (vne_1, vne_9) and #SOFORT_SPAETER (vne_3).
const ValueListRow kVneLists[] = {kYesNoList, kSofortSpaeter};
// bes has no N_J field: bes_1 names SOFORT_SPAETER and bes_4 names RECHTS_LINKS_BEIDE.
const ValueListRow kBesLists[] = {kSofortSpaeter, kRightLeftBothList};

// ---------------------------------------------------------------------------
// anl

const FieldRow kAnlFields[] = {
    textField("anl", "anl_1", "Kennung des urspr\374nglichen D/H-Berichtes", 23).required(),
    dateField("anl", "anl_2", "Datum des entsprechenden Berichtes").required(),
};
// ALL50_anl is filed under kBodyTopic because its check counts anl over the body. anl has no
// checks within the segment, so its part carries no segment rules.
const ProblemRow kAnlProblems[] = {
    ruleProblem("ALL50_anl", 1, kBodyTopic,
        "ALL50#2 Das Segment Anlage (anl) muss genau ein Mal vorkommen."),
    fieldProblem("anl_1", "ANL_1#2 Die Eingabe darf h\366chstens 23 Zeichen enthalten."),
    fieldProblem("anl_2", "ANL_2#2 Die Eingabe mu\337 ein Datum in dem Format TT.MM.JJJJ sein."),
};
// countNotExactly compares the count of anl with the low bound 1: a body with no anl or with two
// reports ALL50_anl.
const RuleCheck kAnlBodyChecks[] = {
    currentFieldCheck("ALL50_anl", shapes::countNotExactly, "anl", 1),
};
const SegmentRow kAnlSegment[] = {segment("anl")};

// ---------------------------------------------------------------------------
// gew

const FieldRow kGewFields[] = {
    codedField("gew", "gew_1", "Direkte Gewalteinwirkung", 1, "#N_J").required(),
    textField("gew", "gew_2", "Direkte Gewalteinwirkung, wie?", 200),
    codedField("gew", "gew_3", "Indirekte Gewalteinwirkung", 1, "#N_J").required(),
    textField("gew", "gew_4", "Indirekte Gewalteinwirkung, wie?", 200),
    codedField("gew", "gew_5", "Gelenkpartner im Rahmen des Unfallgeschehens fixiert", 1, "#N_J"),
    textField("gew", "gew_6", "Gelenkpartner im Rahmen des Unfallgeschehens fixiert, ggf. welcher und wodurch?", 200),
    textField("gew", "gew_7", "Stellung des Armes w\344hrend des Unfallgeschehens", 200),
    textField("gew", "gew_8", "Zus\344tzliche Krafteinwirkung", 200),
};
// Each ALL01 id here matches a check in kGewChecks and ALL50_gew matches kGewBodyChecks. The field
// problems cover gew_1 to gew_8, one per field row.
const ProblemRow kGewProblems[] = {
    ruleProblem("ALL01_gew_1_gew_2", 1, "gew",
        "ALL01#2 Wurde Direkte Gewalteinwirkung angegeben, mu\337 auch beschrieben werden, wie diese zustande kam."),
    ruleProblem("ALL01_gew_3_gew_4", 1, "gew",
        "ALL01#2 Wurde Indirekte Gewalteinwirkung angegeben, mu\337 auch beschrieben werden, wie diese zustande kam.").withCorrection(""),
    ruleProblem("ALL01_gew_5_gew_6", 1, "gew",
        "ALL01#2 Wurde der Gelenkpartner im Rahmen des Unfallgeschehens fixiert, mu\337 auch beschrieben werden, welcher und wodurch dies zustande kam."),
    ruleProblem("ALL50_gew", 1, kBodyTopic,
        "ALL50#2 Das Segment Gewalteinwirkung (gew) muss genau ein Mal vorkommen."),
    fieldProblem("gew_1", "GEW_1#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'0' - Nein, '1' - Ja"),
    fieldProblem("gew_2", "GEW_2#2 Die Eingabe darf h\366chstens 200 Zeichen enthalten."),
    fieldProblem("gew_3", "GEW_3#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'0' - Nein, '1' - Ja"),
    fieldProblem("gew_4", "GEW_4#2 Die Eingabe darf h\366chstens 200 Zeichen enthalten."),
    fieldProblem("gew_5", "GEW_5#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'0' - Nein, '1' - Ja"),
    fieldProblem("gew_6", "GEW_6#2 Die Eingabe darf h\366chstens 200 Zeichen enthalten."),
    fieldProblem("gew_7", "GEW_7#2 Die Eingabe darf h\366chstens 200 Zeichen enthalten."),
    fieldProblem("gew_8", "GEW_8#2 Die Eingabe darf h\366chstens 200 Zeichen enthalten."),
};
// Three question/detail pairs: gew_1/gew_2, gew_3/gew_4 and gew_5/gew_6. If gew_1 holds the kJa
// entry and gew_2 is empty, ALL01_gew_1_gew_2 reports against gew_2; any other gew_1 value, or an
// empty one, reports nothing.
const RuleCheck kGewChecks[] = {
    detailCheck("ALL01_gew_1_gew_2", "gew_1", kJa, "gew_2"),
    detailCheck("ALL01_gew_3_gew_4", "gew_3", kJa, "gew_4"),
    detailCheck("ALL01_gew_5_gew_6", "gew_5", kJa, "gew_6"),
};
// The flow of gew is derived from kGewChecks rather than written out as for uuk.
const SegmentRules kGewRules[] = {derivedFlow("gew", kGewChecks)};
// Exactly one gew in the body; zero or two report ALL50_gew.
const RuleCheck kGewBodyChecks[] = {
    currentFieldCheck("ALL50_gew", shapes::countNotExactly, "gew", 1),
};
const SegmentRow kGewSegment[] = {segment("gew")};

// ---------------------------------------------------------------------------
// vne

const FieldRow kVneFields[] = {
    helperMember("vne", kDatumTyp1Helper),
    codedField("vne", "vne_1", "Unfall gemeldet", 1, "#N_J").required(),
    dateField("vne", "vne_2", "Unfall gemeldet am"),
    codedField("vne", "vne_3", "Zeitpunkt der Arbeitseinstellung", 1, "#SOFORT_SPAETER"),
    dateField("vne", "vne_4", "Arbeitseinstellung am"),
    codedField("vne", "vne_9", "Noch selbst\344ndig gehf\344hig?", 1, "#N_J"),
};
// vne_2 and vne_4 are the details that the two ALL01 rules require; their own field problems judge
// only the date form.
const ProblemRow kVneProblems[] = {
    ruleProblem("ALL50_vne", 1, kBodyTopic,
        "ALL50#2 Das Segment Verhalten nach dem Ereignis (vne) muss genau ein Mal vorkommen."),
    ruleProblem("ALL01_vne_1_vne_2", 1, "vne",
        "ALL01#2 Wenn der Unfall gemeldet worden ist, mu\337 auch das Meldedatum angegeben werden."),
    ruleProblem("ALL01_vne_3_vne_4", 1, "vne",
        "ALL01#2 Wurde die Arbeit nicht sofort eingestellt, mu\337 das Datum der Arbeitseinstellung angegeben werden."),
    fieldProblem("vne_1", "VNE_1#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'0' - Nein, '1' - Ja"),
    fieldProblem("vne_2", "VNE_2#2 Die Eingabe mu\337 ein Datum in dem Format TT.MM.JJJJ sein."),
    fieldProblem("vne_3", "VNE_3#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'0' - Sofort, '1' - Sp\344ter"),
    fieldProblem("vne_4", "VNE_4#2 Die Eingabe mu\337 ein Datum in dem Format TT.MM.JJJJ sein."),
    fieldProblem("vne_9", "VNE_9#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'0' - Nein, '1' - Ja"),
};
// The detail checks run before the field check of their detail.
const RuleCheck kVneChecks[] = {
    detailCheck("ALL01_vne_1_vne_2", "vne_1", kJa, "vne_2").runAfter("vne_1"),
    detailCheck("ALL01_vne_3_vne_4", "vne_3", kSpaeter, "vne_4").runAfter("vne_3"),
};
// The derived flow places each vne check by the field its runAfter names.
const SegmentRules kVneRules[] = {derivedFlow("vne", kVneChecks)};
// Exactly one vne in the body; zero or two report ALL50_vne.
const RuleCheck kVneBodyChecks[] = {
    currentFieldCheck("ALL50_vne", shapes::countNotExactly, "vne", 1),
};
const SegmentRow kVneSegment[] = {segment("vne")};

// ---------------------------------------------------------------------------
// bes

const FieldRow kBesFields[] = {
    helperMember("bes", kDatumTyp1Helper),
    codedField("bes", "bes_1", "Eintritt der Beschwerden", 1, "#SOFORT_SPAETER").required(),
    textField("bes", "bes_2", "Datum der Beschwerden", 10),
    textField("bes", "bes_3", "Beschwerden", 1000),
    codedField("bes", "bes_4", "gesch\344digte Seite", 1, "#RECHTS_LINKS_BEIDE").required(),
};
// ALL03_bes_2 accepts the three forms its message lists, matching the three branches
// pruefeDatumTyp1 takes, while the field problem of bes_2 speaks only of TT.MM.JJJJ.
const ProblemRow kBesProblems[] = {
    ruleProblem("ALL01_bes_1_bes_2", 1, "bes",
        "ALL01#2 Traten sp\344ter Beschwerden auf, mu\337 das Datum daf\374r angegeben werden."),
    ruleProblem("ALL03_bes_2", 1, "bes",
        "ALL03#2 Die Eingabe mu\337 ein Datum in dem Format TT.MM.JJJJ oder 00.MM.JJJJ oder 00.00.JJJJ sein."),
    ruleProblem("ALL50_bes", 1, kBodyTopic,
        "ALL50#2 Das Segment Beschwerden (bes) muss genau ein Mal vorkommen."),
    fieldProblem("bes_1", "BES_1#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'0' - Sofort, '1' - Sp\344ter"),
    fieldProblem("bes_2", "BES_2#2 Die Eingabe mu\337 ein Datum in dem Format TT.MM.JJJJ sein."),
    fieldProblem("bes_3", "BES_3#2 Die Eingabe darf h\366chstens 1000 Zeichen enthalten."),
    fieldProblem("bes_4", "BES_4#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'0' - rechts, '1' - links, '2' - beide"),
};
// The detail check runs after bes_3, not after its detail bes_2.
const RuleCheck kBesChecks[] = {
    typ1DateCheck("ALL03_bes_2", "bes_2"),
    detailCheck("ALL01_bes_1_bes_2", "bes_1", kSpaeter, "bes_2").runAfter("bes_3"),
};
// bes_2 is a text field of up to 10 characters rather than a date field, and within this file its
// date form is judged only by ALL03_bes_2. The helperMember row of kBesFields supplies the
// TB_datumtyp1 that typ1DateCheck declares through usesHelper.
const SegmentRules kBesRules[] = {derivedFlow("bes", kBesChecks)};
// With one bes whose bes_1 holds kSpaeter and whose bes_2 is empty, ALL01_bes_1_bes_2 reports in
// the segment while this count check stays silent.
const RuleCheck kBesBodyChecks[] = {
    currentFieldCheck("ALL50_bes", shapes::countNotExactly, "bes", 1),
};
const SegmentRow kBesSegment[] = {segment("bes")};

// ---------------------------------------------------------------------------
// uuk

const FieldRow kUukFields[] = {
    codedField("uuk", "uuk_1", "Unfallunabh\344ngige Erkrankungen", 1, "#N_J").required(),
    textField("uuk", "uuk_2", "An gesch\344digter(em) Schulter / Knie", 200),
    textField("uuk", "uuk_3", "An dem betroffenen Arm / Bein", 200),
    textField("uuk", "uuk_4", "An anderen Gelenken", 200),
    textField("uuk", "uuk_5", "Allgemeinerkrankungen", 200),
    textField("uuk", "uuk_8", "Auf der Gegenseite", 200),
};
// uuk has only the count rule and field problems; no rule ties uuk_1 to any of the text fields.
const ProblemRow kUukProblems[] = {
    ruleProblem("ALL50_uuk", 1, kBodyTopic,
        "ALL50#2 Das Segment Unfallunabh\344ngige Erkrankungen (uuk) muss genau ein Mal vorkommen."),
    fieldProblem("uuk_1", "UUK_1#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'0' - Nein, '1' - Ja"),
    fieldProblem("uuk_2", "UUK_2#2 Die Eingabe darf h\366chstens 200 Zeichen enthalten."),
    fieldProblem("uuk_3", "UUK_3#2 Die Eingabe darf h\366chstens 200 Zeichen enthalten."),
    fieldProblem("uuk_4", "UUK_4#2 Die Eingabe darf h\366chstens 200 Zeichen enthalten."),
    fieldProblem("uuk_5", "UUK_5#2 Die Eingabe darf h\366chstens 200 Zeichen enthalten."),
    fieldProblem("uuk_8", "UUK_8#2 Die Eingabe darf h\366chstens 200 Zeichen enthalten."),
};
// The six fields by number, whichever five the structure admits.
const FlowStep kUukFlow[] = {
    fieldCheck("uuk_1"), fieldCheck("uuk_2"), fieldCheck("uuk_3"),
    fieldCheck("uuk_4"), fieldCheck("uuk_5"), fieldCheck("uuk_8"),
};
// uuk has no checks, so explicitFlow takes its flow as written in kUukFlow.
const SegmentRules kUukRules[] = {explicitFlow("uuk", kUukFlow)};
// Exactly one uuk in the body; zero or two report ALL50_uuk.
const RuleCheck kUukBodyChecks[] = {
    currentFieldCheck("ALL50_uuk", shapes::countNotExactly, "uuk", 1),
};
const SegmentRow kUukSegment[] = {segment("uuk")};

// ---------------------------------------------------------------------------
// spb

const FieldRow kSpbFields[] = {
    codedField("spb", "spb_1", "Sportliche Bet\344tigung", 1, "#N_J").required(),
    textField("spb", "spb_2", "Sportliche Bet\344tigung, welche", 200),
};
// spb_2 is the detail that ALL01_spb_1_spb_2 requires when spb_1 holds the kJa entry.
const ProblemRow kSpbProblems[] = {
    ruleProblem("ALL50_spb", 1, kBodyTopic,
        "ALL50#2 Das Segment Sportliche Bet\344tigung (spb) muss genau ein Mal vorkommen."),
    ruleProblem("ALL01_spb_1_spb_2", 1, "spb",
        "ALL01#2 Wurde angegeben, da\337 eine sportliche Bet\344tigung ausge\374bt wurde, mu\337 diese auch angegeben werden."),
    fieldProblem("spb_1", "SPB_1#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'0' - Nein, '1' - Ja"),
    fieldProblem("spb_2", "SPB_2#2 Die Eingabe darf h\366chstens 200 Zeichen enthalten."),
};
const RuleCheck kSpbChecks[] = {
    detailCheck("ALL01_spb_1_spb_2", "spb_1", kJa, "spb_2"),
};
// derivedFlow over the single detail check, as for gew and wme.
const SegmentRules kSpbRules[] = {derivedFlow("spb", kSpbChecks)};
const RuleCheck kSpbBodyChecks[] = {
    currentFieldCheck("ALL50_spb", shapes::countNotExactly, "spb", 1),
};
const SegmentRow kSpbSegment[] = {segment("spb")};

// ---------------------------------------------------------------------------
// bfb

const FieldRow kBfbFields[] = {
    codedField("bfb", "bfb_3", "Belastende T\344tigkeit", 1, "#N_J").required(),
    textField("bfb", "bfb_4", "Wodurch und wie lange", 200),
};
// bfb pairs the question bfb_3 with the text bfb_4, but no ALL01 rule ties them, so bfb_4 may stay
// empty whatever bfb_3 holds.
const ProblemRow kBfbProblems[] = {
    ruleProblem("ALL50_bfb", 1, kBodyTopic,
        "ALL50#2 Das Segment Berufliche Bet\344tigung (bfb) muss genau ein Mal vorkommen."),
    fieldProblem("bfb_3", "BFB_3#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'0' - Nein, '1' - Ja"),
    fieldProblem("bfb_4", "BFB_4#2 Die Eingabe darf h\366chstens 200 Zeichen enthalten."),
};
// The only check of bfb; with no segment checks, its part carries no segment rules.
const RuleCheck kBfbBodyChecks[] = {
    currentFieldCheck("ALL50_bfb", shapes::countNotExactly, "bfb", 1),
};
const SegmentRow kBfbSegment[] = {segment("bfb")};

// ---------------------------------------------------------------------------
// bbv

const FieldRow kBbvFields[] = {
    textField("bbv", "bbv_1", "Behandlungsvorschl\344ge", 200).required(),
};
// bbv_1 is required by its field row, and the count rule is the only rule problem.
const ProblemRow kBbvProblems[] = {
    ruleProblem("ALL50_bbv", 1, kBodyTopic,
        "ALL50#2 Das Segment Behandlung bzw. Behandlungsvorschl\344ge (bbv) muss genau ein Mal vorkommen."),
    fieldProblem("bbv_1", "BBV_1#2 Die Eingabe darf h\366chtens 200 Zeichen enthalten."),
};
const RuleCheck kBbvBodyChecks[] = {
    currentFieldCheck("ALL50_bbv", shapes::countNotExactly, "bbv", 1),
};
const SegmentRow kBbvSegment[] = {segment("bbv")};

// ---------------------------------------------------------------------------
// wme

const FieldRow kWmeFields[] = {
    codedField("wme", "wme_1", "Weitere Ma\337nahmen erforderlich", 1, "#N_J").required(),
    textField("wme", "wme_2", "Weitere Ma\337nahmen, welche", 200),
};
// wme follows the spb pattern: one question, one detail and one ALL01 rule.
const ProblemRow kWmeProblems[] = {
    ruleProblem("ALL50_wme", 1, kBodyTopic,
        "ALL50#2 Das Segment Weitere Ma\337nahmen erforderlich (wme) muss genau ein Mal vorkommen."),
    ruleProblem("ALL01_wme_1_wme_2", 1, "wme",
        "ALL01#2 Sind weitere Ma\337nahmen erforderlich, m\374ssen diese auch genannt werden."),
    fieldProblem("wme_1", "WME_1#2 Die Eingabe mu\337 eine einstellige Zahl sein.", "'0' - Nein, '1' - Ja"),
    fieldProblem("wme_2", "WME_2#2 Die Eingabe darf h\366chstens 200 Zeichen enthalten."),
};
// If wme_1 holds the kJa entry and wme_2 is empty, ALL01_wme_1_wme_2 reports against wme_2.
const RuleCheck kWmeChecks[] = {
    detailCheck("ALL01_wme_1_wme_2", "wme_1", kJa, "wme_2"),
};
const SegmentRules kWmeRules[] = {derivedFlow("wme", kWmeChecks)};
const RuleCheck kWmeBodyChecks[] = {
    currentFieldCheck("ALL50_wme", shapes::countNotExactly, "wme", 1),
};
const SegmentRow kWmeSegment[] = {segment("wme")};

// ---------------------------------------------------------------------------
// wub

const FieldRow kWubFields[] = {
    textField("wub", "wub_1", "Welche Unterlagen", 200).required(),
};
// Unlike the other segments here, wub may be absent: both its message and its count check allow 0
// or 1.
const ProblemRow kWubProblems[] = {
    ruleProblem("ALL50_wub", 1, kBodyTopic,
        "ALL50#2 Das Segment Welche Unterlagen zu beschaffen (wub) muss 0 bis 1 Mal vorkommen."),
    fieldProblem("wub_1", "WUB_1#2 Die Eingabe darf h\366chstens 200 Zeichen enthalten."),
};
// countOutside with low 0 and high 1: no wub or one wub passes, and two or more report ALL50_wub.
const RuleCheck kWubBodyChecks[] = {
    currentFieldCheck("ALL50_wub", shapes::countOutside, "wub", 0, 1),
};
const SegmentRow kWubSegment[] = {segment("wub")};
}  // namespace

// Each part bundles its rows for a rule set to include. anl brings no value lists and no segment
// rules, since it has neither coded fields nor segment checks.
const RuleSetPart kAnl = RuleSetPart{}
                             .withSegments(kAnlSegment)
                             .withFields(kAnlFields)
                             .withProblems(kAnlProblems)
                             .withBodyChecks(kAnlBodyChecks);

// gew brings every kind of row: segment, fields, the N_J list, problems, derived segment rules and
// the count check.
const RuleSetPart kGew = RuleSetPart{}
                             .withSegments(kGewSegment)
                             .withFields(kGewFields)
                             .withValueLists(kYesNoLists)
                             .withProblems(kGewProblems)
                             .withSegmentRules(kGewRules)
                             .withBodyChecks(kGewBodyChecks);

// The two lists of vne, N_J and SOFORT_SPAETER, come from kVneLists.
const RuleSetPart kVne = RuleSetPart{}
                             .withSegments(kVneSegment)
                             .withFields(kVneFields)
                             .withValueLists(kVneLists)
                             .withProblems(kVneProblems)
                             .withSegmentRules(kVneRules)
                             .withBodyChecks(kVneBodyChecks);

// bes brings SOFORT_SPAETER and RECHTS_LINKS_BEIDE but not N_J.
const RuleSetPart kBes = RuleSetPart{}
                             .withSegments(kBesSegment)
                             .withFields(kBesFields)
                             .withValueLists(kBesLists)
                             .withProblems(kBesProblems)
                             .withSegmentRules(kBesRules)
                             .withBodyChecks(kBesBodyChecks);

// The segment rules of uuk are its written-out flow, not a derived one.
const RuleSetPart kUuk = RuleSetPart{}
                             .withSegments(kUukSegment)
                             .withFields(kUukFields)
                             .withValueLists(kYesNoLists)
                             .withProblems(kUukProblems)
                             .withSegmentRules(kUukRules)
                             .withBodyChecks(kUukBodyChecks);

// spb is built like gew, with a single detail check.
const RuleSetPart kSpb = RuleSetPart{}
                             .withSegments(kSpbSegment)
                             .withFields(kSpbFields)
                             .withValueLists(kYesNoLists)
                             .withProblems(kSpbProblems)
                             .withSegmentRules(kSpbRules)
                             .withBodyChecks(kSpbBodyChecks);

// bfb brings N_J for bfb_3 but no segment rules.
const RuleSetPart kBfb = RuleSetPart{}
                             .withSegments(kBfbSegment)
                             .withFields(kBfbFields)
                             .withValueLists(kYesNoLists)
                             .withProblems(kBfbProblems)
                             .withBodyChecks(kBfbBodyChecks);

// bbv has no coded field, hence no value lists, and no segment rules.
const RuleSetPart kBbv = RuleSetPart{}
                             .withSegments(kBbvSegment)
                             .withFields(kBbvFields)
                             .withProblems(kBbvProblems)
                             .withBodyChecks(kBbvBodyChecks);

// wme is built like spb.
const RuleSetPart kWme = RuleSetPart{}
                             .withSegments(kWmeSegment)
                             .withFields(kWmeFields)
                             .withValueLists(kYesNoLists)
                             .withProblems(kWmeProblems)
                             .withSegmentRules(kWmeRules)
                             .withBodyChecks(kWmeBodyChecks);

// wub, like bbv, brings only segment, field, problem and count rows.
const RuleSetPart kWub = RuleSetPart{}
                             .withSegments(kWubSegment)
                             .withFields(kWubFields)
                             .withProblems(kWubProblems)
                             .withBodyChecks(kWubBodyChecks);
}  // namespace common
}  // namespace kavrel
