// Data tables of the RE13 rule set (the outpatient invoice of the types R1
// to R3): its own segment tre, catalogue rows and structure description. The
// segments it shares with other message types come from
// rulesets/common/segments.h, ALL01_abs_8 from rulesets/common/supplement_segments.h; row
// types and row helpers are in rulesets/common/tables.h.
#ifndef KAVREL_RULESETS_RE13_TABLES_H
#define KAVREL_RULESETS_RE13_TABLES_H

#include "../common/ruleset.h"
#include "../common/tables.h"

namespace RE13_22_2_01 {

constexpr int kOwnSegmentCount = 1;
extern const kavrel::tables::SegmentRow kOwnSegments[kOwnSegmentCount];

constexpr int kOwnFieldRowCount = 1;
extern const kavrel::tables::FieldRow kOwnFields[kOwnFieldRowCount];

// The cardinality checks of kto, rel, sri, tre and re13, and the field id
// tre_1.
constexpr int kOwnProblemCount = 6;
extern const kavrel::tables::ProblemRow kOwnProblems[kOwnProblemCount];

// DOCTYPE head, 16 element declarations, end.
constexpr int kStructurePieceCount = 18;
extern const char* const kStructurePieces[kStructurePieceCount];

}  // namespace RE13_22_2_01

#endif
