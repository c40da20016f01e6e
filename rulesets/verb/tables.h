// Data tables of the VERB rule set (progress report): its own segments and
// fields, value lists, catalogue rows and structure description. The
// segments it shares with other message types come from
// rulesets/common/segments.h; row types and row helpers are in
// rulesets/common/tables.h.
#ifndef KAVREL_RULESETS_VERB_TABLES_H
#define KAVREL_RULESETS_VERB_TABLES_H

#include "../common/ruleset.h"
#include "../common/segments.h"
#include "../common/tables.h"

namespace VERB_22_2_01 {

// adb, bhi, eti, ksd, nah, nbh, rma, tve, vav.
constexpr int kOwnSegmentCount = 9;
extern const kavrel::tables::SegmentRow kOwnSegments[kOwnSegmentCount];

// 61 fields and the helper members of eti, ksd and nah.
constexpr int kOwnFieldRowCount = 64;
extern const kavrel::tables::FieldRow kOwnFields[kOwnFieldRowCount];

// The six lists only VERB's own fields use, and the shared country list of
// nah_6 and nbh_10.
constexpr int kOwnValueListCount = 7;
extern const kavrel::tables::ValueListRow kOwnValueLists[kOwnValueListCount];

// Rule ids of VERB's own checks and field ids of its own fields.
constexpr int kOwnProblemCount = 124;
extern const kavrel::tables::ProblemRow kOwnProblems[kOwnProblemCount];

// Pieces of the structure description: DOCTYPE head, 24 element
// declarations, end.
constexpr int kStructurePieceCount = 26;
extern const char* const kStructurePieces[kStructurePieceCount];

// The composed tables of the rule set: its own rows and those of the shared
// segments, in the orders rulesets/common/tables.h documents.
extern const kavrel::tables::RuleSetTables& kTables;
extern const kavrel::Rows<kavrel::tables::FieldRow> kFieldTable;
extern const kavrel::Rows<kavrel::tables::ProblemRow> kProblemTable;
// 21 body segments, then `unb`.
constexpr int kSegmentCount = 22;
// 128 fields and 10 helper-type members.
constexpr int kFieldRowCount = 138;
constexpr int kFieldCount = 128;
constexpr int kValueListCount = 13;
// 111 rule ids, then 128 field ids.
constexpr int kRuleProblemCount = 111;
constexpr int kProblemCount = 239;

}  // namespace VERB_22_2_01

#endif
