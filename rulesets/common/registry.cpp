// The rule sets of the library and their compositions (registry.h).
#include "registry.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "compose.h"

namespace kavrel {

// A registered definition is constant data for the life of the process, so
// its address names it and its composition is kept; any other definition (a
// test's) is composed anew each time. Guarded, because two checks may
// construct rule-set objects on two threads at once; a definition that
// fails to compose is not kept, so that every construction reports the
// fault.
std::shared_ptr<const ComposedRuleSet> composedRuleSetOf(const RuleSetDefinition& definition)
{
    if (!isRegistered(definition)) {
        return composeRuleSet(definition);
    }
    static std::mutex guard;
    static std::map<const RuleSetDefinition*, std::shared_ptr<const ComposedRuleSet>> composedSets;
    std::lock_guard<std::mutex> lock(guard);
    auto it = composedSets.find(&definition);
    if (it != composedSets.end()) {
        return it->second;
    }
    std::shared_ptr<const ComposedRuleSet> composed = composeRuleSet(definition);
    composedSets[&definition] = composed;
    return composed;
}

namespace {

std::vector<const RuleSetDefinition*>& registry()
{
    static std::vector<const RuleSetDefinition*> definitions;
    return definitions;
}

}  // namespace

const std::vector<const RuleSetDefinition*>& registeredRuleSets() { return registry(); }

bool isRegistered(const RuleSetDefinition& definition)
{
    const auto& definitions = registry();
    return std::find(definitions.begin(), definitions.end(), &definition) != definitions.end();
}

RuleSetRegistration::RuleSetRegistration(const RuleSetDefinition& definition)
{
    registry().push_back(&definition);
}

const tables::RuleSetTables& tablesOf(const RuleSetDefinition& definition)
{
    return composedRuleSetOf(definition)->tables;
}

}  // namespace kavrel
