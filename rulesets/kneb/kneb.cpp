// The KNEB rule set: its parts, its body flow and its declaration.
#include "kneb.h"

#include "../common/segments.h"
#include "../common/supplement_segments.h"
#include "tables.h"

namespace KNEB_22_2_01 {

namespace {

using kavrel::BodyStep;
using kavrel::bodyStep;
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
    bodyStep("unh"),
    bodyStep("uvt"),
    bodyStep("vin"),
    bodyStep("anl"),
    bodyStep("tkn"),
    bodyStep("vne"),
    bodyStep("bes"),
    bodyStep("uuk"),
    bodyStep("spb"),
    bodyStep("bfb"),
    bodyStep("bnd"),
    bodyStep("dis"),
    bodyStep("bbv"),
    bodyStep("wme"),
    bodyStep("wub"),
    bodyStep("abs"),
    bodyStep("swh"),
    bodyStep("swi"),
    bodyStep("not"),
    bodyStep("gew"),
};

}  // namespace

}  // namespace KNEB_22_2_01

KAVREL_DEFINE_RULE_SET(KNEB, "kneb", "20220615_101500", KNEB_22_2_01::kParts, {}, {},
                       KNEB_22_2_01::kStructure,
                       KNEB_22_2_01::kBodyFlow)
