// The VEEB rule set: its parts, its body flow and its declaration.
#include "veeb.h"

#include "../common/segments.h"
#include "../common/supplement_segments.h"
#include "tables.h"

namespace VEEB_22_2_01 {

namespace {

using kavrel::BodyStep;
using kavrel::bodyStep;
namespace common = kavrel::common;

const kavrel::RuleSetPart* const kParts[] = {
    &common::kUnb, &common::kUnh, &common::kUvt, &common::kVin, &common::kAnl, &common::kAbs,
    &common::kAbsPhysician, &common::kNot, &common::kSwh, &common::kSwi, &kOwnPart,
};
const kavrel::RuleSetPart* const kOverrides[] = {&kOverridePart};

// The body runs `not` last, after `swi`, although the structure description
// puts it between `abs` and `swh`; rule problems come out in this order.
const BodyStep kBodyFlow[] = {
    bodyStep("unh"),
    bodyStep("uvt"),
    bodyStep("vin"),
    bodyStep("anl"),
    bodyStep("ver"),
    bodyStep("svb"),
    bodyStep("ass"),
    bodyStep("abs"),
    bodyStep("swh"),
    bodyStep("swi"),
    bodyStep("not"),
};

}  // namespace

}  // namespace VEEB_22_2_01

KAVREL_DEFINE_RULE_SET(VEEB, "veeb", "20220615_102000", VEEB_22_2_01::kParts, VEEB_22_2_01::kOverrides,
                       {}, VEEB_22_2_01::kStructure,
                       VEEB_22_2_01::kBodyFlow)
