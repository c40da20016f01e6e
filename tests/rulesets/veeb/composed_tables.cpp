/*
 * Binds kTables to the rule tables that kavrel::tablesOf builds from kDefinition.
 */
#include "composed_tables.h"

namespace VEEB_22_2_01 {

const kavrel::tables::RuleSetTables& kTables = kavrel::tablesOf(kDefinition);

}  // namespace VEEB_22_2_01
