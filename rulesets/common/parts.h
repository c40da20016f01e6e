// Parts that several message types have, but not all of them and not as
// shared segments of their own: the responsible physician of the sender
// (MAHB, RE13). A rule set lists them among its parts like the shared
// segments (segments.h).
#ifndef KAVREL_RULESETS_COMMON_PARTS_H
#define KAVREL_RULESETS_COMMON_PARTS_H

#include "ruleset.h"

namespace kavrel {
namespace common {

// ALL01_abs_8: the first abs element names the responsible D physician. A
// body check that the body flow runs after the abs loop; needs kAbs.
extern const RuleSetPart kAbsResponsible;

}  // namespace common
}  // namespace kavrel

#endif
