// ABRZ structure description in DTD syntax. The check module reads the
// concatenation of the pieces; the body segments' declarations keep their
// own order, not the order of the body's content list.
#include "tables.h"

#include "../common/shared_tables.h"

namespace ABRZ_22_2_01 {

const char* const kStructurePieces[] = {
    "<!DOCTYPE abrz_file [",
    "<!ELEMENT abrz_file (unb, abrz)>",
    kavrel::common::kUnbDeclaration,
    "<!ELEMENT abrz (unh, uvt, vin, ufb, dis*, tab?, sri, rel+, kto+, aba, abs, not?, swh, swi*)>",
    kavrel::common::kUnhDeclaration,
    kavrel::common::kUvtDeclaration,
    kavrel::common::kVinDeclaration,
    kavrel::common::kUfbDeclaration,
    kavrel::common::kSriDeclaration,
    "<!ELEMENT tab (tab_1?)>",
    kavrel::common::kDisDeclaration,
    kavrel::common::kRelDeclaration,
    kavrel::common::kKtoDeclaration,
    "<!ELEMENT aba (aba_1,aba_2?,aba_3?,aba_4,aba_5?,aba_6?,aba_7?)>",
    kavrel::common::kAbsDeclaration,
    kavrel::common::kNotDeclaration,
    kavrel::common::kSwhDeclaration,
    kavrel::common::kSwiDeclaration,
    "]>",
};

const kavrel::tables::StructureDescription kStructure = kavrel::tables::structureOf(kStructurePieces);

}  // namespace ABRZ_22_2_01
