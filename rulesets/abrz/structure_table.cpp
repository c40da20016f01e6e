// ABRZ structure description in DTD syntax. The check module reads the
// concatenation of the pieces; the body segments' declarations keep their
// own order, not the order of the body's content list.
#include "tables.h"

namespace ABRZ_22_2_01 {

const char* const kStructurePieces[kStructurePieceCount] = {
    "<!DOCTYPE abrz_file [",
    "<!ELEMENT abrz_file (unb, abrz)>",
    "<!ELEMENT unb (unb_2,unb_3,unb_4,unb_5,unb_6,unb_9)>",
    "<!ELEMENT abrz (unh, uvt, vin, ufb, dis*, tab?, sri, rel+, kto+, aba, abs, not?, swh, swi*)>",
    "<!ELEMENT unh (unh_2,unh_3)>",
    "<!ELEMENT uvt (uvt_1,uvt_2,uvt_3,uvt_4,uvt_5?)>",
    "<!ELEMENT vin (vin_1,vin_2,vin_3?,vin_4,vin_5,vin_6,vin_7,vin_8?,vin_9?,vin_10?,vin_11?,vin_12)>",
    "<!ELEMENT ufb (ufb_1,ufb_2?,ufb_3?,ufb_4,ufb_5?,ufb_6?,ufb_7?)>",
    "<!ELEMENT sri (sri_1,sri_2,sri_4,sri_5?,sri_6?,sri_7?)>",
    "<!ELEMENT tab (tab_1?)>",
    "<!ELEMENT dis (dis_4?,dis_3?)>",
    "<!ELEMENT rel (rel_1,rel_2,rel_3,rel_4,rel_5?,rel_6?,rel_7?,rel_8?)>",
    "<!ELEMENT kto (kto_1,kto_2?,kto_3)>",
    "<!ELEMENT aba (aba_1,aba_2?,aba_3?,aba_4,aba_5?,aba_6?,aba_7?)>",
    "<!ELEMENT abs (abs_1,abs_2?,abs_3?,abs_4,abs_5?,abs_6?,abs_7,abs_8?)>",
    "<!ELEMENT not (not_1?)>",
    "<!ELEMENT swh (swh_4,swh_5,swh_6,swh_7,swh_8)>",
    "<!ELEMENT swi (swi_1?,swi_2?)>",
    "]>",
};

}  // namespace ABRZ_22_2_01
