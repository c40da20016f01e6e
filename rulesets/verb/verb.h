// The VERB rule set: the progress report.
#ifndef KAVREL_RULESETS_VERB_VERB_H
#define KAVREL_RULESETS_VERB_VERB_H

#include "../common/declare.h"
#include "../common/ruleset.h"
#include "../common/topics.h"

KAVREL_DECLARE_RULE_SET(VERB)

namespace VERB_22_2_01 {

// The topic classes of VERB are the template's generic ones, built from the
// tables: the root TB_verb_file, the body TB_verb, and one Segment object per
// element of abs, adb, ... vin and unb.
using TB_verb_file = kavrel::Root;
using TB_verb = kavrel::Body;
using TB_ik_nummer = kavrel::TB_ik_nummer;
using TB_datumtyp1 = kavrel::TB_datumtyp1;
using TB_uhrzeit = kavrel::TB_uhrzeit;

// VERB's own segments, catalogue rows and checks, and the rows in which it
// differs from the shared segments (tables and checks.cpp).
extern const kavrel::RuleSetPart kOwnPart;
extern const kavrel::RuleSetPart kOverridePart;

}  // namespace VERB_22_2_01

#endif
