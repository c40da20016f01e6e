// Data tables of the KOEB rule set (head-injury supplementary report): its
// own segments and fields, value lists, catalogue rows and structure
// description. The segments it shares with other message types come from
// rulesets/common (segments.h, supplement_segments.h); row types and row
// helpers are in rulesets/common/tables.h.
#ifndef KAVREL_RULESETS_KOEB_TABLES_H
#define KAVREL_RULESETS_KOEB_TABLES_H

#include "../common/ruleset.h"
#include "../common/tables.h"

namespace KOEB_22_2_01 {

// The one decimal field of KOEB, the temperature.
constexpr const char* kTemperatureMask = "##.#0";

// atm, auf, bek, bem, son, tko.
constexpr int kOwnSegmentCount = 6;
extern const kavrel::tables::SegmentRow kOwnSegments[kOwnSegmentCount];

// 31 fields and the three helper members of bek.
constexpr int kOwnFieldRowCount = 34;
extern const kavrel::tables::FieldRow kOwnFields[kOwnFieldRowCount];

// Nine lists of the examinations and N_J.
constexpr int kOwnValueListCount = 10;
extern const kavrel::tables::ValueListRow kOwnValueLists[kOwnValueListCount];

// Rule ids of KOEB's own checks and field ids of its own fields.
constexpr int kOwnProblemCount = 52;
extern const kavrel::tables::ProblemRow kOwnProblems[kOwnProblemCount];

// Pieces of the structure description: DOCTYPE head, 18 element
// declarations, end.
constexpr int kStructurePieceCount = 20;
extern const char* const kStructurePieces[kStructurePieceCount];

// 15 body segments, then `unb`.
constexpr int kSegmentCount = 16;
// 76 fields and 8 helper-type members.
constexpr int kFieldRowCount = 84;
constexpr int kFieldCount = 76;
constexpr int kValueListCount = 13;
// 60 rule ids, then 76 field ids.
constexpr int kRuleProblemCount = 60;
constexpr int kProblemCount = 136;

}  // namespace KOEB_22_2_01

#endif
