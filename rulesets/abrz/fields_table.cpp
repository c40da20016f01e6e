// ABRZ's own segments and the members of their segment classes: field
// declarations together with the data of each field's check procedure
// (presence, maximum length, value list). The shared segments are in
// rulesets/common/segments.cpp.
#include "tables.h"

namespace ABRZ_22_2_01 {

using namespace kavrel::tables;

const SegmentRow kOwnSegments[kOwnSegmentCount] = {
    segment("aba"),
    segment("rel"),
    segment("sri"),
    segment("tab"),
};

const FieldRow kOwnFields[kOwnFieldRowCount] = {
    textField("aba", "aba_1", "Name des abrechnenden Arztes", 120).required(),
    textField("aba", "aba_2", "Strasse und Nr. des abrechnenden Arztes", 46),
    textField("aba", "aba_3", "PLZ des abrechnenden Arztes", 6),
    textField("aba", "aba_4", "Ort des abrechnenden Arztes", 30).required(),
    codedField("aba", "aba_5", "L\344nderkennzeichen des abrechnenden Arztes", 3, "#LAENDERKENNZEICHEN_AB_2019"),
    textField("aba", "aba_6", "IK-Nummer des abrechnenden Arztes", 9),
    textField("aba", "aba_7", "Telefon des abrechnenden Arztes", 30),
    helperMember("aba", kIkNummerHelper),

    dateField("rel", "rel_1", "Leistungsdatum").required(),
    decimalField("rel", "rel_2", "Geb\374hr").required(),
    textField("rel", "rel_3", "Leistungsposition", 15).required(),
    codedField("rel", "rel_4", "Leistungsposition Schl\374ssel", 1, "#LEISTUNGSPOSITION_SCHLUESSEL").required(),
    decimalField("rel", "rel_5", "Besondere Kosten"),
    decimalField("rel", "rel_6", "Allgemeine Kosten"),
    decimalField("rel", "rel_7", "Sachkosten Kosten"),
    textField("rel", "rel_8", "Bemerkungen", 100),

    codedField("sri", "sri_1", "Art der Heilbehandlung", 1, "#ART_DER_BEHANDLUNG").required(),
    codedField("sri", "sri_2", "Rechnungstyp", 1, "#RECHNUNGSTYP").required(),
    decimalField("sri", "sri_4", "Summe Geb\374hr").required(),
    decimalField("sri", "sri_5", "Summe Besondere Kosten"),
    decimalField("sri", "sri_6", "Summe Allgemeine Kosten"),
    decimalField("sri", "sri_7", "Summe Sachkosten"),

    textField("tab", "tab_1", "Diagnosen", 3000),
};

}  // namespace ABRZ_22_2_01
