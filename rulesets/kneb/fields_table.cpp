// KNEB's own segments and the members of their segment classes: field
// declarations together with the data of each field's check procedure
// (presence, maximum length, value list or interval). The segments KNEB
// shares with other message types are in rulesets/common.
#include "tables.h"

namespace KNEB_22_2_01 {

using namespace kavrel::tables;

// Each name here is the segment argument of the field rows below. checks.cpp gives bnd an explicit
// flow with its detail checks and tkn a derived flow, and its body checks demand exactly one
// element of each.
const SegmentRow kSegmentRows[] = {
    segment("bnd"),
    segment("tkn"),
};

// Rows run per segment, tkn before bnd, and within bnd by field id compared as text, so bnd_10 to
// bnd_18 come between bnd_1 and bnd_2 because '1' sorts before '2' at the fifth character; the run
// order is set by the flow in checks.cpp, not here. A coded field takes length 1 and a list name
// after '#', which valuelists_table.cpp supplies. Detail fields such as bnd_2, bnd_13, bnd_25 or
// bnd_46 stay optional here and are demanded only through the detail checks in checks.cpp when
// their trigger field holds the given value.
const FieldRow kFieldRows[] = {
    textField("tkn", "tkn_1", "Unfallhergang", 3000).required(),
    textField("tkn", "tkn_2", "Bildgebende Diagnostik", 3000),
    textField("tkn", "tkn_3", "Diagnosen", 3000).required(),
    codedField("bnd", "bnd_1", "\304u\337ere Verletzungszeichen", 1, "#N_J").required(),
    textField("bnd", "bnd_10", "Schleimbeutelbeteiligung, wo und welcher Art", 200),
    codedField("bnd", "bnd_11", "Grobe Pr\374fung der Haut", 1, "#ERHOET_NORMAL").required(),
    codedField("bnd", "bnd_12", "Druckempfindlichkeit", 1, "#N_J").required(),
    textField("bnd", "bnd_13", "Druckempfindlichkeit, wo", 200),
    codedField("bnd", "bnd_14", "Innenbandf\374hrung", 1, "#NORMAL_GERING_MITTEL_STARK").required(),
    codedField("bnd", "bnd_15", "Au\337enbandf\374hrung", 1, "#NORMAL_GERING_MITTEL_STARK").required(),
    codedField("bnd", "bnd_16", "Schubladenzeichen", 1, "#SCHUBLADENZEICHEN").required(),
    codedField("bnd", "bnd_17", "Bandf\374hrung der Gegenseite", 1, "#NORMAL_VERAENDERT").required(),
    textField("bnd", "bnd_18", "Bandf\374hrung, wie ver\344ndert", 200),
    textField("bnd", "bnd_2", "\304u\337ere Verletzungszeichen, welche", 200),
    codedField("bnd", "bnd_21", "Zeichen f\374r Meniskusbeteiligung", 1, "#N_J").required(),
    textField("bnd", "bnd_22", "Zeichen f\374r Meniskusbeteiligung, welche", 200),
    codedField("bnd", "bnd_23", "Gelenkger\344usche rechts", 1, "#N_J").required(),
    codedField("bnd", "bnd_24", "Gelenkger\344usche links", 1, "#N_J").required(),
    codedField("bnd", "bnd_25", "beides gleich stark", 1, "#N_J"),
    field("bnd", "bnd_26", "Bewegungsma\337e rechts Linker Wert (Streckung)", kWholeNumberType, nullptr, 4).range(-360, 360).required(),
    field("bnd", "bnd_27", "Bewegungsma\337e rechts Mittelwert (i.d.R. Nullwert)", kWholeNumberType, nullptr, 4).range(-360, 360).required(),
    field("bnd", "bnd_28", "Bewegungsma\337e rechts Rechter Wert (Beugung)", kWholeNumberType, nullptr, 4).range(-360, 360).required(),
    field("bnd", "bnd_29", "Bewegungsma\337e links Linker Wert", kWholeNumberType, nullptr, 4).range(-360, 360).required(),
    codedField("bnd", "bnd_3", "Blutergussverf\344rbung", 1, "#N_J").required(),
    field("bnd", "bnd_30", "Bewegungsma\337e links Mittelwert", kWholeNumberType, nullptr, 4).range(-360, 360).required(),
    field("bnd", "bnd_31", "Bewegungsma\337e links Rechter Wert", kWholeNumberType, nullptr, 4).range(-360, 360).required(),
    field("bnd", "bnd_32", "Umfangma\337e Oberschenkel 20 cm oberhalb inn. Kniegelenksspalt rechts", kDecimalType, kCircumferenceMask, 8).range(0, 200).required(),
    field("bnd", "bnd_33", "Umfangma\337e Oberschenkel 20 cm oberhalb inn. Kniegelenksspalt links", kDecimalType, kCircumferenceMask, 8).range(0, 200).required(),
    field("bnd", "bnd_34", "Umfangma\337e Kniescheibenmitte rechts", kDecimalType, kCircumferenceMask, 8).range(0, 200).required(),
    field("bnd", "bnd_35", "Umfangma\337e Kniescheibenmitte links", kDecimalType, kCircumferenceMask, 8).range(0, 200).required(),
    codedField("bnd", "bnd_36", "Gelenkerguss", 1, "#N_J").required(),
    codedField("bnd", "bnd_37", "Punktion", 1, "#N_J").required(),
    field("bnd", "bnd_38", "Punktion Menge in ml", kWholeNumberType, nullptr, 3).range(0, 999),
    codedField("bnd", "bnd_4", "Blutergussverf\344rbung, welche", 1, "#BLUTERGUSSVERFAERBUNG"),
    codedField("bnd", "bnd_41", "Bakteriologische-mikroskopische Untersuchung?", 1, "#N_J").required(),
    textField("bnd", "bnd_42", "Ergebnis bakteriologische-mikroskopische Untersuchung", 70),
    codedField("bnd", "bnd_43", "Laborchemische Entz\374ndungsparameter", 1, "#N_J").required(),
    textField("bnd", "bnd_44", "Ergebnis laborchemische Entz\374ndungsparameter", 70),
    codedField("bnd", "bnd_45", "Schublade", 1, "#VORDERE_HINTERE_NICHT_PRUEFBAR").required(),
    textField("bnd", "bnd_46", "Nicht pr\374fbar, weil", 200),
    textField("bnd", "bnd_47", "Ergebnisse weiterer klinischer Tests zur Bandstabilit\344t", 200),
    field("bnd", "bnd_48", "Umfangma\337e Oberschenkel 10 cm oberhalb inn. Kniegelenksspalt rechts", kDecimalType, kCircumferenceMask, 8).range(0, 200).required(),
    field("bnd", "bnd_49", "Umfangma\337e Oberschenkel 10 cm oberhalb inn. Kniegelenksspalt links", kDecimalType, kCircumferenceMask, 8).range(0, 200).required(),
    codedField("bnd", "bnd_5", "Weichteilschwellung", 1, "#N_J").required(),
    textField("bnd", "bnd_50", "Beschaffenheit des Punktats", 70),
    textField("bnd", "bnd_6", "Weichteilschwellung, wo", 200),
    codedField("bnd", "bnd_7", "Kapselverdickung", 1, "#N_J").required(),
    textField("bnd", "bnd_8", "Kapselverdickung, wo", 200),
    codedField("bnd", "bnd_9", "Schleimbeutelbeteiligung", 1, "#N_J").required(),
};

// kOwnPart in checks.cpp takes this as its segment table, beside the value lists and problem rows
// of the other table files.
const kavrel::Rows<SegmentRow> kOwnSegments = kSegmentRows;
// kOwnPart's field table; every field id named by a flow step or detail check in checks.cpp has
// its row in the array above, so a field added to a flow needs a row here too.
const kavrel::Rows<FieldRow> kOwnFields = kFieldRows;

}  // namespace KNEB_22_2_01
