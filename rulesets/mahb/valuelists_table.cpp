// MAHB's own value lists; the lists of the shared segments come with them.
#include "tables.h"

namespace MAHB_22_2_01 {

using namespace kavrel::tables;

static const ValueListEntry kBehandlungErforderlich[] = {
    {"1", "durch mich"},
    {"2", "durch anderen D-Arzt, Krankenhaus"},
    {"3", "durch anderen Arzt"},
};

static const ValueListEntry kMinderungDerErwerbsfaehigkeit[] = {
    {"0", "Nein"},
    {"1", "Ja, < 10 v. H."},
    {"2", "Ja, >= 10 v. H."},
};

// name, bare code keys, number-coded, entries, count
const ValueListRow kValueListRows[] = {
    valueList("BEHANDLUNG_ERFORDERLICH", kBehandlungErforderlich),
    valueList("MINDERUNG_DER_ERWERBSFAEHIGKEIT", kMinderungDerErwerbsfaehigkeit),
};

const kavrel::Rows<ValueListRow> kOwnValueLists = kValueListRows;

}  // namespace MAHB_22_2_01
