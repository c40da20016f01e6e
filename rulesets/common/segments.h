// The segments that several message types share: unb, unh, uvt, vin, ufb,
// abs, not, swh, swi, dis and kto, each a part with its fields, catalogue
// rows, checks, the cardinality check of the body and its structure
// declaration, and the country list. Their field checks, rule checks and
// flows are the same in every rule set; a rule set lists the parts it has
// and overrides the rows in which it differs (ruleset.h, RuleSetDefinition).
#ifndef KAVREL_RULESETS_COMMON_SEGMENTS_H
#define KAVREL_RULESETS_COMMON_SEGMENTS_H

#include "ruleset.h"

namespace kavrel {
namespace common {

// The interchange header, below the root: its fields and checks and the
// root's cardinality check "ALL50_unb".
extern const RuleSetPart kUnb;
// The message header with the nine position checks of unh_2 and ALL50_unh.
extern const RuleSetPart kUnh;
// The accident-insurance carrier with ALL50_uvt and UVT41_uvt_4_vin_9 (the
// latter a body check that compares uvt_4 with vin_9: a rule set with uvt
// has vin too).
extern const RuleSetPart kUvt;
extern const RuleSetPart kVin;
extern const RuleSetPart kUfb;
extern const RuleSetPart kAbs;
extern const RuleSetPart kNot;
extern const RuleSetPart kSwh;
// Neither a cardinality check nor a rule check.
extern const RuleSetPart kSwi;
// Fields, list and ALL01_dis_3_dis_4; the body flow runs dis unguarded.
extern const RuleSetPart kDis;
// Fields and the IK-number chain of kto_3; how often kto may occur differs
// between the rule sets, so ALL50_kto is each rule set's own.
extern const RuleSetPart kKto;

// The country list LAENDERKENNZEICHEN_AB_2019, which every rule set
// registers with the same entries in the same order; the parts above bring
// it with the fields that use it.
constexpr int kCountryCodeCount = 184;
extern const tables::ValueListEntry kCountryCodes[kCountryCodeCount];
// Bare code keys: "#LAENDERKENNZEICHEN_AB_2019.DE".
inline constexpr tables::ValueListRow kCountryList = {"LAENDERKENNZEICHEN_AB_2019", true, false,
                                                      kCountryCodes, kCountryCodeCount};

// Structure declarations of the shared segments, as every rule set's
// structure description writes them.
constexpr const char* kUnbDeclaration = "<!ELEMENT unb (unb_2,unb_3,unb_4,unb_5,unb_6,unb_9)>";
constexpr const char* kUnhDeclaration = "<!ELEMENT unh (unh_2,unh_3)>";
constexpr const char* kUvtDeclaration = "<!ELEMENT uvt (uvt_1,uvt_2,uvt_3,uvt_4,uvt_5?)>";
constexpr const char* kVinDeclaration =
    "<!ELEMENT vin (vin_1,vin_2,vin_3?,vin_4,vin_5,vin_6,vin_7,vin_8?,vin_9?,vin_10?,vin_11?,vin_12)>";
constexpr const char* kUfbDeclaration = "<!ELEMENT ufb (ufb_1,ufb_2?,ufb_3?,ufb_4,ufb_5?,ufb_6?,ufb_7?)>";
constexpr const char* kAbsDeclaration =
    "<!ELEMENT abs (abs_1,abs_2?,abs_3?,abs_4,abs_5?,abs_6?,abs_7,abs_8?)>";
constexpr const char* kNotDeclaration = "<!ELEMENT not (not_1?)>";
constexpr const char* kSwhDeclaration = "<!ELEMENT swh (swh_4,swh_5,swh_6,swh_7,swh_8)>";
constexpr const char* kSwiDeclaration = "<!ELEMENT swi (swi_1?,swi_2?)>";
constexpr const char* kDisDeclaration = "<!ELEMENT dis (dis_4?,dis_3?)>";
constexpr const char* kKtoDeclaration = "<!ELEMENT kto (kto_1,kto_2?,kto_3)>";

}  // namespace common
}  // namespace kavrel

#endif
