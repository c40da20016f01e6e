// Stand-in for the segments DABE shares with other rule sets (abs, dis, kto,
// not, swh, swi, ufb, unh, uvt, vin, unb) and for the invoice checks it
// shares with ABRZ, until the template holds them once for all rule sets.
#ifndef KAVREL_RULESETS_DABE_STANDIN_H
#define KAVREL_RULESETS_DABE_STANDIN_H

#include "../common/ruleset.h"

namespace DABE_22_2_01 {
namespace shared {

extern const kavrel::SegmentRules kAbsRules;
extern const kavrel::SegmentRules kDisRules;
extern const kavrel::SegmentRules kKtoRules;
extern const kavrel::SegmentRules kNotRules;
extern const kavrel::SegmentRules kSwhRules;
extern const kavrel::SegmentRules kSwiRules;
extern const kavrel::SegmentRules kUfbRules;
extern const kavrel::SegmentRules kUnhRules;
extern const kavrel::SegmentRules kUvtRules;
extern const kavrel::SegmentRules kVinRules;
extern const kavrel::SegmentRules kUnbRules;

// ALL01_rel_5_sri_2, ALL01_rel_6_sri_2, ALL01_rel_7_sri_2.
kavrel::RuleCheck relCostsCheck(const char* id);
// ALL50_kto_sri_2_R1, ALL50_kto_sri_2_R2_R3.
kavrel::RuleCheck accountCountCheck(const char* id);

}  // namespace shared
}  // namespace DABE_22_2_01

#endif
