// Data tables of the VEEB rule set (burns supplementary report): its own
// segments ver, svb and ass, their value lists, catalogue rows and the
// structure description. The segments it shares with other message types
// come from rulesets/common/segments.h; row types and row helpers are in
// rulesets/common/tables.h.
#ifndef KAVREL_RULESETS_VEEB_TABLES_H
#define KAVREL_RULESETS_VEEB_TABLES_H

#include "../common/ruleset.h"
#include "../common/segments.h"
#include "../common/tables.h"

namespace VEEB_22_2_01 {

// The percentages of the burnt body surface.
constexpr const char* kPercentMask = "###.##";

// ver, svb, ass.
constexpr int kOwnSegmentCount = 3;
extern const kavrel::tables::SegmentRow kOwnSegments[kOwnSegmentCount];

constexpr int kOwnFieldRowCount = 31;
extern const kavrel::tables::FieldRow kOwnFields[kOwnFieldRowCount];

// ALTER, IDENTIFIKATOR_SCHWEREGRAD_VERBRENNUNG, MANN_FRAU, N_J,
// PROZENT_VERBRANNTE_KOERPERFLAECHE.
constexpr int kOwnValueListCount = 5;
extern const kavrel::tables::ValueListRow kOwnValueLists[kOwnValueListCount];

// Rule ids of VEEB's own checks and field ids of its own fields.
constexpr int kOwnProblemCount = 37;
extern const kavrel::tables::ProblemRow kOwnProblems[kOwnProblemCount];

// DOCTYPE head, 14 element declarations (ver's in two pieces), end.
constexpr int kStructurePieceCount = 17;
extern const char* const kStructurePieces[kStructurePieceCount];

// The composed tables: 11 body segments and unb, 74 fields and 5 helper
// members, 7 lists, 45 rule ids and 74 field ids.
extern const kavrel::tables::RuleSetTables& kTables;
constexpr int kSegmentCount = 12;
constexpr int kFieldRowCount = 79;
constexpr int kFieldCount = 74;
constexpr int kValueListCount = 7;
constexpr int kRuleProblemCount = 45;
constexpr int kProblemCount = 119;

}  // namespace VEEB_22_2_01

#endif
