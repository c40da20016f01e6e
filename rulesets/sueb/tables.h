// Data tables of the SUEB rule set (shoulder supplementary report): its own
// segments tsu and bns, their value lists, catalogue rows and the structure
// description. The segments it shares with other message types come from
// rulesets/common/segments.h and supplement_segments.h; row types and row
// helpers are in rulesets/common/tables.h.
#ifndef KAVREL_RULESETS_SUEB_TABLES_H
#define KAVREL_RULESETS_SUEB_TABLES_H

#include "../common/ruleset.h"
#include "../common/segments.h"
#include "../common/tables.h"

namespace SUEB_22_2_01 {

// bns, tsu.
constexpr int kOwnSegmentCount = 2;
extern const kavrel::tables::SegmentRow kOwnSegments[kOwnSegmentCount];

constexpr int kOwnFieldRowCount = 62;
extern const kavrel::tables::FieldRow kOwnFields[kOwnFieldRowCount];

// FRISCH_AELTER_ABKLINGEND, NORMAL_ERHOEHT, N_J.
constexpr int kOwnValueListCount = 3;
extern const kavrel::tables::ValueListRow kOwnValueLists[kOwnValueListCount];

// Rule ids of SUEB's own checks and field ids of its own fields.
constexpr int kOwnProblemCount = 75;
extern const kavrel::tables::ProblemRow kOwnProblems[kOwnProblemCount];

// DOCTYPE head, 22 element declarations (bns's in six pieces), end.
constexpr int kStructurePieceCount = 30;
extern const char* const kStructurePieces[kStructurePieceCount];

// The composed tables: 20 body segments and unb, 138 fields and 7 helper
// members, 8 lists, 71 rule ids and 138 field ids.
extern const kavrel::tables::RuleSetTables& kTables;
constexpr int kSegmentCount = 21;
constexpr int kFieldRowCount = 145;
constexpr int kFieldCount = 138;
constexpr int kValueListCount = 8;
constexpr int kRuleProblemCount = 71;
constexpr int kProblemCount = 209;

}  // namespace SUEB_22_2_01

#endif
