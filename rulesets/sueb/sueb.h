// The SUEB rule set: shoulder supplementary report.
#ifndef KAVREL_RULESETS_SUEB_SUEB_H
#define KAVREL_RULESETS_SUEB_SUEB_H

#include "../common/declare.h"

KAVREL_DECLARE_RULE_SET(SUEB)

namespace SUEB_22_2_01 {

// SUEB's own segments, catalogue rows and checks (tables and checks.cpp).
extern const kavrel::RuleSetPart kOwnPart;
// Rows in which SUEB differs from the shared segments (checks.cpp).
extern const kavrel::RuleSetPart kOverridePart;

}  // namespace SUEB_22_2_01

#endif
