// The rule-set object as its topics, checks and flows see it
// (ruleset_core.h): its compiled definition and the classifications of its
// value lists.
#include "ruleset_core.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <pl/util.h>

#include "registry.h"

namespace kavrel {

using tables::ValueListRow;

RuleSetCore::RuleSetCore(const RuleSetDefinition& definition)
    : definition_(definition), compiled_(compiledRuleSetOf(definition))
{
    tables_ = &compiled_->tables();
    registerValueLists();
    setMapping(new pl::Mapping());
}

// pl::Plausi frees the root topic, the classifications and the mapping.
RuleSetCore::~RuleSetCore() = default;

const char* RuleSetCore::getRuleSetName() { return definition_.ruleSetName; }

pl::Real RuleSetCore::getRuntimeVersion() { return 1.0; }

const char* RuleSetCore::getBuildStamp() { return definition_.buildStamp; }

const char* RuleSetCore::bodySegmentName(int index) const { return compiled_->bodySegments[index]->row->name; }

void RuleSetCore::plantRoot(Root* root, pl::Topic* topic)
{
    root_ = root;
    setRootTopic(topic);
}

// ---------------------------------------------------------------------------
// Value lists

namespace {

// The list's own classification: its name as code and text.
pl::Classification* newListClassification(const ValueListRow& list)
{
    pl::StringValue code(list.name);
    return new pl::Classification(&code, list.name);
}

// The code is a number value for a number-coded list, else a text value;
// the classification keeps its own copy.
pl::Classification* newEntryClassification(const ValueListRow& list, int e)
{
    const tables::ValueListEntry& entry = list.entries[e];
    if (list.numericCodes) {
        pl::NumberValue code(static_cast<pl::Real>(std::strtod(entry.code, nullptr)));
        return new pl::Classification(&code, entry.text);
    }
    pl::StringValue code(entry.code);
    return new pl::Classification(&code, entry.text);
}

// A list with a copy of each of its entries, as registering entry by entry
// leaves it.
pl::Classification* newFilledListClassification(const ValueListRow& list)
{
    std::unique_ptr<pl::Classification> made(newListClassification(list));
    for (int e = 0; e < list.entryCount; ++e) {
        made->adoptClassification(newEntryClassification(list, e));
    }
    return made.release();
}

}  // namespace

// The catalogue's keys in order (compiled.h): each entry is registered under
// its code key and its text key and added, as a copy, to its list.
//
// Normally nothing is registered here: a check asks for a few lists and
// entries of the two hundred, so each classification is made and registered
// when it is first asked for (makeClassificationByCode / ByValue), exactly as
// the registration below would have left it. Only a rule set whose keys
// collide in hash, where the order of registration decides, registers all.
void RuleSetCore::registerValueLists()
{
    const ValueListCatalogue& catalogue = compiled_->valueLists;
    if (catalogue.onDemand) {
        return;
    }
    for (const ValueListKey& key : catalogue.keys) {
        if (key.entry < 0) {
            registerClassification(newListClassification(*key.list), key.codeKey.c_str(), nullptr);
            continue;
        }
        auto* classification = newEntryClassification(*key.list, key.entry);
        registerClassification(classification, key.codeKey.c_str(), key.valueKey.c_str());
        const std::string listKey = std::string("#") + key.list->name;
        auto* listClassification =
            dynamic_cast<pl::Classification*>(getClassificationByCode(listKey.c_str()));
        if (listClassification != nullptr) {
            listClassification->addClassification(classification);
        }
    }
}

pl::Classification* RuleSetCore::makeValueListClassification(
    const std::unordered_map<pl::Long, std::size_t>& keysByHash, const char* key)
{
    if (!compiled_->valueLists.onDemand) {
        return nullptr;
    }
    auto it = keysByHash.find(pl::Util::getHashCode(key));
    return it == keysByHash.end() ? nullptr : makeValueListClassification(it->second);
}

pl::Classification* RuleSetCore::makeValueListClassification(std::size_t index)
{
    const ValueListKey& key = compiled_->valueLists.keys[index];
    if (key.entry < 0) {
        pl::Classification* made = newFilledListClassification(*key.list);
        registerClassification(made, key.codeKey.c_str(), nullptr);
        return made;
    }
    pl::Classification* made = newEntryClassification(*key.list, key.entry);
    registerClassification(made, key.codeKey.c_str(), key.valueKey.c_str());
    return made;
}

pl::Classification* RuleSetCore::makeClassificationByCode(const char* key)
{
    return makeValueListClassification(compiled_->valueLists.byCode, key);
}

pl::Classification* RuleSetCore::makeClassificationByValue(const char* key)
{
    return makeValueListClassification(compiled_->valueLists.byValue, key);
}

}  // namespace kavrel
