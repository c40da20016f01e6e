// The rule checks of VERB's own segments and of its body: their conditions,
// the segment flows that call them, the occurrence and cross-segment checks
// of the body and the two checks of the root. Weights and texts are in the
// problem catalogue (problems_table.cpp).
#include "verb.h"

#include "../common/scope.h"
#include "../common/segments.h"
#include "../common/shapes.h"
#include "tables.h"

namespace VERB_22_2_01 {

using namespace kavrel;
using common::kJa;
using common::kNein;

namespace {

// The value-list entries the conditions name by their texts.
constexpr const char* kDoubtsBecause = "#BEDENKEN_TAETIGKEIT_AUSUEBBAR.'ja, weil'";
constexpr const char* kNotYetJudgeable = "#BEDENKEN_TAETIGKEIT_AUSUEBBAR.'derzeit nicht zu beurteilen, weil'";
constexpr const char* kStillUnfit = "#ARBEITSFAEHIGKEIT.'weiter arbeitsunf\344hig'";
const char* const kValueKeys[] = {kJa, kNein, kDoubtsBecause, kNotYetJudgeable, kStillUnfit};

// ---------------------------------------------------------------------------
// Presence checks within one segment element. Most read "the trigger is
// given and has this code, and the dependent field is missing": the
// template's detail checks; the others are conditions of their own.

bool ALL01_adb_2_adb_3(CheckScope& s) { return s.filled(s.value("adb_2")) && s.empty(s.value("adb_3")); }

bool ALL01_nah_1_nah_13(CheckScope& s)
{
    return s.empty(s.value("nah_13")) && s.isCode(s.value("nah_1"), kJa);
}

bool ALL01_nah_1_nah_7_nah_12(CheckScope& s)
{
    return s.filled(s.value("nah_1")) && s.filled(s.value("nah_7")) && s.isCode(s.value("nah_7"), kNein) &&
           s.isCode(s.value("nah_1"), kJa) && s.empty(s.value("nah_12"));
}

bool ALL01_nah_7_nah_1(CheckScope& s)
{
    return s.filled(s.value("nah_1")) && s.empty(s.value("nah_7")) && s.isCode(s.value("nah_1"), kJa);
}

bool ALL01_nbh_1_nbh_11(CheckScope& s)
{
    return s.isCode(s.value("nbh_1"), kJa) && s.empty(s.value("nbh_11"));
}

// ---------------------------------------------------------------------------
// Segment checks. The segments run their fields in structure order, each
// followed by its checks, except nah and nbh, whose flows run a few fields
// earlier than the structure lists them (nah_12 before nah_14, nbh_11 right
// after nbh_15).

const RuleCheck kAdbChecks[] = {
    mainFieldCheck("ALL01_adb_2_adb_3", "adb_3", ALL01_adb_2_adb_3),
    detailCheck("ALL01_adb_4_adb_5", "adb_4", kJa, "adb_5"),
    detailCheck("ALL01_adb_4_adb_6", "adb_4", kJa, "adb_6"),
};

const RuleCheck kBhiChecks[] = {
    detailCheck("ALL01_bhi_3_bhi_4", "bhi_3", kJa, "bhi_4"),
    detailCheck("ALL01_bhi_5_bhi_6", "bhi_5", kJa, "bhi_6"),
    detailCheck("ALL01_bhi_7_bhi_8", "bhi_7", kJa, "bhi_8"),
    detailCheck("ALL01_bhi_9_bhi_10", "bhi_9", kDoubtsBecause, "bhi_10"),
    detailCheck("ALL01_bhi_9_bhi_13", "bhi_9", kNotYetJudgeable, "bhi_13"),
};

const RuleCheck kNahChecks[] = {
    currentFieldCheck("ALL01_nah_1_nah_13", ALL01_nah_1_nah_13),
    detailCheck("ALL01_nah_1_nah_14", "nah_1", kJa, "nah_14"),
    mainFieldCheck("ALL01_nah_1_nah_7_nah_12", "nah_12", ALL01_nah_1_nah_7_nah_12),
    detailCheck("ALL01_nah_2_nah_13", "nah_13", kJa, "nah_2"),
    detailCheck("ALL01_nah_3_nah_13", "nah_13", kJa, "nah_3"),
    detailCheck("ALL01_nah_4_nah_13", "nah_13", kJa, "nah_4"),
    detailCheck("ALL01_nah_5_nah_13", "nah_13", kJa, "nah_5"),
    mainFieldCheck("ALL01_nah_7_nah_1", "nah_7", ALL01_nah_7_nah_1),
};
const FlowStep kNahFlow[] = {
    fieldCheck("nah_1"),  fieldCheck("nah_12"), check("ALL01_nah_1_nah_7_nah_12"),
    fieldCheck("nah_14"), check("ALL01_nah_1_nah_14"), fieldCheck("nah_2"),
    fieldCheck("nah_3"),  fieldCheck("nah_4"), fieldCheck("nah_5"),
    fieldCheck("nah_6"),  fieldCheck("nah_7"), check("ALL01_nah_7_nah_1"),
    fieldCheck("nah_8"),  fieldCheck("nah_13"), check("ALL01_nah_1_nah_13"),
    check("ALL01_nah_2_nah_13"), check("ALL01_nah_3_nah_13"), check("ALL01_nah_4_nah_13"),
    check("ALL01_nah_5_nah_13"),
};

const RuleCheck kNbhChecks[] = {
    detailCheck("ALL01_nbh_13_nbh_14", "nbh_13", kStillUnfit, "nbh_14"),
    mainFieldCheck("ALL01_nbh_1_nbh_11", "nbh_11", ALL01_nbh_1_nbh_11),
    detailCheck("ALL01_nbh_1_nbh_12", "nbh_1", kJa, "nbh_12"),
    detailCheck("ALL01_nbh_1_nbh_13", "nbh_1", kJa, "nbh_13"),
    detailCheck("ALL01_nbh_1_nbh_15", "nbh_1", kJa, "nbh_15"),
    detailCheck("ALL01_nbh_6_nbh_11", "nbh_11", kJa, "nbh_6"),
    detailCheck("ALL01_nbh_7_nbh_11", "nbh_11", kJa, "nbh_7"),
    detailCheck("ALL01_nbh_8_nbh_11", "nbh_11", kJa, "nbh_8"),
    detailCheck("ALL01_nbh_9_nbh_11", "nbh_11", kJa, "nbh_9"),
};
const FlowStep kNbhFlow[] = {
    fieldCheck("nbh_1"),  fieldCheck("nbh_12"), check("ALL01_nbh_1_nbh_12"),
    fieldCheck("nbh_13"), check("ALL01_nbh_1_nbh_13"), fieldCheck("nbh_14"),
    check("ALL01_nbh_13_nbh_14"), fieldCheck("nbh_15"), check("ALL01_nbh_1_nbh_15"),
    fieldCheck("nbh_11"), check("ALL01_nbh_1_nbh_11"), fieldCheck("nbh_6"),
    check("ALL01_nbh_6_nbh_11"), fieldCheck("nbh_7"), check("ALL01_nbh_7_nbh_11"),
    fieldCheck("nbh_8"),  check("ALL01_nbh_8_nbh_11"), fieldCheck("nbh_9"),
    check("ALL01_nbh_9_nbh_11"), fieldCheck("nbh_10"),
};

const RuleCheck kRmaChecks[] = {
    detailCheck("ALL01_rma_1_rma_2", "rma_1", kJa, "rma_2"),
    detailCheck("ALL01_rma_1_rma_3", "rma_1", kJa, "rma_3"),
    detailCheck("ALL01_rma_1_rma_4", "rma_1", kJa, "rma_4"),
};

// ---------------------------------------------------------------------------
// Conditions of the body checks

// The one element of `segment` has `field` given with the code `key`.
bool onlyElementHasCode(CheckScope& s, const char* segment, const char* field, const char* key)
{
    return s.eq(s.count(segment), s.number(1)) && s.filled(s.value(segment, 0, field)) &&
           s.isCode(s.value(segment, 0, field), key);
}

bool onlyElementLacksCode(CheckScope& s, const char* segment, const char* field, const char* key)
{
    return s.eq(s.count(segment), s.number(1)) && s.filled(s.value(segment, 0, field)) &&
           s.ne(s.value(segment, 0, field), s.classificationByValue(key));
}

bool NAH14_nah_1_nbh_1(CheckScope& s)
{
    return onlyElementHasCode(s, "nah", "nah_1", kJa) && onlyElementLacksCode(s, "nbh", "nbh_1", kNein);
}

bool NAH14_nah_1_nbh_1_nein(CheckScope& s)
{
    return onlyElementHasCode(s, "nah", "nah_1", kNein) && onlyElementHasCode(s, "nbh", "nbh_1", kNein);
}

bool NBH12_nbh_1_nah_1(CheckScope& s)
{
    return onlyElementHasCode(s, "nbh", "nbh_1", kJa) && onlyElementLacksCode(s, "nah", "nah_1", kNein);
}

bool NBH12_nbh_1_nah_1_nein(CheckScope& s)
{
    return onlyElementHasCode(s, "nbh", "nbh_1", kNein) && onlyElementHasCode(s, "nah", "nah_1", kNein);
}

// Special treatment is chosen and the segment named in the check's
// definition lacks its element or, in its one element, the main field.
// Only ALL55_nbh_1_tve_1 tests nbh_1 for presence first; its outcome is the
// same, since an empty value equals no list entry.
bool specialTreatmentWithout(CheckScope& s, bool presenceFirst)
{
    const RuleCheck& c = s.check();
    return s.eq(s.count("nbh"), s.number(1)) &&
           (!presenceFirst || s.filled(s.value("nbh", 0, "nbh_1"))) &&
           s.isCode(s.value("nbh", 0, "nbh_1"), kJa) &&
           (s.eq(s.count(c.refSegment), s.number(0)) ||
            (s.eq(s.count(c.refSegment), s.number(1)) && s.empty(s.value(c.refSegment, 0, c.refField))));
}

bool ALL55_nbh_1_tve_1(CheckScope& s) { return specialTreatmentWithout(s, true); }
bool ALL55(CheckScope& s) { return specialTreatmentWithout(s, false); }

const SegmentRules kSegmentRules[] = {
    derivedFlow("adb", kAdbChecks),
    derivedFlow("bhi", kBhiChecks),
    explicitFlow("nah", kNahFlow, kNahChecks),
    explicitFlow("nbh", kNbhFlow, kNbhChecks),
    derivedFlow("rma", kRmaChecks),
    derivedFlow("tve"),
};

// Occurrence checks and cross-segment checks of the body, besides those
// the shared segments bring. The writers of nine cross-segment checks take
// a field of element 0 of another segment; every other body check writes
// without a reference field.
const RuleCheck kBodyChecks[] = {
    currentFieldCheck("ALL50_adb", shapes::countNotExactly, "adb", 1),
    currentFieldCheck("ALL50_bhi", shapes::countOutside, "bhi", 0, 1),
    currentFieldCheck("ALL50_nah", shapes::countNotExactly, "nah", 1),
    currentFieldCheck("ALL50_nbh", shapes::countNotExactly, "nbh", 1),
    currentFieldCheck("ALL50_rma", shapes::countOutside, "rma", 0, 1),
    currentFieldCheck("ALL50_tve", shapes::countOutside, "tve", 0, 1),
    indexedCheck("ALL55_nbh_1_bhi_1", "bhi", "bhi_1", ALL55).runAfterLoopOf("bhi"),
    indexedCheck("ALL55_nbh_1_bhi_3", "bhi", "bhi_3", ALL55).runAfterLoopOf("bhi"),
    indexedCheck("ALL55_nbh_1_bhi_5", "bhi", "bhi_5", ALL55).runAfterLoopOf("bhi"),
    indexedCheck("ALL55_nbh_1_bhi_7", "bhi", "bhi_7", ALL55).runAfterLoopOf("bhi"),
    indexedCheck("ALL55_nbh_1_rma_1", "rma", "rma_1", ALL55).runAfterLoopOf("rma"),
    indexedCheck("ALL55_nbh_1_tve_1", "tve", "tve_1", ALL55_nbh_1_tve_1).runAfterLoopOf("tve"),
    indexedCheck("ALL55_nbh_1_tve_6", "tve", "tve_6", ALL55).runAfterLoopOf("tve"),
    indexedCheck("ALL55_nbh_1_vav_1", "vav", "vav_1", ALL55).runAfterLoopOf("vav"),
    indexedCheck("NAH14_nah_1_nbh_1", "nah", "nah_1", NAH14_nah_1_nbh_1).runBeforeLoopOf("nah"),
    currentFieldCheck("NAH14_nah_1_nbh_1_nein", NAH14_nah_1_nbh_1_nein).runBeforeLoopOf("nah"),
    currentFieldCheck("NBH12_nbh_1_nah_1", NBH12_nbh_1_nah_1).runBeforeLoopOf("nbh"),
    currentFieldCheck("NBH12_nbh_1_nah_1_nein", NBH12_nbh_1_nah_1_nein).runBeforeLoopOf("nbh"),
};

const RuleCheck kRootChecks[] = {
    currentFieldCheck("ALL50_verb", shapes::countNotExactly, "verb", 1),
};

// Where VERB differs from the shared parts: the occurrence checks of uvt
// and eti ask their properties; the date order of eti and uvt reads the
// arrival date first and, like UVT41 and the invoice checks of sri and rel,
// writes without a reference field.
const RuleCheck kOverriddenBodyChecks[] = {
    common::kAll50UvtThroughProperty,
    common::kAll50EtiThroughProperty,
    common::kArrivalAfterAccidentReadingArrivalFirst,
    noReferenceFieldOf("UVT41_uvt_4_vin_9"),
    noReferenceFieldOf("ALL01_rel_5_sri_2"),
    noReferenceFieldOf("ALL01_rel_6_sri_2"),
    noReferenceFieldOf("ALL01_rel_7_sri_2"),
    noReferenceFieldOf("ALL50_kto_sri_2_R1"),
    noReferenceFieldOf("ALL50_kto_sri_2_R2_R3"),
};

}  // namespace

const RuleSetPart kOwnPart = {
    kOwnSegments, kOwnFields, kOwnValueLists, kOwnProblems, kSegmentRules, kBodyChecks, kRootChecks, kValueKeys,
};

const RuleSetPart kOverridePart = RuleSetPart{}.withBodyChecks(kOverriddenBodyChecks);

}  // namespace VERB_22_2_01
