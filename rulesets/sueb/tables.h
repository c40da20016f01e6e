// Data tables of the SUEB rule set (shoulder supplementary report): its own
// segments tsu and bns, their value lists, catalogue rows and the structure
// description. The segments it shares with other message types come from
// rulesets/common/segments.h and supplement_segments.h; row types and row
// helpers are in rulesets/common/tables.h, the only header here, so that a
// table file compiles on its own.
#ifndef KAVREL_RULESETS_SUEB_TABLES_H
#define KAVREL_RULESETS_SUEB_TABLES_H

#include "../common/tables.h"

namespace SUEB_22_2_01 {

// The own segments bns and tsu (fields_table.cpp).
extern const kavrel::Rows<kavrel::tables::SegmentRow> kOwnSegments;
// Their fields (fields_table.cpp).
extern const kavrel::Rows<kavrel::tables::FieldRow> kOwnFields;
// FRISCH_AELTER_ABKLINGEND, NORMAL_ERHOEHT, N_J (valuelists_table.cpp).
extern const kavrel::Rows<kavrel::tables::ValueListRow> kOwnValueLists;
// Rule ids of SUEB's own checks and field ids of its own fields (problems_table.cpp).
extern const kavrel::Rows<kavrel::tables::ProblemRow> kOwnProblems;
// The structure description: DOCTYPE head, declarations (bns's in six pieces), end (structure_table.cpp).
extern const kavrel::tables::StructureDescription kStructure;

}  // namespace SUEB_22_2_01

#endif
