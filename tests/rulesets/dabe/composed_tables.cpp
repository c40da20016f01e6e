// DABE's composed tables (its own rows and those of the shared segments) under
// the names its tests read them by. They live with the tests: the library
// composes a rule set only when it is first made, so a definition fault
// fails that load instead of every process that opens the library.
#include "dabe/dabe.h"
#include "dabe/tables.h"

namespace DABE_22_2_01 {

const kavrel::tables::RuleSetTables& kTables = kavrel::tablesOf(kDefinition);
const kavrel::Rows<kavrel::tables::SegmentRow> kSegmentTable(kTables.segments, kTables.segmentCount);
const kavrel::Rows<kavrel::tables::FieldRow> kFieldTable(kTables.fields, kTables.fieldCount);
const kavrel::Rows<kavrel::tables::ValueListRow> kValueListTable(kTables.valueLists, kTables.valueListCount);
const kavrel::Rows<kavrel::tables::ProblemRow> kProblemTable(kTables.problems, kTables.problemCount);

}  // namespace DABE_22_2_01
