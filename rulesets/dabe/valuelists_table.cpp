// DABE's own value lists; the lists of the shared segments come with them.
#include "tables.h"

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

const ValueListEntry kNJUnbekannt[] = {
    {"0", "Nein"},
    {"1", "Ja"},
    {"2", "Unbekannt"},
};

const ValueListEntry kNJVavJSav[] = {
    {"0", "Nein"},
    {"1", "Ja - VAV"},
    {"2", "Ja - SAV"},
};

const ValueListEntry kRechtsLinksBeide[] = {
    {"0", "rechts"},
    {"1", "links"},
    {"2", "beide"},
};

// name, bare code keys, number-coded, entries, count
const ValueListRow kOwnValueLists[kOwnValueListCount] = {
    {"ART_DER_BEHANDLUNG_BESONDERE", false, false, kArtDerBehandlungBesondere, kavrel::countOf(kArtDerBehandlungBesondere)},
    {"BEHANDLUNGSTYP", false, false, kBehandlungstyp, kavrel::countOf(kBehandlungstyp)},
    {"BEHANDLUNG_DURCH", false, false, kBehandlungDurch, kavrel::countOf(kBehandlungDurch)},
    kavrel::common::kCountryList,
    {"N_J_UNBEKANNT", false, false, kNJUnbekannt, kavrel::countOf(kNJUnbekannt)},
    {"N__J_VAV__J_SAV", true, true, kNJVavJSav, kavrel::countOf(kNJVavJSav)},
    {"RECHTS_LINKS_BEIDE", false, false, kRechtsLinksBeide, kavrel::countOf(kRechtsLinksBeide)},
};

}  // namespace DABE_22_2_01
