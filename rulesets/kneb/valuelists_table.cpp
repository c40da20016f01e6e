// KNEB value lists, registered in this order (byte order of the names). All
// but the country list and M_W_D_X take their codes in single quotes.
#include "tables.h"

#include "../abrz/tables.h"

namespace KNEB_22_2_01 {

using namespace kavrel::tables;

static const ValueListEntry kBLUTERGUSSVERFAERBUNG[] = {
    {"0", "frisch"},
    {"1", "älter"},
    {"2", "abklingend"},
};

static const ValueListEntry kDIAGNOSESCHLUESSEL[] = {
    {"0", "ICD10"},
    {"2", "AO-Klassifikation (AO-Klassifikation nicht im AHNO-Bericht)"},
};

static const ValueListEntry kERHOET_NORMAL[] = {
    {"0", "normal"},
    {"1", "erhöht"},
};

static const ValueListEntry kM_W_D_X[] = {
    {"m", "männlich"},
    {"w", "weiblich"},
    {"d", "divers"},
    {"x", "unbestimmt"},
};

static const ValueListEntry kNORMAL_GERING_MITTEL_STARK[] = {
    {"0", "normal"},
    {"1", "gering"},
    {"2", "mittel"},
    {"3", "stark"},
};

static const ValueListEntry kNORMAL_VERAENDERT[] = {
    {"0", "normal"},
    {"1", "verändert"},
};

static const ValueListEntry kN_J[] = {
    {"0", "Nein"},
    {"1", "Ja"},
};

static const ValueListEntry kRECHTS_LINKS_BEIDE[] = {
    {"0", "rechts"},
    {"1", "links"},
    {"2", "beide"},
};

static const ValueListEntry kSCHUBLADENZEICHEN[] = {
    {"0", "normal"},
    {"1", "3-5 mm"},
    {"2", "6-10 mm"},
    {"3", ">10 mm"},
};

static const ValueListEntry kSOFORT_SPAETER[] = {
    {"0", "Sofort"},
    {"1", "Später"},
};

static const ValueListEntry kVORDERE_HINTERE_NICHT_PRUEFBAR[] = {
    {"0", "Vordere"},
    {"1", "Hintere"},
    {"2", "nicht prüfbar"},
};
// name, bare code keys, number-coded, entries, count
const ValueListRow kValueListTable[kValueListCount] = {
    {"BLUTERGUSSVERFAERBUNG", false, false, kBLUTERGUSSVERFAERBUNG, sizeof(kBLUTERGUSSVERFAERBUNG) / sizeof(kBLUTERGUSSVERFAERBUNG[0])},
    {"DIAGNOSESCHLUESSEL", false, false, kDIAGNOSESCHLUESSEL, sizeof(kDIAGNOSESCHLUESSEL) / sizeof(kDIAGNOSESCHLUESSEL[0])},
    {"ERHOET_NORMAL", false, false, kERHOET_NORMAL, sizeof(kERHOET_NORMAL) / sizeof(kERHOET_NORMAL[0])},
    {"LAENDERKENNZEICHEN_AB_2019", true, false, ABRZ_22_2_01::kCountryCodes, ABRZ_22_2_01::kCountryCodeCount},
    {"M_W_D_X", true, false, kM_W_D_X, sizeof(kM_W_D_X) / sizeof(kM_W_D_X[0])},
    {"NORMAL_GERING_MITTEL_STARK", false, false, kNORMAL_GERING_MITTEL_STARK, sizeof(kNORMAL_GERING_MITTEL_STARK) / sizeof(kNORMAL_GERING_MITTEL_STARK[0])},
    {"NORMAL_VERAENDERT", false, false, kNORMAL_VERAENDERT, sizeof(kNORMAL_VERAENDERT) / sizeof(kNORMAL_VERAENDERT[0])},
    {"N_J", false, false, kN_J, sizeof(kN_J) / sizeof(kN_J[0])},
    {"RECHTS_LINKS_BEIDE", false, false, kRECHTS_LINKS_BEIDE, sizeof(kRECHTS_LINKS_BEIDE) / sizeof(kRECHTS_LINKS_BEIDE[0])},
    {"SCHUBLADENZEICHEN", false, false, kSCHUBLADENZEICHEN, sizeof(kSCHUBLADENZEICHEN) / sizeof(kSCHUBLADENZEICHEN[0])},
    {"SOFORT_SPAETER", false, false, kSOFORT_SPAETER, sizeof(kSOFORT_SPAETER) / sizeof(kSOFORT_SPAETER[0])},
    {"VORDERE_HINTERE_NICHT_PRUEFBAR", false, false, kVORDERE_HINTERE_NICHT_PRUEFBAR, sizeof(kVORDERE_HINTERE_NICHT_PRUEFBAR) / sizeof(kVORDERE_HINTERE_NICHT_PRUEFBAR[0])},
};

}  // namespace KNEB_22_2_01
