// The DABE rule set: its parts, its body flow and its declaration.
#include "dabe.h"

#include "../common/segments.h"
#include "tables.h"

namespace DABE_22_2_01 {

namespace {

using kavrel::BodyStep;
namespace common = kavrel::common;

const kavrel::RuleSetPart* const kParts[] = {
    &common::kUnb, &common::kUnh, &common::kUvt, &common::kVin, &common::kUfb, &common::kEti,
    &common::kKsd, &common::kDis, &common::kVav, &common::kKto, &common::kRel, &common::kSri,
    &common::kAbs, &common::kNot, &common::kSwh, &common::kSwi,
    &common::kAbsPhysician, &common::kArrivalAfterAccident, &common::kOptionalInvoiceOccurrences,
    &kOwnPart,
};

const kavrel::RuleSetPart* const kOverrides[] = {&kOverridePart};

// The body runs its segments in this order, which is not the order of the
// structure description (vav and wbe come after swh); rule problems come out
// in it.
const BodyStep kBodyFlow[] = {
    {"ALL50_unh", "unh", {}},
    {"ALL50_uvt", "uvt", {"UVT41_uvt_4_vin_9"}},
    {"ALL50_vin", "vin", {}},
    {"ALL50_ufb", "ufb", {}},
    {"ALL50_eti", "eti", {"ALL06_eti_1_uvt_4"}},
    {"ALL50_ksd", "ksd", {}},
    {"ALL50_ufd", "ufd", {}},
    {"ALL50_ebh", "ebh", {}},
    {"ALL50_bef", "bef", {}},
    {nullptr, "dis", {}},
    {"ALL50_tdh", "tdh", {}},
    {"ALL50_bed", "bed", {}},
    {"ALL50_beh", "beh", {"ALL06_beh_6_uvt_4"}},
    {"ALL50_afb", "afb",
     {"ALL01_afb_1_afb_4", "ALL01_afb_1_afb_7_afb_8", "ALL01_afb_8", "AFB86_afb_1_afb_7_afb_8"}},
    {"ALL50_kon", "kon", {}},
    {"ALL50_sri", "sri", {}},
    common::kOptionalRelStep,
    common::kOptionalKtoStep,
    {"ALL50_abs", "abs", {}},
    {"ALL50_not", "not", {}},
    {"ALL50_swh", "swh", {}},
    {"ALL50_vav", "vav", {"ALL01_vav_1"}},
    {"ALL50_wbe", "wbe", {}},
    {nullptr, "swi", {}},
};

}  // namespace

}  // namespace DABE_22_2_01

KAVREL_DEFINE_RULE_SET(DABE, "dabe", "20220615_101500", DABE_22_2_01::kParts, DABE_22_2_01::kOverrides,
                       {}, DABE_22_2_01::kStructure,
                       DABE_22_2_01::kBodyFlow, nullptr, nullptr)
