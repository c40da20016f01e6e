// The rule sets of the library and what is made from each (registry.h).
#include "registry.h"

#include <mutex>
#include <new>

#include "validate.h"

namespace kavrel {

namespace {

// One entry per registered definition. A registered definition is constant
// data for the life of the process, so its address names it and what is
// made from it is kept. Guarded, because two checks may construct rule-set
// objects on two threads at once; a definition that fails to load is not
// kept, so that every construction reports the fault.
struct Entry {
    const RuleSetDefinition* definition;
    std::shared_ptr<const CompiledRuleSet> made;
};

struct Registry {
    std::mutex guard;
    std::vector<const RuleSetDefinition*> definitions;
    std::vector<Entry> entries;
};

// Never destroyed: a check made while the process ends (from an atexit
// handler or a static object's destructor) still finds the rule sets.
Registry& registry()
{
    static Registry& registered = *new Registry;
    return registered;
}

std::shared_ptr<const CompiledRuleSet> make(const RuleSetDefinition& definition)
{
    std::shared_ptr<const ComposedRuleSet> composed = composeRuleSet(definition);
    validateRuleSet(*composed, definition);
    return compileRuleSet(std::move(composed));
}

}  // namespace

const std::vector<const RuleSetDefinition*>& registeredRuleSets() { return registry().definitions; }

// Runs while the library loads, where an exception ends the process. A
// definition that finds no memory to be registered goes without an entry:
// each construction of its rule set makes what it needs anew.
RuleSetRegistration::RuleSetRegistration(const RuleSetDefinition& definition)
{
    try {
        Registry& r = registry();
        r.definitions.push_back(&definition);
        r.entries.push_back(Entry{&definition, nullptr});
    } catch (const std::bad_alloc&) {
    }
}

std::shared_ptr<const CompiledRuleSet> compiledRuleSetOf(const RuleSetDefinition& definition)
{
    Registry& r = registry();
    {
        std::lock_guard<std::mutex> lock(r.guard);
        for (Entry& entry : r.entries) {
            if (entry.definition == &definition) {
                if (!entry.made) {
                    entry.made = make(definition);
                }
                return entry.made;
            }
        }
    }
    return make(definition);
}

std::shared_ptr<const ComposedRuleSet> composedRuleSetOf(const RuleSetDefinition& definition)
{
    return compiledRuleSetOf(definition)->composed;
}

const tables::RuleSetTables& tablesOf(const RuleSetDefinition& definition)
{
    return compiledRuleSetOf(definition)->tables();
}

}  // namespace kavrel
