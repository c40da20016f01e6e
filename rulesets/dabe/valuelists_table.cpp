// DABE's own value lists; the lists of the shared segments come with them.
#include "tables.h"

#include "../common/shared_tables.h"

namespace DABE_22_2_01 {

using namespace kavrel::tables;

const ValueListEntry kArtDerBehandlungBesondere[] = {
    {"1", "allgemeine Behandlung"},
    {"2", "besondere Behandlung"},
    {"3", "keine Behandlung zu Lasten der ges. UV"},
    {"4", "besondere Heilbehandlung eingeleitet"},
    {"5", "besondere Heilbehandlung einleiten"},
};

const ValueListEntry kBehandlungstyp[] = {
    {"1", "ambulant"},
    {"2", "station\344r"},
};

const ValueListEntry kBehandlungDurch[] = {
    {"1", "mich"},
    {"2", "anderen Arzt"},
};

// name, bare code keys, number-coded, entries, count
const ValueListRow kValueListRows[] = {
    valueList("ART_DER_BEHANDLUNG_BESONDERE", kArtDerBehandlungBesondere),
    valueList("BEHANDLUNGSTYP", kBehandlungstyp),
    valueList("BEHANDLUNG_DURCH", kBehandlungDurch),
    kavrel::common::kCountryList,
    kavrel::common::kYesNoUnknownList,
    kavrel::common::kRightLeftBothList,
};

const kavrel::Rows<ValueListRow> kOwnValueLists = kValueListRows;

}  // namespace DABE_22_2_01
