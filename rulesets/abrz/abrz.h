// The ABRZ rule set: outpatient invoice through an accounting centre.
#ifndef KAVREL_RULESETS_ABRZ_ABRZ_H
#define KAVREL_RULESETS_ABRZ_ABRZ_H

#include "../common/ruleset.h"
#include "../common/topics.h"

namespace ABRZ_22_2_01 {

// The topic classes of ABRZ are the template's generic ones, built from the
// tables: the root TB_abrz_file, the body TB_abrz, and one Segment object per
// element of aba, abs, ... vin and unb.
using TB_abrz_file = kavrel::Root;
using TB_abrz = kavrel::Body;
using TB_ik_nummer = kavrel::TB_ik_nummer;
using TB_datumtyp1 = kavrel::TB_datumtyp1;
using TB_uhrzeit = kavrel::TB_uhrzeit;

class Plausi_ABRZ_22_2_01 : public kavrel::RuleSet {
public:
    Plausi_ABRZ_22_2_01();
};

// Check lists of the segments, of the body and of the root (checks.cpp).
extern const kavrel::SegmentRules kSegmentRules[];
extern const int kSegmentRulesCount;
extern const kavrel::RuleCheck kBodyChecks[];
extern const int kBodyCheckCount;
extern const kavrel::RuleCheck kRootChecks[];
extern const int kRootCheckCount;

}  // namespace ABRZ_22_2_01

extern "C" __attribute__((visibility("default"))) pl::Plausi* loadPlausiABRZ_22_2_01();

#endif
