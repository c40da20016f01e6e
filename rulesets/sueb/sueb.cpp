// The SUEB rule set: its parts and its declaration.
#include "sueb.h"

#include "../common/segments.h"
#include "../common/supplement_segments.h"
#include "tables.h"

namespace SUEB_22_2_01 {

namespace {

namespace common = kavrel::common;

const kavrel::RuleSetPart* const kParts[] = {
    &common::kUnb, &common::kUnh, &common::kUvt, &common::kVin, &common::kAnl, &common::kGew,
    &common::kVne, &common::kBes, &common::kUuk, &common::kSpb, &common::kBfb, &common::kDis,
    &common::kBbv, &common::kWme, &common::kWub, &common::kAbs, &common::kAbsPhysician,
    &common::kNot, &common::kSwh, &common::kSwi, &kOwnPart,
};
const kavrel::RuleSetPart* const kOverrides[] = {&kOverridePart};

}  // namespace

}  // namespace SUEB_22_2_01

// No body flow: the body runs its segments in the order of the structure
// description, and rule problems come out in it.
KAVREL_DEFINE_RULE_SET(SUEB, "sueb", "20220615_101800", SUEB_22_2_01::kParts, SUEB_22_2_01::kOverrides,
                       {}, SUEB_22_2_01::kStructure)
