// RE13 structure description in DTD syntax. The check module reads the
// concatenation of the pieces.
#include "tables.h"

#include "../common/shared_tables.h"

namespace RE13_22_2_01 {

// The body's segment lines stand in neither the body's content order nor
// byte order: sri, tre, dis between ufb and rel.
const char* const kStructurePieces[] = {
    "<!DOCTYPE re13_file [",
    "<!ELEMENT re13_file (unb, re13)>",
    kavrel::common::kUnbDeclaration,
    "<!ELEMENT re13 (unh, uvt, vin, ufb, dis*, tre?, sri, rel+, kto+, abs, not?, swh, swi*)>",
    kavrel::common::kUnhDeclaration,
    kavrel::common::kUvtDeclaration,
    kavrel::common::kVinDeclaration,
    kavrel::common::kUfbDeclaration,
    kavrel::common::kSriDeclaration,
    "<!ELEMENT tre (tre_1?)>",
    kavrel::common::kDisDeclaration,
    kavrel::common::kRelDeclaration,
    kavrel::common::kKtoDeclaration,
    kavrel::common::kAbsDeclaration,
    kavrel::common::kNotDeclaration,
    kavrel::common::kSwhDeclaration,
    kavrel::common::kSwiDeclaration,
    "]>",
};

const kavrel::tables::StructureDescription kStructure = kavrel::tables::structureOf(kStructurePieces);

}  // namespace RE13_22_2_01
