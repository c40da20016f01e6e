// The RE13 rule set: its parts, its body flow and its declaration. Apart
// from the segment tre and its cardinality checks, RE13 is made of shared
// parts.
#include "re13.h"

#include "../common/segments.h"
#include "tables.h"

namespace RE13_22_2_01 {

namespace {

using kavrel::BodyStep;
using kavrel::bodyStep;
namespace common = kavrel::common;

const kavrel::RuleSetPart* const kParts[] = {
    &common::kUnb, &common::kUnh, &common::kUvt, &common::kVin, &common::kUfb, &common::kDis,
    &common::kKto, &common::kRel, &common::kSri, &common::kAbs, &common::kNot, &common::kSwh,
    &common::kSwi,
    &common::kAbsPhysician, &common::kInvoiceOccurrences,
    &kOwnPart,
};

// The body runs its segments in this order, not in the order of the
// structure description (sri before dis, not and tre last); rule problems
// come out in it.
const BodyStep kBodyFlow[] = {
    bodyStep("unh"),
    bodyStep("uvt"),
    bodyStep("vin"),
    bodyStep("ufb"),
    bodyStep("sri"),
    bodyStep("dis"),
    bodyStep("rel"),
    bodyStep("kto"),
    bodyStep("abs"),
    bodyStep("swh"),
    bodyStep("swi"),
    bodyStep("not"),
    bodyStep("tre"),
};

}  // namespace

}  // namespace RE13_22_2_01

KAVREL_DEFINE_RULE_SET(RE13, "re13", "20220615_101800", RE13_22_2_01::kParts, {}, {}, RE13_22_2_01::kStructure,
                       RE13_22_2_01::kBodyFlow)
