// What is built from a composed definition once, so that flows and checks
// find fields, checks and weights without searching by name, and the value
// lists their classifications by key.
#ifndef KAVREL_RULESETS_COMMON_COMPILED_H
#define KAVREL_RULESETS_COMMON_COMPILED_H

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "compose.h"
#include "rows.h"

namespace kavrel {

struct CompiledCheck {
    const RuleCheck* check;
    int weight;
    int refMember;  // MainField: index of the reference member in its segment
};

struct CompiledStep {
    StepKind kind;
    int member;  // FieldCheck: index of the member in its segment
    const CompiledCheck* check;
};

struct SegmentInfo {
    const tables::SegmentRow* row;
    const tables::FieldRow* members;  // declaration order
    int memberCount;
    std::vector<CompiledCheck> checks;
    std::vector<CompiledStep> flow;

    int memberIndex(const char* name) const;  // -1 when absent
};

struct CompiledBodyStep {
    std::vector<const CompiledCheck*> guards;  // in order, each only while the ones before reported nothing
    int segment;  // index into the body's arrays
    std::vector<const CompiledCheck*> before;
    std::vector<const CompiledCheck*> after;
    const CompiledCheck* afterLoopGuard = nullptr;
};

// One registration of the value lists: a list (entry -1) under its code key,
// or an entry under its code key and its text key.
struct ValueListKey {
    const tables::ValueListRow* list;
    int entry;
    std::string codeKey;
    std::string valueKey;  // empty for a list
};

// Every registration the value lists make, in registration order, with the
// name hashes that find them. Each rule-set object still makes and owns its
// own classifications (ruleset_core.h).
struct ValueListCatalogue {
    std::vector<ValueListKey> keys;
    std::unordered_map<pl::Long, std::size_t> byCode;
    std::unordered_map<pl::Long, std::size_t> byValue;
    // False when two keys have the same name hash: the later registration
    // would push the earlier one out and a list could collect another list's
    // entries, so such a rule set registers everything at construction.
    bool onDemand = true;
};

// Everything a definition's rule-set objects derive from it once.
struct CompiledRuleSet {
    std::shared_ptr<const ComposedRuleSet> composed;  // the rows of all parts, in table order
    std::vector<SegmentInfo> segments;            // table order: body segments, then the header
    std::vector<const SegmentInfo*> bodySegments; // byte order of the names
    const SegmentInfo* header = nullptr;
    std::vector<CompiledCheck> bodyChecks;
    std::vector<CompiledBodyStep> bodyFlow;
    std::vector<CompiledCheck> rootChecks;
    std::vector<std::string> fieldCheckPaths;     // byte order
    ValueListCatalogue valueLists;

    const tables::RuleSetTables& tables() const { return composed->tables; }
    const SegmentInfo* segmentInfo(const char* name) const;  // nullptr when absent
    const CompiledCheck* rootCheck(const char* id) const;    // nullptr when absent
    const CompiledCheck* bodyCheck(const char* id) const;    // nullptr when absent
    // Index of a body segment among the body's arrays, -1 for none.
    int bodySegmentIndex(const char* name) const;
};

// Resolves every name of a validated composition (validate.h) against its
// tables once, so that the flows index members and checks directly; a
// definition that names something the tables lack fails here
// (definitionFault), at load time, not in the middle of a run. The registry
// (registry.h) keeps what it makes.
std::shared_ptr<const CompiledRuleSet> compileRuleSet(std::shared_ptr<const ComposedRuleSet> composed);

}  // namespace kavrel

#endif
