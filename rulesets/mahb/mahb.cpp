// The MAHB rule set: its parts, its body flow and its declaration.
#include "mahb.h"

#include "../common/segments.h"
#include "tables.h"

namespace MAHB_22_2_01 {

namespace {

using kavrel::BodyStep;
using kavrel::bodyStep;
namespace common = kavrel::common;

const kavrel::RuleSetPart* const kParts[] = {
    &common::kUnb, &common::kUnh, &common::kUvt, &common::kVin, &common::kUfb, &common::kEti,
    &common::kKsd, &common::kAbs, &common::kNot, &common::kSwh, &common::kSwi,
    &common::kAbsPhysician,
    &kOwnPart,
};

const kavrel::RuleSetPart* const kOverrides[] = {&kOverridePart};

// The body runs its segments in this order, not in the order of the
// structure description; rule problems come out in it.
const BodyStep kBodyFlow[] = {
    bodyStep("unh"),
    bodyStep("uvt"),
    bodyStep("vin"),
    bodyStep("kdi"),
    bodyStep("abs"),
    bodyStep("swh"),
    bodyStep("swi"),
    bodyStep("not"),
    bodyStep("ufb"),
    bodyStep("eti"),
    bodyStep("ksd"),
};

}  // namespace

}  // namespace MAHB_22_2_01

KAVREL_DEFINE_RULE_SET(MAHB, "mahb", "20220615_101700", MAHB_22_2_01::kParts,
                       MAHB_22_2_01::kOverrides, {},
                       MAHB_22_2_01::kStructure,
                       MAHB_22_2_01::kBodyFlow)
