// Data tables of the MAHB rule set (the D/H physician's notice of changes in
// the treatment): its own segments eti, ksd and kdi with their fields, its
// own value lists, catalogue rows and structure description. The segments it
// shares with other message types come from rulesets/common/segments.h; row
// types and row helpers are in rulesets/common/tables.h.
#ifndef KAVREL_RULESETS_MAHB_TABLES_H
#define KAVREL_RULESETS_MAHB_TABLES_H

#include "../common/ruleset.h"
#include "../common/segments.h"
#include "../common/tables.h"

namespace MAHB_22_2_01 {

// eti, kdi, ksd.
constexpr int kOwnSegmentCount = 3;
extern const kavrel::tables::SegmentRow kOwnSegments[kOwnSegmentCount];

// 20 fields and the helper members of eti and ksd.
constexpr int kOwnFieldRowCount = 22;
extern const kavrel::tables::FieldRow kOwnFields[kOwnFieldRowCount];

// BEHANDLUNG_ERFORDERLICH, MINDERUNG_DER_ERWERBSFAEHIGKEIT; kdi_14 takes the
// shared country list, ksd_5 the list N_J of vin.
constexpr int kOwnValueListCount = 2;
extern const kavrel::tables::ValueListRow kOwnValueLists[kOwnValueListCount];

// Rule ids of MAHB's own checks and field ids of its own fields.
constexpr int kOwnProblemCount = 31;
extern const kavrel::tables::ProblemRow kOwnProblems[kOwnProblemCount];

// Catalogue rows and checks in which MAHB differs from the shared segments.
extern const kavrel::RuleSetPart kOverrides;

// DOCTYPE head, 14 element declarations, end.
constexpr int kStructurePieceCount = 16;
extern const char* const kStructurePieces[kStructurePieceCount];

}  // namespace MAHB_22_2_01

#endif
