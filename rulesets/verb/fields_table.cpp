// VERB's own segments and the members of their segment classes: field
// declarations together with the data of each field's check procedure
// (presence, maximum length, value list or interval). The shared segments
// are in rulesets/common/segments.cpp.
#include "tables.h"

namespace VERB_22_2_01 {

using namespace kavrel::tables;

// The six own segments. Each also has an entry in kSegmentRules in checks.cpp: four with derived
// flows, and nah and nbh with explicit ones. Each also has an ELEMENT declaration in
// structure_table.cpp. shared_segments.cpp takes the shared segments from ABRZ by name.
const SegmentRow kSegmentRows[] = {
    segment("adb"), segment("bhi"), segment("nah"), segment("nbh"), segment("rma"), segment("tve"),
};

// Rows are grouped by segment and, within one segment, sorted by id as text (bhi_1, bhi_10,
// bhi_13, bhi_2). Coded fields name their value list with a leading '#', the same form kValueKeys
// in checks.cpp uses with an entry text appended. Their length is 1, except the three-character
// country codes nah_6 and nbh_10. The fields marked required() are exactly those the structure
// lists without '?': adb_1, adb_4, adb_7, nah_1 and nbh_1. A check can still demand an optional
// field; ALL01_adb_4_adb_5, for example, asks for adb_5 when adb_4 has the code kJa.
const FieldRow kFieldRows[] = {
    codedField("adb", "adb_1", "Wiedervorstellung", 1, "#WIEDERVORSTELLUNG").required(),
    dateField("adb", "adb_2", "\334bernahme in besondere Heilbehandlung ab"),
    textField("adb", "adb_3", "durch", 100),
    codedField("adb", "adb_4", "Besonderheiten beim Heilverlauf", 1, "#N_J").required(),
    textField("adb", "adb_5", "Welche Besonderheiten?", 100),
    codedField("adb", "adb_6", "Es sind Komplikationen aufgetreten", 1, "#N_J"),
    codedField("adb", "adb_7", "Hinweise zur beruflichen Wiedereingliederung gegeben", 1, "#N_J").required(),

    codedField("bhi", "bhi_1", "Ist eine Stufenweise Wiedereingliederung (Belastungserprobung) erforderlich?", 1, "#N_J"),
    textField("bhi", "bhi_10", "Ja, weil", 100),
    codedField("bhi", "bhi_13", "Derzeit noch nicht zu beurteilen, weil", 1, "#TAETIGKEIT_AUSUEBBAR_NICHT_ZU_BEURTEILEN"),
    dateField("bhi", "bhi_2", "voraussichtlich ab wann"),
    codedField("bhi", "bhi_3", "weitere Ma\337nahmen zur Diagnostik und Behandlung", 1, "#N_J"),
    textField("bhi", "bhi_4", "welche weiteren Ma\337nahmen", 3000),
    codedField("bhi", "bhi_5", "Hinweise f\374r psych. Erkrankung", 1, "#N_J"),
    textField("bhi", "bhi_6", "welche psych. Erkrankungen", 100),
    codedField("bhi", "bhi_7", "Besondere Ma\337nahmen", 1, "#N_J"),
    textField("bhi", "bhi_8", "welche besonderen Ma\337nahmen", 100),
    codedField("bhi", "bhi_9", "Bedenken T\344tigkeit wieder auszu\374ben", 1, "#BEDENKEN_TAETIGKEIT_AUSUEBBAR"),

    helperMember("nah", kIkNummerHelper),
    codedField("nah", "nah_1", "Verbleib in allgemeiner Heilbehandlung", 1, "#N_J").required(),
    dateField("nah", "nah_12", "Arbeitsunf\344hig voraussichtlich bis"),
    codedField("nah", "nah_13", "Weiterleitung an weiterbehandelnden Arzt notwendig", 1, "#N_J"),
    textField("nah", "nah_14", "Aktueller Befund und bisheriger Verlauf ggf. Behandlungsvorschlag", 3000),
    textField("nah", "nah_2", "Praxisname des weiterbehandelnden Arztes", 81),
    textField("nah", "nah_3", "Stra\337e und Hausnummer des weiterbehandelnden Arztes", 46),
    textField("nah", "nah_4", "PLZ des weiterbehandelnden Arztes", 6),
    textField("nah", "nah_5", "Ort des weiterbehandelnden Arztes", 30),
    codedField("nah", "nah_6", "L\344nderkennzeichen des weiterbehandelnden Arztes", 3, "#LAENDERKENNZEICHEN_AB_2019"),
    codedField("nah", "nah_7", "Arbeitsf\344hig", 1, "#N_J"),
    dateField("nah", "nah_8", "Wiedervorstellung erforderlich am"),

    codedField("nbh", "nbh_1", "Besondere Heilbehandlung", 1, "#N_J").required(),
    codedField("nbh", "nbh_10", "L\344nderkennzeichen des weiterbehandelnden Arztes", 3, "#LAENDERKENNZEICHEN_AB_2019"),
    codedField("nbh", "nbh_11", "Weiterleitung an weiterbehandelnden Arzt notwendig", 1, "#N_J"),
    codedField("nbh", "nbh_12", "Weiterbehandlung erfolgt durch", 1, "#WEITERBEHANDLUNG_ERFOLGT_DURCH"),
    codedField("nbh", "nbh_13", "Arbeitsf\344higkeit", 1, "#ARBEITSFAEHIGKEIT"),
    dateField("nbh", "nbh_14", "Weiter arbeitsunf\344hig voraussichtlich bis"),
    dateField("nbh", "nbh_15", "Die Behandlung ist voraussichtlich abgeschlossen am:"),
    textField("nbh", "nbh_6", "Praxis-/Krankenhausname des weiterbehandelnden Arztes", 81),
    textField("nbh", "nbh_7", "Stra\337e und Hausnummer des weiterbehandelnden Arztes", 46),
    textField("nbh", "nbh_8", "PLZ des weiterbehandelnden Arztes", 6),
    textField("nbh", "nbh_9", "Ort des weiterbehandelnden Arztes", 30),

    codedField("rma", "rma_1", "Reha-Ma\337nahmen", 1, "#N_J"),
    textField("rma", "rma_2", "Welche Ma\337nahme?", 100),
    dateField("rma", "rma_3", "Ma\337nahme ab?"),
    textField("rma", "rma_4", "Wo?", 100),

    textField("tve", "tve_1", "Behandlungsverlauf (ggf. OP-Bericht per Post nachreichen)", 3000),
    textField("tve", "tve_2", "Aktuelle Beschwerden/Klagen", 3000),
    textField("tve", "tve_3", "Aktuelle klinische Untersuchungsbefunde", 3000),
    textField("tve", "tve_4", "Ergebnis zus\344tzlicher bildgebender Diagnostik", 3000),
    textField("tve", "tve_5", "unfallunabh\344ngige Beeintr\344chtigungen", 3000),
    textField("tve", "tve_6", "Diagnosen", 3000),
    textField("tve", "tve_7", "Bemerkungen", 200),

};

// Definitions of the two names that checks.cpp places first in kOwnPart, ahead of kOwnValueLists
// and kOwnProblems.
const kavrel::Rows<SegmentRow> kOwnSegments = kSegmentRows;
// Carries every row of kFieldRows, the helper member of nah included.
const kavrel::Rows<FieldRow> kOwnFields = kFieldRows;

}  // namespace VERB_22_2_01
