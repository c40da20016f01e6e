// The ABRZ rule set: outpatient invoice through an accounting centre.
#ifndef KAVREL_RULESETS_ABRZ_ABRZ_H
#define KAVREL_RULESETS_ABRZ_ABRZ_H

#include "../common/declare.h"
#include "../common/ruleset.h"
#include "../common/topics.h"

KAVREL_DECLARE_RULE_SET(ABRZ)

namespace ABRZ_22_2_01 {

// The topic classes of ABRZ are the template's generic ones, built from the
// tables: the root TB_abrz_file, the body TB_abrz, and one Segment object per
// element of aba, abs, ... vin and unb.
using TB_abrz_file = kavrel::Root;
using TB_abrz = kavrel::Body;
using TB_ik_nummer = kavrel::TB_ik_nummer;
using TB_datumtyp1 = kavrel::TB_datumtyp1;
using TB_uhrzeit = kavrel::TB_uhrzeit;

// ABRZ's own segments, catalogue rows and checks (tables and checks.cpp).
extern const kavrel::RuleSetPart kOwnPart;

}  // namespace ABRZ_22_2_01

#endif
