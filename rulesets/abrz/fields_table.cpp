// ABRZ's own segments and the members of their segment classes: field
// declarations together with the data of each field's check procedure
// (presence, maximum length, value list). The shared segments are in
// rulesets/common/segments.cpp.
#include "tables.h"

namespace ABRZ_22_2_01 {

using namespace kavrel::tables;

const SegmentRow kSegmentRows[] = {
    segment("aba"),
    segment("tab"),
};

const FieldRow kFieldRows[] = {
    textField("aba", "aba_1", "Name des abrechnenden Arztes", 120).required(),
    textField("aba", "aba_2", "Strasse und Nr. des abrechnenden Arztes", 46),
    textField("aba", "aba_3", "PLZ des abrechnenden Arztes", 6),
    textField("aba", "aba_4", "Ort des abrechnenden Arztes", 30).required(),
    codedField("aba", "aba_5", "L\344nderkennzeichen des abrechnenden Arztes", 3, "#LAENDERKENNZEICHEN_AB_2019"),
    textField("aba", "aba_6", "IK-Nummer des abrechnenden Arztes", 9),
    textField("aba", "aba_7", "Telefon des abrechnenden Arztes", 30),
    helperMember("aba", kIkNummerHelper),

    textField("tab", "tab_1", "Diagnosen", 3000),
};

const kavrel::Rows<SegmentRow> kOwnSegments = kSegmentRows;
const kavrel::Rows<FieldRow> kOwnFields = kFieldRows;

}  // namespace ABRZ_22_2_01
