// Data tables of the ABRZ rule set (outpatient invoice through an accounting
// centre): its own segments and fields, value lists, catalogue rows and
// structure description. The segments it shares with other message types
// come from rulesets/common/segments.h; row types and row helpers are in
// rulesets/common/tables.h.
#ifndef KAVREL_RULESETS_ABRZ_TABLES_H
#define KAVREL_RULESETS_ABRZ_TABLES_H

#include "../common/ruleset.h"
#include "../common/segments.h"
#include "../common/tables.h"

namespace ABRZ_22_2_01 {

// The bounds are part of the declarations so that a table file with fewer
// rows would leave zero rows behind, which the table tests catch.

// aba, tab.
constexpr int kOwnSegmentCount = 2;
extern const kavrel::tables::SegmentRow kOwnSegments[kOwnSegmentCount];

// 8 fields and the helper member of aba.
constexpr int kOwnFieldRowCount = 9;
extern const kavrel::tables::FieldRow kOwnFields[kOwnFieldRowCount];

// The shared country list of aba_5.
constexpr int kOwnValueListCount = 1;
extern const kavrel::tables::ValueListRow kOwnValueLists[kOwnValueListCount];

// Rule ids of ABRZ's own checks and field ids of its own fields.
constexpr int kOwnProblemCount = 17;
extern const kavrel::tables::ProblemRow kOwnProblems[kOwnProblemCount];

// Pieces of the structure description: DOCTYPE head, 17 element
// declarations, end.
constexpr int kStructurePieceCount = 19;
extern const char* const kStructurePieces[kStructurePieceCount];

}  // namespace ABRZ_22_2_01

#endif
