// The SUEB rule set: shoulder supplementary report.
#ifndef KAVREL_RULESETS_SUEB_SUEB_H
#define KAVREL_RULESETS_SUEB_SUEB_H

#include "../common/declare.h"
#include "../common/ruleset.h"
#include "../common/topics.h"

KAVREL_DECLARE_RULE_SET(SUEB)

namespace SUEB_22_2_01 {

// The topic classes of SUEB are the template's generic ones, built from the
// tables: the root TB_sueb_file, the body TB_sueb, and one Segment object per
// element of abs, anl, bbv ... wub and unb.
using TB_sueb_file = kavrel::Root;
using TB_sueb = kavrel::Body;

// SUEB's own segments, catalogue rows and checks (tables and checks.cpp).
extern const kavrel::RuleSetPart kOwnPart;
// Rows in which SUEB differs from the shared segments (checks.cpp).
extern const kavrel::RuleSetPart kOverrides;

}  // namespace SUEB_22_2_01

#endif
