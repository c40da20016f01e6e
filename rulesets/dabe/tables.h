// Data tables of the DABE rule set (the accident physician's report):
// segments and field declarations, value lists, problem catalogue and
// structure description. Row types and their ordering rules are in
// rulesets/common/tables.h.
#ifndef KAVREL_RULESETS_DABE_TABLES_H
#define KAVREL_RULESETS_DABE_TABLES_H

#include "../common/tables.h"

namespace DABE_22_2_01 {

// 24 body segments in byte order, then `unb`.
constexpr int kSegmentCount = 25;
extern const kavrel::tables::SegmentRow kSegmentTable[kSegmentCount];

// 126 fields and 12 helper-type members, in declaration order per segment.
constexpr int kFieldRowCount = 138;
constexpr int kFieldCount = 126;
extern const kavrel::tables::FieldRow kFieldTable[kFieldRowCount];

// 13 lists in byte order of their names.
constexpr int kValueListCount = 13;
extern const kavrel::tables::ValueListRow kValueListTable[kValueListCount];

// 100 rule ids, then 126 field ids, in the factory's comparison order.
constexpr int kRuleProblemCount = 100;
constexpr int kProblemCount = 226;
extern const kavrel::tables::ProblemRow kProblemTable[kProblemCount];

// Pieces of the structure description: DOCTYPE head, 27 element
// declarations, end.
constexpr int kStructurePieceCount = 29;
extern const char* const kStructurePieces[kStructurePieceCount];

inline constexpr kavrel::tables::RuleSetTables kTables = {
    "DABE",
    "dabe",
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

}  // namespace DABE_22_2_01

#endif
