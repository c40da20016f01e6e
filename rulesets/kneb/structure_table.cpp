// KNEB structure description in DTD syntax. The check module reads the
// concatenation of the pieces; `uuk_8`, a field of the uuk segment class, is
// not declared, so a file that carries it fails the structure check.
#include "tables.h"

namespace KNEB_22_2_01 {

const char* const kStructurePieces[kStructurePieceCount] = {
    "<!DOCTYPE kneb_file [",
    "<!ELEMENT kneb_file (unb, kneb)>",
    "<!ELEMENT unb (unb_2,unb_3,unb_4,unb_5,unb_6,unb_9)>",
    "<!ELEMENT kneb (unh, uvt, vin, anl, tkn, gew, vne, bes, uuk, spb, bfb, bnd, dis*, bbv, wme, wub?, abs, not?, swh, swi*)>",
    "<!ELEMENT unh (unh_2,unh_3)>",
    "<!ELEMENT uvt (uvt_1,uvt_2,uvt_3,uvt_4,uvt_5?)>",
    "<!ELEMENT vin (vin_1,vin_2,vin_3?,vin_4,vin_5,vin_6,vin_7,vin_8?,vin_9?,vin_10?,vin_11?,vin_12)>",
    "<!ELEMENT anl (anl_1,anl_2)>",
    "<!ELEMENT tkn (tkn_1,tkn_2?,tkn_3)>",
    "<!ELEMENT gew (gew_1,gew_2?,gew_3,gew_4?,gew_5?,gew_6?,gew_7?,gew_8?)>",
    "<!ELEMENT vne (vne_1,vne_2?,vne_3?,vne_4?,vne_9?)>",
    "<!ELEMENT bes (bes_1,bes_2?,bes_3?,bes_4)>",
    "<!ELEMENT uuk (uuk_1,uuk_2?,uuk_3?,uuk_4?,uuk_5?)>",
    "<!ELEMENT spb (spb_1,spb_2?)>",
    "<!ELEMENT bfb (bfb_3,bfb_4?)>",
    "<!ELEMENT bnd (bnd_1,bnd_2?,bnd_3,bnd_4?,bnd_5,bnd_6?,bnd_7,bnd_8?,bnd_9,bnd_10?,",
    "bnd_11,bnd_12,bnd_13?,bnd_14,bnd_15,bnd_16,bnd_45,bnd_46?,bnd_47?,bnd_17,bnd_18?,",
    "bnd_21,bnd_22?,bnd_23,bnd_24,bnd_25?,bnd_26,bnd_27,bnd_28,bnd_29,bnd_30,",
    "bnd_31,bnd_32,bnd_48,bnd_33,bnd_49,bnd_34,bnd_35,bnd_36,bnd_37,bnd_38?,bnd_50?,",
    "bnd_41,bnd_42?,bnd_43,bnd_44?)>",
    "<!ELEMENT dis (dis_4?,dis_3?)>",
    "<!ELEMENT bbv (bbv_1)>",
    "<!ELEMENT wme (wme_1,wme_2?)>",
    "<!ELEMENT wub (wub_1)>",
    "<!ELEMENT abs (abs_1,abs_2?,abs_3?,abs_4,abs_5?,abs_6?,abs_7,abs_8?)>",
    "<!ELEMENT not (not_1?)>",
    "<!ELEMENT swh (swh_4,swh_5,swh_6,swh_7,swh_8)>",
    "<!ELEMENT swi (swi_1?,swi_2?)>",
    "]>",
};

}  // namespace KNEB_22_2_01
