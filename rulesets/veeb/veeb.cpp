// The VEEB rule set: its parts, its body flow and its declaration.
#include "veeb.h"

#include "../common/segments.h"
#include "../common/supplement_segments.h"
#include "tables.h"

namespace VEEB_22_2_01 {

namespace {

using kavrel::BodyStep;
namespace common = kavrel::common;

const kavrel::RuleSetPart* const kParts[] = {
    &common::kUnb, &common::kUnh, &common::kUvt, &common::kVin, &common::kAnl, &common::kAbs,
    &common::kAbsPhysician, &common::kNot, &common::kSwh, &common::kSwi, &kOwnPart,
};
const kavrel::RuleSetPart* const kOverrides[] = {&kOverridePart};

// The body runs `not` last, after `swi`, although the structure description
// puts it between `abs` and `swh`; rule problems come out in this order.
const BodyStep kBodyFlow[] = {
    {"ALL50_unh", "unh", {}},
    {"ALL50_uvt", "uvt", {"UVT41_uvt_4_vin_9"}},
    {"ALL50_vin", "vin", {}},
    {"ALL50_anl", "anl", {}},
    {"ALL50_ver", "ver", {}},
    {"ALL50_svb", "svb", {}},
    {"ALL50_ass", "ass", {}},
    {"ALL50_abs", "abs", {}},
    {"ALL50_swh", "swh", {}},
    {nullptr, "swi", {}},
    {"ALL50_not", "not", {}},
};

}  // namespace

}  // namespace VEEB_22_2_01

KAVREL_DEFINE_RULE_SET(VEEB, "veeb", "20220615_102000", VEEB_22_2_01::kParts, VEEB_22_2_01::kOverrides,
                       {}, VEEB_22_2_01::kStructure,
                       VEEB_22_2_01::kBodyFlow)
