// KNEB's own segments and the members of their segment classes: field
// declarations together with the data of each field's check procedure
// (presence, maximum length, value list or interval). The segments KNEB
// shares with other message types are in rulesets/common.
#include "tables.h"

namespace KNEB_22_2_01 {

using namespace kavrel::tables;

const SegmentRow kOwnSegments[kOwnSegmentCount] = {
    segment("bnd"),
    segment("tkn"),
};

const FieldRow kOwnFields[kOwnFieldRowCount] = {
    textField("tkn", "tkn_1", "Unfallhergang", 3000).required(),
    textField("tkn", "tkn_2", "Bildgebende Diagnostik", 3000),
    textField("tkn", "tkn_3", "Diagnosen", 3000).required(),
    codedField("bnd", "bnd_1", "Äußere Verletzungszeichen", 1, "#N_J").required(),
    textField("bnd", "bnd_10", "Schleimbeutelbeteiligung, wo und welcher Art", 200),
    codedField("bnd", "bnd_11", "Grobe Prüfung der Haut", 1, "#ERHOET_NORMAL").required(),
    codedField("bnd", "bnd_12", "Druckempfindlichkeit", 1, "#N_J").required(),
    textField("bnd", "bnd_13", "Druckempfindlichkeit, wo", 200),
    codedField("bnd", "bnd_14", "Innenbandführung", 1, "#NORMAL_GERING_MITTEL_STARK").required(),
    codedField("bnd", "bnd_15", "Außenbandführung", 1, "#NORMAL_GERING_MITTEL_STARK").required(),
    codedField("bnd", "bnd_16", "Schubladenzeichen", 1, "#SCHUBLADENZEICHEN").required(),
    codedField("bnd", "bnd_17", "Bandführung der Gegenseite", 1, "#NORMAL_VERAENDERT").required(),
    textField("bnd", "bnd_18", "Bandführung, wie verändert", 200),
    textField("bnd", "bnd_2", "Äußere Verletzungszeichen, welche", 200),
    codedField("bnd", "bnd_21", "Zeichen für Meniskusbeteiligung", 1, "#N_J").required(),
    textField("bnd", "bnd_22", "Zeichen für Meniskusbeteiligung, welche", 200),
    codedField("bnd", "bnd_23", "Gelenkgeräusche rechts", 1, "#N_J").required(),
    codedField("bnd", "bnd_24", "Gelenkgeräusche links", 1, "#N_J").required(),
    codedField("bnd", "bnd_25", "beides gleich stark", 1, "#N_J"),
    field("bnd", "bnd_26", "Bewegungsmaße rechts Linker Wert (Streckung)", kWholeNumberType, nullptr, 4).range(-360, 360).required(),
    field("bnd", "bnd_27", "Bewegungsmaße rechts Mittelwert (i.d.R. Nullwert)", kWholeNumberType, nullptr, 4).range(-360, 360).required(),
    field("bnd", "bnd_28", "Bewegungsmaße rechts Rechter Wert (Beugung)", kWholeNumberType, nullptr, 4).range(-360, 360).required(),
    field("bnd", "bnd_29", "Bewegungsmaße links Linker Wert", kWholeNumberType, nullptr, 4).range(-360, 360).required(),
    codedField("bnd", "bnd_3", "Blutergussverfärbung", 1, "#N_J").required(),
    field("bnd", "bnd_30", "Bewegungsmaße links Mittelwert", kWholeNumberType, nullptr, 4).range(-360, 360).required(),
    field("bnd", "bnd_31", "Bewegungsmaße links Rechter Wert", kWholeNumberType, nullptr, 4).range(-360, 360).required(),
    field("bnd", "bnd_32", "Umfangmaße Oberschenkel 20 cm oberhalb inn. Kniegelenksspalt rechts", kDecimalType, kCircumferenceMask, 8).range(0, 200).required(),
    field("bnd", "bnd_33", "Umfangmaße Oberschenkel 20 cm oberhalb inn. Kniegelenksspalt links", kDecimalType, kCircumferenceMask, 8).range(0, 200).required(),
    field("bnd", "bnd_34", "Umfangmaße Kniescheibenmitte rechts", kDecimalType, kCircumferenceMask, 8).range(0, 200).required(),
    field("bnd", "bnd_35", "Umfangmaße Kniescheibenmitte links", kDecimalType, kCircumferenceMask, 8).range(0, 200).required(),
    codedField("bnd", "bnd_36", "Gelenkerguss", 1, "#N_J").required(),
    codedField("bnd", "bnd_37", "Punktion", 1, "#N_J").required(),
    field("bnd", "bnd_38", "Punktion Menge in ml", kWholeNumberType, nullptr, 3).range(0, 999),
    codedField("bnd", "bnd_4", "Blutergussverfärbung, welche", 1, "#BLUTERGUSSVERFAERBUNG"),
    codedField("bnd", "bnd_41", "Bakteriologische-mikroskopische Untersuchung?", 1, "#N_J").required(),
    textField("bnd", "bnd_42", "Ergebnis bakteriologische-mikroskopische Untersuchung", 70),
    codedField("bnd", "bnd_43", "Laborchemische Entzündungsparameter", 1, "#N_J").required(),
    textField("bnd", "bnd_44", "Ergebnis laborchemische Entzündungsparameter", 70),
    codedField("bnd", "bnd_45", "Schublade", 1, "#VORDERE_HINTERE_NICHT_PRUEFBAR").required(),
    textField("bnd", "bnd_46", "Nicht prüfbar, weil", 200),
    textField("bnd", "bnd_47", "Ergebnisse weiterer klinischer Tests zur Bandstabilität", 200),
    field("bnd", "bnd_48", "Umfangmaße Oberschenkel 10 cm oberhalb inn. Kniegelenksspalt rechts", kDecimalType, kCircumferenceMask, 8).range(0, 200).required(),
    field("bnd", "bnd_49", "Umfangmaße Oberschenkel 10 cm oberhalb inn. Kniegelenksspalt links", kDecimalType, kCircumferenceMask, 8).range(0, 200).required(),
    codedField("bnd", "bnd_5", "Weichteilschwellung", 1, "#N_J").required(),
    textField("bnd", "bnd_50", "Beschaffenheit des Punktats", 70),
    textField("bnd", "bnd_6", "Weichteilschwellung, wo", 200),
    codedField("bnd", "bnd_7", "Kapselverdickung", 1, "#N_J").required(),
    textField("bnd", "bnd_8", "Kapselverdickung, wo", 200),
    codedField("bnd", "bnd_9", "Schleimbeutelbeteiligung", 1, "#N_J").required(),
};

}  // namespace KNEB_22_2_01
