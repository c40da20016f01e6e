// The SUEB rule set: its parts, its body flow and its declaration.
#include "sueb.h"

#include "../common/segments.h"
#include "../common/supplement_segments.h"
#include "tables.h"

namespace SUEB_22_2_01 {

namespace {

using kavrel::BodyStep;
namespace common = kavrel::common;

const kavrel::RuleSetPart* const kParts[] = {
    &common::kUnb, &common::kUnh, &common::kUvt, &common::kVin, &common::kAnl, &common::kGew,
    &common::kVne, &common::kBes, &common::kUuk, &common::kSpb, &common::kBfb, &common::kDis,
    &common::kBbv, &common::kWme, &common::kWub, &common::kAbs, &common::kAbsPhysician,
    &common::kNot, &common::kSwh, &common::kSwi, &kOwnPart,
};
const kavrel::RuleSetPart* const kOverrides[] = {&kOverridePart};

// The body runs its segments in the order of the structure description;
// rule problems come out in it.
const BodyStep kBodyFlow[] = {
    {"ALL50_unh", "unh", {}},
    {"ALL50_uvt", "uvt", {"UVT41_uvt_4_vin_9"}},
    {"ALL50_vin", "vin", {}},
    {"ALL50_anl", "anl", {}},
    {"ALL50_tsu", "tsu", {}},
    {"ALL50_gew", "gew", {"ALL01_gew_7", "ALL01_gew_8"}},
    {"ALL50_vne", "vne", {}},
    {"ALL50_bes", "bes", {}},
    {"ALL50_uuk", "uuk", {}},
    {"ALL50_spb", "spb", {}},
    {"ALL50_bfb", "bfb", {}},
    {"ALL50_bns", "bns", {}},
    {nullptr, "dis", {}},
    {"ALL50_bbv", "bbv", {}},
    {"ALL50_wme", "wme", {}},
    {"ALL50_wub", "wub", {}},
    {"ALL50_abs", "abs", {}},
    {"ALL50_not", "not", {}},
    {"ALL50_swh", "swh", {}},
    {nullptr, "swi", {}},
};

}  // namespace

}  // namespace SUEB_22_2_01

KAVREL_DEFINE_RULE_SET(SUEB, "sueb", "20220615_101800", SUEB_22_2_01::kParts, SUEB_22_2_01::kOverrides,
                       {}, SUEB_22_2_01::kStructure,
                       SUEB_22_2_01::kBodyFlow)
