// Data tables of the VERB rule set (progress report): its own segments and
// fields, value lists, catalogue rows and structure description. The segments
// it shares with other message types come from rulesets/common/segments.h;
// row types and row helpers are in rulesets/common/tables.h, the only header
// here, so that a table file compiles on its own.
#ifndef KAVREL_RULESETS_VERB_TABLES_H
#define KAVREL_RULESETS_VERB_TABLES_H

#include "../common/tables.h"

namespace VERB_22_2_01 {

// The own segments adb, bhi, nah, nbh, rma and tve (fields_table.cpp).
extern const kavrel::Rows<kavrel::tables::SegmentRow> kOwnSegments;
// Their fields and the helper member of nah (fields_table.cpp).
extern const kavrel::Rows<kavrel::tables::FieldRow> kOwnFields;
// The lists only VERB's own fields use, and the shared country list of
// nah_6 and nbh_10 (valuelists_table.cpp).
extern const kavrel::Rows<kavrel::tables::ValueListRow> kOwnValueLists;
// Rule ids of VERB's own checks and field ids of its own fields (problems_table.cpp).
extern const kavrel::Rows<kavrel::tables::ProblemRow> kOwnProblems;
// The structure description: DOCTYPE head, element declarations, end (structure_table.cpp).
extern const kavrel::tables::StructureDescription kStructure;

}  // namespace VERB_22_2_01

#endif
