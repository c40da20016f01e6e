// KOEB segments and the members of their segment classes: field
// declarations together with the data of each field's check procedure
// (presence, maximum length, value list or interval).
#include "tables.h"

namespace KOEB_22_2_01 {

using namespace kavrel::tables;

const SegmentRow kSegmentTable[kSegmentCount] = {
    {"abs", "abs", false},
    {"anl", "anl", false},
    {"atm", "atm", false},
    {"auf", "auf", false},
    {"bek", "bek", false},
    {"bem", "bem", false},
    {"dis", "dis", false},
    {"not", "not", false},
    {"son", "son", false},
    {"swh", "swh", false},
    {"swi", "swi", false},
    {"tko", "tko", false},
    {"unh", "unh", false},
    {"uvt", "uvt", false},
    {"vin", "vin", false},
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

    {"anl", "anl_1", "Kennung des ursprünglichen D/H-Berichtes", kTextType, nullptr, true, 23, nullptr, false, 0, 0, kNoHelper},
    {"anl", "anl_2", "Datum des entsprechenden Berichtes", kDateType, kDateMask, true, 10, nullptr, false, 0, 0, kNoHelper},

    {"atm", "atm_1", "Untersuchungszeitpunkt", kCodedType, nullptr, true, 1, "#UNTERSUCHUNGSZEITPUNKT", false, 0, 0, kNoHelper},
    {"atm", "atm_2", "Atmung", kCodedType, nullptr, true, 1, "#ATMUNG", false, 0, 0, kNoHelper},

    {"auf", "auf_12", "Liquorflussbeobachtung", kCodedType, nullptr, true, 1, "#N_J", false, 0, 0, kNoHelper},
    {"auf", "auf_16", "Blutung im Bereich des Schädels", kCodedType, nullptr, true, 1, "#N_J", false, 0, 0, kNoHelper},
    {"auf", "auf_21", "Beschwerden", kTextType, nullptr, false, 200, nullptr, false, 0, 0, kNoHelper},
    {"auf", "auf_22", "Nähere Angaben", kTextType, nullptr, false, 500, nullptr, false, 0, 0, kNoHelper},
    {"auf", "auf_23", "Liquorfluss wo?", kTextType, nullptr, false, 200, nullptr, false, 0, 0, kNoHelper},
    {"auf", "auf_24", "Blutung im Bereich des Schädels, wo?", kTextType, nullptr, false, 200, nullptr, false, 0, 0, kNoHelper},
    {"auf", "auf_5", "Erinnerungslücke durch Trauma", kCodedType, nullptr, true, 1, "#N_J_UNBEKANNT", false, 0, 0, kNoHelper},

    {"bek", "bek_1", "Untersuchungszeitpunkt", kCodedType, nullptr, true, 1, "#UNTERSUCHUNGSZEITPUNKT", false, 0, 0, kNoHelper},
    {"bek", "bek_10", "Pupillenreaktion rechts", kCodedType, nullptr, true, 1, "#PUPILLENREAKTION", false, 0, 0, kNoHelper},
    {"bek", "bek_11", "Pupillenreaktion links", kCodedType, nullptr, true, 1, "#PUPILLENREAKTION", false, 0, 0, kNoHelper},
    {"bek", "bek_12", "Blutdruck (RR)", kTextType, nullptr, false, 7, nullptr, false, 0, 0, kNoHelper},
    {"bek", "bek_13", "Puls", kWholeNumberType, nullptr, false, 3, nullptr, true, 0, 300, kNoHelper},
    {"bek", "bek_15", "Temperatur", kDecimalType, kTemperatureMask, false, 4, nullptr, true, 0, 50, kNoHelper},
    {"bek", "bek_16", "Erhoben von (Funktionsbezeichnung)", kTextType, nullptr, true, 30, nullptr, false, 0, 0, kNoHelper},
    {"bek", "bek_2", "Datum der Untersuchung", kDateType, kDateMask, true, 10, nullptr, false, 0, 0, kNoHelper},
    {"bek", "bek_3", "Uhrzeit der Untersuchung", kTextType, nullptr, false, 5, nullptr, false, 0, 0, kNoHelper},
    {"bek", "bek_4", "Augenöffnung", kCodedType, nullptr, true, 1, "#AUGENOEFFNUNG", false, 0, 0, kNoHelper},
    {"bek", "bek_5", "Beste motorische Antwort", kCodedType, nullptr, true, 1, "#BESTE_MOTORISCHE_ANTWORT", false, 0, 0, kNoHelper},
    {"bek", "bek_6", "Beste verbale Antwort", kCodedType, nullptr, true, 1, "#BESTE_VERBALE_ANTWORT", false, 0, 0, kNoHelper},
    {"bek", "bek_7", "Summenpunktwert", kWholeNumberType, nullptr, true, 2, nullptr, true, 3, 15, kNoHelper},
    {"bek", "bek_8", "Pupillenweite rechts", kCodedType, nullptr, true, 1, "#PUPILLENWEITE", false, 0, 0, kNoHelper},
    {"bek", "bek_9", "Pupillenweite links", kCodedType, nullptr, true, 1, "#PUPILLENWEITE", false, 0, 0, kNoHelper},
    {"bek", "blutdruck", "blutdruck", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kBlutdruckHelper},
    {"bek", "datumtyp1", "datumtyp1", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kDatumTyp1Helper},
    {"bek", "uhrzeit", "uhrzeit", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kUhrzeitHelper},

    {"bem", "bem_1", "Untersuchungszeitpunkt", kCodedType, nullptr, true, 1, "#UNTERSUCHUNGSZEITPUNKT", false, 0, 0, kNoHelper},
    {"bem", "bem_2", "Besondere Maßnahmen", kTextType, nullptr, false, 1000, nullptr, false, 0, 0, kNoHelper},

    {"dis", "dis_3", "Diagnosecode", kTextType, nullptr, false, 10, nullptr, false, 0, 0, kNoHelper},
    {"dis", "dis_4", "Diagnoseschlüssel", kCodedType, nullptr, false, 1, "#DIAGNOSESCHLUESSEL", false, 0, 0, kNoHelper},

    {"not", "not_1", "Notiz", kTextType, nullptr, false, 3000, nullptr, false, 0, 0, kNoHelper},

    {"son", "son_1", "Untersuchungszeitpunkt", kCodedType, nullptr, true, 1, "#UNTERSUCHUNGSZEITPUNKT", false, 0, 0, kNoHelper},
    {"son", "son_2", "Sonstiges", kCodedType, nullptr, true, 1, "#SONSTIGE_SYMPTOME", false, 0, 0, kNoHelper},
    {"son", "son_3", "Ergänzungen", kTextType, nullptr, false, 1000, nullptr, false, 0, 0, kNoHelper},

    {"swh", "swh_4", "Softwarehersteller-Name", kTextType, nullptr, true, 80, nullptr, false, 0, 0, kNoHelper},
    {"swh", "swh_5", "Produktname", kTextType, nullptr, true, 80, nullptr, false, 0, 0, kNoHelper},
    {"swh", "swh_6", "Produktversion", kTextType, nullptr, true, 80, nullptr, false, 0, 0, kNoHelper},
    {"swh", "swh_7", "Version des SWH-Kavrel-Moduls", kTextType, nullptr, true, 80, nullptr, false, 0, 0, kNoHelper},
    {"swh", "swh_8", "Prüfschlüssel", kTextType, nullptr, true, 30, nullptr, false, 0, 0, kNoHelper},

    {"swi", "swi_1", "Felderkennung", kTextType, nullptr, false, 20, nullptr, false, 0, 0, kNoHelper},
    {"swi", "swi_2", "Feldinhalt", kTextType, nullptr, false, 80, nullptr, false, 0, 0, kNoHelper},

    {"tko", "tko_1", "Behandlung(en)", kTextType, nullptr, true, 3000, nullptr, false, 0, 0, kNoHelper},
    {"tko", "tko_2", "Diagnosen", kTextType, nullptr, true, 3000, nullptr, false, 0, 0, kNoHelper},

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

    {"unb", "ik_nummer", "ik_nummer", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kIkNummerHelper},
    {"unb", "uhrzeit", "uhrzeit", kTopicType, nullptr, false, 0, nullptr, false, 0, 0, kUhrzeitHelper},
    {"unb", "unb_2", "IK-Nummer des Absenders", kTextType, nullptr, true, 9, nullptr, false, 0, 0, kNoHelper},
    {"unb", "unb_3", "IK-Nummer der QUARNIS", kTextType, nullptr, true, 9, nullptr, false, 0, 0, kNoHelper},
    {"unb", "unb_4", "Datum der Erstellung", kDateType, kDateMask, true, 10, nullptr, false, 0, 0, kNoHelper},
    {"unb", "unb_5", "Uhrzeit der Erstellung", kTextType, nullptr, true, 5, nullptr, false, 0, 0, kNoHelper},
    {"unb", "unb_6", "Fortlaufende Nummer", kTextType, nullptr, true, 7, nullptr, false, 0, 0, kNoHelper},
    {"unb", "unb_9", "Versandnummer des Berichtes", kTextType, nullptr, true, 2, nullptr, false, 0, 0, kNoHelper},
};

}  // namespace KOEB_22_2_01
