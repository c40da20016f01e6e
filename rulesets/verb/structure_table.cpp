// VERB structure description in DTD syntax. The check module reads the
// concatenation of the pieces.
#include "tables.h"

namespace VERB_22_2_01 {

const char* const kStructurePieces[kStructurePieceCount] = {
    "<!DOCTYPE verb_file [",
    "<!ELEMENT verb_file (unb, verb)>",
    "<!ELEMENT unb (unb_2,unb_3,unb_4,unb_5,unb_6,unb_9)>",
    "<!ELEMENT verb (unh, uvt, vin, ufb, eti, ksd, adb, nah, nbh, dis*, tve?, vav?, bhi?, rma?, sri?, rel*, kto*, abs, not?, swh, swi*)>",
    "<!ELEMENT unh (unh_2,unh_3)>",
    "<!ELEMENT uvt (uvt_1,uvt_2,uvt_3,uvt_4,uvt_5?)>",
    "<!ELEMENT vin (vin_1,vin_2,vin_3?,vin_4,vin_5,vin_6,vin_7,vin_8?,vin_9?,vin_10?,vin_11?,vin_12)>",
    "<!ELEMENT ufb (ufb_1,ufb_2?,ufb_3?,ufb_4,ufb_5?,ufb_6?,ufb_7?)>",
    "<!ELEMENT eti (eti_1,eti_2)>",
    "<!ELEMENT ksd (ksd_1,ksd_5,ksd_2?,ksd_3?,ksd_4?)>",
    "<!ELEMENT adb (adb_1,adb_2?,adb_3?,adb_4,adb_5?,adb_6?,adb_7)>",
    "<!ELEMENT nah (nah_1,nah_14?,nah_12?,nah_2?,nah_3?,nah_4?,nah_5?,nah_6?,nah_7?,nah_8?,nah_13?)>",
    "<!ELEMENT nbh (nbh_1,nbh_12?,nbh_13?,nbh_14?,nbh_15?,nbh_6?,nbh_7?,nbh_8?,nbh_9?,nbh_10?,nbh_11?)>",
    "<!ELEMENT dis (dis_4?,dis_3?)>",
    "<!ELEMENT tve (tve_1?,tve_2?,tve_3?,tve_4?,tve_5?,tve_6?,tve_7?)>",
    "<!ELEMENT vav (vav_1?,vav_2?,vav_3?)>",
    "<!ELEMENT bhi (bhi_1?,bhi_2?,bhi_3?,bhi_4?,bhi_5?,bhi_6?,bhi_7?,bhi_8?,bhi_9?,bhi_10?,bhi_13?)>",
    "<!ELEMENT rma (rma_1?,rma_2?,rma_3?,rma_4?)>",
    "<!ELEMENT sri (sri_1,sri_2,sri_4,sri_5?,sri_6?,sri_7?)>",
    "<!ELEMENT rel (rel_1,rel_2,rel_3,rel_4,rel_5?,rel_6?,rel_7?,rel_8?)>",
    "<!ELEMENT kto (kto_1,kto_2?,kto_3)>",
    "<!ELEMENT abs (abs_1,abs_2?,abs_3?,abs_4,abs_5?,abs_6?,abs_7,abs_8?)>",
    "<!ELEMENT not (not_1?)>",
    "<!ELEMENT swh (swh_4,swh_5,swh_6,swh_7,swh_8)>",
    "<!ELEMENT swi (swi_1?,swi_2?)>",
    "]>",
};

}  // namespace VERB_22_2_01
