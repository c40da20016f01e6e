// The VERB rule set: its parts, its body flow and its declaration.
#include "verb.h"

#include "../common/segments.h"
#include "tables.h"

namespace VERB_22_2_01 {

namespace {

using kavrel::BodyStep;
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
// The cross-segment checks of general and special treatment run before
// their segment's loop; the invoice-line checks only when there are invoice
// lines and the invoice segments occur together.
const BodyStep kBodyFlow[] = {
    {"ALL50_unh", "unh", {}},
    {"ALL50_uvt", "uvt", {"UVT41_uvt_4_vin_9"}},
    {"ALL50_vin", "vin", {}},
    {"ALL50_ufb", "ufb", {}},
    {"ALL50_eti", "eti", {"ALL06_eti_1_uvt_4"}},
    {"ALL50_ksd", "ksd", {}},
    {"ALL50_adb", "adb", {}},
    BodyStep{"ALL50_nah", "nah", {}}.beforeLoop("NAH14_nah_1_nbh_1", "NAH14_nah_1_nbh_1_nein"),
    BodyStep{"ALL50_nbh", "nbh", {}}.beforeLoop("NBH12_nbh_1_nah_1", "NBH12_nbh_1_nah_1_nein"),
    {nullptr, "dis", {}},
    {"ALL50_tve", "tve", {"ALL55_nbh_1_tve_1", "ALL55_nbh_1_tve_6"}},
    {"ALL50_vav", "vav", {"ALL55_nbh_1_vav_1"}},
    {"ALL50_bhi", "bhi", {"ALL55_nbh_1_bhi_1", "ALL55_nbh_1_bhi_3", "ALL55_nbh_1_bhi_5", "ALL55_nbh_1_bhi_7"}},
    {"ALL50_rma", "rma", {"ALL55_nbh_1_rma_1"}},
    {"ALL50_sri", "sri", {}},
    common::kOptionalRelStep,
    common::kOptionalKtoStep,
    {"ALL50_abs", "abs", {}},
    {"ALL50_not", "not", {}},
    {"ALL50_swh", "swh", {}},
    {nullptr, "swi", {}},
};

}  // namespace

}  // namespace VERB_22_2_01

KAVREL_DEFINE_RULE_SET(VERB, "verb", "20220615_101500", VERB_22_2_01::kParts, VERB_22_2_01::kOverrides, {},
                       VERB_22_2_01::kStructure,
                       VERB_22_2_01::kBodyFlow)
