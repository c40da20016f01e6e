// VEEB's composed tables (its own rows and those of the shared segments) under
// the names its tests read them by. They live with the tests: the library
// composes a rule set only when it is first made, so a definition fault
// fails that load instead of every process that opens the library.
#include "veeb/veeb.h"
#include "veeb/tables.h"

namespace VEEB_22_2_01 {

const kavrel::tables::RuleSetTables& kTables = kavrel::tablesOf(kDefinition);

}  // namespace VEEB_22_2_01
