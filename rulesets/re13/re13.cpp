// The RE13 rule set: its parts, its checks, its body flow and its
// declaration. Apart from the segment tre and its cardinality checks, RE13 is
// made of shared parts.
#include "re13.h"

#include "../common/supplement_segments.h"
#include "../common/segments.h"
#include "../common/shapes.h"
#include "tables.h"

namespace RE13_22_2_01 {

namespace {

using kavrel::BodyStep;
using kavrel::currentFieldCheck;
using kavrel::derivedFlow;
using kavrel::RuleCheck;
using kavrel::SegmentRules;
namespace common = kavrel::common;
namespace shapes = kavrel::shapes;

const SegmentRules kSegmentRules[] = {
    derivedFlow("tre"),
};

// How often kto, rel and sri may occur is each rule set's own.
const RuleCheck kBodyChecks[] = {
    currentFieldCheck("ALL50_kto", shapes::countOutside, "kto", 1, 2),
    currentFieldCheck("ALL50_rel", shapes::countBelow, "rel", 1),
    currentFieldCheck("ALL50_sri", shapes::countNotExactly, "sri", 1),
    currentFieldCheck("ALL50_tre", shapes::countOutside, "tre", 0, 1),
};

const RuleCheck kRootChecks[] = {
    currentFieldCheck("ALL50_re13", shapes::countNotExactly, "re13", 1),
};

const kavrel::RuleSetPart kOwnPart = {
    kOwnSegments, kOwnFields, {}, kOwnProblems, kSegmentRules, kBodyChecks, kRootChecks,
};

const kavrel::RuleSetPart* const kParts[] = {
    &common::kUnb, &common::kUnh, &common::kUvt, &common::kVin, &common::kUfb,
    &common::kDis, &common::kKto, &common::kRel, &common::kSri, &common::kAbs,
    &common::kNot, &common::kSwh, &common::kSwi, &common::kAbsPhysician, &kOwnPart,
};

// The body runs its segments in this order, not in the order of the
// structure description (sri before dis, not and tre last); rule problems
// come out in it.
const BodyStep kBodyFlow[] = {
    {"ALL50_unh", "unh", {}},
    {"ALL50_uvt", "uvt", {"UVT41_uvt_4_vin_9"}},
    {"ALL50_vin", "vin", {}},
    {"ALL50_ufb", "ufb", {}},
    {"ALL50_sri", "sri", {}},
    {nullptr, "dis", {}},
    {"ALL50_rel", "rel", {"ALL01_rel_5_sri_2", "ALL01_rel_6_sri_2", "ALL01_rel_7_sri_2"}},
    {"ALL50_kto", "kto", {"ALL50_kto_sri_2_R1", "ALL50_kto_sri_2_R2_R3"}},
    {"ALL50_abs", "abs", {"ALL01_abs_8"}},
    {"ALL50_swh", "swh", {}},
    {nullptr, "swi", {}},
    {"ALL50_not", "not", {}},
    {"ALL50_tre", "tre", {}},
};

}  // namespace

}  // namespace RE13_22_2_01

KAVREL_DEFINE_RULE_SET(RE13, "re13", "20220615_101800", RE13_22_2_01::kParts, {}, {},
                       {RE13_22_2_01::kStructurePieces, RE13_22_2_01::kStructurePieceCount},
                       RE13_22_2_01::kBodyFlow)
