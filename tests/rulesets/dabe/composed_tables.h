// DABE's composed tables (its own rows and those of the shared parts, in the
// orders rulesets/common/tables.h documents) under the names its tests read
// them by. They live with the tests: the library composes a rule set only
// when it is first made, so a definition fault fails that load instead of
// every process that opens the library.
#pragma once

#include "dabe/dabe.h"
#include "common/ruleset.h"

namespace DABE_22_2_01 {

extern const kavrel::tables::RuleSetTables& kTables;
extern const kavrel::Rows<kavrel::tables::ProblemRow> kProblemTable;

}  // namespace DABE_22_2_01
