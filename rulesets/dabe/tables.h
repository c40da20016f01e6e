// Data tables of the DABE rule set (the accident physician's report): its own
// segments and fields, value lists, catalogue rows and structure description.
// The segments it shares with other message types come from
// rulesets/common/segments.h; row types and row helpers are in
// rulesets/common/tables.h, the only header here, so that a table file
// compiles on its own.
#ifndef KAVREL_RULESETS_DABE_TABLES_H
#define KAVREL_RULESETS_DABE_TABLES_H

#include "../common/tables.h"

namespace DABE_22_2_01 {

// The own segments afb, bed, bef, beh, ebh, kon, tdh, ufd and wbe (fields_table.cpp).
extern const kavrel::Rows<kavrel::tables::SegmentRow> kOwnSegments;
// Their fields and the helper members of beh, ebh and ufd (fields_table.cpp).
extern const kavrel::Rows<kavrel::tables::FieldRow> kOwnFields;
// The lists of DABE's own fields that no shared part brings (valuelists_table.cpp).
extern const kavrel::Rows<kavrel::tables::ValueListRow> kOwnValueLists;
// Rule ids of DABE's own checks and field ids of its own fields (problems_table.cpp).
extern const kavrel::Rows<kavrel::tables::ProblemRow> kOwnProblems;
// The structure description: DOCTYPE head, element declarations, end (structure_table.cpp).
extern const kavrel::tables::StructureDescription kStructure;

}  // namespace DABE_22_2_01

#endif
