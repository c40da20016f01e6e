// KOEB structure description in DTD syntax. The check module reads the
// concatenation of the pieces.
#include "tables.h"

namespace KOEB_22_2_01 {

const char* const kStructurePieces[kStructurePieceCount] = {
    "<!DOCTYPE koeb_file [",
    "<!ELEMENT koeb_file (unb, koeb)>",
    "<!ELEMENT unb (unb_2,unb_3,unb_4,unb_5,unb_6,unb_9)>",
    "<!ELEMENT koeb (unh, uvt, vin, anl, bek+, atm+, son+, bem*, auf, tko, dis*, abs, not?, swh, swi*)>",
    "<!ELEMENT unh (unh_2,unh_3)>",
    "<!ELEMENT uvt (uvt_1,uvt_2,uvt_3,uvt_4,uvt_5?)>",
    "<!ELEMENT vin (vin_1,vin_2,vin_3?,vin_4,vin_5,vin_6,vin_7,vin_8?,vin_9?,vin_10?,vin_11?,vin_12)>",
    "<!ELEMENT anl (anl_1,anl_2)>",
    "<!ELEMENT bek (bek_1,bek_2,bek_3?,bek_16,bek_4,bek_5,bek_6,bek_7,bek_8,bek_9,bek_10,bek_11,bek_12?,bek_13?,bek_15?)>",
    "<!ELEMENT atm (atm_1,atm_2)>",
    "<!ELEMENT son (son_1,son_2,son_3?)>",
    "<!ELEMENT bem (bem_1,bem_2?)>",
    "<!ELEMENT auf (auf_5,auf_22?,auf_12,auf_23?,auf_16,auf_24?,auf_21?)>",
    "<!ELEMENT tko (tko_1,tko_2)>",
    "<!ELEMENT dis (dis_4?,dis_3?)>",
    "<!ELEMENT abs (abs_1,abs_2?,abs_3?,abs_4,abs_5?,abs_6?,abs_7,abs_8?)>",
    "<!ELEMENT not (not_1?)>",
    "<!ELEMENT swh (swh_4,swh_5,swh_6,swh_7,swh_8)>",
    "<!ELEMENT swi (swi_1?,swi_2?)>",
    "]>",
};

}  // namespace KOEB_22_2_01
