// A registered rule set's composed tables (its own rows and those of the
// shared parts, in the orders rulesets/common/tables.h documents), found by
// its message type. They are composed when a test first asks, as the library
// composes a rule set only when it is first made.
#pragma once

#include <stdexcept>
#include <string>

#include "common/registry.h"

namespace kavtest {

struct ComposedTables {
    const kavrel::tables::RuleSetTables& all;
    kavrel::Rows<kavrel::tables::FieldRow> fields;
    kavrel::Rows<kavrel::tables::ValueListRow> valueLists;
    kavrel::Rows<kavrel::tables::ProblemRow> problems;
};

inline ComposedTables composedTables(const std::string& messageType)
{
    for (const kavrel::RuleSetDefinition* definition : kavrel::registeredRuleSets()) {
        if (messageType == definition->messageType) {
            const kavrel::tables::RuleSetTables& t = kavrel::tablesOf(*definition);
            return {t, {t.fields, t.fieldCount}, {t.valueLists, t.valueListCount}, {t.problems, t.problemCount}};
        }
    }
    throw std::invalid_argument("no rule set " + messageType);
}

}  // namespace kavtest
