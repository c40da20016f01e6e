/*
 * Binds kTables to the tables that kavrel::tablesOf builds from kDefinition.
 */
#include "composed_tables.h"

namespace SUEB_22_2_01 {

const kavrel::tables::RuleSetTables& kTables = kavrel::tablesOf(kDefinition);

}  // namespace SUEB_22_2_01
