// DABE segments and the members of their segment classes: field
// declarations together with the data of each field's check procedure
// (presence, maximum length, value list or interval).
#include "tables.h"

namespace DABE_22_2_01 {

using namespace kavrel::tables;

const SegmentRow kSegmentTable[kSegmentCount] = {
    {"abs", "abs", false},
    {"afb", "afb", false},
    {"bed", "bed", false},
    {"bef", "bef", false},
    {"beh", "beh", false},
    {"dis", "dis", false},
    {"ebh", "ebh", false},
    {"eti", "eti", false},
    {"kon", "kon", false},
    {"ksd", "ksd", false},
    {"kto", "kto", false},
    {"not", "not", false},
    {"rel", "rel", false},
    {"sri", "sri", false},
    {"swh", "swh", false},
    {"swi", "swi", false},
    {"tdh", "tdh", false},
    {"ufb", "ufb", false},
    {"ufd", "ufd", false},
    {"unh", "unh", false},
    {"uvt", "uvt", false},
    {"vav", "vav", false},
    {"vin", "vin", false},
    {"wbe", "Weitere Befunde", false},
    {"unb", "unb", true},
};

// segment, member, display name, type, mask, mandatory, max length,
// value list, has range, low, high, helper
const FieldRow kFieldTable[kFieldRowCount] = {
    {"abs", "abs_1", "Absendername", kTextType, nullptr, true, 120, nullptr, false, 0, 0, kNoHelper},
    {"abs", "abs_2", "Strasse und Hausnummer des Absenders", kTextType, nullptr, false, 46, nullptr, false, 0, 0, kNoHelper},
    {"abs", "abs_3", "PLZ des Absenders", kTextType, nullptr, false, 6, nullptr, false, 0, 0, kNoHelper},
    {"abs", "abs_4", "Ort des Absenders", kTextType, nullptr, true, 30, nullptr, false, 0, 0, kNoHelper},
    {"abs", "abs_5", "Länderkennzeichen des Absenders", kCodedType, nullptr, false, 3, "#LAENDERKENNZEICHEN_AB_2019", false, 0, 0, kNoHelper},
    {"abs", "abs_6", "Telefon des Absenders", kTextType, nullptr, false, 30, nullptr, false, 0, 0, kNoHelper},
    {"abs", "abs_7", "Ansprechpartner des Absenders", kTextType, nullptr, true, 81, nullptr, false, 0, 0, kNoHelper},
    {"abs", "abs_8", "Verantwortlicher D-Arzt", kTextType, nullptr, false, 81, nullptr, false, 0, 0, kNoHelper},

    {"afb", "afb_1", "Arbeitsfähig", kCodedType, nullptr, true, 1, "#N_J", false, 0, 0, kNoHelper},
    {"afb", "afb_4", "Arbeitsunfähig ab", kDateType, kDateMask, false, 10, nullptr, false, 0, 0, kNoHelper},
    {"afb", "afb_7", "Voraussichtlich wieder arbeitsfähig ab", kDateType, kDateMask, false, 10, nullptr, false, 0, 0, kNoHelper},
    {"afb", "afb_8", "Voraussichtliche Dauer über 3 Monate (nicht schätzbar)", kCodedType, nullptr, false, 1, "#N_J", false, 0, 0, kNoHelper},

    {"bed", "bed_1", "Annahme kein Arbeitsunfall", kCodedType, nullptr, true, 1, "#N_J", false, 0, 0, kNoHelper},
    {"bed", "bed_2", "Bedenken zu Arbeitsunfall", kTextType, nullptr, false, 80, nullptr, false, 0, 0, kNoHelper},

    {"bef", "bef_1", "Blutentnahme", kCodedType, nullptr, true, 1, "#N_J", false, 0, 0, kNoHelper},
    {"bef", "bef_2", "Alkohol, Drogen, Medikamenteneinfluss", kCodedType, nullptr, true, 1, "#N_J_UNBEKANNT", false, 0, 0, kNoHelper},
    {"bef", "bef_3", "Anzeichen für Alkohol-, Drogen oder Medikamenteneinfluss", kTextType, nullptr, false, 80, nullptr, false, 0, 0, kNoHelper},

    {"beh", "beh_1", "Art der Behandlung", kCodedType, nullptr, true, 1, "#ART_DER_BEHANDLUNG_BESONDERE", false, 0, 0, kNoHelper},
    {"beh", "beh_10", "Ort", kTextType, nullptr, false, 30, nullptr, false, 0, 0, kNoHelper},
    {"beh", "beh_11", "Länderkennzeichen", kCodedType, nullptr, false, 3, "#LAENDERKENNZEICHEN_AB_2019", false, 0, 0, kNoHelper},
    {"beh", "beh_14", "Weiterleitung an Arzt / Krankenhaus notwendig", kCodedType, nullptr, true, 1, "#N_J", false, 0, 0, kNoHelper},
    {"beh", "beh_15", "keine Behandlung, weil", kTextType, nullptr, false, 200, nullptr, false, 0, 0, kNoHelper},
    {"beh", "beh_2", "Behandlungstyp", kCodedType, nullptr, false, 1, "#BEHANDLUNGSTYP", false, 0, 0, kNoHelper},
    {"beh", "beh_3", "Behandlung durch", kCodedType, nullptr, false, 1, "#BEHANDLUNG_DURCH", false, 0, 0, kNoHelper},
    {"beh", "beh_6", "Nachschau am", kDateType, kDateMask, false, 10, nullptr, false, 0, 0, kNoHelper},
    {"beh", "beh_7", "Weiterbehandelnde Praxis/Krankenhaus", kTextType, nullptr, false, 81, nullptr, false, 0, 0, kNoHelper},
    {"beh", "beh_8", "Straße und Hausnummer", kTextType, nullptr, false, 46, nullptr, false, 0, 0, kNoHelper},
    {"beh", "beh_9", "PLZ", kTextType, nullptr, false, 6, nullptr, false, 0, 0, kNoHelper},
    {"beh", "ik_nummer", "ik_nummer", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kIkNummerHelper},

    {"dis", "dis_3", "Diagnosecode", kTextType, nullptr, false, 10, nullptr, false, 0, 0, kNoHelper},
    {"dis", "dis_4", "Diagnoseschlüssel", kCodedType, nullptr, false, 1, "#DIAGNOSESCHLUESSEL", false, 0, 0, kNoHelper},

    {"ebh", "datumtyp1", "datumtyp1", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kDatumTyp1Helper},
    {"ebh", "ebh_1", "Erstbehandlung am", kTextType, nullptr, true, 10, nullptr, false, 0, 0, kNoHelper},
    {"ebh", "ebh_2", "Durch Arzt", kTextType, nullptr, true, 30, nullptr, false, 0, 0, kNoHelper},

    {"eti", "eti_1", "Eingetroffen am", kDateType, kDateMask, true, 10, nullptr, false, 0, 0, kNoHelper},
    {"eti", "eti_2", "Eintreffzeit", kTextType, nullptr, true, 5, nullptr, false, 0, 0, kNoHelper},
    {"eti", "uhrzeit", "uhrzeit", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kUhrzeitHelper},

    {"kon", "kon_1", "Zuziehung Konsiliararzt?", kCodedType, nullptr, true, 1, "#N_J", false, 0, 0, kNoHelper},
    {"kon", "kon_2", "Name, Vorname des Konsiliararztes", kTextType, nullptr, false, 81, nullptr, false, 0, 0, kNoHelper},
    {"kon", "kon_3", "Strasse und Hausnummer des Konsiliararztes", kTextType, nullptr, false, 46, nullptr, false, 0, 0, kNoHelper},
    {"kon", "kon_4", "PLZ des Konsiliararztes", kTextType, nullptr, false, 6, nullptr, false, 0, 0, kNoHelper},
    {"kon", "kon_5", "Ort des Konsiliararztes", kTextType, nullptr, false, 30, nullptr, false, 0, 0, kNoHelper},
    {"kon", "kon_6", "Länderkennzeichen des Konsiliararztes", kCodedType, nullptr, false, 3, "#LAENDERKENNZEICHEN_AB_2019", false, 0, 0, kNoHelper},
    {"kon", "kon_7", "Weiterleitung an Konsiliararzt notwendig", kCodedType, nullptr, true, 1, "#N_J", false, 0, 0, kNoHelper},

    {"ksd", "ik_nummer", "ik_nummer", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kIkNummerHelper},
    {"ksd", "ksd_1", "Krankenkasse Name", kTextType, nullptr, true, 100, nullptr, false, 0, 0, kNoHelper},
    {"ksd", "ksd_2", "Krankenkassen IK-Nr.", kTextType, nullptr, false, 9, nullptr, false, 0, 0, kNoHelper},
    {"ksd", "ksd_3", "Pflegekasse Name", kTextType, nullptr, false, 30, nullptr, false, 0, 0, kNoHelper},
    {"ksd", "ksd_4", "Pflegekasse IK-Nr.", kTextType, nullptr, false, 9, nullptr, false, 0, 0, kNoHelper},
    {"ksd", "ksd_5", "Ist der Verletzte familienversichert?", kCodedType, nullptr, true, 1, "#N_J", false, 0, 0, kNoHelper},

    {"kto", "ik_nummer", "ik_nummer", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kIkNummerHelper},
    {"kto", "kto_1", "Gesamtbetrag", kDecimalType, kDecimalMask, true, 12, nullptr, false, 0, 0, kNoHelper},
    {"kto", "kto_2", "Rechnungsnummer", kTextType, nullptr, false, 15, nullptr, false, 0, 0, kNoHelper},
    {"kto", "kto_3", "IK des Zahlungsempfängers", kTextType, nullptr, true, 9, nullptr, false, 0, 0, kNoHelper},

    {"not", "not_1", "Notiz", kTextType, nullptr, false, 3000, nullptr, false, 0, 0, kNoHelper},

    {"rel", "rel_1", "Leistungsdatum", kDateType, kDateMask, true, 10, nullptr, false, 0, 0, kNoHelper},
    {"rel", "rel_2", "Gebühr", kDecimalType, kDecimalMask, true, 12, nullptr, false, 0, 0, kNoHelper},
    {"rel", "rel_3", "Leistungsposition", kTextType, nullptr, true, 15, nullptr, false, 0, 0, kNoHelper},
    {"rel", "rel_4", "Leistungsposition Schlüssel", kCodedType, nullptr, true, 1, "#LEISTUNGSPOSITION_SCHLUESSEL", false, 0, 0, kNoHelper},
    {"rel", "rel_5", "Besondere Kosten", kDecimalType, kDecimalMask, false, 12, nullptr, false, 0, 0, kNoHelper},
    {"rel", "rel_6", "Allgemeine Kosten", kDecimalType, kDecimalMask, false, 12, nullptr, false, 0, 0, kNoHelper},
    {"rel", "rel_7", "Sachkosten Kosten", kDecimalType, kDecimalMask, false, 12, nullptr, false, 0, 0, kNoHelper},
    {"rel", "rel_8", "Bemerkungen", kTextType, nullptr, false, 100, nullptr, false, 0, 0, kNoHelper},

    {"sri", "sri_1", "Art der Heilbehandlung", kCodedType, nullptr, true, 1, "#ART_DER_BEHANDLUNG", false, 0, 0, kNoHelper},
    {"sri", "sri_2", "Rechnungstyp", kCodedType, nullptr, true, 1, "#RECHNUNGSTYP", false, 0, 0, kNoHelper},
    {"sri", "sri_4", "Summe Gebühr", kDecimalType, kDecimalMask, true, 12, nullptr, false, 0, 0, kNoHelper},
    {"sri", "sri_5", "Summe Besondere Kosten", kDecimalType, kDecimalMask, false, 12, nullptr, false, 0, 0, kNoHelper},
    {"sri", "sri_6", "Summe Allgemeine Kosten", kDecimalType, kDecimalMask, false, 12, nullptr, false, 0, 0, kNoHelper},
    {"sri", "sri_7", "Summe Sachkosten", kDecimalType, kDecimalMask, false, 12, nullptr, false, 0, 0, kNoHelper},

    {"swh", "swh_4", "Softwarehersteller-Name", kTextType, nullptr, true, 80, nullptr, false, 0, 0, kNoHelper},
    {"swh", "swh_5", "Produktname", kTextType, nullptr, true, 80, nullptr, false, 0, 0, kNoHelper},
    {"swh", "swh_6", "Produktversion", kTextType, nullptr, true, 80, nullptr, false, 0, 0, kNoHelper},
    {"swh", "swh_7", "Version des SWH-Kavrel-Moduls", kTextType, nullptr, true, 80, nullptr, false, 0, 0, kNoHelper},
    {"swh", "swh_8", "Prüfschlüssel", kTextType, nullptr, true, 30, nullptr, false, 0, 0, kNoHelper},

    {"swi", "swi_1", "Felderkennung", kTextType, nullptr, false, 20, nullptr, false, 0, 0, kNoHelper},
    {"swi", "swi_2", "Feldinhalt", kTextType, nullptr, false, 80, nullptr, false, 0, 0, kNoHelper},

    {"tdh", "tdh_1", "Unfallhergang", kTextType, nullptr, true, 3000, nullptr, false, 0, 0, kNoHelper},
    {"tdh", "tdh_10", "Bemerkungen", kTextType, nullptr, false, 200, nullptr, false, 0, 0, kNoHelper},
    {"tdh", "tdh_2", "Unfallverhalten", kTextType, nullptr, true, 3000, nullptr, false, 0, 0, kNoHelper},
    {"tdh", "tdh_3", "klinische Untersuchungsbefunde", kTextType, nullptr, true, 3000, nullptr, false, 0, 0, kNoHelper},
    {"tdh", "tdh_4", "Ergebnis bildgebende Diagnostik", kTextType, nullptr, false, 3000, nullptr, false, 0, 0, kNoHelper},
    {"tdh", "tdh_5", "Art der Erstversorgung", kTextType, nullptr, true, 3000, nullptr, false, 0, 0, kNoHelper},
    {"tdh", "tdh_6", "Art der Erstversorgung (nicht D-Arzt)", kTextType, nullptr, false, 3000, nullptr, false, 0, 0, kNoHelper},
    {"tdh", "tdh_7", "Unfallunabhängige Beeinträchtigungen", kTextType, nullptr, true, 3000, nullptr, false, 0, 0, kNoHelper},
    {"tdh", "tdh_8", "Beschwerden/Klagen", kTextType, nullptr, true, 3000, nullptr, false, 0, 0, kNoHelper},
    {"tdh", "tdh_9", "Diagnosen", kTextType, nullptr, true, 3000, nullptr, false, 0, 0, kNoHelper},

    {"ufb", "datumtyp1", "datumtyp1", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kDatumTyp1Helper},
    {"ufb", "ufb_1", "Firmenname", kTextType, nullptr, true, 200, nullptr, false, 0, 0, kNoHelper},
    {"ufb", "ufb_2", "Länderkennzeichen des Unfallbetriebes", kCodedType, nullptr, false, 3, "#LAENDERKENNZEICHEN_AB_2019", false, 0, 0, kNoHelper},
    {"ufb", "ufb_3", "Postleitzahl des Unfallbetriebes", kTextType, nullptr, false, 6, nullptr, false, 0, 0, kNoHelper},
    {"ufb", "ufb_4", "Ort des Unfallbetriebs", kTextType, nullptr, true, 30, nullptr, false, 0, 0, kNoHelper},
    {"ufb", "ufb_5", "Strasse und Hausnummer des Unfallbetriebes", kTextType, nullptr, false, 46, nullptr, false, 0, 0, kNoHelper},
    {"ufb", "ufb_6", "Beschäftigt als", kTextType, nullptr, false, 30, nullptr, false, 0, 0, kNoHelper},
    {"ufb", "ufb_7", "Beschäftigt seit", kTextType, nullptr, false, 10, nullptr, false, 0, 0, kNoHelper},

    {"ufd", "ufd_1", "Unfallzeit", kTextType, nullptr, false, 5, nullptr, false, 0, 0, kNoHelper},
    {"ufd", "ufd_2", "Arbeitszeit Beginn", kTextType, nullptr, false, 5, nullptr, false, 0, 0, kNoHelper},
    {"ufd", "ufd_3", "Arbeitszeit Ende", kTextType, nullptr, false, 5, nullptr, false, 0, 0, kNoHelper},
    {"ufd", "ufd_4", "Unfallort", kTextType, nullptr, false, 200, nullptr, false, 0, 0, kNoHelper},
    {"ufd", "uhrzeit", "uhrzeit", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kUhrzeitHelper},

    {"unh", "ik_nummer", "ik_nummer", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kIkNummerHelper},
    {"unh", "unh_2", "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", kTextType, nullptr, true, 15, nullptr, false, 0, 0, kNoHelper},
    {"unh", "unh_3", "IK-Nummer des Empfängers", kTextType, nullptr, true, 9, nullptr, false, 0, 0, kNoHelper},

    {"uvt", "datumtyp1", "datumtyp1", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kDatumTyp1Helper},
    {"uvt", "ik_nummer", "ik_nummer", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kIkNummerHelper},
    {"uvt", "uvt_1", "Name Unfallversicherungs- Träger / Empfänger", kTextType, nullptr, true, 140, nullptr, false, 0, 0, kNoHelper},
    {"uvt", "uvt_2", "IK-Nummer des UV-Trägers / Empfänger", kTextType, nullptr, true, 9, nullptr, false, 0, 0, kNoHelper},
    {"uvt", "uvt_3", "Erstellungsdatum des Berichtes / der Rechnung / der Berichtsanforderung", kDateType, kDateMask, true, 10, nullptr, false, 0, 0, kNoHelper},
    {"uvt", "uvt_4", "Unfalltag", kTextType, nullptr, false, 10, nullptr, false, 0, 0, kNoHelper},
    {"uvt", "uvt_5", "Aktenzeichen des UV-Trägers", kTextType, nullptr, false, 65, nullptr, false, 0, 0, kNoHelper},

    {"vav", "vav_1", "Verletzung nach VAV / SAV", kCodedType, nullptr, false, 1, "#N__J_VAV__J_SAV", false, 0, 0, kNoHelper},
    {"vav", "vav_2", "Ziffer des VAV / SAV-Kataloges", kWholeNumberType, nullptr, false, 2, nullptr, true, 1, 11, kNoHelper},
    {"vav", "vav_3", "Erläuterung des VAV / SAV-Kataloges", kWholeNumberType, nullptr, false, 2, nullptr, true, 1, 99, kNoHelper},

    {"vin", "vin_1", "Nachname des Versicherten", kTextType, nullptr, true, 30, nullptr, false, 0, 0, kNoHelper},
    {"vin", "vin_10", "Telefon des Versicherten", kTextType, nullptr, false, 30, nullptr, false, 0, 0, kNoHelper},
    {"vin", "vin_11", "Versichertennummer GKV", kTextType, nullptr, false, 12, nullptr, false, 0, 0, kNoHelper},
    {"vin", "vin_12", "Personalunfall", kCodedType, nullptr, true, 1, "#N_J", false, 0, 0, kNoHelper},
    {"vin", "vin_2", "Vorname des Versicherten", kTextType, nullptr, true, 30, nullptr, false, 0, 0, kNoHelper},
    {"vin", "vin_3", "Staatsangehörigkeit des Versicherten", kCodedType, nullptr, false, 3, "#LAENDERKENNZEICHEN_AB_2019", false, 0, 0, kNoHelper},
    {"vin", "vin_4", "Geschlecht des Versicherten", kCodedType, nullptr, true, 1, "#M_W_D_X", false, 0, 0, kNoHelper},
    {"vin", "vin_5", "Postleitzahl des Versicherten", kTextType, nullptr, true, 6, nullptr, false, 0, 0, kNoHelper},
    {"vin", "vin_6", "Ort des Versicherten", kTextType, nullptr, true, 30, nullptr, false, 0, 0, kNoHelper},
    {"vin", "vin_7", "Strasse und Hausnummer des Versicherten", kTextType, nullptr, true, 46, nullptr, false, 0, 0, kNoHelper},
    {"vin", "vin_8", "Länderkennzeichen des Wohnortes", kCodedType, nullptr, false, 3, "#LAENDERKENNZEICHEN_AB_2019", false, 0, 0, kNoHelper},
    {"vin", "vin_9", "Geburtsdatum des Versicherten", kDateType, kDateMask, false, 10, nullptr, false, 0, 0, kNoHelper},

    {"wbe", "wbe_1", "Bei Handverletzung - Gebrauchshand", kCodedType, nullptr, false, 1, "#RECHTS_LINKS_BEIDE", false, 0, 0, kNoHelper},
    {"wbe", "wbe_2", "Ergänzungsbericht Kopfverletzung beigefügt", kCodedType, nullptr, false, 1, "#N_J", false, 0, 0, kNoHelper},
    {"wbe", "wbe_3", "Ergänzungsbericht Knieverletzung beigefügt", kCodedType, nullptr, false, 1, "#N_J", false, 0, 0, kNoHelper},
    {"wbe", "wbe_4", "Ergänzungsbericht Schulterverletzung beigefügt", kCodedType, nullptr, false, 1, "#N_J", false, 0, 0, kNoHelper},
    {"wbe", "wbe_5", "Ergänzungsbericht Verbrennung beigefügt", kCodedType, nullptr, false, 1, "#N_J", false, 0, 0, kNoHelper},
    {"wbe", "wbe_6", "ISS", kWholeNumberType, nullptr, false, 2, nullptr, false, 0, 0, kNoHelper},

    {"unb", "ik_nummer", "ik_nummer", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kIkNummerHelper},
    {"unb", "uhrzeit", "uhrzeit", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kUhrzeitHelper},
    {"unb", "unb_2", "IK-Nummer des Absenders", kTextType, nullptr, true, 9, nullptr, false, 0, 0, kNoHelper},
    {"unb", "unb_3", "IK-Nummer der QUARNIS", kTextType, nullptr, true, 9, nullptr, false, 0, 0, kNoHelper},
    {"unb", "unb_4", "Datum der Erstellung", kDateType, kDateMask, true, 10, nullptr, false, 0, 0, kNoHelper},
    {"unb", "unb_5", "Uhrzeit der Erstellung", kTextType, nullptr, true, 5, nullptr, false, 0, 0, kNoHelper},
    {"unb", "unb_6", "Fortlaufende Nummer", kTextType, nullptr, true, 7, nullptr, false, 0, 0, kNoHelper},
    {"unb", "unb_9", "Versandnummer des Berichtes", kTextType, nullptr, true, 2, nullptr, false, 0, 0, kNoHelper},
};

}  // namespace DABE_22_2_01
