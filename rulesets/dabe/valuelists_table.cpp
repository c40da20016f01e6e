// DABE value lists, registered in this order (byte order of the names).
#include "tables.h"

#include "../abrz/tables.h"

namespace DABE_22_2_01 {

using namespace kavrel::tables;

static const ValueListEntry kArtDerBehandlung[] = {
    {"1", "allgemeine"},
    {"2", "besondere"},
    {"3", "keine Behandlung zu Lasten der UV."},
};

static const ValueListEntry kArtDerBehandlungBesondere[] = {
    {"1", "allgemeine Behandlung"},
    {"2", "besondere Behandlung"},
    {"3", "keine Behandlung zu Lasten der ges. UV"},
    {"4", "besondere Heilbehandlung eingeleitet"},
    {"5", "besondere Heilbehandlung einleiten"},
};

static const ValueListEntry kBehandlungstyp[] = {
    {"1", "ambulant"},
    {"2", "stationär"},
};

static const ValueListEntry kBehandlungDurch[] = {
    {"1", "mich"},
    {"2", "anderen Arzt"},
};

static const ValueListEntry kDiagnoseschluessel[] = {
    {"0", "ICD10"},
    {"2", "AO-Klassifikation (AO-Klassifikation nicht im AHNO-Bericht)"},
};

static const ValueListEntry kLeistungspositionSchluessel[] = {
    {"1", "GOÄ-Nr."},
    {"2", "Leit-Nr. (Ärzteabkom.)"},
    {"3", "Sonstige (z.B. Fahrgeld)"},
};

static const ValueListEntry kMWDX[] = {
    {"m", "männlich"},
    {"w", "weiblich"},
    {"d", "divers"},
    {"x", "unbestimmt"},
};

static const ValueListEntry kNJ[] = {
    {"0", "Nein"},
    {"1", "Ja"},
};

static const ValueListEntry kNJUnbekannt[] = {
    {"0", "Nein"},
    {"1", "Ja"},
    {"2", "Unbekannt"},
};

static const ValueListEntry kNJVavJSav[] = {
    {"0", "Nein"},
    {"1", "Ja - VAV"},
    {"2", "Ja - SAV"},
};

static const ValueListEntry kRechnungstyp[] = {
    {"1", "R1 (niedergel. D-Arzt/ allgemein Arzt)"},
    {"2", "R2 (im Krankenhaus)"},
    {"3", "R3 (im Krankenhaus mit Besonderheiten)"},
};

static const ValueListEntry kRechtsLinksBeide[] = {
    {"0", "rechts"},
    {"1", "links"},
    {"2", "beide"},
};

const ValueListRow kValueListTable[kValueListCount] = {
    {"ART_DER_BEHANDLUNG", false, false, kArtDerBehandlung, sizeof(kArtDerBehandlung) / sizeof(kArtDerBehandlung[0])},
    {"ART_DER_BEHANDLUNG_BESONDERE", false, false, kArtDerBehandlungBesondere, sizeof(kArtDerBehandlungBesondere) / sizeof(kArtDerBehandlungBesondere[0])},
    {"BEHANDLUNGSTYP", false, false, kBehandlungstyp, sizeof(kBehandlungstyp) / sizeof(kBehandlungstyp[0])},
    {"BEHANDLUNG_DURCH", false, false, kBehandlungDurch, sizeof(kBehandlungDurch) / sizeof(kBehandlungDurch[0])},
    {"DIAGNOSESCHLUESSEL", false, false, kDiagnoseschluessel, sizeof(kDiagnoseschluessel) / sizeof(kDiagnoseschluessel[0])},
    {"LAENDERKENNZEICHEN_AB_2019", true, false, ABRZ_22_2_01::kCountryCodes, ABRZ_22_2_01::kCountryCodeCount},
    {"LEISTUNGSPOSITION_SCHLUESSEL", false, false, kLeistungspositionSchluessel, sizeof(kLeistungspositionSchluessel) / sizeof(kLeistungspositionSchluessel[0])},
    {"M_W_D_X", true, false, kMWDX, sizeof(kMWDX) / sizeof(kMWDX[0])},
    {"N_J", false, false, kNJ, sizeof(kNJ) / sizeof(kNJ[0])},
    {"N_J_UNBEKANNT", false, false, kNJUnbekannt, sizeof(kNJUnbekannt) / sizeof(kNJUnbekannt[0])},
    {"N__J_VAV__J_SAV", true, true, kNJVavJSav, sizeof(kNJVavJSav) / sizeof(kNJVavJSav[0])},
    {"RECHNUNGSTYP", false, false, kRechnungstyp, sizeof(kRechnungstyp) / sizeof(kRechnungstyp[0])},
    {"RECHTS_LINKS_BEIDE", false, false, kRechtsLinksBeide, sizeof(kRechtsLinksBeide) / sizeof(kRechtsLinksBeide[0])},
};

}  // namespace DABE_22_2_01
