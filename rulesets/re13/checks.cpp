// RE13's own rule checks: the flow of tre and the cardinality checks of tre
// and of the root. Weights and texts are in the problem catalogue
// (problems_table.cpp).
#include "re13.h"

#include "../common/scope.h"
#include "../common/shapes.h"
#include "tables.h"

namespace RE13_22_2_01 {

using namespace kavrel;

namespace {

const SegmentRules kSegmentRules[] = {
    derivedFlow("tre"),
};

const RuleCheck kBodyChecks[] = {
    currentFieldCheck("ALL50_tre", shapes::countOutside, "tre", 0, 1),
};

const RuleCheck kRootChecks[] = {
    currentFieldCheck("ALL50_re13", shapes::countNotExactly, "re13", 1),
};

}  // namespace

const RuleSetPart kOwnPart = RuleSetPart{}
                                         .withSegments(kOwnSegments)
                                         .withFields(kOwnFields)
                                         .withProblems(kOwnProblems)
                                         .withSegmentRules(kSegmentRules)
                                         .withBodyChecks(kBodyChecks)
                                         .withRootChecks(kRootChecks);

}  // namespace RE13_22_2_01
