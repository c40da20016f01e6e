// Construction of a rule-set object from its tables and definition, and the
// rule set's function and flow dispatchers.
#include "ruleset.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include <pl/util.h>

#include "compose.h"
#include "rules.h"
#include "topics.h"

namespace kavrel {

using tables::FieldRow;
using tables::ProblemRow;
using tables::ValueListRow;

void definitionFault(const char* what, const char* name)
{
    std::string message("Regelwerk fehlerhaft definiert: ");
    message += what;
    message += ' ';
    message += name != nullptr ? name : "(null)";
    throw pl::PlausiException(pl::EXCEPTION_INVALID_ARGUMENT, message.c_str());
}

int SegmentInfo::memberIndex(const char* name) const
{
    for (int i = 0; i < memberCount; ++i) {
        if (std::strcmp(members[i].name, name) == 0) {
            return i;
        }
    }
    return -1;
}

namespace {

// Compiled rule sets by composition: a registered definition's composition
// is made once and kept, so its address names it. Guarded, because two checks
// may construct rule-set objects on two threads at once (each then
// compiles, the last result is kept); a definition that fails to compile is
// not kept, so that every construction reports the fault.
struct CompiledRuleSets {
    std::mutex guard;
    std::map<const ComposedRuleSet*, std::shared_ptr<CompiledRuleSet>> byComposition;
};

CompiledRuleSets& compiledRuleSets()
{
    static CompiledRuleSets sets;
    return sets;
}

std::shared_ptr<CompiledRuleSet> compiledRuleSetOf(const ComposedRuleSet* composed)
{
    CompiledRuleSets& sets = compiledRuleSets();
    std::lock_guard<std::mutex> lock(sets.guard);
    auto it = sets.byComposition.find(composed);
    return it == sets.byComposition.end() ? nullptr : it->second;
}

void keepCompiledRuleSet(const ComposedRuleSet* composed, const std::shared_ptr<CompiledRuleSet>& rules)
{
    CompiledRuleSets& sets = compiledRuleSets();
    std::lock_guard<std::mutex> lock(sets.guard);
    sets.byComposition[composed] = rules;
}

}  // namespace

RuleSet::RuleSet(const RuleSetDefinition& definition) : definition_(definition)
{
    std::shared_ptr<const ComposedRuleSet> composed = composedRuleSetOf(definition);
    tables_ = &composed->tables;
    registered_ = isRegistered(definition);
    const bool kept = registered_;
    compiled_ = kept ? compiledRuleSetOf(composed.get()) : nullptr;
    if (!compiled_) {
        compiled_ = std::make_shared<CompiledRuleSet>();
        compiled_->composed = composed;
        compile();
        collectFieldCheckPaths();
        if (kept) {
            keepCompiledRuleSet(composed.get(), compiled_);
        }
    }
    registerValueLists();
    setMapping(new pl::Mapping());
    registerFieldChecks();

    auto* rootType = new pl::TypeDescriptor(nullptr, getMapping(), "__root_tb__", nullptr,
                                            pl::FT_TOPIC, nullptr, 0);
    try {
        root_ = new Root(rootType, nullptr, this);
    } catch (...) {
        delete rootType;
        throw;
    }
    setRootTopic(root_);
}

// pl::Plausi frees the root topic, the classifications and the mapping.
RuleSet::~RuleSet() = default;

const char* RuleSet::getRuleSetName() { return definition_.ruleSetName; }

pl::Real RuleSet::getRuntimeVersion() { return 1.0; }

const char* RuleSet::getBuildStamp() { return definition_.buildStamp; }

pl::Value* RuleSet::evaluateFunction(pl::RuntimeContext* context, const char* name)
{
    if (name == nullptr) {
        throw pl::PlausiException(pl::EXCEPTION_INVALID_ARGUMENT, "Kein Funktionsname angegeben.");
    }
    if (std::strcmp(name, "strukturbeschreibung") == 0) {
        return root_->strukturbeschreibung(context);
    }
    throw pl::PlausiException(pl::EXCEPTION_UNKNOWN_PROCEDURE, name);
}

void RuleSet::performRules(pl::RuntimeContext* context, const char* flowName)
{
    if (flowName == nullptr || std::strcmp(flowName, "StandardAblauf") == 0) {
        root_->runFlow(context);
        return;
    }
    throw pl::PlausiException(pl::EXCEPTION_UNKNOWN_PROCEDURE, flowName);
}

const SegmentInfo* RuleSet::segmentInfo(const char* name) const
{
    for (const SegmentInfo& info : compiled_->segments) {
        if (std::strcmp(info.row->name, name) == 0) {
            return &info;
        }
    }
    return nullptr;
}

const CompiledCheck* RuleSet::rootCheck(const char* id) const
{
    for (const CompiledCheck& check : compiled_->rootChecks) {
        if (std::strcmp(check.check->id, id) == 0) {
            return &check;
        }
    }
    return nullptr;
}

const CompiledCheck* RuleSet::bodyCheck(const char* id) const
{
    for (const CompiledCheck& check : compiled_->bodyChecks) {
        if (std::strcmp(check.check->id, id) == 0) {
            return &check;
        }
    }
    return nullptr;
}

int RuleSet::bodySegmentIndex(const char* name) const
{
    for (std::size_t i = 0; i < compiled_->bodySegments.size(); ++i) {
        if (std::strcmp(compiled_->bodySegments[i]->row->name, name) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const char* RuleSet::bodySegmentName(int index) const { return compiled_->bodySegments[index]->row->name; }

int RuleSet::catalogueWeight(const char* id) const
{
    const tables::RuleSetTables& t = tables();
    for (int i = 0; i < t.problemCount; ++i) {
        if (std::strcmp(t.problems[i].id, id) == 0) {
            return t.problems[i].weight;
        }
    }
    definitionFault("Pr\374fung ohne Eintrag im Fehlerkatalog:", id);
}

CompiledCheck RuleSet::compileCheck(const RuleCheck& check, const SegmentInfo* segment) const
{
    CompiledCheck compiled{&check, catalogueWeight(check.id), -1};
    if (check.condition == nullptr) {
        definitionFault("Pr\374fung ohne Bedingung:", check.id);
    }
    if (check.writer == WriterShape::MainField) {
        if (segment == nullptr || check.refField == nullptr ||
            (compiled.refMember = segment->memberIndex(check.refField)) < 0) {
            definitionFault("Hauptbezugsfeld fehlt:", check.id);
        }
    } else if (check.writer == WriterShape::Indexed) {
        const SegmentInfo* refSegment =
            check.refSegment != nullptr ? segmentInfo(check.refSegment) : nullptr;
        if (refSegment == nullptr || refSegment->row->header || check.refField == nullptr ||
            refSegment->memberIndex(check.refField) < 0) {
            definitionFault("Hauptbezugsfeld fehlt:", check.id);
        }
    }
    return compiled;
}

// Resolves every name of the definition against the tables once, so that the
// flows index members and checks directly; a definition that names something
// the tables lack fails here, at load time, not in the middle of a run.
void RuleSet::compile()
{
    const tables::RuleSetTables& t = tables();
    compiled_->segments.reserve(t.segmentCount);
    int row = 0;
    for (int s = 0; s < t.segmentCount; ++s) {
        SegmentInfo info;
        info.row = &t.segments[s];
        info.members = t.fields + row;
        info.memberCount = 0;
        while (row < t.fieldCount && std::strcmp(t.fields[row].segment, info.row->name) == 0) {
            ++row;
            ++info.memberCount;
        }
        compiled_->segments.push_back(std::move(info));
    }
    if (row != t.fieldCount) {
        definitionFault("Feldzeile ausserhalb der Segmentreihenfolge:", t.fields[row].name);
    }

    const ComposedRuleSet& composed = *compiled_->composed;
    for (const ComposedSegmentRules& rules : composed.segmentRules) {
        SegmentInfo* info = const_cast<SegmentInfo*>(segmentInfo(rules.segment));
        if (info == nullptr) {
            definitionFault("Segment unbekannt:", rules.segment);
        }
        info->checks.reserve(rules.checks.size());
        for (const RuleCheck& check : rules.checks) {
            info->checks.push_back(compileCheck(check, info));
        }
        for (const FlowStep& step : rules.flow) {
            CompiledStep compiled{step.kind, -1, nullptr};
            if (step.kind == StepKind::FieldCheck || step.kind == StepKind::ChainingFieldCheck) {
                compiled.member = info->memberIndex(step.name);
                if (compiled.member < 0 || tables::isHelperMember(info->members[compiled.member])) {
                    definitionFault("Feld unbekannt:", step.name);
                }
            } else {
                for (const CompiledCheck& check : info->checks) {
                    if (std::strcmp(check.check->id, step.name) == 0) {
                        compiled.check = &check;
                    }
                }
                if (compiled.check == nullptr) {
                    definitionFault("Pr\374fung unbekannt:", step.name);
                }
            }
            info->flow.push_back(compiled);
        }
    }

    for (SegmentInfo& info : compiled_->segments) {
        if (info.row->header) {
            compiled_->header = &info;
        } else {
            compiled_->bodySegments.push_back(&info);
        }
    }
    std::sort(compiled_->bodySegments.begin(), compiled_->bodySegments.end(),
              [](const SegmentInfo* a, const SegmentInfo* b) {
                  return std::strcmp(a->row->name, b->row->name) < 0;
              });
    if (compiled_->header == nullptr) {
        definitionFault("Segment unbekannt:", "unb");
    }

    compiled_->bodyChecks.reserve(composed.bodyChecks.size());
    for (const RuleCheck& check : composed.bodyChecks) {
        compiled_->bodyChecks.push_back(compileCheck(check, nullptr));
    }
    auto findBodyCheck = [this](const char* id) -> const CompiledCheck* {
        const CompiledCheck* check = bodyCheck(id);
        if (check == nullptr) {
            definitionFault("Pr\374fung unbekannt:", id);
        }
        return check;
    };
    for (const BodyStep& step : definition_.bodyFlow) {
        CompiledBodyStep compiled;
        compiled.segment = bodySegmentIndex(step.segment);
        if (compiled.segment < 0) {
            definitionFault("Segment unbekannt:", step.segment);
        }
        auto add = [&](std::vector<const CompiledCheck*>& checks, const char* id) {
            if (id != nullptr) {
                checks.push_back(findBodyCheck(id));
            }
        };
        add(compiled.guards, step.guard);
        add(compiled.guards, step.nextGuard);
        for (const char* id : step.before) {
            add(compiled.before, id);
        }
        for (const char* id : step.after) {
            add(compiled.after, id);
        }
        if (step.afterLoopGuard != nullptr) {
            compiled.afterLoopGuard = findBodyCheck(step.afterLoopGuard);
        }
        compiled_->bodyFlow.push_back(std::move(compiled));
    }

    compiled_->rootChecks.reserve(composed.rootChecks.size());
    for (const RuleCheck& check : composed.rootChecks) {
        compiled_->rootChecks.push_back(compileCheck(check, nullptr));
    }
    std::string bodyGuard = std::string("ALL50_") + t.bodyName;
    if (rootCheck("ALL50_unb") == nullptr || rootCheck(bodyGuard.c_str()) == nullptr) {
        definitionFault("Pr\374fung unbekannt:", "ALL50_unb / ALL50_<Nachricht>");
    }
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
void RuleSet::registerValueLists()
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

pl::Classification* RuleSet::makeValueListClassification(std::size_t index)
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

pl::Classification* RuleSet::makeClassificationByCode(const char* key)
{
    if (!valueLists_ || !valueLists_->onDemand) {
        return nullptr;
    }
    auto it = valueLists_->byCode.find(pl::Util::getHashCode(key));
    return it == valueLists_->byCode.end() ? nullptr : makeValueListClassification(it->second);
}

pl::Classification* RuleSet::makeClassificationByValue(const char* key)
{
    if (!valueLists_ || !valueLists_->onDemand) {
        return nullptr;
    }
    auto it = valueLists_->byValue.find(pl::Util::getHashCode(key));
    return it == valueLists_->byValue.end() ? nullptr : makeValueListClassification(it->second);
}

// One procedure per field under its type path, in byte order of the paths.
void RuleSet::collectFieldCheckPaths()
{
    const tables::RuleSetTables& t = tables();
    std::vector<std::string>& paths = compiled_->fieldCheckPaths;
    for (int f = 0; f < t.fieldCount; ++f) {
        const FieldRow& row = t.fields[f];
        if (tables::isHelperMember(row)) {
            continue;
        }
        const SegmentInfo* info = segmentInfo(row.segment);
        std::string path = info->row->header ? std::string(row.segment)
                                             : std::string(t.bodyName) + '.' + row.segment;
        path += '.';
        path += row.name;
        paths.push_back(std::move(path));
    }
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        return std::strcmp(a.c_str(), b.c_str()) < 0;
    });
}

void RuleSet::registerFieldChecks()
{
    for (const std::string& path : compiled_->fieldCheckPaths) {
        setFieldCheckProc(path.c_str(), &fieldCheckProcedure);
    }
}

}  // namespace kavrel
