// The DABE rule set: the accident physician's report ("Durchgangsarztbericht").
#ifndef KAVREL_RULESETS_DABE_DABE_H
#define KAVREL_RULESETS_DABE_DABE_H

#include "../common/declare.h"
#include "../common/ruleset.h"
#include "../common/topics.h"

KAVREL_DECLARE_RULE_SET(DABE)

namespace DABE_22_2_01 {

// The topic classes of DABE are the template's generic ones, built from the
// tables: the root TB_dabe_file, the body TB_dabe, and one Segment object per
// element of abs, afb, ... wbe and unb.
using TB_dabe_file = kavrel::Root;
using TB_dabe = kavrel::Body;
using TB_ik_nummer = kavrel::TB_ik_nummer;
using TB_datumtyp1 = kavrel::TB_datumtyp1;
using TB_uhrzeit = kavrel::TB_uhrzeit;

// DABE's own segments, catalogue rows and checks, and the rows in which it
// differs from the shared segments (tables and checks.cpp).
extern const kavrel::RuleSetPart kOwnPart;
extern const kavrel::RuleSetPart kOverridePart;
// The body flow's steps for rel and kto, which need more than a guard.
void runBodyFlow(pl::RuntimeContext* context, kavrel::Body& body);

}  // namespace DABE_22_2_01

#endif
