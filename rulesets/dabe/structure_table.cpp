// DABE structure description in DTD syntax. The check module reads the
// concatenation of the pieces; the segments' declarations stand in the
// order of the body's content list.
#include "tables.h"

#include "../common/shared_tables.h"

namespace DABE_22_2_01 {

// The check module reads the concatenation in array order, so the DOCTYPE opener stays first and
// "]>" last. The dabe content list makes ufd, ebh, wbe, sri and not optional and lets dis, rel,
// kto and swi repeat. Each declaration follows that list's order.
const char* const kStructurePieces[] = {
    "<!DOCTYPE dabe_file [",
    "<!ELEMENT dabe_file (unb, dabe)>",
    kavrel::common::kUnbDeclaration,
    "<!ELEMENT dabe (unh, uvt, vin, ufb, eti, ksd, ufd?, ebh?, bef, dis*, tdh, wbe?, bed, beh, vav, afb, kon, sri?, rel*, kto*, abs, not?, swh, swi*)>",
    kavrel::common::kUnhDeclaration,
    kavrel::common::kUvtDeclaration,
    kavrel::common::kVinDeclaration,
    kavrel::common::kUfbDeclaration,
    kavrel::common::kEtiDeclaration,
    kavrel::common::kKsdDeclaration,
    "<!ELEMENT ufd (ufd_1?,ufd_2?,ufd_3?,ufd_4?)>",
    "<!ELEMENT ebh (ebh_1,ebh_2)>",
    "<!ELEMENT bef (bef_1,bef_2,bef_3?)>",
    kavrel::common::kDisDeclaration,
    "<!ELEMENT tdh (tdh_1,tdh_2,tdh_3,tdh_4?,tdh_5,tdh_6?,tdh_7,tdh_8,tdh_9,tdh_10?)>",
    "<!ELEMENT wbe (wbe_1?,wbe_2?,wbe_3?,wbe_4?,wbe_5?,wbe_6?)>",
    "<!ELEMENT bed (bed_1,bed_2?)>",
    "<!ELEMENT beh (beh_1,beh_15?,beh_2?,beh_3?,beh_6?,beh_7?,beh_8?,beh_9?,beh_10?,beh_11?,beh_14)>",
    "<!ELEMENT vav (vav_1,vav_2?,vav_3?)>",
    "<!ELEMENT afb (afb_1,afb_4?,afb_7?,afb_8?)>",
    "<!ELEMENT kon (kon_1,kon_2?,kon_3?,kon_4?,kon_5?,kon_6?,kon_7)>",
    kavrel::common::kSriDeclaration,
    kavrel::common::kRelDeclaration,
    kavrel::common::kKtoDeclaration,
    kavrel::common::kAbsDeclaration,
    kavrel::common::kNotDeclaration,
    kavrel::common::kSwhDeclaration,
    kavrel::common::kSwiDeclaration,
    "]>",
};

// tables.h declares kStructure, and dabe.cpp passes it to KAVREL_DEFINE_RULE_SET as the rule set's
// structure description.
const kavrel::tables::StructureDescription kStructure = kavrel::tables::structureOf(kStructurePieces);

}  // namespace DABE_22_2_01
