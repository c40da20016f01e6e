// Data tables of the KNEB rule set (knee supplementary report): segments and
// field declarations, value lists, problem catalogue and structure
// description. Row types and their ordering rules are in
// rulesets/common/tables.h.
#ifndef KAVREL_RULESETS_KNEB_TABLES_H
#define KAVREL_RULESETS_KNEB_TABLES_H

#include "../common/tables.h"

namespace KNEB_22_2_01 {

// The decimal fields of KNEB (circumferences in cm) take three places before
// and four after the comma.
constexpr const char* kCircumferenceMask = "###.####";

// 20 body segments in byte order, then `unb`.
constexpr int kSegmentCount = 21;
extern const kavrel::tables::SegmentRow kSegmentTable[kSegmentCount];

// 125 fields and 7 helper-type members, in declaration order per segment.
constexpr int kFieldRowCount = 132;
constexpr int kFieldCount = 125;
extern const kavrel::tables::FieldRow kFieldTable[kFieldRowCount];

// Twelve lists in byte order of their names.
constexpr int kValueListCount = 12;
extern const kavrel::tables::ValueListRow kValueListTable[kValueListCount];

// 77 rule ids, then 125 field ids, in the factory's comparison order.
constexpr int kRuleProblemCount = 77;
constexpr int kProblemCount = 202;
extern const kavrel::tables::ProblemRow kProblemTable[kProblemCount];

// Pieces of the structure description: DOCTYPE head, declarations (the one
// of bnd in five pieces), end.
constexpr int kStructurePieceCount = 29;
extern const char* const kStructurePieces[kStructurePieceCount];

inline constexpr kavrel::tables::RuleSetTables kTables = {
    "KNEB",
    "kneb",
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

}  // namespace KNEB_22_2_01

#endif
