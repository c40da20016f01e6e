// VERB structure description in DTD syntax. The check module reads the
// concatenation of the pieces; the shared segments' declarations are the
// common ones.
#include "tables.h"

#include "../common/shared_tables.h"

namespace VERB_22_2_01 {

// Each own declaration is a single piece, so no piece relies on a trailing comma of another. The
// counts here agree with the body checks in checks.cpp. adb, nah and nbh appear once, matching
// ALL50 with countNotExactly 1. tve, bhi and rma carry '?', matching countOutside 0 to 1. nah
// lists nah_14 before nah_12, while the nah flow runs nah_12 first.
const char* const kStructurePieces[] = {
    "<!DOCTYPE verb_file [",
    "<!ELEMENT verb_file (unb, verb)>",
    kavrel::common::kUnbDeclaration,
    "<!ELEMENT verb (unh, uvt, vin, ufb, eti, ksd, adb, nah, nbh, dis*, tve?, vav?, bhi?, rma?, sri?, rel*, kto*, abs, not?, swh, swi*)>",
    kavrel::common::kUnhDeclaration,
    kavrel::common::kUvtDeclaration,
    kavrel::common::kVinDeclaration,
    kavrel::common::kUfbDeclaration,
    kavrel::common::kEtiDeclaration,
    kavrel::common::kKsdDeclaration,
    "<!ELEMENT adb (adb_1,adb_2?,adb_3?,adb_4,adb_5?,adb_6?,adb_7)>",
    "<!ELEMENT nah (nah_1,nah_14?,nah_12?,nah_2?,nah_3?,nah_4?,nah_5?,nah_6?,nah_7?,nah_8?,nah_13?)>",
    "<!ELEMENT nbh (nbh_1,nbh_12?,nbh_13?,nbh_14?,nbh_15?,nbh_6?,nbh_7?,nbh_8?,nbh_9?,nbh_10?,nbh_11?)>",
    kavrel::common::kDisDeclaration,
    "<!ELEMENT tve (tve_1?,tve_2?,tve_3?,tve_4?,tve_5?,tve_6?,tve_7?)>",
    "<!ELEMENT vav (vav_1?,vav_2?,vav_3?)>",
    "<!ELEMENT bhi (bhi_1?,bhi_2?,bhi_3?,bhi_4?,bhi_5?,bhi_6?,bhi_7?,bhi_8?,bhi_9?,bhi_10?,bhi_13?)>",
    "<!ELEMENT rma (rma_1?,rma_2?,rma_3?,rma_4?)>",
    kavrel::common::kSriDeclaration,
    kavrel::common::kRelDeclaration,
    kavrel::common::kKtoDeclaration,
    kavrel::common::kAbsDeclaration,
    kavrel::common::kNotDeclaration,
    kavrel::common::kSwhDeclaration,
    kavrel::common::kSwiDeclaration,
    "]>",
};

// Built from all the pieces in the order above.
const kavrel::tables::StructureDescription kStructure = kavrel::tables::structureOf(kStructurePieces);

}  // namespace VERB_22_2_01
