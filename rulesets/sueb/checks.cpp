// The rule checks of SUEB's own segments, of its body and root, and the
// rows in which SUEB differs from the shared segments. Weights and texts are
// in the problem catalogue (problems_table.cpp).
#include "sueb.h"

#include "../common/scope.h"
#include "../common/segments.h"
#include "../common/shapes.h"
#include "tables.h"

namespace SUEB_22_2_01 {

using namespace kavrel;
using common::kJa;

namespace {

// Each check runs right after the field check of the detail it asks for.
const RuleCheck kBnsChecks[] = {
    detailCheck("ALL01_bns_1_bns_2", "bns_1", kJa, "bns_2"),
    detailCheck("ALL01_bns_3_bns_4", "bns_3", kJa, "bns_4"),
    detailCheck("ALL01_bns_5_bns_6", "bns_5", kJa, "bns_6"),
    detailCheck("ALL01_bns_8_bns_9", "bns_8", kJa, "bns_9"),
    detailCheck("ALL01_bns_14_bns_15", "bns_14", kJa, "bns_15"),
    // Joint noises on both sides need the answer whether they are equally
    // strong.
    pairDetailCheck("ALL01_bns_16_bns_17_bns_18", "bns_16", "bns_17", kJa, "bns_18"),
    detailCheck("ALL01_bns_56_bns_57", "bns_56", kJa, "bns_57"),
    detailCheck("ALL01_bns_58_bns_59", "bns_58", kJa, "bns_59"),
};

const SegmentRules kSegmentRules[] = {
    derivedFlow("bns", kBnsChecks),
};

const RuleCheck kBodyChecks[] = {
    // The one gew element lacks the arm position or the additional force.
    indexedCheck("ALL01_gew_7", "gew", "gew_7", shapes::onlyElementLacksField).runAfterLoopOf("gew"),
    indexedCheck("ALL01_gew_8", "gew", "gew_8", shapes::onlyElementLacksField).runAfterLoopOf("gew"),
    currentFieldCheck("ALL50_bns", shapes::countNotExactly, "bns", 1),
    currentFieldCheck("ALL50_tsu", shapes::countNotExactly, "tsu", 1),
};

const RuleCheck kRootChecks[] = {
    currentFieldCheck("ALL50_sueb", shapes::countNotExactly, "sueb", 1),
};

// SUEB spells the software module's name in capitals.
const tables::FieldRow kFieldOverrides[] = {
    tables::displayNameOf("swh", "swh_7", "Version des SWH-KAVREL-Moduls"),
};

// SUEB's UVT41 refers its problem to no field.
const RuleCheck kBodyCheckOverrides[] = {
    noReferenceFieldOf("UVT41_uvt_4_vin_9"),
};

}  // namespace

const RuleSetPart kOwnPart = {
    kOwnSegments, kOwnFields, kOwnValueLists, kOwnProblems, kSegmentRules, kBodyChecks, kRootChecks,
};

const RuleSetPart kOverridePart =
    RuleSetPart{}.withFields(kFieldOverrides).withBodyChecks(kBodyCheckOverrides);

}  // namespace SUEB_22_2_01
