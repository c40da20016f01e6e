// The segments that the supplementary reports of the knee (KNEB) and of the
// shoulder (SUEB) share: gew, vne, bes, uuk, spb, bfb, bbv, wme and wub, and
// anl, which KOEB and VEEB carry too. Each is a part (ruleset.h) with its
// fields, lists, catalogue rows, checks, flow and the body's cardinality
// check; the body checks that name a field of one of them (KNEB's
// ALL01_gew_5, SUEB's ALL01_gew_7) stay each rule set's own.
#ifndef KAVREL_RULESETS_COMMON_SUPPLEMENT_SEGMENTS_H
#define KAVREL_RULESETS_COMMON_SUPPLEMENT_SEGMENTS_H

#include "rows.h"

namespace kavrel {
namespace common {

// The earlier report that the message supplements.
extern const RuleSetPart kAnl;
// Force on the joint, with its three detail checks.
extern const RuleSetPart kGew;
// Behaviour after the accident, with its two detail checks.
extern const RuleSetPart kVne;
// Complaints: the date of type 1 and its detail check.
extern const RuleSetPart kBes;
// Illnesses unrelated to the accident. Its six fields run in the order of
// their numbers; which five the structure description admits differs
// between the rule sets, so the declaration is each rule set's own.
extern const RuleSetPart kUuk;
extern const RuleSetPart kSpb;
extern const RuleSetPart kBfb;
extern const RuleSetPart kBbv;
extern const RuleSetPart kWme;
extern const RuleSetPart kWub;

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
