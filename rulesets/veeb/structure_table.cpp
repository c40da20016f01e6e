// VEEB structure description in DTD syntax: the pieces are joined as they
// stand, without separators.
#include "tables.h"

#include "../common/shared_tables.h"

namespace VEEB_22_2_01 {

// Because the pieces are joined without separators, the first half of ver's declaration ends on a
// comma; this keeps ver_10? and ver_11? apart in the joined text. In the own declarations, only
// ver_20, svb_5 and the six ass fields lack '?'. The ver+ admits one or more ver elements.
const char* const kStructurePieces[] = {
    "<!DOCTYPE veeb_file [",
    "<!ELEMENT veeb_file (unb, veeb)>",
    kavrel::common::kUnbDeclaration,
    "<!ELEMENT veeb (unh, uvt, vin, anl, ver+, svb, ass, abs, not?, swh, swi*)>",
    kavrel::common::kUnhDeclaration,
    kavrel::common::kUvtDeclaration,
    kavrel::common::kVinDeclaration,
    kavrel::common::kAnlDeclaration,
    "<!ELEMENT ver (ver_1?,ver_2?,ver_3?,ver_4?,ver_5?,ver_6?,ver_7?,ver_8?,ver_9?,ver_10?,",
    "ver_11?,ver_12?,ver_13?,ver_14?,ver_15?,ver_16?,ver_17?,ver_18?,ver_19?,ver_20)>",
    "<!ELEMENT svb (svb_1?,svb_2?,svb_3?,svb_4?,svb_5)>",
    "<!ELEMENT ass (ass_1,ass_2,ass_3,ass_4,ass_5,ass_6)>",
    kavrel::common::kAbsDeclaration,
    kavrel::common::kNotDeclaration,
    kavrel::common::kSwhDeclaration,
    kavrel::common::kSwiDeclaration,
    "]>",
};

// Built from the whole piece array, the shared declarations from shared_tables.h included.
const kavrel::tables::StructureDescription kStructure = kavrel::tables::structureOf(kStructurePieces);

}  // namespace VEEB_22_2_01
