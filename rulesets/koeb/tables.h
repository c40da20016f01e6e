// Data tables of the KOEB rule set (head-injury supplementary report):
// segments and field declarations, value lists, problem catalogue and
// structure description. Row types and their ordering rules are in
// rulesets/common/tables.h.
#ifndef KAVREL_RULESETS_KOEB_TABLES_H
#define KAVREL_RULESETS_KOEB_TABLES_H

#include "../common/tables.h"

namespace KOEB_22_2_01 {

// The one decimal field of KOEB, the temperature, takes two places before
// and one after the comma.
constexpr const char* kTemperatureMask = "##.#0";

// 15 body segments in byte order, then `unb`.
constexpr int kSegmentCount = 16;
extern const kavrel::tables::SegmentRow kSegmentTable[kSegmentCount];

// 76 fields and 8 helper-type members, in declaration order per segment.
constexpr int kFieldRowCount = 84;
constexpr int kFieldCount = 76;
extern const kavrel::tables::FieldRow kFieldTable[kFieldRowCount];

// 13 lists in byte order of their names.
constexpr int kValueListCount = 13;
extern const kavrel::tables::ValueListRow kValueListTable[kValueListCount];

// 60 rule ids, then 76 field ids, in the factory's comparison order.
constexpr int kRuleProblemCount = 60;
constexpr int kProblemCount = 136;
extern const kavrel::tables::ProblemRow kProblemTable[kProblemCount];

// Pieces of the structure description: DOCTYPE head, 18 element
// declarations, end.
constexpr int kStructurePieceCount = 20;
extern const char* const kStructurePieces[kStructurePieceCount];

inline constexpr kavrel::tables::RuleSetTables kTables = {
    "KOEB",
    "koeb",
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

}  // namespace KOEB_22_2_01

#endif
