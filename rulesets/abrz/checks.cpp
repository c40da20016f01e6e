// ABRZ's own rule checks: their conditions, the checks of its own segments,
// of the body and of the root. Weights and texts are in the problem
// catalogue (problems_table.cpp).
#include "abrz.h"

#include "tables.h"

#include "../common/rules.h"
#include "../common/shapes.h"

namespace ABRZ_22_2_01 {

using kavrel::CheckScope;
using kavrel::currentFieldCheck;
using kavrel::derivedFlow;
using kavrel::ikNumberChain;
using kavrel::indexedCheck;
using kavrel::RuleCheck;
using kavrel::SegmentRules;
namespace shapes = kavrel::shapes;

namespace {

// ---------------------------------------------------------------------------
// Checks of ABRZ's own segments; their flows run the fields in structure
// order, each followed by its checks.

const RuleCheck kAbaChecks[] = {
    ikNumberChain("aba_6"),
};

const SegmentRules kSegmentRules[] = {
    derivedFlow("aba", kAbaChecks),
};

// Cardinality checks (current-field writer) and cross-segment checks
// (indexed writer) of the body; those of the shared segments come with them.
const RuleCheck kBodyChecks[] = {
    indexedCheck("ALL01_rel_5_sri_2", "rel", "rel_5", shapes::specialCostsMissing),
    indexedCheck("ALL01_rel_6_sri_2", "rel", "rel_6", shapes::generalCostsMissing),
    indexedCheck("ALL01_rel_7_sri_2", "rel", "rel_7", shapes::materialCostsMissing),
    currentFieldCheck("ALL50_aba", shapes::countNotExactly, "aba", 1),
    currentFieldCheck("ALL50_kto", shapes::countOutside, "kto", 1, 2),
    indexedCheck("ALL50_kto_sri_2_R1", "sri", "sri_2", shapes::ktoCountForR1),
    indexedCheck("ALL50_kto_sri_2_R2_R3", "sri", "sri_2", shapes::ktoCountForR2R3),
    currentFieldCheck("ALL50_rel", shapes::countBelow, "rel", 1),
    currentFieldCheck("ALL50_sri", shapes::countNotExactly, "sri", 1),
    currentFieldCheck("ALL50_tab", shapes::countOutside, "tab", 0, 1),
};

const RuleCheck kRootChecks[] = {
    currentFieldCheck("ALL50_abrz", shapes::countNotExactly, "abrz", 1),
};

}  // namespace

const kavrel::RuleSetPart kOwnPart = {
    kOwnSegments, kOwnFields, kOwnValueLists, kOwnProblems, kSegmentRules, kBodyChecks, kRootChecks,
};

}  // namespace ABRZ_22_2_01
