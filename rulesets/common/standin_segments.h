// Stand-in for the segments every rule set carries: the segment rules of
// unb, unh, uvt, vin, abs, not, swh, swi and dis, as ABRZ has them.
#ifndef KAVREL_RULESETS_COMMON_STANDIN_SEGMENTS_H
#define KAVREL_RULESETS_COMMON_STANDIN_SEGMENTS_H

#include "ruleset.h"

namespace kavrel {
namespace standin {

extern const SegmentRules kSegmentRules[];
extern const int kSegmentRulesCount;

}  // namespace standin
}  // namespace kavrel

#endif
