// ABRZ segments and the members of their segment classes: field
// declarations together with the data of each field's check procedure
// (presence, maximum length, value list).
#include "tables.h"

namespace ABRZ_22_2_01 {

using namespace kavrel::tables;

const SegmentRow kSegmentTable[kSegmentCount] = {
    {"aba", "aba", false},
    {"abs", "abs", false},
    {"dis", "dis", false},
    {"kto", "kto", false},
    {"not", "not", false},
    {"rel", "rel", false},
    {"sri", "sri", false},
    {"swh", "swh", false},
    {"swi", "swi", false},
    {"tab", "tab", false},
    {"ufb", "ufb", false},
    {"unh", "unh", false},
    {"uvt", "uvt", false},
    {"vin", "vin", false},
    {"unb", "unb", true},
};

// segment, member, display name, type, mask, mandatory, max length,
// value list, has range, low, high, helper
const FieldRow kFieldTable[kFieldRowCount] = {
    {"aba", "aba_1", "Name des abrechnenden Arztes", kTextType, nullptr, true, 120, nullptr, false, 0, 0, kNoHelper},
    {"aba", "aba_2", "Strasse und Nr. des abrechnenden Arztes", kTextType, nullptr, false, 46, nullptr, false, 0, 0, kNoHelper},
    {"aba", "aba_3", "PLZ des abrechnenden Arztes", kTextType, nullptr, false, 6, nullptr, false, 0, 0, kNoHelper},
    {"aba", "aba_4", "Ort des abrechnenden Arztes", kTextType, nullptr, true, 30, nullptr, false, 0, 0, kNoHelper},
    {"aba", "aba_5", "L\344nderkennzeichen des abrechnenden Arztes", kCodedType, nullptr, false, 3, "#LAENDERKENNZEICHEN_AB_2019", false, 0, 0, kNoHelper},
    {"aba", "aba_6", "IK-Nummer des abrechnenden Arztes", kTextType, nullptr, false, 9, nullptr, false, 0, 0, kNoHelper},
    {"aba", "aba_7", "Telefon des abrechnenden Arztes", kTextType, nullptr, false, 30, nullptr, false, 0, 0, kNoHelper},
    {"aba", "ik_nummer", "ik_nummer", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kIkNummerHelper},

    {"abs", "abs_1", "Absendername", kTextType, nullptr, true, 120, nullptr, false, 0, 0, kNoHelper},
    {"abs", "abs_2", "Strasse und Hausnummer des Absenders", kTextType, nullptr, false, 46, nullptr, false, 0, 0, kNoHelper},
    {"abs", "abs_3", "PLZ des Absenders", kTextType, nullptr, false, 6, nullptr, false, 0, 0, kNoHelper},
    {"abs", "abs_4", "Ort des Absenders", kTextType, nullptr, true, 30, nullptr, false, 0, 0, kNoHelper},
    {"abs", "abs_5", "L\344nderkennzeichen des Absenders", kCodedType, nullptr, false, 3, "#LAENDERKENNZEICHEN_AB_2019", false, 0, 0, kNoHelper},
    {"abs", "abs_6", "Telefon des Absenders", kTextType, nullptr, false, 30, nullptr, false, 0, 0, kNoHelper},
    {"abs", "abs_7", "Ansprechpartner des Absenders", kTextType, nullptr, true, 81, nullptr, false, 0, 0, kNoHelper},
    {"abs", "abs_8", "Verantwortlicher D-Arzt", kTextType, nullptr, false, 81, nullptr, false, 0, 0, kNoHelper},

    {"dis", "dis_3", "Diagnosecode", kTextType, nullptr, false, 10, nullptr, false, 0, 0, kNoHelper},
    {"dis", "dis_4", "Diagnoseschl\374ssel", kCodedType, nullptr, false, 1, "#DIAGNOSESCHLUESSEL", false, 0, 0, kNoHelper},

    {"kto", "ik_nummer", "ik_nummer", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kIkNummerHelper},
    {"kto", "kto_1", "Gesamtbetrag", kDecimalType, kDecimalMask, true, 12, nullptr, false, 0, 0, kNoHelper},
    {"kto", "kto_2", "Rechnungsnummer", kTextType, nullptr, false, 15, nullptr, false, 0, 0, kNoHelper},
    {"kto", "kto_3", "IK des Zahlungsempf\344ngers", kTextType, nullptr, true, 9, nullptr, false, 0, 0, kNoHelper},

    {"not", "not_1", "Notiz", kTextType, nullptr, false, 3000, nullptr, false, 0, 0, kNoHelper},

    {"rel", "rel_1", "Leistungsdatum", kDateType, kDateMask, true, 10, nullptr, false, 0, 0, kNoHelper},
    {"rel", "rel_2", "Geb\374hr", kDecimalType, kDecimalMask, true, 12, nullptr, false, 0, 0, kNoHelper},
    {"rel", "rel_3", "Leistungsposition", kTextType, nullptr, true, 15, nullptr, false, 0, 0, kNoHelper},
    {"rel", "rel_4", "Leistungsposition Schl\374ssel", kCodedType, nullptr, true, 1, "#LEISTUNGSPOSITION_SCHLUESSEL", false, 0, 0, kNoHelper},
    {"rel", "rel_5", "Besondere Kosten", kDecimalType, kDecimalMask, false, 12, nullptr, false, 0, 0, kNoHelper},
    {"rel", "rel_6", "Allgemeine Kosten", kDecimalType, kDecimalMask, false, 12, nullptr, false, 0, 0, kNoHelper},
    {"rel", "rel_7", "Sachkosten Kosten", kDecimalType, kDecimalMask, false, 12, nullptr, false, 0, 0, kNoHelper},
    {"rel", "rel_8", "Bemerkungen", kTextType, nullptr, false, 100, nullptr, false, 0, 0, kNoHelper},

    {"sri", "sri_1", "Art der Heilbehandlung", kCodedType, nullptr, true, 1, "#ART_DER_BEHANDLUNG", false, 0, 0, kNoHelper},
    {"sri", "sri_2", "Rechnungstyp", kCodedType, nullptr, true, 1, "#RECHNUNGSTYP", false, 0, 0, kNoHelper},
    {"sri", "sri_4", "Summe Geb\374hr", kDecimalType, kDecimalMask, true, 12, nullptr, false, 0, 0, kNoHelper},
    {"sri", "sri_5", "Summe Besondere Kosten", kDecimalType, kDecimalMask, false, 12, nullptr, false, 0, 0, kNoHelper},
    {"sri", "sri_6", "Summe Allgemeine Kosten", kDecimalType, kDecimalMask, false, 12, nullptr, false, 0, 0, kNoHelper},
    {"sri", "sri_7", "Summe Sachkosten", kDecimalType, kDecimalMask, false, 12, nullptr, false, 0, 0, kNoHelper},

    {"swh", "swh_4", "Softwarehersteller-Name", kTextType, nullptr, true, 80, nullptr, false, 0, 0, kNoHelper},
    {"swh", "swh_5", "Produktname", kTextType, nullptr, true, 80, nullptr, false, 0, 0, kNoHelper},
    {"swh", "swh_6", "Produktversion", kTextType, nullptr, true, 80, nullptr, false, 0, 0, kNoHelper},
    {"swh", "swh_7", "Version des SWH-Kavrel-Moduls", kTextType, nullptr, true, 80, nullptr, false, 0, 0, kNoHelper},
    {"swh", "swh_8", "Pr\374fschl\374ssel", kTextType, nullptr, true, 30, nullptr, false, 0, 0, kNoHelper},

    {"swi", "swi_1", "Felderkennung", kTextType, nullptr, false, 20, nullptr, false, 0, 0, kNoHelper},
    {"swi", "swi_2", "Feldinhalt", kTextType, nullptr, false, 80, nullptr, false, 0, 0, kNoHelper},

    {"tab", "tab_1", "Diagnosen", kTextType, nullptr, false, 3000, nullptr, false, 0, 0, kNoHelper},

    {"ufb", "datumtyp1", "datumtyp1", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kDatumTyp1Helper},
    {"ufb", "ufb_1", "Firmenname", kTextType, nullptr, true, 200, nullptr, false, 0, 0, kNoHelper},
    {"ufb", "ufb_2", "L\344nderkennzeichen des Unfallbetriebes", kCodedType, nullptr, false, 3, "#LAENDERKENNZEICHEN_AB_2019", false, 0, 0, kNoHelper},
    {"ufb", "ufb_3", "Postleitzahl des Unfallbetriebes", kTextType, nullptr, false, 6, nullptr, false, 0, 0, kNoHelper},
    {"ufb", "ufb_4", "Ort des Unfallbetriebs", kTextType, nullptr, true, 30, nullptr, false, 0, 0, kNoHelper},
    {"ufb", "ufb_5", "Strasse und Hausnummer des Unfallbetriebes", kTextType, nullptr, false, 46, nullptr, false, 0, 0, kNoHelper},
    {"ufb", "ufb_6", "Besch\344ftigt als", kTextType, nullptr, false, 30, nullptr, false, 0, 0, kNoHelper},
    {"ufb", "ufb_7", "Besch\344ftigt seit", kTextType, nullptr, false, 10, nullptr, false, 0, 0, kNoHelper},

    {"unh", "ik_nummer", "ik_nummer", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kIkNummerHelper},
    {"unh", "unh_2", "Nachrichtentyp, Versandnummer, Freigabenummer und verwaltende Organisation", kTextType, nullptr, true, 15, nullptr, false, 0, 0, kNoHelper},
    {"unh", "unh_3", "IK-Nummer des Empf\344ngers", kTextType, nullptr, true, 9, nullptr, false, 0, 0, kNoHelper},

    {"uvt", "datumtyp1", "datumtyp1", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kDatumTyp1Helper},
    {"uvt", "ik_nummer", "ik_nummer", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kIkNummerHelper},
    {"uvt", "uvt_1", "Name Unfallversicherungs- Tr\344ger / Empf\344nger", kTextType, nullptr, true, 140, nullptr, false, 0, 0, kNoHelper},
    {"uvt", "uvt_2", "IK-Nummer des UV-Tr\344gers / Empf\344nger", kTextType, nullptr, true, 9, nullptr, false, 0, 0, kNoHelper},
    {"uvt", "uvt_3", "Erstellungsdatum des Berichtes / der Rechnung / der Berichtsanforderung", kDateType, kDateMask, true, 10, nullptr, false, 0, 0, kNoHelper},
    {"uvt", "uvt_4", "Unfalltag", kTextType, nullptr, false, 10, nullptr, false, 0, 0, kNoHelper},
    {"uvt", "uvt_5", "Aktenzeichen des UV-Tr\344gers", kTextType, nullptr, false, 65, nullptr, false, 0, 0, kNoHelper},

    {"vin", "vin_1", "Nachname des Versicherten", kTextType, nullptr, true, 30, nullptr, false, 0, 0, kNoHelper},
    {"vin", "vin_10", "Telefon des Versicherten", kTextType, nullptr, false, 30, nullptr, false, 0, 0, kNoHelper},
    {"vin", "vin_11", "Versichertennummer GKV", kTextType, nullptr, false, 12, nullptr, false, 0, 0, kNoHelper},
    {"vin", "vin_12", "Personalunfall", kCodedType, nullptr, true, 1, "#N_J", false, 0, 0, kNoHelper},
    {"vin", "vin_2", "Vorname des Versicherten", kTextType, nullptr, true, 30, nullptr, false, 0, 0, kNoHelper},
    {"vin", "vin_3", "Staatsangeh\366rigkeit des Versicherten", kCodedType, nullptr, false, 3, "#LAENDERKENNZEICHEN_AB_2019", false, 0, 0, kNoHelper},
    {"vin", "vin_4", "Geschlecht des Versicherten", kCodedType, nullptr, true, 1, "#M_W_D_X", false, 0, 0, kNoHelper},
    {"vin", "vin_5", "Postleitzahl des Versicherten", kTextType, nullptr, true, 6, nullptr, false, 0, 0, kNoHelper},
    {"vin", "vin_6", "Ort des Versicherten", kTextType, nullptr, true, 30, nullptr, false, 0, 0, kNoHelper},
    {"vin", "vin_7", "Strasse und Hausnummer des Versicherten", kTextType, nullptr, true, 46, nullptr, false, 0, 0, kNoHelper},
    {"vin", "vin_8", "L\344nderkennzeichen des Wohnortes", kCodedType, nullptr, false, 3, "#LAENDERKENNZEICHEN_AB_2019", false, 0, 0, kNoHelper},
    {"vin", "vin_9", "Geburtsdatum des Versicherten", kDateType, kDateMask, false, 10, nullptr, false, 0, 0, kNoHelper},

    {"unb", "ik_nummer", "ik_nummer", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kIkNummerHelper},
    {"unb", "uhrzeit", "uhrzeit", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kUhrzeitHelper},
    {"unb", "unb_2", "IK-Nummer des Absenders", kTextType, nullptr, true, 9, nullptr, false, 0, 0, kNoHelper},
    {"unb", "unb_3", "IK-Nummer der QUARNIS", kTextType, nullptr, true, 9, nullptr, false, 0, 0, kNoHelper},
    {"unb", "unb_4", "Datum der Erstellung", kDateType, kDateMask, true, 10, nullptr, false, 0, 0, kNoHelper},
    {"unb", "unb_5", "Uhrzeit der Erstellung", kTextType, nullptr, true, 5, nullptr, false, 0, 0, kNoHelper},
    {"unb", "unb_6", "Fortlaufende Nummer", kTextType, nullptr, true, 7, nullptr, false, 0, 0, kNoHelper},
    {"unb", "unb_9", "Versandnummer des Berichtes", kTextType, nullptr, true, 2, nullptr, false, 0, 0, kNoHelper},
};

}  // namespace ABRZ_22_2_01
