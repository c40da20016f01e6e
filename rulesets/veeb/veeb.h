// The VEEB rule set: burns supplementary report.
#ifndef KAVREL_RULESETS_VEEB_VEEB_H
#define KAVREL_RULESETS_VEEB_VEEB_H

#include "../common/declare.h"
#include "../common/ruleset.h"
#include "../common/topics.h"

KAVREL_DECLARE_RULE_SET(VEEB)

namespace VEEB_22_2_01 {

// The topic classes of VEEB are the template's generic ones, built from the
// tables: the root TB_veeb_file, the body TB_veeb, and one Segment object per
// element of abs, anl, ass ... vin and unb.
using TB_veeb_file = kavrel::Root;
using TB_veeb = kavrel::Body;

// VEEB's own segments, catalogue rows and checks (tables and checks.cpp).
extern const kavrel::RuleSetPart kOwnPart;
// Rows in which VEEB differs from the shared segments (checks.cpp).
extern const kavrel::RuleSetPart kOverrides;

}  // namespace VEEB_22_2_01

#endif
