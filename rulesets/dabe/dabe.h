// The DABE rule set: the accident physician's report ("Durchgangsarztbericht").
#ifndef KAVREL_RULESETS_DABE_DABE_H
#define KAVREL_RULESETS_DABE_DABE_H

#include "../common/ruleset.h"
#include "../common/topics.h"

namespace DABE_22_2_01 {

// The topic classes of DABE are the template's generic ones, built from the
// tables: the root TB_dabe_file, the body TB_dabe, and one Segment object per
// element of abs, afb, ... wbe and unb.
using TB_dabe_file = kavrel::Root;
using TB_dabe = kavrel::Body;
using TB_ik_nummer = kavrel::TB_ik_nummer;
using TB_datumtyp1 = kavrel::TB_datumtyp1;
using TB_uhrzeit = kavrel::TB_uhrzeit;

class Plausi_DABE_22_2_01 : public kavrel::RuleSet {
public:
    Plausi_DABE_22_2_01();
};

// Check lists of the segments, of the body and of the root, and the body
// flow's code (checks.cpp).
extern const kavrel::SegmentRules kSegmentRules[];
extern const int kSegmentRulesCount;
extern const kavrel::RuleCheck kBodyChecks[];
extern const int kBodyCheckCount;
extern const kavrel::RuleCheck kRootChecks[];
extern const int kRootCheckCount;
void runBodyFlow(pl::RuntimeContext* context, kavrel::Body& body);

}  // namespace DABE_22_2_01

extern "C" __attribute__((visibility("default"))) pl::Plausi* loadPlausiDABE_22_2_01();

#endif
