// VEEB's own segments and the members of their segment classes. The
// segments it shares with other message types are in rulesets/common/.
#include "tables.h"

namespace VEEB_22_2_01 {

using namespace kavrel::tables;

// A veeb body must hold ass and svb exactly once and ver one to four times, as the ALL50 checks in
// checks.cpp count.
const SegmentRow kSegmentRows[] = {
    segment("ass"),
    segment("svb"),
    segment("ver"),
};

// Rows are sorted by field id as strings, so ver_10 to ver_19 come before ver_2. All six ass
// fields are required, while svb_5 and ver_20 are the only required fields of svb and ver. ass_5
// is a two-character coded field, and ass_6 a two-character text with range 2 to 18. The ALL03
// checks in checks.cpp report a value of either field that begins with 0, such as 05. The svb and
// ver shares are decimals of length 6 with the percent mask, held to 0 to 100.
const FieldRow kFieldRows[] = {
    codedField("ass", "ass_1", "Geschlecht", 1, "#MANN_FRAU").required(),
    codedField("ass", "ass_2", "Alter", 1, "#ALTER").required(),
    codedField("ass", "ass_3", "Inhalationstrauma", 1, "#N_J").required(),
    codedField("ass", "ass_4", "Drittgradige Verbrennung", 1, "#N_J").required(),
    codedField("ass", "ass_5", "Prozent verbrannte K\366rperoberfl\344che", 2, "#PROZENT_VERBRANNTE_KOERPERFLAECHE").required(),
    textField("ass", "ass_6", "Gesamtpunktzahl", 2).required().range(2, 18),

    field("svb", "svb_1", "Summe 2. Grad A", kDecimalType, kPercentMask, 6).range(0, 100),
    field("svb", "svb_2", "Summe 2. Grad B", kDecimalType, kPercentMask, 6).range(0, 100),
    field("svb", "svb_3", "Summe 3. Grad", kDecimalType, kPercentMask, 6).range(0, 100),
    field("svb", "svb_4", "Summe 4. Grad", kDecimalType, kPercentMask, 6).range(0, 100),
    field("svb", "svb_5", "Summe Gesamtverbrennung", kDecimalType, kPercentMask, 6).required().range(0, 100),

    field("ver", "ver_1", "Verbrennung Kopf", kDecimalType, kPercentMask, 6).range(0, 100),
    field("ver", "ver_10", "Verbrennung Rechter Unterarm", kDecimalType, kPercentMask, 6).range(0, 100),
    field("ver", "ver_11", "Verbrennung Linker Unterarm", kDecimalType, kPercentMask, 6).range(0, 100),
    field("ver", "ver_12", "Verbrennung Rechte Hand", kDecimalType, kPercentMask, 6).range(0, 100),
    field("ver", "ver_13", "Verbrennung Linke Hand", kDecimalType, kPercentMask, 6).range(0, 100),
    field("ver", "ver_14", "Verbrennung Rechter Oberschenkel", kDecimalType, kPercentMask, 6).range(0, 100),
    field("ver", "ver_15", "Verbrennung Linker Oberschenkel", kDecimalType, kPercentMask, 6).range(0, 100),
    field("ver", "ver_16", "Verbrennung Rechter Unterschenkel", kDecimalType, kPercentMask, 6).range(0, 100),
    field("ver", "ver_17", "Verbrennung Linker Unterschenkel", kDecimalType, kPercentMask, 6).range(0, 100),
    field("ver", "ver_18", "Verbrennung Rechter Fu\337", kDecimalType, kPercentMask, 6).range(0, 100),
    field("ver", "ver_19", "Verbrennung Linker Fu\337", kDecimalType, kPercentMask, 6).range(0, 100),
    field("ver", "ver_2", "Verbrennung Hals", kDecimalType, kPercentMask, 6).range(0, 100),
    codedField("ver", "ver_20", "Identifikator Schweregrad", 1, "#IDENTIFIKATOR_SCHWEREGRAD_VERBRENNUNG").required(),
    field("ver", "ver_3", "Verbrennung Rumpf (vorn)", kDecimalType, kPercentMask, 6).range(0, 100),
    field("ver", "ver_4", "Verbrennung Rumpf (hinten)", kDecimalType, kPercentMask, 6).range(0, 100),
    field("ver", "ver_5", "Verbrennung Rechte Ges\344\337h\344lfte", kDecimalType, kPercentMask, 6).range(0, 100),
    field("ver", "ver_6", "Verbrennung Linke Ges\344\337h\344lfte", kDecimalType, kPercentMask, 6).range(0, 100),
    field("ver", "ver_7", "Verbrennung Genitalien", kDecimalType, kPercentMask, 6).range(0, 100),
    field("ver", "ver_8", "Verbrennung Rechter Oberarm", kDecimalType, kPercentMask, 6).range(0, 100),
    field("ver", "ver_9", "Verbrennung Linker Oberarm", kDecimalType, kPercentMask, 6).range(0, 100),
};

// These are the external names declared in tables.h for the local arrays. checks.cpp builds
// kOwnPart from them together with the value lists, catalogue rows and checks.
const kavrel::Rows<SegmentRow> kOwnSegments = kSegmentRows;
// kOwnFields hands every row above to kOwnPart, next to kOwnSegments.
const kavrel::Rows<FieldRow> kOwnFields = kFieldRows;

}  // namespace VEEB_22_2_01
