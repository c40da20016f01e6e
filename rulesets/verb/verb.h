// The VERB rule set: the progress report.
#ifndef KAVREL_RULESETS_VERB_VERB_H
#define KAVREL_RULESETS_VERB_VERB_H

#include "../common/declare.h"

KAVREL_DECLARE_RULE_SET(VERB)

namespace VERB_22_2_01 {

// VERB's own segments, catalogue rows and checks, and the rows in which it
// differs from the shared segments (tables and checks.cpp).
extern const kavrel::RuleSetPart kOwnPart;
extern const kavrel::RuleSetPart kOverridePart;

}  // namespace VERB_22_2_01

#endif
