// Data tables of the KOEB rule set (head-injury supplementary report): its
// own segments and fields, value lists, catalogue rows and structure
// description. The segments it shares with other message types come from
// rulesets/common (segments.h, supplement_segments.h); row types and row
// helpers are in rulesets/common/tables.h, the only header here, so that a
// table file compiles on its own.
#ifndef KAVREL_RULESETS_KOEB_TABLES_H
#define KAVREL_RULESETS_KOEB_TABLES_H

#include "../common/tables.h"

namespace KOEB_22_2_01 {

// The one decimal field of KOEB, the temperature.
constexpr const char* kTemperatureMask = "##.#0";

// The own segments atm, auf, bek, bem, son and tko (fields_table.cpp).
extern const kavrel::Rows<kavrel::tables::SegmentRow> kOwnSegments;
// Their fields and the helper members of bek (fields_table.cpp).
extern const kavrel::Rows<kavrel::tables::FieldRow> kOwnFields;
// The lists of the examinations, and N_J (valuelists_table.cpp).
extern const kavrel::Rows<kavrel::tables::ValueListRow> kOwnValueLists;
// Rule ids of KOEB's own checks and field ids of its own fields (problems_table.cpp).
extern const kavrel::Rows<kavrel::tables::ProblemRow> kOwnProblems;
// The structure description: DOCTYPE head, element declarations, end (structure_table.cpp).
extern const kavrel::tables::StructureDescription kStructure;

}  // namespace KOEB_22_2_01

#endif
