// The DABE rule set: the accident physician's report ("Durchgangsarztbericht").
#ifndef KAVREL_RULESETS_DABE_DABE_H
#define KAVREL_RULESETS_DABE_DABE_H

#include "../common/declare.h"

KAVREL_DECLARE_RULE_SET(DABE)

namespace DABE_22_2_01 {

// DABE's own segments, catalogue rows and checks, and the rows in which it
// differs from the shared segments (tables and checks.cpp).
extern const kavrel::RuleSetPart kOwnPart;
extern const kavrel::RuleSetPart kOverridePart;

}  // namespace DABE_22_2_01

#endif
