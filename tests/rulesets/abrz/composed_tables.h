// ABRZ's composed tables (its own rows and those of the shared parts, in the
// orders rulesets/common/tables.h documents) under the names its tests read
// them by.
#pragma once

#include "abrz/abrz.h"
#include "common/ruleset.h"

namespace ABRZ_22_2_01 {

extern const kavrel::tables::RuleSetTables& kTables;
extern const kavrel::Rows<kavrel::tables::FieldRow> kFieldTable;
extern const kavrel::Rows<kavrel::tables::ValueListRow> kValueListTable;
extern const kavrel::Rows<kavrel::tables::ProblemRow> kProblemTable;

}  // namespace ABRZ_22_2_01
