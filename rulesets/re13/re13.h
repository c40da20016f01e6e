// The RE13 rule set: the outpatient invoice of the types R1 to R3.
#ifndef KAVREL_RULESETS_RE13_RE13_H
#define KAVREL_RULESETS_RE13_RE13_H

#include "../common/declare.h"

KAVREL_DECLARE_RULE_SET(RE13)

namespace RE13_22_2_01 {

// RE13's own rows and checks (checks.cpp; the rows in the table files).
extern const kavrel::RuleSetPart kOwnPart;

}  // namespace RE13_22_2_01

#endif
