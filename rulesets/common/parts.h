// Parts that several message types have, but not all of them and not as
// shared segments of their own: the invoice of the outpatient invoices (ABRZ,
// RE13) and the responsible physician of the sender (MAHB, RE13). A rule set
// lists them among its parts like the shared segments (segments.h).
#ifndef KAVREL_RULESETS_COMMON_PARTS_H
#define KAVREL_RULESETS_COMMON_PARTS_H

#include "ruleset.h"

namespace kavrel {
namespace common {

// The invoice segments sri and rel with their fields, lists and cardinality
// checks, ALL50_kto (one or two accounts), and the checks of the invoice type
// in sri_2 against the costs in rel (ALL01_rel_5_sri_2 … after the rel loop)
// and the number of accounts (ALL50_kto_sri_2_R1, ALL50_kto_sri_2_R2_R3 after
// the kto loop). Needs the part kKto.
extern const RuleSetPart kInvoice;

// ALL01_abs_8: the first abs element names the responsible D physician. A
// body check that the body flow runs after the abs loop; needs kAbs.
extern const RuleSetPart kAbsResponsible;

constexpr const char* kSriDeclaration = "<!ELEMENT sri (sri_1,sri_2,sri_4,sri_5?,sri_6?,sri_7?)>";
constexpr const char* kRelDeclaration =
    "<!ELEMENT rel (rel_1,rel_2,rel_3,rel_4,rel_5?,rel_6?,rel_7?,rel_8?)>";

}  // namespace common
}  // namespace kavrel

#endif
