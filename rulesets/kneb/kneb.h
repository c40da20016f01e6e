// The KNEB rule set: knee supplementary report.
#ifndef KAVREL_RULESETS_KNEB_KNEB_H
#define KAVREL_RULESETS_KNEB_KNEB_H

#include "../common/ruleset.h"
#include "../common/topics.h"

namespace KNEB_22_2_01 {

// The topic classes of KNEB are the template's generic ones, built from the
// tables: the root TB_kneb_file, the body TB_kneb, and one Segment object per
// element of abs, anl, ... wub and unb.
using TB_kneb_file = kavrel::Root;
using TB_kneb = kavrel::Body;
using TB_ik_nummer = kavrel::TB_ik_nummer;
using TB_datumtyp1 = kavrel::TB_datumtyp1;
using TB_uhrzeit = kavrel::TB_uhrzeit;

class Plausi_KNEB_22_2_01 : public kavrel::RuleSet {
public:
    Plausi_KNEB_22_2_01();
};

// Check lists of the segments of the message type's own, of the body and
// of the root (checks.cpp).
extern const kavrel::SegmentRules kOwnSegmentRules[];
extern const int kOwnSegmentRulesCount;
extern const kavrel::RuleCheck kBodyChecks[];
extern const int kBodyCheckCount;
extern const kavrel::RuleCheck kRootChecks[];
extern const int kRootCheckCount;

}  // namespace KNEB_22_2_01

extern "C" __attribute__((visibility("default"))) pl::Plausi* loadPlausiKNEB_22_2_01();

#endif
