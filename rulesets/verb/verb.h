// The VERB rule set: the progress report.
#ifndef KAVREL_RULESETS_VERB_VERB_H
#define KAVREL_RULESETS_VERB_VERB_H

#include "../common/ruleset.h"
#include "../common/topics.h"

namespace VERB_22_2_01 {

// The topic classes of VERB are the template's generic ones, built from the
// tables: the root TB_verb_file, the body TB_verb, and one Segment object per
// element of abs, adb, ... vin and unb.
using TB_verb_file = kavrel::Root;
using TB_verb = kavrel::Body;
using TB_ik_nummer = kavrel::TB_ik_nummer;
using TB_datumtyp1 = kavrel::TB_datumtyp1;
using TB_uhrzeit = kavrel::TB_uhrzeit;

class Plausi_VERB_22_2_01 : public kavrel::RuleSet {
public:
    Plausi_VERB_22_2_01();
};

// Check lists of VERB's own segments, of the body and of the root
// (checks.cpp).
extern const kavrel::SegmentRules kOwnSegmentRules[];
extern const int kOwnSegmentRulesCount;
extern const kavrel::RuleCheck kBodyChecks[];
extern const int kBodyCheckCount;
extern const kavrel::RuleCheck kRootChecks[];
extern const int kRootCheckCount;

// The checks and flows of the segments VERB shares with the other message
// types (shared_segments.cpp).
const std::vector<kavrel::SegmentRules>& sharedSegmentRules();

}  // namespace VERB_22_2_01

extern "C" __attribute__((visibility("default"))) pl::Plausi* loadPlausiVERB_22_2_01();

#endif
