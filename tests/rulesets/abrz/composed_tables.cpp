/*
 * Binds ABRZ's composed tables, obtained from kDefinition through kavrel::tablesOf, and wraps its
 * field, value-list and problem arrays with their counts as row ranges.
 */
#include "composed_tables.h"

namespace ABRZ_22_2_01 {

const kavrel::tables::RuleSetTables& kTables = kavrel::tablesOf(kDefinition);
const kavrel::Rows<kavrel::tables::FieldRow> kFieldTable(kTables.fields, kTables.fieldCount);
const kavrel::Rows<kavrel::tables::ValueListRow> kValueListTable(kTables.valueLists, kTables.valueListCount);
const kavrel::Rows<kavrel::tables::ProblemRow> kProblemTable(kTables.problems, kTables.problemCount);

}  // namespace ABRZ_22_2_01
