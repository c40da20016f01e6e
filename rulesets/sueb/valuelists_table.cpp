// SUEB's own value lists.
#include "tables.h"

#include "../common/shared_tables.h"

namespace SUEB_22_2_01 {

using namespace kavrel::tables;

static const ValueListEntry kFrischAelterAbklingend[] = {
    {"0", "frisch"},
    {"1", "\344lter"},
    {"2", "abklingend"},
};

static const ValueListEntry kNormalErhoeht[] = {
    {"0", "normal"},
    {"1", "erh\366ht"},
};

// name, bare code keys, number-coded, entries, count
const ValueListRow kValueListRows[] = {
    valueList("FRISCH_AELTER_ABKLINGEND", kFrischAelterAbklingend),
    valueList("NORMAL_ERHOEHT", kNormalErhoeht),
    kavrel::common::kYesNoList,
};

const kavrel::Rows<ValueListRow> kOwnValueLists = kValueListRows;

}  // namespace SUEB_22_2_01
