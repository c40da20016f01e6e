// VERB's own value lists; the lists of the shared segments come with them.
#include "tables.h"

#include "../common/shared_tables.h"

namespace VERB_22_2_01 {

using namespace kavrel::tables;

namespace {

// Each entry pairs a code with its display text; in every list of this file the codes run from "0"
// upward without gaps, so a list's last code is its length minus one.
const ValueListEntry kArbeitsfaehigkeit[] = {
    {"0", "weiter arbeitsf\344hig"},
    {"1", "weiter arbeitsunf\344hig"},
};

// Three codes, 0 to 2; the texts of codes 1 and 2 end in "weil", so they read as the start of a
// sentence.
const ValueListEntry kBedenkenTaetigkeitAusuebbar[] = {
    {"0", "nein"},
    {"1", "ja, weil"},
    {"2", "derzeit nicht zu beurteilen, weil"},
};

// Codes 0 to 2, in the same order as the texts name their grounds.
const ValueListEntry kTaetigkeitAusuebbarNichtZuBeurteilen[] = {
    {"0", "aus medizinischen Gr\374nden"},
    {"1", "wegen fehlender Arbeitsplatzkenntnisse"},
    {"2", "sowohl medizinisch als auch wg. fehlender Arbeitsplatzkenntnisse"},
};

// Two codes, 0 and 1.
const ValueListEntry kWeiterbehandlungErfolgtDurch[] = {
    {"0", "mich"},
    {"1", "anderen Arzt"},
};

// This is the only list that kValueListRows marks withBareCodes and withNumberCodes.
const ValueListEntry kWiedervorstellung[] = {
    {"0", "Wiedervorstellung durch anderen Arzt"},
    {"1", "Wiedervorstellung auf eigene Veranlassung"},
    {"2", "Wiedervorstellung auf Anforderung durch UV- Tr\344ger"},
};

}  // namespace

// name, bare code keys, number-coded, entries, count
const ValueListRow kValueListRows[] = {
    valueList("ARBEITSFAEHIGKEIT", kArbeitsfaehigkeit),
    valueList("BEDENKEN_TAETIGKEIT_AUSUEBBAR", kBedenkenTaetigkeitAusuebbar),
    kavrel::common::kCountryList,
    valueList("TAETIGKEIT_AUSUEBBAR_NICHT_ZU_BEURTEILEN", kTaetigkeitAusuebbarNichtZuBeurteilen),
    valueList("WEITERBEHANDLUNG_ERFOLGT_DURCH", kWeiterbehandlungErfolgtDurch),
    valueList("WIEDERVORSTELLUNG", kWiedervorstellung).withBareCodes().withNumberCodes(),
};

// The rows are exported under the name tables.h declares. The shared country list sits among
// VERB's own lists.
const kavrel::Rows<ValueListRow> kOwnValueLists = kValueListRows;

}  // namespace VERB_22_2_01
