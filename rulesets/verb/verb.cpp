// The VERB rule set: its parts, its body flow and its declaration.
#include "verb.h"

#include "../common/segments.h"
#include "tables.h"

namespace VERB_22_2_01 {

namespace {

using kavrel::BodyStep;
using kavrel::bodyStep;
namespace common = kavrel::common;

const kavrel::RuleSetPart* const kParts[] = {
    &common::kUnb, &common::kUnh, &common::kUvt, &common::kVin, &common::kUfb, &common::kEti,
    &common::kKsd, &common::kDis, &common::kVav, &common::kSri, &common::kRel, &common::kKto,
    &common::kAbs, &common::kNot, &common::kSwh, &common::kSwi,
    &common::kAbsPhysician, &common::kArrivalAfterAccident, &common::kOptionalInvoiceOccurrences,
    &kOwnPart,
};

const kavrel::RuleSetPart* const kOverrides[] = {&kOverridePart};

// The segments in the order of the message; rule problems come out in it.
// The invoice-line checks run only when there are invoice lines and the
// invoice segments occur together.
const BodyStep kBodyFlow[] = {
    bodyStep("unh"),
    bodyStep("uvt"),
    bodyStep("vin"),
    bodyStep("ufb"),
    bodyStep("eti"),
    bodyStep("ksd"),
    bodyStep("adb"),
    bodyStep("nah"),
    bodyStep("nbh"),
    bodyStep("dis"),
    bodyStep("tve"),
    bodyStep("vav"),
    bodyStep("bhi"),
    bodyStep("rma"),
    bodyStep("sri"),
    common::kOptionalRelStep,
    common::kOptionalKtoStep,
    bodyStep("abs"),
    bodyStep("not"),
    bodyStep("swh"),
    bodyStep("swi"),
};

}  // namespace

}  // namespace VERB_22_2_01

KAVREL_DEFINE_RULE_SET(VERB, "verb", "20220615_101500", VERB_22_2_01::kParts, VERB_22_2_01::kOverrides, {},
                       VERB_22_2_01::kStructure,
                       VERB_22_2_01::kBodyFlow)
