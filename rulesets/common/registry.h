// The rule sets of the library: each declaration (declare.h) registers its
// definition, and a registered definition's composition is made once and
// kept for the life of the process.
#ifndef KAVREL_RULESETS_COMMON_REGISTRY_H
#define KAVREL_RULESETS_COMMON_REGISTRY_H

#include <memory>
#include <vector>

#include "rows.h"

namespace kavrel {

struct ComposedRuleSet;

// Every rule set of the library, in the order their declarations ran.
const std::vector<const RuleSetDefinition*>& registeredRuleSets();

bool isRegistered(const RuleSetDefinition& definition);

struct RuleSetRegistration {
    explicit RuleSetRegistration(const RuleSetDefinition& definition);
};

// The composition of a definition (composeRuleSet), made on first use and
// kept for a registered one.
std::shared_ptr<const ComposedRuleSet> composedRuleSetOf(const RuleSetDefinition& definition);

// The tables of a registered definition, composed from its parts once and
// kept for the life of the process (throws as definitionFault when the parts
// do not fit).
const tables::RuleSetTables& tablesOf(const RuleSetDefinition& definition);

}  // namespace kavrel

#endif
