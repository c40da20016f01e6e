// ABRZ's own value lists; the lists of the shared segments come with them.
#include "tables.h"

#include "../common/shared_tables.h"

namespace ABRZ_22_2_01 {

using namespace kavrel::tables;

// name, bare code keys, number-coded, entries, count
const ValueListRow kValueListRows[] = {
    kavrel::common::kCountryList,
};

const kavrel::Rows<ValueListRow> kOwnValueLists = kValueListRows;

}  // namespace ABRZ_22_2_01
