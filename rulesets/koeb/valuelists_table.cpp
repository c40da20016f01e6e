// KOEB's own value lists. PUPILLENREAKTION and PUPILLENWEITE keep their own
// order, from the highest code down; SONSTIGE_SYMPTOME has number codes.
// N_J and the lists of the shared segments come with them.
#include "tables.h"

#include "../common/shared_tables.h"

namespace KOEB_22_2_01 {

using namespace kavrel::tables;

// Each entry pairs a code with its text. This list and the next three run their codes upward from
// 1.
static const ValueListEntry kAtmung[] = {
    {"1", "spontan"},
    {"2", "intubiert"},
};

static const ValueListEntry kAugenoeffnung[] = {
    {"1", "gar nicht"},
    {"2", "auf Schmerzreiz"},
    {"3", "auf Ansprechen"},
    {"4", "spontan"},
};

static const ValueListEntry kBesteMotorischeAntwort[] = {
    {"1", "keine"},
    {"2", "Strecken re./li./beiderseits"},
    {"3", "abnormale Flexion"},
    {"4", "normale Beugung"},
    {"5", "gezielte Schmerzabwehr"},
    {"6", "befolgt Aufforderungen"},
};

static const ValueListEntry kBesteVerbaleAntwort[] = {
    {"1", "keine"},
    {"2", "unverst\344ndliche Laute"},
    {"3", "Wortsalat"},
    {"4", "verwirrt"},
    {"5", "orientiert"},
};

// Kept from code 3 down to 1; this order is the list's own and must not be sorted.
static const ValueListEntry kPupillenreaktion[] = {
    {"3", "Gar nicht"},
    {"2", "Tr\344ge"},
    {"1", "Normal - rasch"},
};

// Like PUPILLENREAKTION, kept from the highest code, 4, down to 1.
static const ValueListEntry kPupillenweite[] = {
    {"4", "Weit, entrundet"},
    {"3", "Weit, rund"},
    {"2", "eng"},
    {"1", "Normal - mittel"},
};

// The one list that its row below marks with bare code keys and number codes. Its codes run from 1
// to 6.
static const ValueListEntry kSonstigeSymptome[] = {
    {"1", "nein"},
    {"2", "Nackensteife"},
    {"3", "Erbrechen"},
    {"4", "Aspiration"},
    {"5", "Krampfanfall"},
    {"6", "Zusatzverletzung"},
};

static const ValueListEntry kUntersuchungszeitpunkt[] = {
    {"1", "am Unfallort"},
    {"2", "bei Aufnahme"},
    {"3", "im Verlauf max. 24 Std."},
};

// name, bare code keys, number-coded, entries, count
const ValueListRow kValueListRows[] = {
    valueList("ATMUNG", kAtmung),
    valueList("AUGENOEFFNUNG", kAugenoeffnung),
    valueList("BESTE_MOTORISCHE_ANTWORT", kBesteMotorischeAntwort),
    valueList("BESTE_VERBALE_ANTWORT", kBesteVerbaleAntwort),
    kavrel::common::kYesNoList,
    kavrel::common::kYesNoUnknownList,
    valueList("PUPILLENREAKTION", kPupillenreaktion),
    valueList("PUPILLENWEITE", kPupillenweite),
    valueList("SONSTIGE_SYMPTOME", kSonstigeSymptome).withBareCodes().withNumberCodes(),
    valueList("UNTERSUCHUNGSZEITPUNKT", kUntersuchungszeitpunkt),
};

// The own lists stand in alphabetical order of their names. The two shared lists from
// shared_tables.h sit between BESTE_VERBALE_ANTWORT and PUPILLENREAKTION, so KOEB's lists and the
// shared ones are handed over together.
const kavrel::Rows<ValueListRow> kOwnValueLists = kValueListRows;

}  // namespace KOEB_22_2_01
