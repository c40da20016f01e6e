// KNEB's own value lists, those of the findings; N_J and the lists of the
// shared segments come with them.
#include "tables.h"

#include "../common/segments.h"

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
    {"BLUTERGUSSVERFAERBUNG", false, false, kBlutergussverfaerbung, kavrel::countOf(kBlutergussverfaerbung)},
    {"ERHOET_NORMAL", false, false, kErhoetNormal, kavrel::countOf(kErhoetNormal)},
    {"NORMAL_GERING_MITTEL_STARK", false, false, kNormalGeringMittelStark, kavrel::countOf(kNormalGeringMittelStark)},
    {"NORMAL_VERAENDERT", false, false, kNormalVeraendert, kavrel::countOf(kNormalVeraendert)},
    kavrel::common::kYesNoList,
    {"SCHUBLADENZEICHEN", false, false, kSchubladenzeichen, kavrel::countOf(kSchubladenzeichen)},
    {"VORDERE_HINTERE_NICHT_PRUEFBAR", false, false, kVordereHintereNichtPruefbar, kavrel::countOf(kVordereHintereNichtPruefbar)},
};

const kavrel::Rows<ValueListRow> kOwnValueLists = kValueListRows;

}  // namespace KNEB_22_2_01
