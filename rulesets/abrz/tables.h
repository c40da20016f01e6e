// Data tables of the ABRZ rule set (outpatient invoice through an accounting
// centre): segments and field declarations, value lists, problem catalogue
// and structure description. Row types and their ordering rules are in
// rulesets/common/tables.h.
#ifndef KAVREL_RULESETS_ABRZ_TABLES_H
#define KAVREL_RULESETS_ABRZ_TABLES_H

#include "../common/tables.h"

namespace ABRZ_22_2_01 {

// The bounds are part of the declarations so that every file sees the counts
// as constants; a table file with fewer rows would leave zero rows behind,
// which the table tests catch.

// 14 body segments in byte order, then `unb`.
constexpr int kSegmentCount = 15;
extern const kavrel::tables::SegmentRow kSegmentTable[kSegmentCount];

// 75 fields and 8 helper-type members, in declaration order per segment.
constexpr int kFieldRowCount = 83;
constexpr int kFieldCount = 75;
extern const kavrel::tables::FieldRow kFieldTable[kFieldRowCount];

// Seven lists in byte order of their names.
constexpr int kValueListCount = 7;
extern const kavrel::tables::ValueListRow kValueListTable[kValueListCount];

// The entries of LAENDERKENNZEICHEN_AB_2019, which every rule set of the
// library registers with the same entries in the same order.
constexpr int kCountryCodeCount = 184;
extern const kavrel::tables::ValueListEntry kCountryCodes[kCountryCodeCount];

// 57 rule ids, then 75 field ids, in the factory's comparison order.
constexpr int kRuleProblemCount = 57;
constexpr int kProblemCount = 132;
extern const kavrel::tables::ProblemRow kProblemTable[kProblemCount];

// Pieces of the structure description: DOCTYPE head, 17 element
// declarations, end.
constexpr int kStructurePieceCount = 19;
extern const char* const kStructurePieces[kStructurePieceCount];

inline constexpr kavrel::tables::RuleSetTables kTables = {
    "ABRZ",
    "abrz",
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

}  // namespace ABRZ_22_2_01

#endif
