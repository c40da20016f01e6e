// A small rule set on the template, TOYX, made of the shared segments unb,
// unh and swh and one segment of its own, toy: enough to run and to break
// every part of rulesets/common without a real message type.
#pragma once

#include <string>
#include <vector>

#include "common/ruleset.h"

namespace toy {

// The toy's rows, which a test may change before it builds a definition.
struct Rows {
    std::vector<kavrel::tables::SegmentRow> segments;
    std::vector<kavrel::tables::FieldRow> fields;
    std::vector<kavrel::tables::ValueListRow> valueLists;
    std::vector<kavrel::tables::ProblemRow> problems;
    std::vector<kavrel::RuleCheck> toyChecks;
    std::vector<kavrel::FlowStep> toyFlow;  // empty: derived
    std::vector<kavrel::RuleCheck> bodyChecks;
    std::vector<kavrel::RuleCheck> rootChecks;
    std::vector<const char*> valueKeys;
    std::vector<const char*> structure;
    std::vector<kavrel::BodyStep> bodyFlow;
    std::vector<const char*> omitted;
    // Rows of an override part; none unless a test adds them.
    std::vector<kavrel::tables::FieldRow> overrideFields;
    std::vector<kavrel::tables::ProblemRow> overrideProblems;
    std::vector<kavrel::SegmentRules> overrideRules;
    std::vector<kavrel::RuleCheck> overrideBodyChecks;
};

Rows rows();

// A definition over `rows`, which must outlive it.
class Definition {
public:
    explicit Definition(const Rows& rows);
    const kavrel::RuleSetDefinition& get() const { return definition_; }

private:
    Rows rows_;
    kavrel::SegmentRules toyRules_{};
    kavrel::RuleSetPart own_{};
    kavrel::RuleSetPart overrides_{};
    std::vector<const kavrel::RuleSetPart*> parts_;
    std::vector<const kavrel::RuleSetPart*> overrideParts_;
    kavrel::RuleSetDefinition definition_{};
};

// The toy's standard definition, made once.
const kavrel::RuleSetDefinition& definition();

// The record of a clean toy message: field paths with their texts, element
// counts.
std::vector<std::pair<std::string, std::string>> cleanValues();
std::vector<std::pair<std::string, int>> cleanCounts();

}  // namespace toy
