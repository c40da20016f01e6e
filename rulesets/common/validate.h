// Load-time checks of a composed rule set.
#ifndef KAVREL_RULESETS_COMMON_VALIDATE_H
#define KAVREL_RULESETS_COMMON_VALIDATE_H

#include "compose.h"

namespace kavrel {

// Throws as definitionFault when a composed rule set would load but not run
// as written: a check that no flow runs (and is not marked so), a field
// without its field check in its segment's flow, a body segment outside the
// body flow, a check id defined twice, a value-list key that names no list or
// entry, a check whose segment lacks the helper its condition calls.
void validateRuleSet(const ComposedRuleSet& composed, const RuleSetDefinition& definition);

}  // namespace kavrel

#endif
