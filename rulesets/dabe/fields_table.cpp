// DABE's own segments and the members of their segment classes: field
// declarations together with the data of each field's check procedure
// (presence, maximum length, value list or interval). The shared segments
// are in rulesets/common/segments.cpp.
#include "tables.h"

namespace DABE_22_2_01 {

using namespace kavrel::tables;

// Eight of the own segments are built with segment(). Only wbe is written out as a full row with
// its title and a false third member. A change to what segment() fills in therefore does not reach
// wbe.
const SegmentRow kSegmentRows[] = {
    segment("afb"),
    segment("bed"),
    segment("bef"),
    segment("beh"),
    segment("ebh"),
    segment("kon"),
    segment("tdh"),
    segment("ufd"),
    {"wbe", "Weitere Befunde", false},
};

// Rows are grouped by segment and, inside a segment, sorted by field name as text, so beh_10 comes
// before beh_2 and tdh_10 after tdh_1; the element order is given by the structure description.
// Coded fields give a length and a list key, text fields a maximum length, and required() marks
// presence. ebh_1 and the ufd times are plain text of length 10 and 5; their date and time form is
// tested by typ1DateCheck and timeCheck in checks.cpp. Umlauts and ß are octal escapes, so the
// label bytes do not depend on the source encoding.
const FieldRow kFieldRows[] = {
    codedField("afb", "afb_1", "Arbeitsf\344hig", 1, "#N_J").required(),
    dateField("afb", "afb_4", "Arbeitsunf\344hig ab"),
    dateField("afb", "afb_7", "Voraussichtlich wieder arbeitsf\344hig ab"),
    codedField("afb", "afb_8", "Voraussichtliche Dauer \374ber 3 Monate (nicht sch\344tzbar)", 1, "#N_J"),

    codedField("bed", "bed_1", "Annahme kein Arbeitsunfall", 1, "#N_J").required(),
    textField("bed", "bed_2", "Bedenken zu Arbeitsunfall", 80),

    codedField("bef", "bef_1", "Blutentnahme", 1, "#N_J").required(),
    codedField("bef", "bef_2", "Alkohol, Drogen, Medikamenteneinfluss", 1, "#N_J_UNBEKANNT").required(),
    textField("bef", "bef_3", "Anzeichen f\374r Alkohol-, Drogen oder Medikamenteneinfluss", 80),

    codedField("beh", "beh_1", "Art der Behandlung", 1, "#ART_DER_BEHANDLUNG_BESONDERE").required(),
    textField("beh", "beh_10", "Ort", 30),
    codedField("beh", "beh_11", "L\344nderkennzeichen", 3, "#LAENDERKENNZEICHEN_AB_2019"),
    codedField("beh", "beh_14", "Weiterleitung an Arzt / Krankenhaus notwendig", 1, "#N_J").required(),
    textField("beh", "beh_15", "keine Behandlung, weil", 200),
    codedField("beh", "beh_2", "Behandlungstyp", 1, "#BEHANDLUNGSTYP"),
    codedField("beh", "beh_3", "Behandlung durch", 1, "#BEHANDLUNG_DURCH"),
    dateField("beh", "beh_6", "Nachschau am"),
    textField("beh", "beh_7", "Weiterbehandelnde Praxis/Krankenhaus", 81),
    textField("beh", "beh_8", "Stra\337e und Hausnummer", 46),
    textField("beh", "beh_9", "PLZ", 6),
    helperMember("beh", kIkNummerHelper),

    helperMember("ebh", kDatumTyp1Helper),
    textField("ebh", "ebh_1", "Erstbehandlung am", 10).required(),
    textField("ebh", "ebh_2", "Durch Arzt", 30).required(),

    codedField("kon", "kon_1", "Zuziehung Konsiliararzt?", 1, "#N_J").required(),
    textField("kon", "kon_2", "Name, Vorname des Konsiliararztes", 81),
    textField("kon", "kon_3", "Strasse und Hausnummer des Konsiliararztes", 46),
    textField("kon", "kon_4", "PLZ des Konsiliararztes", 6),
    textField("kon", "kon_5", "Ort des Konsiliararztes", 30),
    codedField("kon", "kon_6", "L\344nderkennzeichen des Konsiliararztes", 3, "#LAENDERKENNZEICHEN_AB_2019"),
    codedField("kon", "kon_7", "Weiterleitung an Konsiliararzt notwendig", 1, "#N_J").required(),

    textField("tdh", "tdh_1", "Unfallhergang", 3000).required(),
    textField("tdh", "tdh_10", "Bemerkungen", 200),
    textField("tdh", "tdh_2", "Unfallverhalten", 3000).required(),
    textField("tdh", "tdh_3", "klinische Untersuchungsbefunde", 3000).required(),
    textField("tdh", "tdh_4", "Ergebnis bildgebende Diagnostik", 3000),
    textField("tdh", "tdh_5", "Art der Erstversorgung", 3000).required(),
    textField("tdh", "tdh_6", "Art der Erstversorgung (nicht D-Arzt)", 3000),
    textField("tdh", "tdh_7", "Unfallunabh\344ngige Beeintr\344chtigungen", 3000).required(),
    textField("tdh", "tdh_8", "Beschwerden/Klagen", 3000).required(),
    textField("tdh", "tdh_9", "Diagnosen", 3000).required(),

    textField("ufd", "ufd_1", "Unfallzeit", 5),
    textField("ufd", "ufd_2", "Arbeitszeit Beginn", 5),
    textField("ufd", "ufd_3", "Arbeitszeit Ende", 5),
    textField("ufd", "ufd_4", "Unfallort", 200),
    helperMember("ufd", kUhrzeitHelper),

    codedField("wbe", "wbe_1", "Bei Handverletzung - Gebrauchshand", 1, "#RECHTS_LINKS_BEIDE"),
    codedField("wbe", "wbe_2", "Erg\344nzungsbericht Kopfverletzung beigef\374gt", 1, "#N_J"),
    codedField("wbe", "wbe_3", "Erg\344nzungsbericht Knieverletzung beigef\374gt", 1, "#N_J"),
    codedField("wbe", "wbe_4", "Erg\344nzungsbericht Schulterverletzung beigef\374gt", 1, "#N_J"),
    codedField("wbe", "wbe_5", "Erg\344nzungsbericht Verbrennung beigef\374gt", 1, "#N_J"),
    field("wbe", "wbe_6", "ISS", kWholeNumberType, nullptr, 2),
};

// tables.h declares this name for checks.cpp, where kOwnPart hands it on as DABE's own segments.
const kavrel::Rows<SegmentRow> kOwnSegments = kSegmentRows;
// Besides the fields, these rows include the helper members of beh, ebh and ufd, handed on as
// kOwnPart's fields.
const kavrel::Rows<FieldRow> kOwnFields = kFieldRows;

}  // namespace DABE_22_2_01
