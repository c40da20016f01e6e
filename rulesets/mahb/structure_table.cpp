// MAHB structure description in DTD syntax. The check module reads the
// concatenation of the pieces.
#include "tables.h"

#include "../common/shared_tables.h"

namespace MAHB_22_2_01 {

// The declarations follow the order of the mahb content model. The kdi declaration is written here
// and the shared segments' declarations come from common. All thirteen kdi fields are optional.
const char* const kStructurePieces[] = {
    "<!DOCTYPE mahb_file [",
    "<!ELEMENT mahb_file (unb, mahb)>",
    kavrel::common::kUnbDeclaration,
    "<!ELEMENT mahb (unh, uvt, vin, ufb, eti, ksd, kdi, abs, not?, swh, swi*)>",
    kavrel::common::kUnhDeclaration,
    kavrel::common::kUvtDeclaration,
    kavrel::common::kVinDeclaration,
    kavrel::common::kUfbDeclaration,
    kavrel::common::kEtiDeclaration,
    kavrel::common::kKsdDeclaration,
    "<!ELEMENT kdi (kdi_3?,kdi_19?,kdi_8?,kdi_9?,kdi_10?,kdi_11?,kdi_12?,kdi_13?,kdi_14?,kdi_16?,kdi_20?,kdi_21?,kdi_22?)>",
    kavrel::common::kAbsDeclaration,
    kavrel::common::kNotDeclaration,
    kavrel::common::kSwhDeclaration,
    kavrel::common::kSwiDeclaration,
    "]>",
};

// kStructure takes the array as a whole. The array has internal linkage and is reached only
// through this exported object.
const kavrel::tables::StructureDescription kStructure = kavrel::tables::structureOf(kStructurePieces);

}  // namespace MAHB_22_2_01
