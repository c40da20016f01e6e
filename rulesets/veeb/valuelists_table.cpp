// VEEB's own value lists and N_J, which ass_3 and ass_4 share with vin_12.
#include "tables.h"

#include "../common/shared_tables.h"

namespace VEEB_22_2_01 {

using namespace kavrel::tables;

// Codes 1 to 5, the same five that the hint of ass_2 lists.
static const ValueListEntry kAlter[] = {
    {"1", "0-20 Jahre"},
    {"2", "21-40 Jahre"},
    {"3", "41-60 Jahre"},
    {"4", "61-80 Jahre"},
    {"5", "> 80 Jahre"},
};

// Codes 1 to 4, the values that ver_20's hint lists.
static const ValueListEntry kIdentifikatorSchweregradVerbrennung[] = {
    {"1", "2. Grad A"},
    {"2", "2. Grad B"},
    {"3", "3. Grad"},
    {"4", "4. Grad"},
};

// Codes 0 and 1, as in the hint of ass_1.
static const ValueListEntry kMannFrau[] = {
    {"0", "Mann"},
    {"1", "Frau"},
};

// Ten codes, the last of them "10" with two digits, which is why ass_5's message allows a one- or
// two-digit number.
static const ValueListEntry kProzentVerbrannteKoerperflaeche[] = {
    {"1", "1-10 Prozent"},
    {"2", "11-20 Prozent"},
    {"3", "21-30 Prozent"},
    {"4", "31-40 Prozent"},
    {"5", "41-50 Prozent"},
    {"6", "51-60 Prozent"},
    {"7", "61-70 Prozent"},
    {"8", "71-80 Prozent"},
    {"9", "81-90 Prozent"},
    {"10", "91-100 Prozent"},
};

// name, bare code keys, number-coded, entries, count
const ValueListRow kValueListRows[] = {
    valueList("ALTER", kAlter),
    valueList("IDENTIFIKATOR_SCHWEREGRAD_VERBRENNUNG", kIdentifikatorSchweregradVerbrennung),
    valueList("MANN_FRAU", kMannFrau),
    kavrel::common::kYesNoList,
    valueList("PROZENT_VERBRANNTE_KOERPERFLAECHE", kProzentVerbrannteKoerperflaeche),
};

// kYesNoList comes ready-made from shared_tables.h and stands between MANN_FRAU and
// PROZENT_VERBRANNTE_KOERPERFLAECHE, so the list names stay in text order.
const kavrel::Rows<ValueListRow> kOwnValueLists = kValueListRows;

}  // namespace VEEB_22_2_01
