// The rule sets of the library: each declaration (declare.h) registers its
// definition, and the registry keeps one entry per definition with what is
// made from it at load time: its composition, validated, and its
// compilation with the value-list catalogue.
#ifndef KAVREL_RULESETS_COMMON_REGISTRY_H
#define KAVREL_RULESETS_COMMON_REGISTRY_H

#include <memory>
#include <vector>

#include "compiled.h"
#include "compose.h"
#include "rows.h"

namespace kavrel {

// Every rule set of the library, in the order their declarations ran.
const std::vector<const RuleSetDefinition*>& registeredRuleSets();

struct RuleSetRegistration {
    explicit RuleSetRegistration(const RuleSetDefinition& definition);
};

// What is made from a definition: composed (compose.h), validated
// (validate.h) and compiled (compiled.h). For a registered definition it is
// made on first use and kept for the life of the process, shared read-only
// by all its rule-set objects; any other definition (a test's, or one that
// found no memory to be registered) is made anew.
// Throws as definitionFault when the definition would not run as written.
std::shared_ptr<const CompiledRuleSet> compiledRuleSetOf(const RuleSetDefinition& definition);

// Its composition, and the composition's tables of a registered definition
// (kept as long as the process).
std::shared_ptr<const ComposedRuleSet> composedRuleSetOf(const RuleSetDefinition& definition);
const tables::RuleSetTables& tablesOf(const RuleSetDefinition& definition);

}  // namespace kavrel

#endif
