// MAHB's own segment kdi and the members of its segment class. The shared
// segments are in rulesets/common/segments.cpp.
#include "tables.h"

namespace MAHB_22_2_01 {

using namespace kavrel::tables;

// kdi is MAHB's only own segment, and every row of kFieldRows names it first.
const SegmentRow kSegmentRows[] = {
    segment("kdi"),
};

// The rows follow the order in which kdi's flow in checks.cpp runs their field checks. kdi_8 is a
// whole number held to the range 10 to 100, and kdi_19 takes its codes from the list that
// ALL01_kdi_8_kdi_19 reads.
const FieldRow kFieldRows[] = {
    dateField("kdi", "kdi_3", "Arbeitsf\344hig ab"),
    codedField("kdi", "kdi_19", "MdE Minderung der Erwerbsf\344higkeit. Angabe in Prozent", 1, "#MINDERUNG_DER_ERWERBSFAEHIGKEIT"),
    field("kdi", "kdi_8", "MdE z.Zt. gesch\344tzt", kWholeNumberType, nullptr, 3).range(10, 100),
    codedField("kdi", "kdi_9", "Behandlung erforderlich", 1, "#BEHANDLUNG_ERFORDERLICH"),
    textField("kdi", "kdi_10", "Praxisname", 81),
    textField("kdi", "kdi_11", "Stra\337e und Hausnummer", 46),
    textField("kdi", "kdi_12", "PLZ", 6),
    textField("kdi", "kdi_13", "Ort", 30),
    codedField("kdi", "kdi_14", "L\344nderkennzeichen", 3, "#LAENDERKENNZEICHEN_AB_2019"),
    dateField("kdi", "kdi_16", "Wiedervorstellungstermin"),
    dateField("kdi", "kdi_20", "Keine Behandlung zu Lasten der UV ab"),
    dateField("kdi", "kdi_21", "Behandlung zu Lasten der KV ab"),
    textField("kdi", "kdi_22", "Weitere Hinweise f\374r den UV-Tr\344ger", 3000),
};

// kOwnSegments and kOwnFields are rows over the two arrays, and kOwnPart in checks.cpp takes both.
const kavrel::Rows<SegmentRow> kOwnSegments = kSegmentRows;
const kavrel::Rows<FieldRow> kOwnFields = kFieldRows;

}  // namespace MAHB_22_2_01
