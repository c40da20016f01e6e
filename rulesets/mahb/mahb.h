// The MAHB rule set: the D/H physician's notice of changes in the treatment.
#ifndef KAVREL_RULESETS_MAHB_MAHB_H
#define KAVREL_RULESETS_MAHB_MAHB_H

#include "../common/declare.h"

KAVREL_DECLARE_RULE_SET(MAHB)

namespace MAHB_22_2_01 {
// Its own rows and checks, and the rows in which it differs from the
// shared parts (checks.cpp).
extern const kavrel::RuleSetPart kOwnPart;
extern const kavrel::RuleSetPart kOverridePart;
}  // namespace MAHB_22_2_01

#endif
