// KNEB's own value lists, those of the findings; N_J and the lists of the
// shared segments come with them.
#include "tables.h"

#include "../common/shared_tables.h"

namespace KNEB_22_2_01 {

using namespace kavrel::tables;

static const ValueListEntry kBlutergussverfaerbung[] = {
    {"0", "frisch"},
    {"1", "\344lter"},
    {"2", "abklingend"},
};

static const ValueListEntry kErhoetNormal[] = {
    {"0", "normal"},
    {"1", "erh\366ht"},
};

static const ValueListEntry kNormalGeringMittelStark[] = {
    {"0", "normal"},
    {"1", "gering"},
    {"2", "mittel"},
    {"3", "stark"},
};

static const ValueListEntry kNormalVeraendert[] = {
    {"0", "normal"},
    {"1", "ver\344ndert"},
};

static const ValueListEntry kSchubladenzeichen[] = {
    {"0", "normal"},
    {"1", "3-5 mm"},
    {"2", "6-10 mm"},
    {"3", ">10 mm"},
};

static const ValueListEntry kVordereHintereNichtPruefbar[] = {
    {"0", "Vordere"},
    {"1", "Hintere"},
    {"2", "nicht pr\374fbar"},
};

// name, bare code keys, number-coded, entries, count
const ValueListRow kValueListRows[] = {
    valueList("BLUTERGUSSVERFAERBUNG", kBlutergussverfaerbung),
    valueList("ERHOET_NORMAL", kErhoetNormal),
    valueList("NORMAL_GERING_MITTEL_STARK", kNormalGeringMittelStark),
    valueList("NORMAL_VERAENDERT", kNormalVeraendert),
    kavrel::common::kYesNoList,
    valueList("SCHUBLADENZEICHEN", kSchubladenzeichen),
    valueList("VORDERE_HINTERE_NICHT_PRUEFBAR", kVordereHintereNichtPruefbar),
};

const kavrel::Rows<ValueListRow> kOwnValueLists = kValueListRows;

}  // namespace KNEB_22_2_01
