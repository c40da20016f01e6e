// Data tables of the KNEB rule set (knee supplementary report): its own
// segments and fields, value lists, catalogue rows and structure description.
// The segments it shares with other message types come from rulesets/common
// (segments.h, supplement_segments.h); row types and row helpers are in
// rulesets/common/tables.h, the only header here, so that a table file
// compiles on its own.
#ifndef KAVREL_RULESETS_KNEB_TABLES_H
#define KAVREL_RULESETS_KNEB_TABLES_H

#include "../common/tables.h"

namespace KNEB_22_2_01 {

// The decimal fields of KNEB (circumferences in cm) take three places before
// and four after the comma.
constexpr const char* kCircumferenceMask = "###.####";

// The own segments bnd and tkn (fields_table.cpp).
extern const kavrel::Rows<kavrel::tables::SegmentRow> kOwnSegments;
// The findings of bnd and the texts of tkn (fields_table.cpp).
extern const kavrel::Rows<kavrel::tables::FieldRow> kOwnFields;
// The lists of the findings, and N_J (valuelists_table.cpp).
extern const kavrel::Rows<kavrel::tables::ValueListRow> kOwnValueLists;
// Rule ids of KNEB's own checks and field ids of its own fields (problems_table.cpp).
extern const kavrel::Rows<kavrel::tables::ProblemRow> kOwnProblems;
// The structure description: DOCTYPE head, declarations (the one of bnd in five pieces), end (structure_table.cpp).
extern const kavrel::tables::StructureDescription kStructure;

}  // namespace KNEB_22_2_01

#endif
