// Data tables of the ABRZ rule set (outpatient invoice through an accounting
// centre): its own segments and fields, value lists, catalogue rows and
// structure description. The segments it shares with other message types
// come from rulesets/common/segments.h; row types and row helpers are in
// rulesets/common/tables.h.
#ifndef KAVREL_RULESETS_ABRZ_TABLES_H
#define KAVREL_RULESETS_ABRZ_TABLES_H

#include "../common/ruleset.h"
#include "../common/segments.h"
#include "../common/tables.h"

namespace ABRZ_22_2_01 {

// The bounds are part of the declarations so that a table file with fewer
// rows would leave zero rows behind, which the table tests catch.

// aba, rel, sri, tab.
constexpr int kOwnSegmentCount = 4;
extern const kavrel::tables::SegmentRow kOwnSegments[kOwnSegmentCount];

// 22 fields and the helper member of aba.
constexpr int kOwnFieldRowCount = 23;
extern const kavrel::tables::FieldRow kOwnFields[kOwnFieldRowCount];

// ART_DER_BEHANDLUNG, LEISTUNGSPOSITION_SCHLUESSEL, RECHNUNGSTYP and the
// shared country list of aba_5.
constexpr int kOwnValueListCount = 4;
extern const kavrel::tables::ValueListRow kOwnValueLists[kOwnValueListCount];

// Rule ids of ABRZ's own checks and field ids of its own fields.
constexpr int kOwnProblemCount = 36;
extern const kavrel::tables::ProblemRow kOwnProblems[kOwnProblemCount];

// Pieces of the structure description: DOCTYPE head, 17 element
// declarations, end.
constexpr int kStructurePieceCount = 19;
extern const char* const kStructurePieces[kStructurePieceCount];

// The composed tables of the rule set: its own rows and those of the shared
// segments, in the orders rulesets/common/tables.h documents. Made when the
// library is loaded.
extern const kavrel::tables::RuleSetTables& kTables;
extern const kavrel::Rows<kavrel::tables::SegmentRow> kSegmentTable;
extern const kavrel::Rows<kavrel::tables::FieldRow> kFieldTable;
extern const kavrel::Rows<kavrel::tables::ValueListRow> kValueListTable;
extern const kavrel::Rows<kavrel::tables::ProblemRow> kProblemTable;
// 14 body segments, then `unb`.
constexpr int kSegmentCount = 15;
// 75 fields and 8 helper-type members.
constexpr int kFieldRowCount = 83;
constexpr int kFieldCount = 75;
constexpr int kValueListCount = 7;
// 57 rule ids, then 75 field ids.
constexpr int kRuleProblemCount = 57;
constexpr int kProblemCount = 132;
using kavrel::common::kCountryCodeCount;
using kavrel::common::kCountryCodes;

}  // namespace ABRZ_22_2_01

#endif
