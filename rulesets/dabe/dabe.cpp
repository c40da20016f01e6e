// The DABE rule-set class, its body flow and its load entry point.
#include "dabe.h"

#include "tables.h"

namespace DABE_22_2_01 {

namespace {

using kavrel::BodyStep;

// The body runs its segments in this order, which is not the order of the
// structure description (vav and wbe come late); rule problems come out in
// it. The steps of rel and kto need more than a guard and are code of their
// own (checks.cpp); their rows here name only the segment.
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
    {nullptr, "rel", {}},
    {nullptr, "kto", {}},
    {"ALL50_abs", "abs", {"ALL01_abs_8"}},
    {"ALL50_not", "not", {}},
    {"ALL50_swh", "swh", {}},
    {"ALL50_vav", "vav", {"ALL01_vav_1"}},
    {"ALL50_wbe", "wbe", {}},
    {nullptr, "swi", {}},
};

const kavrel::RuleSetDefinition kDefinition = {
    &kTables,
    "DABE_22_2_01",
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
    runBodyFlow,
};

}  // namespace

Plausi_DABE_22_2_01::Plausi_DABE_22_2_01() : kavrel::RuleSet(kDefinition) {}

}  // namespace DABE_22_2_01

pl::Plausi* loadPlausiDABE_22_2_01() { return new DABE_22_2_01::Plausi_DABE_22_2_01(); }
