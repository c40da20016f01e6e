// KOEB's own segments and the members of their segment classes: field
// declarations together with the data of each field's check procedure
// (presence, maximum length, value list or interval). The segments KOEB
// shares with other message types are in rulesets/common.
#include "tables.h"

namespace KOEB_22_2_01 {

using namespace kavrel::tables;

// Each of these six names gets segment rules in checks.cpp: explicit flows for auf and bek,
// derived flows for atm, bem, son and tko.
const SegmentRow kSegmentRows[] = {
    segment("atm"), segment("auf"), segment("bek"), segment("bem"), segment("son"), segment("tko"),
};

// Rows run by segment name and, within a segment, by field id compared as text, so auf_12 precedes
// auf_5 and bek_10 to bek_16 precede bek_2. The helperMember rows give every bek element the
// helpers that checks.cpp reaches through the segment: the blood pressure helper for ALL15_bek_12
// and the date-type-1 helper for ALL06_bek_2_wert_uvt_4. bek_12 allows seven characters, the bound
// ALL15_bek_12 applies before calling its helper; bek_7 is a two-digit sum from 3 to 15.
const FieldRow kFieldRows[] = {
    codedField("atm", "atm_1", "Untersuchungszeitpunkt", 1, "#UNTERSUCHUNGSZEITPUNKT").required(),
    codedField("atm", "atm_2", "Atmung", 1, "#ATMUNG").required(),
    codedField("auf", "auf_12", "Liquorflussbeobachtung", 1, "#N_J").required(),
    codedField("auf", "auf_16", "Blutung im Bereich des Sch\344dels", 1, "#N_J").required(),
    textField("auf", "auf_21", "Beschwerden", 200),
    textField("auf", "auf_22", "N\344here Angaben", 500),
    textField("auf", "auf_23", "Liquorfluss wo?", 200),
    textField("auf", "auf_24", "Blutung im Bereich des Sch\344dels, wo?", 200),
    codedField("auf", "auf_5", "Erinnerungsl\374cke durch Trauma", 1, "#N_J_UNBEKANNT").required(),
    codedField("bek", "bek_1", "Untersuchungszeitpunkt", 1, "#UNTERSUCHUNGSZEITPUNKT").required(),
    codedField("bek", "bek_10", "Pupillenreaktion rechts", 1, "#PUPILLENREAKTION").required(),
    codedField("bek", "bek_11", "Pupillenreaktion links", 1, "#PUPILLENREAKTION").required(),
    textField("bek", "bek_12", "Blutdruck (RR)", 7),
    field("bek", "bek_13", "Puls", kWholeNumberType, nullptr, 3).range(0, 300),
    field("bek", "bek_15", "Temperatur", kDecimalType, kTemperatureMask, 4).range(0, 50),
    textField("bek", "bek_16", "Erhoben von (Funktionsbezeichnung)", 30).required(),
    dateField("bek", "bek_2", "Datum der Untersuchung").required(),
    textField("bek", "bek_3", "Uhrzeit der Untersuchung", 5),
    codedField("bek", "bek_4", "Augen\366ffnung", 1, "#AUGENOEFFNUNG").required(),
    codedField("bek", "bek_5", "Beste motorische Antwort", 1, "#BESTE_MOTORISCHE_ANTWORT").required(),
    codedField("bek", "bek_6", "Beste verbale Antwort", 1, "#BESTE_VERBALE_ANTWORT").required(),
    field("bek", "bek_7", "Summenpunktwert", kWholeNumberType, nullptr, 2).range(3, 15).required(),
    codedField("bek", "bek_8", "Pupillenweite rechts", 1, "#PUPILLENWEITE").required(),
    codedField("bek", "bek_9", "Pupillenweite links", 1, "#PUPILLENWEITE").required(),
    helperMember("bek", kBlutdruckHelper),
    helperMember("bek", kDatumTyp1Helper),
    helperMember("bek", kUhrzeitHelper),
    codedField("bem", "bem_1", "Untersuchungszeitpunkt", 1, "#UNTERSUCHUNGSZEITPUNKT").required(),
    textField("bem", "bem_2", "Besondere Ma\337nahmen", 1000),
    codedField("son", "son_1", "Untersuchungszeitpunkt", 1, "#UNTERSUCHUNGSZEITPUNKT").required(),
    codedField("son", "son_2", "Sonstiges", 1, "#SONSTIGE_SYMPTOME").required(),
    textField("son", "son_3", "Erg\344nzungen", 1000),
    textField("tko", "tko_1", "Behandlung(en)", 3000).required(),
    textField("tko", "tko_2", "Diagnosen", 3000).required(),
};

// The segment table of kOwnPart in checks.cpp.
const kavrel::Rows<SegmentRow> kOwnSegments = kSegmentRows;
// The field table of kOwnPart; the helper rows travel with the fields.
const kavrel::Rows<FieldRow> kOwnFields = kFieldRows;

}  // namespace KOEB_22_2_01
