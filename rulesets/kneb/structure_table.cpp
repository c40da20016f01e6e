// KNEB structure description in DTD syntax. The check module reads the
// concatenation of the pieces. The declaration of uuk admits uuk_1 to uuk_5:
// `uuk_8`, a field of the segment class, is not declared, so a file that
// carries it fails the structure check.
#include "tables.h"

#include "../common/shared_tables.h"

namespace KNEB_22_2_01 {

namespace common = kavrel::common;

const char* const kStructurePieces[] = {
    "<!DOCTYPE kneb_file [",
    "<!ELEMENT kneb_file (unb, kneb)>",
    common::kUnbDeclaration,
    "<!ELEMENT kneb (unh, uvt, vin, anl, tkn, gew, vne, bes, uuk, spb, bfb, bnd, dis*, bbv, wme, wub?, abs, not?, swh, swi*)>",
    common::kUnhDeclaration,
    common::kUvtDeclaration,
    common::kVinDeclaration,
    common::kAnlDeclaration,
    "<!ELEMENT tkn (tkn_1,tkn_2?,tkn_3)>",
    common::kGewDeclaration,
    common::kVneDeclaration,
    common::kBesDeclaration,
    "<!ELEMENT uuk (uuk_1,uuk_2?,uuk_3?,uuk_4?,uuk_5?)>",
    common::kSpbDeclaration,
    common::kBfbDeclaration,
    "<!ELEMENT bnd (bnd_1,bnd_2?,bnd_3,bnd_4?,bnd_5,bnd_6?,bnd_7,bnd_8?,bnd_9,bnd_10?,",
    "bnd_11,bnd_12,bnd_13?,bnd_14,bnd_15,bnd_16,bnd_45,bnd_46?,bnd_47?,bnd_17,bnd_18?,",
    "bnd_21,bnd_22?,bnd_23,bnd_24,bnd_25?,bnd_26,bnd_27,bnd_28,bnd_29,bnd_30,",
    "bnd_31,bnd_32,bnd_48,bnd_33,bnd_49,bnd_34,bnd_35,bnd_36,bnd_37,bnd_38?,bnd_50?,",
    "bnd_41,bnd_42?,bnd_43,bnd_44?)>",
    common::kDisDeclaration,
    common::kBbvDeclaration,
    common::kWmeDeclaration,
    common::kWubDeclaration,
    common::kAbsDeclaration,
    common::kNotDeclaration,
    common::kSwhDeclaration,
    common::kSwiDeclaration,
    "]>",
};

const kavrel::tables::StructureDescription kStructure = kavrel::tables::structureOf(kStructurePieces);

}  // namespace KNEB_22_2_01
