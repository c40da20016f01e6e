// The KNEB rule set: knee supplementary report.
#ifndef KAVREL_RULESETS_KNEB_KNEB_H
#define KAVREL_RULESETS_KNEB_KNEB_H

#include "../common/declare.h"

KAVREL_DECLARE_RULE_SET(KNEB)

namespace KNEB_22_2_01 {

// KNEB's own segments, catalogue rows and checks (tables and checks.cpp).
extern const kavrel::RuleSetPart kOwnPart;

}  // namespace KNEB_22_2_01

#endif
