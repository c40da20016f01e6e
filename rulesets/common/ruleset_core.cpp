// The rule-set object as its topics and rules see it (ruleset_core.h): its
// compiled definition and its value lists.
#include "ruleset_core.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include <pl/util.h>

#include "registry.h"

namespace kavrel {

using tables::ValueListRow;

RuleSetCore::RuleSetCore(const RuleSetDefinition& definition)
    : definition_(definition), registered_(isRegistered(definition)), compiled_(compiledRuleSetOf(definition))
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

// One registration of the value lists: a list (entry -1) under its code key,
// or an entry under its code key and its text key.
struct ValueListKey {
    const ValueListRow* list;
    int entry;
    std::string codeKey;
    std::string valueKey;  // empty for a list
};

// Every registration the value lists make, in registration order, with the
// name hashes that find them. Built once per rule set and then only read, so
// all objects of the rule set share it; each object still makes and owns its
// own classifications.
struct ValueListCatalogue {
    std::vector<ValueListKey> keys;
    std::unordered_map<pl::Long, std::size_t> byCode;
    std::unordered_map<pl::Long, std::size_t> byValue;
    // False when two keys have the same name hash: the later registration
    // would push the earlier one out and a list could collect another list's
    // entries, so such a rule set registers everything at construction.
    bool onDemand = true;
};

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

std::shared_ptr<const ValueListCatalogue> buildCatalogue(const tables::RuleSetTables& t)
{
    auto catalogue = std::make_shared<ValueListCatalogue>();
    auto add = [&](ValueListKey key) {
        const std::size_t index = catalogue->keys.size();
        if (!catalogue->byCode.emplace(pl::Util::getHashCode(key.codeKey.c_str()), index).second) {
            catalogue->onDemand = false;
        }
        if (key.entry >= 0 &&
            !catalogue->byValue.emplace(pl::Util::getHashCode(key.valueKey.c_str()), index).second) {
            catalogue->onDemand = false;
        }
        catalogue->keys.push_back(std::move(key));
    };
    for (int l = 0; l < t.valueListCount; ++l) {
        const ValueListRow& list = t.valueLists[l];
        const std::string listKey = std::string("#") + list.name;
        add(ValueListKey{&list, -1, listKey, std::string()});
        for (int e = 0; e < list.entryCount; ++e) {
            const tables::ValueListEntry& entry = list.entries[e];
            std::string codeKey = listKey + '.';
            if (list.bareCodes) {
                codeKey += entry.code;
            } else {
                codeKey += '\'';
                codeKey += entry.code;
                codeKey += '\'';
            }
            add(ValueListKey{&list, e, std::move(codeKey), listKey + ".'" + entry.text + "'"});
        }
    }
    // An entry key equal in hash to its own list's key is caught above too:
    // both go into byCode.
    return catalogue;
}

// The catalogue of a rule set's tables, built on first use. Guarded, because
// two checks may construct rule-set objects on two threads at once.
bool sameTables(const tables::RuleSetTables& a, const tables::RuleSetTables& b)
{
    return a.messageType == b.messageType && a.bodyName == b.bodyName && a.segments == b.segments &&
           a.segmentCount == b.segmentCount && a.fields == b.fields && a.fieldCount == b.fieldCount &&
           a.valueLists == b.valueLists && a.valueListCount == b.valueListCount &&
           a.problems == b.problems && a.problemCount == b.problemCount &&
           a.structure.pieces == b.structure.pieces && a.structure.pieceCount == b.structure.pieceCount;
}

std::shared_ptr<const ValueListCatalogue> catalogueOf(const tables::RuleSetTables& t)
{
    struct Entry {
        tables::RuleSetTables tables;
        std::shared_ptr<const ValueListCatalogue> catalogue;
    };
    static std::mutex guard;
    static std::map<const tables::RuleSetTables*, Entry> built;
    std::lock_guard<std::mutex> lock(guard);
    auto it = built.find(&t);
    if (it != built.end() && sameTables(it->second.tables, t)) {
        return it->second.catalogue;
    }
    std::shared_ptr<const ValueListCatalogue> catalogue = buildCatalogue(t);
    built[&t] = Entry{t, catalogue};
    return catalogue;
}

}  // namespace

// Lists in table order (byte order of the names); each entry is registered
// under its code key and its text key and added, as a copy, to its list.
//
// Normally nothing is registered here: a check asks for a few lists and
// entries of the two hundred, so each classification is made and registered
// when it is first asked for (makeClassificationByCode / ByValue), exactly as
// the registration below would have left it. Only a rule set whose keys
// collide in hash, where the order of registration decides, registers all.
void RuleSetCore::registerValueLists()
{
    valueLists_ = registered_ ? catalogueOf(tables()) : buildCatalogue(tables());
    if (valueLists_->onDemand) {
        return;
    }
    for (const ValueListKey& key : valueLists_->keys) {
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

pl::Classification* RuleSetCore::makeValueListClassification(std::size_t index)
{
    const ValueListKey& key = valueLists_->keys[index];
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
    if (!valueLists_ || !valueLists_->onDemand) {
        return nullptr;
    }
    auto it = valueLists_->byCode.find(pl::Util::getHashCode(key));
    return it == valueLists_->byCode.end() ? nullptr : makeValueListClassification(it->second);
}

pl::Classification* RuleSetCore::makeClassificationByValue(const char* key)
{
    if (!valueLists_ || !valueLists_->onDemand) {
        return nullptr;
    }
    auto it = valueLists_->byValue.find(pl::Util::getHashCode(key));
    return it == valueLists_->byValue.end() ? nullptr : makeValueListClassification(it->second);
}

}  // namespace kavrel
