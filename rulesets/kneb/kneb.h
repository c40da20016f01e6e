// The KNEB rule set: knee supplementary report.
#ifndef KAVREL_RULESETS_KNEB_KNEB_H
#define KAVREL_RULESETS_KNEB_KNEB_H

#include "../common/declare.h"
#include "../common/ruleset.h"
#include "../common/topics.h"

KAVREL_DECLARE_RULE_SET(KNEB)

namespace KNEB_22_2_01 {

// The topic classes of KNEB are the template's generic ones, built from the
// tables: the root TB_kneb_file, the body TB_kneb, and one Segment object per
// element of abs, anl, ... wub and unb.
using TB_kneb_file = kavrel::Root;
using TB_kneb = kavrel::Body;
using TB_ik_nummer = kavrel::TB_ik_nummer;
using TB_datumtyp1 = kavrel::TB_datumtyp1;
using TB_uhrzeit = kavrel::TB_uhrzeit;

// KNEB's own segments, catalogue rows and checks (tables and checks.cpp).
extern const kavrel::RuleSetPart kOwnPart;

}  // namespace KNEB_22_2_01

#endif
