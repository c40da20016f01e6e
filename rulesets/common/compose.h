// A rule set's rows gathered from its parts: shared segments, its own tables
// and its overrides, sorted into the orders tables.h documents, with field
// problems completed from their field rows, chain rows expanded into their
// checks and segment flows derived where the definition gives none. It needs
// the rows alone; what the composition must satisfy to load is validate.h.
#ifndef KAVREL_RULESETS_COMMON_COMPOSE_H
#define KAVREL_RULESETS_COMMON_COMPOSE_H

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "rows.h"

namespace kavrel {

struct ComposedSegmentRules {
    const char* segment;
    std::vector<FlowStep> flow;
    std::vector<RuleCheck> checks;
};

// A step of the body flow with its guards and the body checks placed before
// and after its loop.
struct ComposedBodyStep {
    const char* segment;
    std::vector<const char*> guards;  // in order, each only while the ones before reported nothing
    std::vector<const char*> before;
    std::vector<const char*> after;
    const char* afterLoopGuard;
};

struct ComposedRuleSet {
    std::string bodyTopic;  // reference topic of the body's checks
    std::string rootTopic;  // and of the root's
    // Ids of the checks chain rows expanded into, segment names of a body
    // flow derived from the structure description.
    std::deque<std::string> madeNames;
    std::vector<tables::SegmentRow> segments;
    std::vector<tables::FieldRow> fields;
    std::vector<tables::ValueListRow> valueLists;
    std::vector<tables::ProblemRow> problems;
    std::vector<ComposedSegmentRules> segmentRules;
    std::vector<RuleCheck> bodyChecks;
    std::vector<RuleCheck> rootChecks;
    std::vector<ComposedBodyStep> bodyFlow;  // empty for a rule set whose body flow is code of its own
    std::vector<const char*> valueKeys;  // the keys the conditions name
    tables::RuleSetTables tables{};
};

// Composes a definition anew; throws as definitionFault when its parts do
// not fit together.
std::shared_ptr<const ComposedRuleSet> composeRuleSet(const RuleSetDefinition& definition);

// The member names of an element's content list in the structure
// description ("<!ELEMENT uvt (uvt_1,uvt_2,uvt_5?)>" gives uvt_1, uvt_2,
// uvt_5); empty when the description does not declare the element.
std::vector<std::string> declaredChildren(const tables::StructureDescription& structure,
                                          const char* element);

}  // namespace kavrel

#endif
