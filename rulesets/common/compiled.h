// What the rule-set object builds from a definition once, so that flows and
// checks find fields, checks and weights without searching by name.
#ifndef KAVREL_RULESETS_COMMON_COMPILED_H
#define KAVREL_RULESETS_COMMON_COMPILED_H

#include <memory>
#include <string>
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

    const tables::RuleSetTables& tables() const { return composed->tables; }
    const SegmentInfo* segmentInfo(const char* name) const;  // nullptr when absent
    const CompiledCheck* rootCheck(const char* id) const;    // nullptr when absent
    const CompiledCheck* bodyCheck(const char* id) const;    // nullptr when absent
    // Index of a body segment among the body's arrays, -1 for none.
    int bodySegmentIndex(const char* name) const;
};

// Resolves every name of a composed definition against its tables once, so
// that the flows index members and checks directly; a definition that names
// something the tables lack fails here (definitionFault), at load time, not
// in the middle of a run. A registered definition's compilation is made once
// and shared, read-only, by all objects of the rule set; any other's anew.
std::shared_ptr<const CompiledRuleSet> compiledRuleSetOf(const RuleSetDefinition& definition);

}  // namespace kavrel

#endif
