// The KOEB rule-set class, its topic variables and its load entry point.
#include "koeb.h"

#include <cstring>
#include <vector>

#include "../common/standin_segments.h"
#include "tables.h"

namespace KOEB_22_2_01 {

namespace {

kavrel::Helper* makeHelper(int kind, pl::TypeDescriptor* type, pl::FieldDescriptor* parent,
                           kavrel::RuleSet* owner)
{
    return kind == kavrel::tables::kBlutdruckHelper ? new TB_blutdruck(type, parent, owner) : nullptr;
}

// KOEB takes the segments every rule set carries but dis, which it does not
// run and whose check ALL01_dis_3_dis_4 it does not have.
const kavrel::RuleSetDefinition& koebDefinition()
{
    static const std::vector<kavrel::SegmentRules> segmentRules = [] {
        std::vector<kavrel::SegmentRules> rules(kOwnSegmentRules,
                                                kOwnSegmentRules + kOwnSegmentRulesCount);
        for (int i = 0; i < kavrel::standin::kSegmentRulesCount; ++i) {
            if (std::strcmp(kavrel::standin::kSegmentRules[i].segment, "dis") != 0) {
                rules.push_back(kavrel::standin::kSegmentRules[i]);
            }
        }
        return rules;
    }();
    static const kavrel::RuleSetDefinition definition = {
        &kTables,
        "KOEB_22_2_01",
        "20220615_101500",
        segmentRules.data(),
        static_cast<int>(segmentRules.size()),
        kBodyChecks,
        kBodyCheckCount,
        kBodyFlow,
        kBodyFlowCount,
        kRootChecks,
        kRootCheckCount,
        makeHelper,
        bodyFlow,
    };
    return definition;
}

}  // namespace

Plausi_KOEB_22_2_01::Plausi_KOEB_22_2_01() : kavrel::RuleSet(koebDefinition()) {}

pl::LocalVariable& Plausi_KOEB_22_2_01::wertUvt4(const kavrel::Segment& bek)
{
    std::unique_ptr<pl::LocalVariable>& variable = wertUvt4_[&bek];
    if (!variable) {
        variable.reset(new pl::LocalVariable());
    }
    return *variable;
}

}  // namespace KOEB_22_2_01

pl::Plausi* loadPlausiKOEB_22_2_01() { return new KOEB_22_2_01::Plausi_KOEB_22_2_01(); }
