// ABRZ's own value lists; the lists of the shared segments come with them.
#include "tables.h"

namespace ABRZ_22_2_01 {

using namespace kavrel::tables;

static const ValueListEntry kArtDerBehandlung[] = {
    {"1", "allgemeine"},
    {"2", "besondere"},
    {"3", "keine Behandlung zu Lasten der UV."},
};

static const ValueListEntry kLeistungspositionSchluessel[] = {
    {"1", "GO\304-Nr."},
    {"2", "Leit-Nr. (\304rzteabkom.)"},
    {"3", "Sonstige (z.B. Fahrgeld)"},
};

static const ValueListEntry kRechnungstyp[] = {
    {"1", "R1 (niedergel. D-Arzt/ allgemein Arzt)"},
    {"2", "R2 (im Krankenhaus)"},
    {"3", "R3 (im Krankenhaus mit Besonderheiten)"},
};

// name, bare code keys, number-coded, entries, count
const ValueListRow kOwnValueLists[kOwnValueListCount] = {
    {"ART_DER_BEHANDLUNG", false, false, kArtDerBehandlung, kavrel::countOf(kArtDerBehandlung)},
    kavrel::common::kCountryList,
    {"LEISTUNGSPOSITION_SCHLUESSEL", false, false, kLeistungspositionSchluessel,
     kavrel::countOf(kLeistungspositionSchluessel)},
    {"RECHNUNGSTYP", false, false, kRechnungstyp, kavrel::countOf(kRechnungstyp)},
};

}  // namespace ABRZ_22_2_01
