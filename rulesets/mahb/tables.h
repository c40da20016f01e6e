// Data tables of the MAHB rule set (the D/H physician's notice of changes in
// the treatment): its own segment kdi with its fields, its own value lists,
// catalogue rows and structure description. The segments it shares with other
// message types come from rulesets/common/segments.h; row types and row
// helpers are in rulesets/common/tables.h, the only header here, so that a
// table file compiles on its own.
#ifndef KAVREL_RULESETS_MAHB_TABLES_H
#define KAVREL_RULESETS_MAHB_TABLES_H

#include "../common/tables.h"

namespace MAHB_22_2_01 {

// The own segment kdi (fields_table.cpp).
extern const kavrel::Rows<kavrel::tables::SegmentRow> kOwnSegments;
// Its fields (fields_table.cpp).
extern const kavrel::Rows<kavrel::tables::FieldRow> kOwnFields;
// BEHANDLUNG_ERFORDERLICH and MINDERUNG_DER_ERWERBSFAEHIGKEIT; kdi_14 takes the
// shared country list, which vin brings (valuelists_table.cpp).
extern const kavrel::Rows<kavrel::tables::ValueListRow> kOwnValueLists;
// Rule ids of MAHB's own checks and field ids of its own fields (problems_table.cpp).
extern const kavrel::Rows<kavrel::tables::ProblemRow> kOwnProblems;
// The structure description: DOCTYPE head, element declarations, end (structure_table.cpp).
extern const kavrel::tables::StructureDescription kStructure;

}  // namespace MAHB_22_2_01

#endif
