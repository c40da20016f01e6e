// The KNEB rule set: its parts, its body flow and its declaration.
#include "kneb.h"

#include "../common/segments.h"
#include "../common/supplement_segments.h"
#include "tables.h"

namespace KNEB_22_2_01 {

namespace {

using kavrel::BodyStep;
namespace common = kavrel::common;

const kavrel::RuleSetPart* const kParts[] = {
    &common::kUnb, &common::kUnh, &common::kUvt, &common::kVin, &common::kAnl,
    &common::kGew, &common::kVne, &common::kBes, &common::kUuk, &common::kSpb,
    &common::kBfb, &common::kDis, &common::kBbv, &common::kWme, &common::kWub,
    &common::kAbs, &common::kAbsPhysician, &common::kNot, &common::kSwh, &common::kSwi,
    &kOwnPart,
};

// The body runs its segments in this order; gew comes last although it
// stands after tkn in the message. Rule problems come out in this order.
const BodyStep kBodyFlow[] = {
    {"ALL50_unh", "unh", {}},
    {"ALL50_uvt", "uvt", {"UVT41_uvt_4_vin_9"}},
    {"ALL50_vin", "vin", {}},
    {"ALL50_anl", "anl", {}},
    {"ALL50_tkn", "tkn", {}},
    {"ALL50_vne", "vne", {"ALL01_vne_9"}},
    {"ALL50_bes", "bes", {}},
    {"ALL50_uuk", "uuk", {}},
    {"ALL50_spb", "spb", {}},
    {"ALL50_bfb", "bfb", {}},
    {"ALL50_bnd", "bnd", {}},
    {nullptr, "dis", {}},
    {"ALL50_bbv", "bbv", {}},
    {"ALL50_wme", "wme", {}},
    {"ALL50_wub", "wub", {}},
    {"ALL50_abs", "abs", {}},
    {"ALL50_swh", "swh", {}},
    {nullptr, "swi", {}},
    {"ALL50_not", "not", {}},
    {"ALL50_gew", "gew", {"ALL01_gew_5"}},
};

}  // namespace

}  // namespace KNEB_22_2_01

KAVREL_DEFINE_RULE_SET(KNEB, "kneb", "20220615_101500", KNEB_22_2_01::kParts, {}, {},
                       KNEB_22_2_01::kStructure,
                       KNEB_22_2_01::kBodyFlow)
