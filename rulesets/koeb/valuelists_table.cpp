// KOEB value lists, registered in this order (byte order of the names).
// PUPILLENREAKTION and PUPILLENWEITE keep their own order, from the highest
// code down; SONSTIGE_SYMPTOME has number codes.
#include "tables.h"

#include "../abrz/tables.h"

namespace KOEB_22_2_01 {

using namespace kavrel::tables;

static const ValueListEntry kATMUNG[] = {
    {"1", "spontan"},
    {"2", "intubiert"},
};

static const ValueListEntry kAUGENOEFFNUNG[] = {
    {"1", "gar nicht"},
    {"2", "auf Schmerzreiz"},
    {"3", "auf Ansprechen"},
    {"4", "spontan"},
};

static const ValueListEntry kBESTE_MOTORISCHE_ANTWORT[] = {
    {"1", "keine"},
    {"2", "Strecken re./li./beiderseits"},
    {"3", "abnormale Flexion"},
    {"4", "normale Beugung"},
    {"5", "gezielte Schmerzabwehr"},
    {"6", "befolgt Aufforderungen"},
};

static const ValueListEntry kBESTE_VERBALE_ANTWORT[] = {
    {"1", "keine"},
    {"2", "unverständliche Laute"},
    {"3", "Wortsalat"},
    {"4", "verwirrt"},
    {"5", "orientiert"},
};

static const ValueListEntry kDIAGNOSESCHLUESSEL[] = {
    {"0", "ICD10"},
    {"2", "AO-Klassifikation (AO-Klassifikation nicht im AHNO-Bericht)"},
};

static const ValueListEntry kM_W_D_X[] = {
    {"m", "männlich"},
    {"w", "weiblich"},
    {"d", "divers"},
    {"x", "unbestimmt"},
};

static const ValueListEntry kN_J[] = {
    {"0", "Nein"},
    {"1", "Ja"},
};

static const ValueListEntry kN_J_UNBEKANNT[] = {
    {"0", "Nein"},
    {"1", "Ja"},
    {"2", "Unbekannt"},
};

static const ValueListEntry kPUPILLENREAKTION[] = {
    {"3", "Gar nicht"},
    {"2", "Träge"},
    {"1", "Normal - rasch"},
};

static const ValueListEntry kPUPILLENWEITE[] = {
    {"4", "Weit, entrundet"},
    {"3", "Weit, rund"},
    {"2", "eng"},
    {"1", "Normal - mittel"},
};

static const ValueListEntry kSONSTIGE_SYMPTOME[] = {
    {"1", "nein"},
    {"2", "Nackensteife"},
    {"3", "Erbrechen"},
    {"4", "Aspiration"},
    {"5", "Krampfanfall"},
    {"6", "Zusatzverletzung"},
};

static const ValueListEntry kUNTERSUCHUNGSZEITPUNKT[] = {
    {"1", "am Unfallort"},
    {"2", "bei Aufnahme"},
    {"3", "im Verlauf max. 24 Std."},
};
// name, bare code keys, number-coded, entries, count
const ValueListRow kValueListTable[kValueListCount] = {
    {"ATMUNG", false, false, kATMUNG, sizeof(kATMUNG) / sizeof(kATMUNG[0])},
    {"AUGENOEFFNUNG", false, false, kAUGENOEFFNUNG, sizeof(kAUGENOEFFNUNG) / sizeof(kAUGENOEFFNUNG[0])},
    {"BESTE_MOTORISCHE_ANTWORT", false, false, kBESTE_MOTORISCHE_ANTWORT, sizeof(kBESTE_MOTORISCHE_ANTWORT) / sizeof(kBESTE_MOTORISCHE_ANTWORT[0])},
    {"BESTE_VERBALE_ANTWORT", false, false, kBESTE_VERBALE_ANTWORT, sizeof(kBESTE_VERBALE_ANTWORT) / sizeof(kBESTE_VERBALE_ANTWORT[0])},
    {"DIAGNOSESCHLUESSEL", false, false, kDIAGNOSESCHLUESSEL, sizeof(kDIAGNOSESCHLUESSEL) / sizeof(kDIAGNOSESCHLUESSEL[0])},
    {"LAENDERKENNZEICHEN_AB_2019", true, false, ABRZ_22_2_01::kCountryCodes, ABRZ_22_2_01::kCountryCodeCount},
    {"M_W_D_X", true, false, kM_W_D_X, sizeof(kM_W_D_X) / sizeof(kM_W_D_X[0])},
    {"N_J", false, false, kN_J, sizeof(kN_J) / sizeof(kN_J[0])},
    {"N_J_UNBEKANNT", false, false, kN_J_UNBEKANNT, sizeof(kN_J_UNBEKANNT) / sizeof(kN_J_UNBEKANNT[0])},
    {"PUPILLENREAKTION", false, false, kPUPILLENREAKTION, sizeof(kPUPILLENREAKTION) / sizeof(kPUPILLENREAKTION[0])},
    {"PUPILLENWEITE", false, false, kPUPILLENWEITE, sizeof(kPUPILLENWEITE) / sizeof(kPUPILLENWEITE[0])},
    {"SONSTIGE_SYMPTOME", true, true, kSONSTIGE_SYMPTOME, sizeof(kSONSTIGE_SYMPTOME) / sizeof(kSONSTIGE_SYMPTOME[0])},
    {"UNTERSUCHUNGSZEITPUNKT", false, false, kUNTERSUCHUNGSZEITPUNKT, sizeof(kUNTERSUCHUNGSZEITPUNKT) / sizeof(kUNTERSUCHUNGSZEITPUNKT[0])},
};

}  // namespace KOEB_22_2_01
