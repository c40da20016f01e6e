// SUEB's own segments and the members of their segment classes. The
// segments it shares with other message types are in rulesets/common/.
#include "tables.h"

namespace SUEB_22_2_01 {

using namespace kavrel::tables;

const SegmentRow kOwnSegments[kOwnSegmentCount] = {
    segment("bns"),
    segment("tsu"),
};

const FieldRow kOwnFields[kOwnFieldRowCount] = {
    codedField("bns", "bns_1", "Äußere Verletzungszeichen?", 1, "#N_J").required(),
    textField("bns", "bns_10", "Funktionstestung rechts (Art und Ergebnis)", 200),
    textField("bns", "bns_11", "Funktionstestung links (Art und Ergebnis)", 200),
    textField("bns", "bns_12", "Stabilitätstestung rechts (Art und Ergebnis)", 200),
    textField("bns", "bns_13", "Stabilitätstestung links (Art und Ergebnis)", 200),
    codedField("bns", "bns_14", "Klinische Zeichen für Rotatorenmanschettenschädigung", 1, "#N_J").required(),
    textField("bns", "bns_15", "Klinischen Zeichen, welche", 200),
    codedField("bns", "bns_16", "Gelenkgeräusche rechts?", 1, "#N_J").required(),
    codedField("bns", "bns_17", "Gelenkgeräusche links?", 1, "#N_J").required(),
    codedField("bns", "bns_18", "beides gleich stark?", 1, "#N_J"),
    field("bns", "bns_19", "Bewegungsmaße aktiv rechts (Retroversion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    textField("bns", "bns_2", "Äußere Verletzungszeichen, welche", 200),
    field("bns", "bns_20", "Bewegungsmaße aktiv rechts (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_21", "Bewegungsmaße aktiv rechts (Anteversion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_22", "Bewegungsmaße aktiv rechts (Abduktion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_23", "Bewegungsmaße aktiv rechts (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_24", "Bewegungsmaße aktiv rechts (Adduktion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_25", "Bewegungsmaße aktiv rechts (Außenrotation)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_26", "Bewegungsmaße aktiv rechts (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_27", "Bewegungsmaße aktiv rechts (Innenrotation)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_28", "Bewegungsmaße aktiv links (Retroversion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_29", "Bewegungsmaße aktiv links (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    codedField("bns", "bns_3", "Blutergussverfärbung?", 1, "#N_J").required(),
    field("bns", "bns_30", "Bewegungsmaße aktiv links (Anteversion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_31", "Bewegungsmaße aktiv links (Abduktion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_32", "Bewegungsmaße aktiv links (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_33", "Bewegungsmaße aktiv links (Adduktion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_34", "Bewegungsmaße aktiv links (Außenrotation)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_35", "Bewegungsmaße aktiv links (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_36", "Bewegungsmaße aktiv links (Innenrotation)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_37", "Bewegungsmaße passiv rechts (Retroversion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_38", "Bewegungsmaße passiv rechts (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_39", "Bewegungsmaße passiv rechts (Anteversion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    codedField("bns", "bns_4", "Blutergussverfärbung, welche", 1, "#FRISCH_AELTER_ABKLINGEND"),
    field("bns", "bns_40", "Bewegungsmaße passiv rechts (Abduktion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_41", "Bewegungsmaße passiv rechts (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_42", "Bewegungsmaße passiv rechts (Adduktion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_43", "Bewegungsmaße passiv rechts (Außenrotation)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_44", "Bewegungsmaße passiv rechts (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_45", "Bewegungsmaße passiv rechts (Innenrotation)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_46", "Bewegungsmaße passiv links (Retroversion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_47", "Bewegungsmaße passiv links (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_48", "Bewegungsmaße passiv links (Anteversion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_49", "Bewegungsmaße passiv links (Abduktion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    codedField("bns", "bns_5", "Weichteilschwellung?", 1, "#N_J").required(),
    field("bns", "bns_50", "Bewegungsmaße passiv links (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_51", "Bewegungsmaße passiv links (Adduktion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_52", "Bewegungsmaße passiv links (Außenrotation)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_53", "Bewegungsmaße passiv links (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_54", "Bewegungsmaße passiv links (Innenrotation)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    textField("bns", "bns_55", "Symmetrie der Schulter", 200),
    codedField("bns", "bns_56", "Anzeichen für Nervenschäden?", 1, "#N_J").required(),
    textField("bns", "bns_57", "Anzeichen für Nervenschäden, welche", 200),
    codedField("bns", "bns_58", "Laborchemische Entzündungsparameter?", 1, "#N_J").required(),
    textField("bns", "bns_59", "Ergebnis laborchemische Entzündungsparameter", 70),
    textField("bns", "bns_6", "Weichteilschwellung, wo", 200),
    codedField("bns", "bns_7", "Grobe Prüfung der Haut", 1, "#NORMAL_ERHOEHT").required(),
    codedField("bns", "bns_8", "Druckempfindlichkeit?", 1, "#N_J").required(),
    textField("bns", "bns_9", "Druckempfindlichkeit, wo", 200),

    textField("tsu", "tsu_1", "Unfallhergang", 3000).required(),
    textField("tsu", "tsu_2", "Bildgebende Diagnostik", 3000),
    textField("tsu", "tsu_3", "Diagnosen", 3000).required(),
};

}  // namespace SUEB_22_2_01
