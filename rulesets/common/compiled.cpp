// The compilation of a rule set's definition (compiled.h).
#include "compiled.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <pl/util.h>

namespace kavrel {

// Searches the segment's members (fields and helper members) in table order by byte comparison and
// returns the first match. It returns -1 when no member has the name, and callers in this file
// turn that into a definition fault.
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

// Builds the compilation of a composition.
class Compiler {
public:
    // Fills the shared compiled set in place. compileRuleSet calls compile, collectFieldCheckPaths
    // and buildValueListCatalogue in that order. The later two look segments up through
    // segmentInfo, which only finds what compile has pushed.
    explicit Compiler(std::shared_ptr<CompiledRuleSet> made) : compiled_(std::move(made))
    {
    }

    void compile();
    void collectFieldCheckPaths();
    void buildValueListCatalogue();

private:
    const tables::RuleSetTables& tables() const { return compiled_->tables(); }
    const SegmentInfo* segmentInfo(const char* name) const { return compiled_->segmentInfo(name); }
    const CompiledCheck* bodyCheck(const char* id) const { return compiled_->bodyCheck(id); }
    const CompiledCheck* rootCheck(const char* id) const { return compiled_->rootCheck(id); }
    int bodySegmentIndex(const char* name) const { return compiled_->bodySegmentIndex(name); }
    CompiledCheck compileCheck(const RuleCheck& check, const SegmentInfo* segment) const;
    int catalogueWeight(const char* id) const;

