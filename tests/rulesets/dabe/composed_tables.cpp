/*
 * Composes DABE's tables from its definition and wraps their problem rows as a row list.
 */
#include "composed_tables.h"

namespace DABE_22_2_01 {

const kavrel::tables::RuleSetTables& kTables = kavrel::tablesOf(kDefinition);
const kavrel::Rows<kavrel::tables::ProblemRow> kProblemTable(kTables.problems, kTables.problemCount);

}  // namespace DABE_22_2_01
