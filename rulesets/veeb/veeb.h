// The VEEB rule set: burns supplementary report.
#ifndef KAVREL_RULESETS_VEEB_VEEB_H
#define KAVREL_RULESETS_VEEB_VEEB_H

#include "../common/declare.h"

KAVREL_DECLARE_RULE_SET(VEEB)

namespace VEEB_22_2_01 {

// VEEB's own segments, catalogue rows and checks (tables and checks.cpp).
extern const kavrel::RuleSetPart kOwnPart;
// Rows in which VEEB differs from the shared segments (checks.cpp).
extern const kavrel::RuleSetPart kOverridePart;

}  // namespace VEEB_22_2_01

#endif
