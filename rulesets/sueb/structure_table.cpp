// SUEB structure description in DTD syntax: the pieces are joined as they
// stand, without separators.
#include "tables.h"

#include "../common/shared_tables.h"

namespace SUEB_22_2_01 {

// The pieces are joined without separators, so the bns declaration is split only after a comma.
// Each piece must end where the next one continues: "bns_10?," followed by "bns_11?" gives
// bns_10?,bns_11?. tsu, uuk and bns are declared here, and every other declaration comes from
// common. In the sueb model dis and swi may repeat and wub and not may be left out; every other
// segment stands exactly once.
const char* const kStructurePieces[] = {
    "<!DOCTYPE sueb_file [",
    "<!ELEMENT sueb_file (unb, sueb)>",
    kavrel::common::kUnbDeclaration,
    "<!ELEMENT sueb (unh, uvt, vin, anl, tsu, gew, vne, bes, uuk, spb, bfb, bns, dis*, bbv, wme, wub?, abs, not?, swh, swi*)>",
    kavrel::common::kUnhDeclaration,
    kavrel::common::kUvtDeclaration,
    kavrel::common::kVinDeclaration,
    kavrel::common::kAnlDeclaration,
    "<!ELEMENT tsu (tsu_1,tsu_2?,tsu_3)>",
    kavrel::common::kGewDeclaration,
    kavrel::common::kVneDeclaration,
    kavrel::common::kBesDeclaration,
    "<!ELEMENT uuk (uuk_1,uuk_2?,uuk_3?,uuk_8?,uuk_5?)>",
    kavrel::common::kSpbDeclaration,
    kavrel::common::kBfbDeclaration,
    "<!ELEMENT bns (bns_1,bns_2?,bns_3,bns_4?,bns_5,bns_6?,bns_7,bns_8,bns_9?,bns_10?,",
    "bns_11?,bns_12?,bns_13?,bns_14,bns_15?,bns_16,bns_17,bns_18?,bns_19,bns_20,",
    "bns_21,bns_22,bns_23,bns_24,bns_25,bns_26,bns_27,bns_28,bns_29,bns_30,",
    "bns_31,bns_32,bns_33,bns_34,bns_35,bns_36,bns_37,bns_38,bns_39,bns_40,",
    "bns_41,bns_42,bns_43,bns_44,bns_45,bns_46,bns_47,bns_48,bns_49,bns_50,",
    "bns_51,bns_52,bns_53,bns_54,bns_55?,bns_56,bns_57?,bns_58,bns_59?)>",
    kavrel::common::kDisDeclaration,
    kavrel::common::kBbvDeclaration,
    kavrel::common::kWmeDeclaration,
    kavrel::common::kWubDeclaration,
    kavrel::common::kAbsDeclaration,
    kavrel::common::kNotDeclaration,
    kavrel::common::kSwhDeclaration,
    kavrel::common::kSwiDeclaration,
    "]>",
};

// kStructure is exported through tables.h, while the pieces array itself stays local to this file.
const kavrel::tables::StructureDescription kStructure = kavrel::tables::structureOf(kStructurePieces);

}  // namespace SUEB_22_2_01
