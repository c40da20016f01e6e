// Data tables of the VERB rule set (progress report): segments and field
// declarations, value lists, problem catalogue and structure description.
// Row types and their ordering rules are in rulesets/common/tables.h.
#ifndef KAVREL_RULESETS_VERB_TABLES_H
#define KAVREL_RULESETS_VERB_TABLES_H

#include "../common/tables.h"

namespace VERB_22_2_01 {

// 21 body segments in byte order, then `unb`.
constexpr int kSegmentCount = 22;
extern const kavrel::tables::SegmentRow kSegmentTable[kSegmentCount];

// 128 fields and 10 helper-type members, in declaration order per segment.
constexpr int kFieldRowCount = 138;
constexpr int kFieldCount = 128;
extern const kavrel::tables::FieldRow kFieldTable[kFieldRowCount];

// 13 lists in byte order of their names.
constexpr int kValueListCount = 13;
extern const kavrel::tables::ValueListRow kValueListTable[kValueListCount];

// 111 rule ids, then 128 field ids, in the factory's comparison order.
constexpr int kRuleProblemCount = 111;
constexpr int kProblemCount = 239;
extern const kavrel::tables::ProblemRow kProblemTable[kProblemCount];

// Pieces of the structure description: DOCTYPE head, 24 element
// declarations, end.
constexpr int kStructurePieceCount = 26;
extern const char* const kStructurePieces[kStructurePieceCount];

inline constexpr kavrel::tables::RuleSetTables kTables = {
    "VERB",
    "verb",
    kSegmentTable,
    kSegmentCount,
    kFieldTable,
    kFieldRowCount,
    kValueListTable,
    kValueListCount,
    kProblemTable,
    kProblemCount,
    {kStructurePieces, kStructurePieceCount},
};

}  // namespace VERB_22_2_01

#endif
