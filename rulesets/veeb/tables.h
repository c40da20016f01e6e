// Data tables of the VEEB rule set (burns supplementary report): its own
// segments ver, svb and ass, their value lists, catalogue rows and the
// structure description. The segments it shares with other message types come
// from rulesets/common/segments.h; row types and row helpers are in
// rulesets/common/tables.h, the only header here, so that a table file
// compiles on its own.
#ifndef KAVREL_RULESETS_VEEB_TABLES_H
#define KAVREL_RULESETS_VEEB_TABLES_H

#include "../common/tables.h"

namespace VEEB_22_2_01 {

// The percentages of the burnt body surface.
constexpr const char* kPercentMask = "###.##";

// The own segments ver, svb and ass (fields_table.cpp).
extern const kavrel::Rows<kavrel::tables::SegmentRow> kOwnSegments;
// Their fields (fields_table.cpp).
extern const kavrel::Rows<kavrel::tables::FieldRow> kOwnFields;
// ALTER, IDENTIFIKATOR_SCHWEREGRAD_VERBRENNUNG, MANN_FRAU, N_J,
// PROZENT_VERBRANNTE_KOERPERFLAECHE (valuelists_table.cpp).
extern const kavrel::Rows<kavrel::tables::ValueListRow> kOwnValueLists;
// Rule ids of VEEB's own checks and field ids of its own fields (problems_table.cpp).
extern const kavrel::Rows<kavrel::tables::ProblemRow> kOwnProblems;
// The structure description: DOCTYPE head, declarations (ver's in two pieces), end (structure_table.cpp).
extern const kavrel::tables::StructureDescription kStructure;

}  // namespace VEEB_22_2_01

#endif
