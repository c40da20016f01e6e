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
    {"BEHANDLUNG_ERFORDERLICH", false, false, kBehandlungErforderlich,
     kavrel::countOf(kBehandlungErforderlich)},
    {"MINDERUNG_DER_ERWERBSFAEHIGKEIT", false, false, kMinderungDerErwerbsfaehigkeit,
     kavrel::countOf(kMinderungDerErwerbsfaehigkeit)},
};

const kavrel::Rows<ValueListRow> kOwnValueLists = kValueListRows;

}  // namespace MAHB_22_2_01
