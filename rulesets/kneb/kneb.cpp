// The KNEB rule-set class, its body flow and its load entry point.
#include "kneb.h"

#include <vector>

#include "../common/standin_segments.h"
#include "tables.h"

namespace KNEB_22_2_01 {

namespace {

using kavrel::BodyStep;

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
    {"ALL50_abs", "abs", {"ALL01_abs_8"}},
    {"ALL50_swh", "swh", {}},
    {nullptr, "swi", {}},
    {"ALL50_not", "not", {}},
    {"ALL50_gew", "gew", {"ALL01_gew_5"}},
};

const kavrel::RuleSetDefinition& knebDefinition()
{
    static const std::vector<kavrel::SegmentRules> segmentRules = [] {
        std::vector<kavrel::SegmentRules> rules(kOwnSegmentRules,
                                                kOwnSegmentRules + kOwnSegmentRulesCount);
        rules.insert(rules.end(), kavrel::standin::kSegmentRules,
                     kavrel::standin::kSegmentRules + kavrel::standin::kSegmentRulesCount);
        return rules;
    }();
    static const kavrel::RuleSetDefinition definition = {
        &kTables,
        "KNEB_22_2_01",
        "20220615_101500",
        segmentRules.data(),
        static_cast<int>(segmentRules.size()),
        kBodyChecks,
        kBodyCheckCount,
        kBodyFlow,
        kavrel::countOf(kBodyFlow),
        kRootChecks,
        kRootCheckCount,
        nullptr,
        nullptr,
    };
    return definition;
}

}  // namespace

Plausi_KNEB_22_2_01::Plausi_KNEB_22_2_01() : kavrel::RuleSet(knebDefinition()) {}

}  // namespace KNEB_22_2_01

pl::Plausi* loadPlausiKNEB_22_2_01() { return new KNEB_22_2_01::Plausi_KNEB_22_2_01(); }
