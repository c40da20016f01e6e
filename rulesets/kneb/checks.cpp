// KNEB's own checks: those of the findings bnd, its flow, and the checks of
// the body and the root that are KNEB's alone. Weights and texts are in the
// problem catalogue (problems_table.cpp).
#include "kneb.h"

#include "../common/scope.h"
#include "../common/segments.h"
#include "../common/shapes.h"
#include "tables.h"

namespace KNEB_22_2_01 {

using namespace kavrel;
using common::kJa;

namespace {

constexpr const char* kVeraendert = "#NORMAL_VERAENDERT.'ver\344ndert'";
constexpr const char* kNichtPruefbar = "#VORDERE_HINTERE_NICHT_PRUEFBAR.'nicht pr\374fbar'";

// The findings run by the numbers of their fields, which is neither the
// structure order nor the member order; the check of the punctate's nature
// comes last.
const RuleCheck kBndChecks[] = {
    detailCheck("ALL01_bnd_12_bnd_13", "bnd_12", kJa, "bnd_13"),
    detailCheck("ALL01_bnd_17_bnd_18", "bnd_17", kVeraendert, "bnd_18"),
    detailCheck("ALL01_bnd_1_bnd_2", "bnd_1", kJa, "bnd_2"),
    detailCheck("ALL01_bnd_21_bnd_22", "bnd_21", kJa, "bnd_22"),
    // Joint noises on both sides need the answer whether they are equally
    // strong.
    pairDetailCheck("ALL01_bnd_23_bnd_24_bnd_25", "bnd_23", "bnd_24", kJa, "bnd_25"),
    detailCheck("ALL01_bnd_37_bnd_38", "bnd_37", kJa, "bnd_38"),
    detailCheck("ALL01_bnd_37_bnd_50", "bnd_37", kJa, "bnd_50"),
    detailCheck("ALL01_bnd_3_bnd_4", "bnd_3", kJa, "bnd_4"),
    detailCheck("ALL01_bnd_41_bnd_42", "bnd_41", kJa, "bnd_42"),
    detailCheck("ALL01_bnd_43_bnd_44", "bnd_43", kJa, "bnd_44"),
    detailCheck("ALL01_bnd_45_bnd_46", "bnd_45", kNichtPruefbar, "bnd_46"),
    detailCheck("ALL01_bnd_5_bnd_6", "bnd_5", kJa, "bnd_6"),
    detailCheck("ALL01_bnd_7_bnd_8", "bnd_7", kJa, "bnd_8"),
    detailCheck("ALL01_bnd_9_bnd_10", "bnd_9", kJa, "bnd_10"),
};
const FlowStep kBndFlow[] = {
    fieldCheck("bnd_1"),  fieldCheck("bnd_2"),  check("ALL01_bnd_1_bnd_2"),
    fieldCheck("bnd_3"),  fieldCheck("bnd_4"),  check("ALL01_bnd_3_bnd_4"),
    fieldCheck("bnd_5"),  fieldCheck("bnd_6"),  check("ALL01_bnd_5_bnd_6"),
    fieldCheck("bnd_7"),  fieldCheck("bnd_8"),  check("ALL01_bnd_7_bnd_8"),
    fieldCheck("bnd_9"),  fieldCheck("bnd_10"), check("ALL01_bnd_9_bnd_10"),
    fieldCheck("bnd_11"), fieldCheck("bnd_12"), fieldCheck("bnd_13"),
    check("ALL01_bnd_12_bnd_13"),
    fieldCheck("bnd_14"), fieldCheck("bnd_15"), fieldCheck("bnd_16"),
    fieldCheck("bnd_17"), fieldCheck("bnd_18"), check("ALL01_bnd_17_bnd_18"),
    fieldCheck("bnd_21"), fieldCheck("bnd_22"), check("ALL01_bnd_21_bnd_22"),
    fieldCheck("bnd_23"), fieldCheck("bnd_24"), fieldCheck("bnd_25"),
    check("ALL01_bnd_23_bnd_24_bnd_25"),
    fieldCheck("bnd_26"), fieldCheck("bnd_27"), fieldCheck("bnd_28"),
    fieldCheck("bnd_29"), fieldCheck("bnd_30"), fieldCheck("bnd_31"),
    fieldCheck("bnd_32"), fieldCheck("bnd_33"), fieldCheck("bnd_34"),
    fieldCheck("bnd_35"), fieldCheck("bnd_36"), fieldCheck("bnd_37"),
    fieldCheck("bnd_38"), check("ALL01_bnd_37_bnd_38"),
    fieldCheck("bnd_41"), fieldCheck("bnd_42"), check("ALL01_bnd_41_bnd_42"),
    fieldCheck("bnd_43"), fieldCheck("bnd_44"), check("ALL01_bnd_43_bnd_44"),
    fieldCheck("bnd_45"), fieldCheck("bnd_46"), check("ALL01_bnd_45_bnd_46"),
    fieldCheck("bnd_47"), fieldCheck("bnd_48"), fieldCheck("bnd_49"),
    fieldCheck("bnd_50"), check("ALL01_bnd_37_bnd_50"),
};

const SegmentRules kSegmentRules[] = {
    explicitFlow("bnd", kBndFlow, kBndChecks),
    derivedFlow("tkn"),
};

// Cardinality checks (current-field writer) and cross-segment checks of the
// body, each after the loop of its segment; those of the shared segments
// come with them. ALL01_gew_5 refers to gew_5 of the first gew, ALL01_vne_9
// to no field.
const RuleCheck kBodyChecks[] = {
    indexedCheck("ALL01_gew_5", "gew", "gew_5", shapes::onlyElementLacksField).runAfterLoopOf("gew"),
    indexedCheck("ALL01_vne_9", "vne", "vne_9", shapes::onlyElementLacksField)
        .withoutReferenceField()
        .runAfterLoopOf("vne"),
    currentFieldCheck("ALL50_bnd", shapes::countNotExactly, "bnd", 1),
    currentFieldCheck("ALL50_tkn", shapes::countNotExactly, "tkn", 1),
};

const RuleCheck kRootChecks[] = {
    currentFieldCheck("ALL50_kneb", shapes::countNotExactly, "kneb", 1),
};

}  // namespace

const char* const kValueKeys[] = {kJa};

const RuleSetPart kOwnPart = {
    kOwnSegments, kOwnFields, kOwnValueLists, kOwnProblems, kSegmentRules, kBodyChecks, kRootChecks,
    kValueKeys,
};

}  // namespace KNEB_22_2_01
