// KOEB structure description in DTD syntax. The check module reads the
// concatenation of the pieces.
#include "tables.h"

#include "../common/shared_tables.h"

namespace KOEB_22_2_01 {

namespace common = kavrel::common;

// The pieces are read as one text, so their order is the document order: the DOCTYPE head first,
// the koeb_file and koeb declarations next, "]>" last. In koeb's content model bek, atm and son
// must occur at least once, bem, dis and swi any number of times, and not at most once.
const char* const kStructurePieces[] = {
    "<!DOCTYPE koeb_file [",
    "<!ELEMENT koeb_file (unb, koeb)>",
    common::kUnbDeclaration,
    "<!ELEMENT koeb (unh, uvt, vin, anl, bek+, atm+, son+, bem*, auf, tko, dis*, abs, not?, swh, swi*)>",
    common::kUnhDeclaration,
    common::kUvtDeclaration,
    common::kVinDeclaration,
    common::kAnlDeclaration,
    "<!ELEMENT bek (bek_1,bek_2,bek_3?,bek_16,bek_4,bek_5,bek_6,bek_7,bek_8,bek_9,bek_10,bek_11,bek_12?,bek_13?,bek_15?)>",
    "<!ELEMENT atm (atm_1,atm_2)>",
    "<!ELEMENT son (son_1,son_2,son_3?)>",
    "<!ELEMENT bem (bem_1,bem_2?)>",
    "<!ELEMENT auf (auf_5,auf_22?,auf_12,auf_23?,auf_16,auf_24?,auf_21?)>",
    "<!ELEMENT tko (tko_1,tko_2)>",
    common::kDisDeclaration,
    common::kAbsDeclaration,
    common::kNotDeclaration,
    common::kSwhDeclaration,
    common::kSwiDeclaration,
    "]>",
};

// Derived from the whole array above, so a declaration added or moved there needs no change here.
const kavrel::tables::StructureDescription kStructure = kavrel::tables::structureOf(kStructurePieces);

}  // namespace KOEB_22_2_01
