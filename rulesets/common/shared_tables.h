// The table rows of the shared segments that the rule sets' own tables
// name: the value lists several rule sets use and the structure
// declarations of the shared segments (segments.h) and of the segments of
// the supplementary reports (supplement_segments.h). Rows alone, like every
// table file, so that a table file that names them compiles on its own.
#ifndef KAVREL_RULESETS_COMMON_SHARED_TABLES_H
#define KAVREL_RULESETS_COMMON_SHARED_TABLES_H

#include "tables.h"

namespace kavrel {
namespace common {

// Value lists that several segments, or segments of several rule sets,
// use; parts that bring one share its row, which the template counts once.
//
// The country list LAENDERKENNZEICHEN_AB_2019, with the same entries in the
// same order in every rule set; bare code keys:
// "#LAENDERKENNZEICHEN_AB_2019.DE".
extern const tables::ValueListRow kCountryList;
// N_J ('0' Nein, '1' Ja).
inline constexpr tables::ValueListEntry kYesNoEntries[] = {
    {"0", "Nein"},
    {"1", "Ja"},
};
inline constexpr tables::ValueListRow kYesNoList = valueList("N_J", kYesNoEntries);
// N_J_UNBEKANNT ('0' Nein, '1' Ja, '2' Unbekannt).
inline constexpr tables::ValueListEntry kYesNoUnknownEntries[] = {
    {"0", "Nein"},
    {"1", "Ja"},
    {"2", "Unbekannt"},
};
inline constexpr tables::ValueListRow kYesNoUnknownList = valueList("N_J_UNBEKANNT", kYesNoUnknownEntries);
// RECHTS_LINKS_BEIDE ('0' rechts, '1' links, '2' beide).
inline constexpr tables::ValueListEntry kRightLeftBothEntries[] = {
    {"0", "rechts"},
    {"1", "links"},
    {"2", "beide"},
};
inline constexpr tables::ValueListRow kRightLeftBothList = valueList("RECHTS_LINKS_BEIDE", kRightLeftBothEntries);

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
constexpr const char* kRelDeclaration = "<!ELEMENT rel (rel_1,rel_2,rel_3,rel_4,rel_5?,rel_6?,rel_7?,rel_8?)>";
constexpr const char* kSriDeclaration = "<!ELEMENT sri (sri_1,sri_2,sri_4,sri_5?,sri_6?,sri_7?)>";
constexpr const char* kEtiDeclaration = "<!ELEMENT eti (eti_1,eti_2)>";
constexpr const char* kKsdDeclaration = "<!ELEMENT ksd (ksd_1,ksd_5,ksd_2?,ksd_3?,ksd_4?)>";

// Structure declarations of the supplementary reports' segments.
constexpr const char* kAnlDeclaration = "<!ELEMENT anl (anl_1,anl_2)>";
constexpr const char* kGewDeclaration =
    "<!ELEMENT gew (gew_1,gew_2?,gew_3,gew_4?,gew_5?,gew_6?,gew_7?,gew_8?)>";
constexpr const char* kVneDeclaration = "<!ELEMENT vne (vne_1,vne_2?,vne_3?,vne_4?,vne_9?)>";
constexpr const char* kBesDeclaration = "<!ELEMENT bes (bes_1,bes_2?,bes_3?,bes_4)>";
constexpr const char* kSpbDeclaration = "<!ELEMENT spb (spb_1,spb_2?)>";
constexpr const char* kBfbDeclaration = "<!ELEMENT bfb (bfb_3,bfb_4?)>";
constexpr const char* kBbvDeclaration = "<!ELEMENT bbv (bbv_1)>";
constexpr const char* kWmeDeclaration = "<!ELEMENT wme (wme_1,wme_2?)>";
constexpr const char* kWubDeclaration = "<!ELEMENT wub (wub_1)>";

}  // namespace common
}  // namespace kavrel

#endif