    std::shared_ptr<CompiledRuleSet> compiled_;
};

// Scans the problem catalogue rows in order and returns the weight of the first row whose id
// matches. A check id with no catalogue row goes to definitionFault.
int Compiler::catalogueWeight(const char* id) const
{
    const tables::RuleSetTables& t = tables();
    for (int i = 0; i < t.problemCount; ++i) {
        if (std::strcmp(t.problems[i].id, id) == 0) {
            return t.problems[i].weight;
        }
    }
    definitionFault("Pr\374fung ohne Eintrag im Fehlerkatalog:", id);
}

CompiledCheck Compiler::compileCheck(const RuleCheck& check, const SegmentInfo* segment) const
{
    // refMember stays -1 unless the check is a main-field check whose reference field is found in
    // its segment.
    CompiledCheck compiled{&check, catalogueWeight(check.id), -1};
    if (check.condition == nullptr) {
        definitionFault("Pr\374fung ohne Bedingung:", check.id);
    }
    // Body and root checks are compiled with a null segment. A main-field writer among them
    // therefore always reaches the fault.
    if (check.writer == WriterShape::MainField) {
        if (segment == nullptr || check.refField == nullptr ||
            (compiled.refMember = segment->memberIndex(check.refField)) < 0) {
            definitionFault("Hauptbezugsfeld fehlt:", check.id);
        }
    } else if (check.writer == WriterShape::Indexed) {
        // An indexed writer must name a non-header segment that has the reference field. The
        // member index is only checked, not stored.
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
void Compiler::compile()
{
    const tables::RuleSetTables& t = tables();
    // The reserve spares reallocations while pushing. The pointers into segments are only taken
    // once every segment has been pushed.
    compiled_->segments.reserve(t.segmentCount);
    int row = 0;
    for (int s = 0; s < t.segmentCount; ++s) {
        SegmentInfo info;
        info.row = &t.segments[s];
        info.members = t.fields + row;
        info.memberCount = 0;
        // Fields must be grouped by segment and follow the order of the segment rows. For example,
        // with rows aba then tab and fields aba_1…aba_7, one aba helper member, then tab_1, aba
        // gets 8 members and tab 1. A segment whose rows do not start at the current position gets
        // 0 members.
        while (row < t.fieldCount && std::strcmp(t.fields[row].segment, info.row->name) == 0) {
            ++row;
            ++info.memberCount;
        }
        compiled_->segments.push_back(std::move(info));
    }

    const ComposedRuleSet& composed = *compiled_->composed;
    for (const ComposedSegmentRules& rules : composed.segmentRules) {
        // segmentInfo hands back a const pointer, but the element belongs to compiled_->segments,
        // which this compiler may change.
        SegmentInfo* info = const_cast<SegmentInfo*>(segmentInfo(rules.segment));
        if (info == nullptr) {
            definitionFault("Segment unbekannt:", rules.segment);
        }
        info->checks.reserve(rules.checks.size());
        for (const RuleCheck& check : rules.checks) {
            info->checks.push_back(compileCheck(check, info));
        }
        for (const FlowStep& step : rules.flow) {
            // Field steps fill member and leave check null; every other step kind fills check and
            // leaves member at -1.
            CompiledStep compiled{step.kind, -1, nullptr};
            if (step.kind == StepKind::FieldCheck || step.kind == StepKind::ChainingFieldCheck) {
                compiled.member = info->memberIndex(step.name);
                // A helper member is a member of the segment but has no field check, so a flow
                // step naming it is rejected.
                if (compiled.member < 0 || tables::isHelperMember(info->members[compiled.member])) {
                    definitionFault("Feld unbekannt:", step.name);
                }
            } else {
                // The loop does not stop at a match, so with duplicate ids the last compiled check
                // wins. The pointers stay valid because info->checks is complete by now.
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

    // Only the header segment stays out of the body list. If several rows were marked header, the
    // last one would be kept.
    for (SegmentInfo& info : compiled_->segments) {
        if (info.row->header) {
            compiled_->header = &info;
        } else {
            compiled_->bodySegments.push_back(&info);
        }
    }
    // Body segments are kept in byte order of their names, so every body segment index used later,
    // including those in bodyFlow, refers to this order rather than to table order.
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
    for (const ComposedBodyStep& step : composed.bodyFlow) {
        CompiledBodyStep compiled;
        // This takes the index in the sorted list; a name that is not a body segment gives -1,
        // which is stored as is.
        compiled.segment = bodySegmentIndex(step.segment);
        for (const char* id : step.guards) {
            compiled.guards.push_back(findBodyCheck(id));
        }
        for (const char* id : step.before) {
            compiled.before.push_back(findBodyCheck(id));
        }
        for (const char* id : step.after) {
            compiled.after.push_back(findBodyCheck(id));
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
    // For ABRZ the body name abrz gives "ALL50_abrz", which is the root check that
    // rulesets/abrz/checks.cpp declares.
    std::string bodyGuard = std::string("ALL50_") + t.bodyName;
    if (rootCheck("ALL50_unb") == nullptr || rootCheck(bodyGuard.c_str()) == nullptr) {
        definitionFault("Pr\374fung unbekannt:", "ALL50_unb / ALL50_<Nachricht>");
    }
}

// One procedure per field under its type path, in byte order of the paths.
void Compiler::collectFieldCheckPaths()
{
    const tables::RuleSetTables& t = tables();
    std::vector<std::string>& paths = compiled_->fieldCheckPaths;
    // Helper members are skipped. For ABRZ, aba_6 yields "abrz.aba.aba_6", while a field of the
    // header segment is prefixed only with its segment name.
    for (int f = 0; f < t.fieldCount; ++f) {
        const tables::FieldRow& row = t.fields[f];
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
    // Sorting uses byte comparison of the whole path, which matches the comparison used on segment
    // names above.
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        return std::strcmp(a.c_str(), b.c_str()) < 0;
    });
}

// Lists in table order (byte order of the names); each list under its code
// key, each entry under its code key and its text key.
void Compiler::buildValueListCatalogue()
{
    const tables::RuleSetTables& t = tables();
    ValueListCatalogue& catalogue = compiled_->valueLists;
    // Each key's index is its position in keys. A hash already present in the same map clears
    // onDemand, but the key is appended anyway, so keys lists every list and entry.
    auto add = [&](ValueListKey key) {
        const std::size_t index = catalogue.keys.size();
        if (!catalogue.byCode.emplace(pl::Util::getHashCode(key.codeKey.c_str()), index).second) {
            catalogue.onDemand = false;
        }
        if (key.entry >= 0 &&
            !catalogue.byValue.emplace(pl::Util::getHashCode(key.valueKey.c_str()), index).second) {
            catalogue.onDemand = false;
        }
        catalogue.keys.push_back(std::move(key));
    };
    for (int l = 0; l < t.valueListCount; ++l) {
        const tables::ValueListRow& list = t.valueLists[l];
        // List keys have the form "#" followed by the list name. An entry code key is the list
        // key, a dot, and the code, which is quoted when bareCodes is false: code AF in a quoted
        // list gives "#NAME.'AF'". Its value key always quotes the entry text.
        const std::string listKey = std::string("#") + list.name;
        // The list's own key has entry -1 and an empty value key, so it is entered only into
        // byCode.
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
}

}  // namespace

// Linear search by byte comparison of the row names; the first match wins, and nullptr means no
// such segment.
const SegmentInfo* CompiledRuleSet::segmentInfo(const char* name) const
{
    for (const SegmentInfo& info : segments) {
        if (std::strcmp(info.row->name, name) == 0) {
            return &info;
        }
    }
    return nullptr;
}

namespace {

// Shared by the root and body lookups; it returns the first compiled check with the id, or
// nullptr.
const CompiledCheck* checkNamed(const std::vector<CompiledCheck>& checks, const char* id)
{
    for (const CompiledCheck& check : checks) {
        if (std::strcmp(check.check->id, id) == 0) {
            return &check;
        }
    }
    return nullptr;
}

}  // namespace

const CompiledCheck* CompiledRuleSet::rootCheck(const char* id) const { return checkNamed(rootChecks, id); }

const CompiledCheck* CompiledRuleSet::bodyCheck(const char* id) const { return checkNamed(bodyChecks, id); }

// Returns the position in the name-sorted body list, not in the table; -1 covers the header and
// unknown names.
int CompiledRuleSet::bodySegmentIndex(const char* name) const
{
    for (std::size_t i = 0; i < bodySegments.size(); ++i) {
        if (std::strcmp(bodySegments[i]->row->name, name) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The composed set is stored before compiling, because compile reads its segment rules and flows
// through compiled->composed.
std::shared_ptr<const CompiledRuleSet> compileRuleSet(std::shared_ptr<const ComposedRuleSet> composed)
{
    auto compiled = std::make_shared<CompiledRuleSet>();
    compiled->composed = std::move(composed);
    Compiler compiler(compiled);
    compiler.compile();
    compiler.collectFieldCheckPaths();
    compiler.buildValueListCatalogue();
    return compiled;
}

}  // namespace kavrel
