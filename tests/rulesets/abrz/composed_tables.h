// ABRZ's composed tables (its own rows and those of the shared segments, in
// the orders rulesets/common/tables.h documents) under the names the ABRZ
// tests read them by.
#pragma once

#include "abrz/abrz.h"
#include "abrz/tables.h"

namespace ABRZ_22_2_01 {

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
