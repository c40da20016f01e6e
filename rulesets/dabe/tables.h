// Data tables of the DABE rule set (the accident physician's report): its own
// segments and fields, value lists, catalogue rows and structure
// description. The segments it shares with other message types come from
// rulesets/common/segments.h; row types and row helpers are in
// rulesets/common/tables.h.
#ifndef KAVREL_RULESETS_DABE_TABLES_H
#define KAVREL_RULESETS_DABE_TABLES_H

#include "../common/ruleset.h"
#include "../common/segments.h"
#include "../common/tables.h"

namespace DABE_22_2_01 {

// The bounds are part of the declarations so that a table file with fewer
// rows would leave zero rows behind, which the table tests catch.

// afb, bed, bef, beh, ebh, eti, kon, ksd, tdh, ufd, vav, wbe.
constexpr int kOwnSegmentCount = 12;
extern const kavrel::tables::SegmentRow kOwnSegments[kOwnSegmentCount];

// 59 fields and the helper members of beh, ebh, eti, ksd and ufd.
constexpr int kOwnFieldRowCount = 64;
extern const kavrel::tables::FieldRow kOwnFields[kOwnFieldRowCount];

// Six lists of DABE's own fields and the shared country list of beh_11 and
// kon_6; the other lists come with the shared segments.
constexpr int kOwnValueListCount = 7;
extern const kavrel::tables::ValueListRow kOwnValueLists[kOwnValueListCount];

// Rule ids of DABE's own checks and field ids of its own fields.
constexpr int kOwnProblemCount = 111;
extern const kavrel::tables::ProblemRow kOwnProblems[kOwnProblemCount];

// Pieces of the structure description: DOCTYPE head, 27 element
// declarations, end.
constexpr int kStructurePieceCount = 29;
extern const char* const kStructurePieces[kStructurePieceCount];

// The composed tables of the rule set: its own rows and those of the shared
// segments, in the orders rulesets/common/tables.h documents. Made when the
// library is loaded.
extern const kavrel::tables::RuleSetTables& kTables;
extern const kavrel::Rows<kavrel::tables::SegmentRow> kSegmentTable;
extern const kavrel::Rows<kavrel::tables::FieldRow> kFieldTable;
extern const kavrel::Rows<kavrel::tables::ValueListRow> kValueListTable;
extern const kavrel::Rows<kavrel::tables::ProblemRow> kProblemTable;
// 24 body segments, then `unb`.
constexpr int kSegmentCount = 25;
// 126 fields and 12 helper-type members.
constexpr int kFieldRowCount = 138;
constexpr int kFieldCount = 126;
constexpr int kValueListCount = 13;
// 100 rule ids, then 126 field ids.
constexpr int kRuleProblemCount = 100;
constexpr int kProblemCount = 226;

}  // namespace DABE_22_2_01

#endif
