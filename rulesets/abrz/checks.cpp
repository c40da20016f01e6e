// ABRZ's own rule checks: the checks of its own segments, of the body and of
// the root. Weights and texts are in the problem catalogue
// (problems_table.cpp).
#include "abrz.h"

#include "tables.h"

#include "../common/scope.h"
#include "../common/shapes.h"

namespace ABRZ_22_2_01 {

using namespace kavrel;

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

// Cardinality checks of the body (current-field writer); those of the shared
// segments, and their cross-segment checks, come with them.
const RuleCheck kBodyChecks[] = {
    currentFieldCheck("ALL50_aba", shapes::countNotExactly, "aba", 1),
    currentFieldCheck("ALL50_tab", shapes::countOutside, "tab", 0, 1),
};

const RuleCheck kRootChecks[] = {
    currentFieldCheck("ALL50_abrz", shapes::countNotExactly, "abrz", 1),
};

}  // namespace

const RuleSetPart kOwnPart = {
    kOwnSegments, kOwnFields, kOwnValueLists, kOwnProblems, kSegmentRules, kBodyChecks, kRootChecks,
};

}  // namespace ABRZ_22_2_01
