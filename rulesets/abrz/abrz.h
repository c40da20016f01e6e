// The ABRZ rule set: outpatient invoice through an accounting centre.
#ifndef KAVREL_RULESETS_ABRZ_ABRZ_H
#define KAVREL_RULESETS_ABRZ_ABRZ_H

#include "../common/ruleset.h"

namespace ABRZ_22_2_01 {

class Plausi_ABRZ_22_2_01 : public kavrel::RuleSet {
public:
    Plausi_ABRZ_22_2_01();
};

// Check lists of the segments, of the body and of the root (checks.cpp).
extern const kavrel::SegmentRules kSegmentRules[];
extern const int kSegmentRulesCount;
extern const kavrel::RuleCheck kBodyChecks[];
extern const int kBodyCheckCount;
extern const kavrel::RuleCheck kRootChecks[];
extern const int kRootCheckCount;

}  // namespace ABRZ_22_2_01

extern "C" __attribute__((visibility("default"))) pl::Plausi* loadPlausiABRZ_22_2_01();

#endif
