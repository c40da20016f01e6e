// Data tables of the KNEB rule set (knee supplementary report): its own
// segments and fields, value lists, catalogue rows and structure
// description. The segments it shares with other message types come from
// rulesets/common (segments.h, supplement_segments.h); row types and row
// helpers are in rulesets/common/tables.h.
#ifndef KAVREL_RULESETS_KNEB_TABLES_H
#define KAVREL_RULESETS_KNEB_TABLES_H

#include "../common/ruleset.h"
#include "../common/tables.h"

namespace KNEB_22_2_01 {

// The decimal fields of KNEB (circumferences in cm) take three places before
// and four after the comma.
constexpr const char* kCircumferenceMask = "###.####";

// bnd and tkn.
constexpr int kOwnSegmentCount = 2;
extern const kavrel::tables::SegmentRow kOwnSegments[kOwnSegmentCount];

// The 46 findings of bnd and the three texts of tkn.
constexpr int kOwnFieldRowCount = 49;
extern const kavrel::tables::FieldRow kOwnFields[kOwnFieldRowCount];

// The six lists of the findings, and N_J.
constexpr int kOwnValueListCount = 7;
extern const kavrel::tables::ValueListRow kOwnValueLists[kOwnValueListCount];

// Rule ids of KNEB's own checks and field ids of its own fields.
constexpr int kOwnProblemCount = 68;
extern const kavrel::tables::ProblemRow kOwnProblems[kOwnProblemCount];

// Pieces of the structure description: DOCTYPE head, declarations (the one
// of bnd in five pieces), end.
constexpr int kStructurePieceCount = 29;
extern const char* const kStructurePieces[kStructurePieceCount];

// 20 body segments, then `unb`.
constexpr int kSegmentCount = 21;
// 125 fields and 7 helper-type members.
constexpr int kFieldRowCount = 132;
constexpr int kFieldCount = 125;
constexpr int kValueListCount = 12;
// 77 rule ids, then 125 field ids.
constexpr int kRuleProblemCount = 77;
constexpr int kProblemCount = 202;

}  // namespace KNEB_22_2_01

#endif
