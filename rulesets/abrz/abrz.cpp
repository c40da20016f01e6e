// The ABRZ rule-set class, its body flow and its load entry point.
#include "abrz.h"

#include "tables.h"

namespace ABRZ_22_2_01 {

namespace {

using kavrel::BodyStep;

// The body runs its segments in this order, which is neither the order of the
// structure description nor byte order; rule problems come out in it.
const BodyStep kBodyFlow[] = {
    {"ALL50_unh", "unh", {}},
    {"ALL50_uvt", "uvt", {"UVT41_uvt_4_vin_9"}},
    {"ALL50_vin", "vin", {}},
    {"ALL50_ufb", "ufb", {}},
    {"ALL50_sri", "sri", {}},
    {nullptr, "dis", {}},
    {"ALL50_rel", "rel", {"ALL01_rel_5_sri_2", "ALL01_rel_6_sri_2", "ALL01_rel_7_sri_2"}},
    {"ALL50_kto", "kto", {"ALL50_kto_sri_2_R1", "ALL50_kto_sri_2_R2_R3"}},
    {"ALL50_aba", "aba", {}},
    {"ALL50_abs", "abs", {}},
    {"ALL50_swh", "swh", {}},
    {nullptr, "swi", {}},
    {"ALL50_not", "not", {}},
    {"ALL50_tab", "tab", {}},
};

const kavrel::RuleSetDefinition kDefinition = {
    &kTables,
    "ABRZ_22_2_01",
    "20220615_101500",
    kSegmentRules,
    kSegmentRulesCount,
    kBodyChecks,
    kBodyCheckCount,
    kBodyFlow,
    kavrel::countOf(kBodyFlow),
    kRootChecks,
    kRootCheckCount,
    nullptr,
    nullptr,
};

}  // namespace

Plausi_ABRZ_22_2_01::Plausi_ABRZ_22_2_01() : kavrel::RuleSet(kDefinition) {}

}  // namespace ABRZ_22_2_01

pl::Plausi* loadPlausiABRZ_22_2_01() { return new ABRZ_22_2_01::Plausi_ABRZ_22_2_01(); }
