// The DABE rule set: its parts, its body flow and its declaration.
#include "dabe.h"

#include "../common/segments.h"
#include "tables.h"

namespace DABE_22_2_01 {

namespace {

using kavrel::BodyStep;
using kavrel::bodyStep;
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
    bodyStep("unh"),
    bodyStep("uvt"),
    bodyStep("vin"),
    bodyStep("ufb"),
    bodyStep("eti"),
    bodyStep("ksd"),
    bodyStep("ufd"),
    bodyStep("ebh"),
    bodyStep("bef"),
    bodyStep("dis"),
    bodyStep("tdh"),
    bodyStep("bed"),
    bodyStep("beh"),
    bodyStep("afb"),
    bodyStep("kon"),
    bodyStep("sri"),
    common::kOptionalRelStep,
    common::kOptionalKtoStep,
    bodyStep("abs"),
    bodyStep("not"),
    bodyStep("swh"),
    bodyStep("vav"),
    bodyStep("wbe"),
    bodyStep("swi"),
};

}  // namespace

}  // namespace DABE_22_2_01

KAVREL_DEFINE_RULE_SET(DABE, "dabe", "20220615_101500", DABE_22_2_01::kParts, DABE_22_2_01::kOverrides,
                       {}, DABE_22_2_01::kStructure,
                       DABE_22_2_01::kBodyFlow, nullptr, nullptr)
