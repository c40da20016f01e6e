// DABE's own rule checks: their conditions, the checks of its own segments,
// of the body and of the root, and the rows in which it differs from the
// shared parts. Weights and texts are in the problem catalogue
// (problems_table.cpp).
#include "dabe.h"
#include "tables.h"

#include "../common/scope.h"
#include "../common/segments.h"
#include "../common/shapes.h"

namespace DABE_22_2_01 {

using namespace kavrel;
using common::kJa;
using common::kNein;

namespace {

// The list entries the conditions compare with, by value key.
constexpr const char* kKeineBehandlungUv = "#ART_DER_BEHANDLUNG.'keine Behandlung zu Lasten der UV.'";
constexpr const char* kAllgemeineBehandlung = "#ART_DER_BEHANDLUNG_BESONDERE.'allgemeine Behandlung'";
constexpr const char* kBesondereBehandlung = "#ART_DER_BEHANDLUNG_BESONDERE.'besondere Behandlung'";
constexpr const char* kKeineBehandlungGesUv =
    "#ART_DER_BEHANDLUNG_BESONDERE.'keine Behandlung zu Lasten der ges. UV'";
constexpr const char* kHeilbehandlungEingeleitet =
    "#ART_DER_BEHANDLUNG_BESONDERE.'besondere Heilbehandlung eingeleitet'";
constexpr const char* kHeilbehandlungEinleiten =
    "#ART_DER_BEHANDLUNG_BESONDERE.'besondere Heilbehandlung einleiten'";
constexpr const char* kAmbulant = "#BEHANDLUNGSTYP.'ambulant'";
const char* const kValueKeys[] = {
    kJa, kNein, common::kUnknownListJa, kKeineBehandlungUv, kAllgemeineBehandlung, kBesondereBehandlung,
    kKeineBehandlungGesUv, kHeilbehandlungEingeleitet, kHeilbehandlungEinleiten, kAmbulant,
};

// ---------------------------------------------------------------------------
// Conditions of the segment checks

bool ALL02_beh_1_beh_2(CheckScope& s)
{
    return shapes::holds(s, "beh_1", kKeineBehandlungGesUv) && s.filled(s.value("beh_2"));
}

// beh_1 takes the codes 1 to 5, but 4 and 5 are no longer allowed.
bool ALL15_beh_1(CheckScope& s)
{
    return s.filled(s.value("beh_1")) && s.eq(s.length(s.value("beh_1")), s.number(1)) &&
           (s.isCode(s.value("beh_1"), kHeilbehandlungEingeleitet) ||
            s.isCode(s.value("beh_1"), kHeilbehandlungEinleiten));
}

bool BEH01_beh_1_beh_2(CheckScope& s)
{
    return shapes::holds(s, "beh_1", kAllgemeineBehandlung) &&
           (s.empty(s.value("beh_2")) ||
            (s.filled(s.value("beh_2")) && s.ne(s.value("beh_2"), s.classificationByValue(kAmbulant))));
}

bool BEH02_beh_1_beh_2(CheckScope& s)
{
    return shapes::holds(s, "beh_1", kBesondereBehandlung) && s.empty(s.value("beh_2"));
}

// ---------------------------------------------------------------------------
// Rule properties and conditions of the body

// The rule property ANZ_BEH_UNGUELTIG of the body: beh does not occur
// exactly once.
pl::Value* ANZ_BEH_UNGUELTIG(CheckScope& s) { return shapes::countNotOneProperty(s, "ANZ_BEH_UNGUELTIG", "beh"); }

bool ALL50_beh(CheckScope& s) { return CheckScope::isTrue(ANZ_BEH_UNGUELTIG(s)); }

bool ALL01_afb_1_afb_4(CheckScope& s)
{
    return s.filled(s.value("afb", 0, "afb_1")) && s.isCode(s.value("afb", 0, "afb_1"), kNein) &&
           s.empty(s.value("afb", 0, "afb_4"));
}

bool ALL01_afb_1_afb_7_afb_8(CheckScope& s)
{
    return s.filled(s.value("afb", 0, "afb_1")) && s.filled(s.value("afb", 0, "afb_8")) &&
           s.isCode(s.value("afb", 0, "afb_1"), kNein) && s.isCode(s.value("afb", 0, "afb_8"), kNein) &&
           s.empty(s.value("afb", 0, "afb_7"));
}

bool ALL01_afb_8(CheckScope& s)
{
    return s.empty(s.value("afb", 0, "afb_8")) && s.isCode(s.value("afb", 0, "afb_1"), kNein);
}

bool AFB86_afb_1_afb_7_afb_8(CheckScope& s)
{
    return s.filled(s.value("afb", 0, "afb_1")) && s.isCode(s.value("afb", 0, "afb_1"), kNein) &&
           s.empty(s.value("afb", 0, "afb_7")) && s.filled(s.value("afb", 0, "afb_8")) &&
           !s.isCode(s.value("afb", 0, "afb_8"), kJa);
}

bool ALL01_vav_1(CheckScope& s)
{
    return s.eq(s.count("vav"), s.number(1)) && s.empty(s.value("vav", 0, "vav_1"));
}

// beh_6 must be a date of its own, unlike the arrival date.
bool ALL06_beh_6_uvt_4(CheckScope& s)
{
    return common::dateBeforeAccident(s, "beh", "beh_6", ANZ_BEH_UNGUELTIG, common::DateForm::Date);
}

// ---------------------------------------------------------------------------
// Checks of DABE's own segments; their flows run the fields in structure
// order, each followed by its checks.

const RuleCheck kBedChecks[] = {
    detailCheck("ALL01_bed_1_bed_2", "bed_1", kJa, "bed_2"),
};

const RuleCheck kBefChecks[] = {
    detailCheck("ALL01_bef_2_bef_3", "bef_2", common::kUnknownListJa, "bef_3"),
};

// The checks of the treatment type follow beh_2, those of a referral's
// address (beh_7 to beh_10, asked for by beh_14) beh_14.
const RuleCheck kBehChecks[] = {
    mainFieldCheck("ALL15_beh_1", "beh_1", ALL15_beh_1),
    // Looks its entry up in ART_DER_BEHANDLUNG, unlike the other checks of
    // beh_1; both entries have the code '3'.
    detailCheck("ALL01_beh_1_beh_15", "beh_1", kKeineBehandlungUv, "beh_15"),
    mainFieldCheck("BEH01_beh_1_beh_2", "beh_1", BEH01_beh_1_beh_2).runAfter("beh_2"),
    mainFieldCheck("BEH02_beh_1_beh_2", "beh_1", BEH02_beh_1_beh_2).runAfter("beh_2"),
    mainFieldCheck("ALL02_beh_1_beh_2", "beh_1", ALL02_beh_1_beh_2).runAfter("beh_2"),
    detailCheck("ALL01_beh_1_beh_3", "beh_1", kAllgemeineBehandlung, "beh_3"),
    detailCheck("ALL01_beh_7_beh_14", "beh_14", kJa, "beh_7").runAfter("beh_14"),
    detailCheck("ALL01_beh_8_beh_14", "beh_14", kJa, "beh_8").runAfter("beh_14"),
    detailCheck("ALL01_beh_9_beh_14", "beh_14", kJa, "beh_9").runAfter("beh_14"),
    detailCheck("ALL01_beh_10_beh_14", "beh_14", kJa, "beh_10").runAfter("beh_14"),
};

const RuleCheck kEbhChecks[] = {
    typ1DateCheck("ALL03_ebh_1", "ebh_1"),
};

// The consultant's address, asked for by kon_7.
const RuleCheck kKonChecks[] = {
    detailCheck("ALL01_kon_2_kon_7", "kon_7", kJa, "kon_2"),
    detailCheck("ALL01_kon_3_kon_7", "kon_7", kJa, "kon_3"),
    detailCheck("ALL01_kon_4_kon_7", "kon_7", kJa, "kon_4"),
    detailCheck("ALL01_kon_5_kon_7", "kon_7", kJa, "kon_5"),
};

// A time's rule check runs only when the field passed its own check.
const RuleCheck kUfdChecks[] = {
    timeCheck("ALL03_ufd_1", "ufd_1").chainedToPrevious(),
    timeCheck("ALL03_ufd_2", "ufd_2").chainedToPrevious(),
    timeCheck("ALL03_ufd_3", "ufd_3").chainedToPrevious(),
};

const SegmentRules kSegmentRules[] = {
    derivedFlow("afb"),
    derivedFlow("bed", kBedChecks),
    derivedFlow("bef", kBefChecks),
    derivedFlow("beh", kBehChecks),
    derivedFlow("ebh", kEbhChecks),
    derivedFlow("kon", kKonChecks),
    derivedFlow("tdh"),
    derivedFlow("ufd", kUfdChecks),
    derivedFlow("wbe"),
};

// Occurrence checks (current-field writer) and cross-segment checks (indexed
// writer) of the body; those of the shared segments come with them.
const RuleCheck kBodyChecks[] = {
    currentFieldCheck("ALL50_ufd", shapes::countOutside, "ufd", 0, 1),
    currentFieldCheck("ALL50_ebh", shapes::countOutside, "ebh", 0, 1),
    currentFieldCheck("ALL50_bef", shapes::countNotExactly, "bef", 1),
    currentFieldCheck("ALL50_tdh", shapes::countNotExactly, "tdh", 1),
    currentFieldCheck("ALL50_bed", shapes::countNotExactly, "bed", 1),
    currentFieldCheck("ALL50_beh", ALL50_beh),
    indexedCheck("ALL06_beh_6_uvt_4", "beh", "beh_6", ALL06_beh_6_uvt_4).runAfterLoopOf("beh"),
    currentFieldCheck("ALL50_afb", shapes::countNotExactly, "afb", 1),
    indexedCheck("ALL01_afb_1_afb_4", "afb", "afb_4", ALL01_afb_1_afb_4).runAfterLoopOf("afb"),
    indexedCheck("ALL01_afb_1_afb_7_afb_8", "afb", "afb_7", ALL01_afb_1_afb_7_afb_8).runAfterLoopOf("afb"),
    indexedCheck("ALL01_afb_8", "afb", "afb_8", ALL01_afb_8).runAfterLoopOf("afb"),
    indexedCheck("AFB86_afb_1_afb_7_afb_8", "afb", "afb_8", AFB86_afb_1_afb_7_afb_8).runAfterLoopOf("afb"),
    currentFieldCheck("ALL50_kon", shapes::countNotExactly, "kon", 1),
    currentFieldCheck("ALL01_vav_1", ALL01_vav_1).runAfterLoopOf("vav"),
    currentFieldCheck("ALL50_wbe", shapes::countOutside, "wbe", 0, 1),
};

const RuleCheck kRootChecks[] = {
    currentFieldCheck("ALL50_dabe", shapes::countNotExactly, "dabe", 1),
};

// DABE counts uvt and eti through their rule properties, which the date
// orders ask too, and requires vav exactly once.
const RuleCheck kOverriddenBodyChecks[] = {
    common::kAll50UvtThroughProperty,
    common::kAll50EtiThroughProperty,
    currentFieldCheck("ALL50_vav", shapes::countNotExactly, "vav", 1),
};

}  // namespace

const RuleSetPart kOwnPart = {
    kOwnSegments, kOwnFields, kOwnValueLists, kOwnProblems, kSegmentRules, kBodyChecks, kRootChecks, kValueKeys,
};

const RuleSetPart kOverridePart = RuleSetPart{}.withBodyChecks(kOverriddenBodyChecks);

}  // namespace DABE_22_2_01
