// The ABRZ rule set: outpatient invoice through an accounting centre.
#ifndef KAVREL_RULESETS_ABRZ_ABRZ_H
#define KAVREL_RULESETS_ABRZ_ABRZ_H

#include "../common/declare.h"

KAVREL_DECLARE_RULE_SET(ABRZ)

namespace ABRZ_22_2_01 {

// ABRZ's own segments, catalogue rows and checks (tables and checks.cpp).
extern const kavrel::RuleSetPart kOwnPart;

}  // namespace ABRZ_22_2_01

#endif
