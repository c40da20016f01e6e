// Data tables of the RE13 rule set (the outpatient invoice of the types R1 to
// R3): its own segment tre, catalogue rows and structure description.
// Everything else, value lists included, comes with the shared parts of
// rulesets/common/segments.h, which is why RE13 has no value-list table of
// its own; row types and row helpers are in rulesets/common/tables.h, the
// only header here, so that a table file compiles on its own.
#ifndef KAVREL_RULESETS_RE13_TABLES_H
#define KAVREL_RULESETS_RE13_TABLES_H

#include "../common/tables.h"

namespace RE13_22_2_01 {

// The own segment tre (fields_table.cpp).
extern const kavrel::Rows<kavrel::tables::SegmentRow> kOwnSegments;
// Its field (fields_table.cpp).
extern const kavrel::Rows<kavrel::tables::FieldRow> kOwnFields;
// Rule ids of RE13's own checks and the field id of tre_1 (problems_table.cpp).
extern const kavrel::Rows<kavrel::tables::ProblemRow> kOwnProblems;
// The structure description: DOCTYPE head, element declarations, end (structure_table.cpp).
extern const kavrel::tables::StructureDescription kStructure;

}  // namespace RE13_22_2_01

#endif
