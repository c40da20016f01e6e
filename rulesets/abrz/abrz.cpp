// The ABRZ rule set: its parts, its body flow and its declaration.
#include "abrz.h"

#include "../common/segments.h"
#include "tables.h"

namespace ABRZ_22_2_01 {

namespace {

using kavrel::BodyStep;
using kavrel::bodyStep;
namespace common = kavrel::common;

const kavrel::RuleSetPart* const kParts[] = {
    &common::kUnb, &common::kUnh, &common::kUvt, &common::kVin, &common::kUfb, &common::kDis,
    &common::kKto, &common::kRel, &common::kSri, &common::kAbs, &common::kNot, &common::kSwh,
    &common::kSwi,
    &common::kInvoiceOccurrences,
    &kOwnPart,
};

// The body runs its segments in this order, which is neither the order of the
// structure description nor byte order; rule problems come out in it.
const BodyStep kBodyFlow[] = {
    bodyStep("unh"),
    bodyStep("uvt"),
    bodyStep("vin"),
    bodyStep("ufb"),
    bodyStep("sri"),
    bodyStep("dis"),
    bodyStep("rel"),
    bodyStep("kto"),
    bodyStep("aba"),
    bodyStep("abs"),
    bodyStep("swh"),
    bodyStep("swi"),
    bodyStep("not"),
    bodyStep("tab"),
};

}  // namespace

}  // namespace ABRZ_22_2_01

KAVREL_DEFINE_RULE_SET(ABRZ, "abrz", "20220615_101500", ABRZ_22_2_01::kParts, {}, {},
                       ABRZ_22_2_01::kStructure,
                       ABRZ_22_2_01::kBodyFlow)
