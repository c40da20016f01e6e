// SUEB's own segments and the members of their segment classes. The
// segments it shares with other message types are in rulesets/common/.
#include "tables.h"

namespace SUEB_22_2_01 {

using namespace kavrel::tables;

// Only bns and tsu are SUEB's own segments. Every other segment of the sueb content model comes
// from a shared part listed in sueb.cpp. Both bns and tsu must occur exactly once in a sueb body,
// which the ALL50_bns and ALL50_tsu checks count.
const SegmentRow kSegmentRows[] = {
    segment("bns"),
    segment("tsu"),
};

// Rows are sorted by field id as strings, so bns_10 to bns_19 come before bns_2; the structure
// description, not this order, fixes where a field stands. Each .required() row matches a field
// without ? in the bns and tsu declarations, and each optional row matches one with ?. Coded
// fields name their value list after a #. The angle fields are whole numbers of length 4 with
// range -360 to 360; the extreme -360 is four characters, so the length never cuts off a value in
// range. Text fields allow 200 characters, except bns_59 with 70 and the tsu texts with 3000.
const FieldRow kFieldRows[] = {
    codedField("bns", "bns_1", "\304u\337ere Verletzungszeichen?", 1, "#N_J").required(),
    textField("bns", "bns_10", "Funktionstestung rechts (Art und Ergebnis)", 200),
    textField("bns", "bns_11", "Funktionstestung links (Art und Ergebnis)", 200),
    textField("bns", "bns_12", "Stabilit\344tstestung rechts (Art und Ergebnis)", 200),
    textField("bns", "bns_13", "Stabilit\344tstestung links (Art und Ergebnis)", 200),
    codedField("bns", "bns_14", "Klinische Zeichen f\374r Rotatorenmanschettensch\344digung", 1, "#N_J").required(),
    textField("bns", "bns_15", "Klinischen Zeichen, welche", 200),
    codedField("bns", "bns_16", "Gelenkger\344usche rechts?", 1, "#N_J").required(),
    codedField("bns", "bns_17", "Gelenkger\344usche links?", 1, "#N_J").required(),
    codedField("bns", "bns_18", "beides gleich stark?", 1, "#N_J"),
    field("bns", "bns_19", "Bewegungsma\337e aktiv rechts (Retroversion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    textField("bns", "bns_2", "\304u\337ere Verletzungszeichen, welche", 200),
    field("bns", "bns_20", "Bewegungsma\337e aktiv rechts (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_21", "Bewegungsma\337e aktiv rechts (Anteversion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_22", "Bewegungsma\337e aktiv rechts (Abduktion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_23", "Bewegungsma\337e aktiv rechts (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_24", "Bewegungsma\337e aktiv rechts (Adduktion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_25", "Bewegungsma\337e aktiv rechts (Au\337enrotation)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_26", "Bewegungsma\337e aktiv rechts (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_27", "Bewegungsma\337e aktiv rechts (Innenrotation)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_28", "Bewegungsma\337e aktiv links (Retroversion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_29", "Bewegungsma\337e aktiv links (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    codedField("bns", "bns_3", "Blutergussverf\344rbung?", 1, "#N_J").required(),
    field("bns", "bns_30", "Bewegungsma\337e aktiv links (Anteversion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_31", "Bewegungsma\337e aktiv links (Abduktion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_32", "Bewegungsma\337e aktiv links (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_33", "Bewegungsma\337e aktiv links (Adduktion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_34", "Bewegungsma\337e aktiv links (Au\337enrotation)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_35", "Bewegungsma\337e aktiv links (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_36", "Bewegungsma\337e aktiv links (Innenrotation)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_37", "Bewegungsma\337e passiv rechts (Retroversion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_38", "Bewegungsma\337e passiv rechts (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_39", "Bewegungsma\337e passiv rechts (Anteversion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    codedField("bns", "bns_4", "Blutergussverf\344rbung, welche", 1, "#FRISCH_AELTER_ABKLINGEND"),
    field("bns", "bns_40", "Bewegungsma\337e passiv rechts (Abduktion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_41", "Bewegungsma\337e passiv rechts (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_42", "Bewegungsma\337e passiv rechts (Adduktion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_43", "Bewegungsma\337e passiv rechts (Au\337enrotation)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_44", "Bewegungsma\337e passiv rechts (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_45", "Bewegungsma\337e passiv rechts (Innenrotation)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_46", "Bewegungsma\337e passiv links (Retroversion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_47", "Bewegungsma\337e passiv links (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_48", "Bewegungsma\337e passiv links (Anteversion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_49", "Bewegungsma\337e passiv links (Abduktion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    codedField("bns", "bns_5", "Weichteilschwellung?", 1, "#N_J").required(),
    field("bns", "bns_50", "Bewegungsma\337e passiv links (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_51", "Bewegungsma\337e passiv links (Adduktion)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_52", "Bewegungsma\337e passiv links (Au\337enrotation)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_53", "Bewegungsma\337e passiv links (Mittelwert)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    field("bns", "bns_54", "Bewegungsma\337e passiv links (Innenrotation)", kWholeNumberType, nullptr, 4).required().range(-360, 360),
    textField("bns", "bns_55", "Symmetrie der Schulter", 200),
    codedField("bns", "bns_56", "Anzeichen f\374r Nervensch\344den?", 1, "#N_J").required(),
    textField("bns", "bns_57", "Anzeichen f\374r Nervensch\344den, welche", 200),
    codedField("bns", "bns_58", "Laborchemische Entz\374ndungsparameter?", 1, "#N_J").required(),
    textField("bns", "bns_59", "Ergebnis laborchemische Entz\374ndungsparameter", 70),
    textField("bns", "bns_6", "Weichteilschwellung, wo", 200),
    codedField("bns", "bns_7", "Grobe Pr\374fung der Haut", 1, "#NORMAL_ERHOEHT").required(),
    codedField("bns", "bns_8", "Druckempfindlichkeit?", 1, "#N_J").required(),
    textField("bns", "bns_9", "Druckempfindlichkeit, wo", 200),

    textField("tsu", "tsu_1", "Unfallhergang", 3000).required(),
    textField("tsu", "tsu_2", "Bildgebende Diagnostik", 3000),
    textField("tsu", "tsu_3", "Diagnosen", 3000).required(),
};

// These are the external names declared in tables.h for arrays that have internal linkage as const
// namespace-scope objects. checks.cpp puts them into kOwnPart together with the value lists,
// catalogue rows and checks.
const kavrel::Rows<SegmentRow> kOwnSegments = kSegmentRows;
// The detail fields behind the yes/no questions are optional here, for example bns_2 after bns_1,
// or bns_18 after bns_16 and bns_17. Only the detail checks in checks.cpp ask for them, depending
// on the answer kJa. N_J is the shared yes/no list that valuelists_table.cpp adds to SUEB's own
// lists. FRISCH_AELTER_ABKLINGEND and NORMAL_ERHOEHT, used by bns_4 and bns_7, are defined in that
// same file.
const kavrel::Rows<FieldRow> kOwnFields = kFieldRows;

}  // namespace SUEB_22_2_01
