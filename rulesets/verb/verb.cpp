// The VERB rule-set class, its body flow and its load entry point.
#include "verb.h"

#include <vector>

#include "../common/rules.h"
#include "tables.h"

namespace VERB_22_2_01 {

namespace {

constexpr int kMaxGuards = 2;
constexpr int kMaxBefore = 2;
constexpr int kMaxAfter = 4;

// One step of the body flow. The guards run in order, each only while the
// ones before it reported nothing; the checks before and after the loop run
// only when no guard reported. A step with an invoice guard runs its checks
// after the loop only when the segment has elements and that guard reports
// nothing, whatever the step's own guards said.
struct BodyFlowStep {
    const char* guards[kMaxGuards];
    const char* segment;
    const char* before[kMaxBefore];
    const char* after[kMaxAfter];
    const char* invoiceGuard;
};

// The segments in the order of the message; rule problems come out in it.
const BodyFlowStep kBodyFlow[] = {
    {{"ALL50_unh"}, "unh", {}, {}, nullptr},
    {{"ALL50_uvt"}, "uvt", {}, {"UVT41_uvt_4_vin_9"}, nullptr},
    {{"ALL50_vin"}, "vin", {}, {}, nullptr},
    {{"ALL50_ufb"}, "ufb", {}, {}, nullptr},
    {{"ALL50_eti"}, "eti", {}, {"ALL06_eti_1_uvt_4"}, nullptr},
    {{"ALL50_ksd"}, "ksd", {}, {}, nullptr},
    {{"ALL50_adb"}, "adb", {}, {}, nullptr},
    {{"ALL50_nah"}, "nah", {"NAH14_nah_1_nbh_1", "NAH14_nah_1_nbh_1_nein"}, {}, nullptr},
    {{"ALL50_nbh"}, "nbh", {"NBH12_nbh_1_nah_1", "NBH12_nbh_1_nah_1_nein"}, {}, nullptr},
    {{}, "dis", {}, {}, nullptr},
    {{"ALL50_tve"}, "tve", {}, {"ALL55_nbh_1_tve_1", "ALL55_nbh_1_tve_6"}, nullptr},
    {{"ALL50_vav"}, "vav", {}, {"ALL55_nbh_1_vav_1"}, nullptr},
    {{"ALL50_bhi"},
     "bhi",
     {},
     {"ALL55_nbh_1_bhi_1", "ALL55_nbh_1_bhi_3", "ALL55_nbh_1_bhi_5", "ALL55_nbh_1_bhi_7"},
     nullptr},
    {{"ALL50_rma"}, "rma", {}, {"ALL55_nbh_1_rma_1"}, nullptr},
    {{"ALL50_sri"}, "sri", {}, {}, nullptr},
    {{}, "rel", {}, {"ALL01_rel_5_sri_2", "ALL01_rel_6_sri_2", "ALL01_rel_7_sri_2"}, "ALL50_rel_sri_kto"},
    {{"ALL50_kto_sri_rel", "ALL50_kto"}, "kto", {}, {"ALL50_kto_sri_2_R1", "ALL50_kto_sri_2_R2_R3"}, nullptr},
    {{"ALL50_abs"}, "abs", {}, {"ALL01_abs_8"}, nullptr},
    {{"ALL50_not"}, "not", {}, {}, nullptr},
    {{"ALL50_swh"}, "swh", {}, {}, nullptr},
    {{}, "swi", {}, {}, nullptr},
};

// Every id a step names, for the check at load time.
template <class Visit>
void forEachCheckId(const BodyFlowStep& step, Visit visit)
{
    for (const char* id : step.guards) {
        visit(id);
    }
    for (const char* id : step.before) {
        visit(id);
    }
    for (const char* id : step.after) {
        visit(id);
    }
    visit(step.invoiceGuard);
}

const kavrel::CompiledCheck& checkNamed(const kavrel::RuleSet& ruleSet, const char* id)
{
    const kavrel::CompiledCheck* check = ruleSet.bodyCheck(id);
    if (check == nullptr) {
        kavrel::definitionFault("Prüfung unbekannt:", id);
    }
    return *check;
}

void runBodyFlow(pl::RuntimeContext* context, kavrel::Body& body)
{
    const kavrel::RuleSet& ruleSet = *body.owner();
    auto reported = [&](const char* id) {
        return kavrel::checkReported(context, body, checkNamed(ruleSet, id));
    };
    auto runAll = [&](const char* const* ids, int count) {
        for (int i = 0; i < count && ids[i] != nullptr; ++i) {
            reported(ids[i]);
        }
    };
    for (const BodyFlowStep& step : kBodyFlow) {
        bool guarded = false;
        for (int g = 0; g < kMaxGuards && step.guards[g] != nullptr && !guarded; ++g) {
            guarded = reported(step.guards[g]);
        }
        if (guarded) {
            continue;
        }
        runAll(step.before, kMaxBefore);
        kavrel::TopicArray* array = body.array(step.segment);
        kavrel::runSegmentLoop(context, array);
        if (step.invoiceGuard == nullptr) {
            runAll(step.after, kMaxAfter);
        } else if (array->getSize(context, nullptr) > 0 && !reported(step.invoiceGuard)) {
            runAll(step.after, kMaxAfter);
        }
    }
}

const kavrel::RuleSetDefinition& verbDefinition()
{
    static const std::vector<kavrel::SegmentRules> segmentRules = [] {
        std::vector<kavrel::SegmentRules> all = sharedSegmentRules();
        all.insert(all.end(), kOwnSegmentRules, kOwnSegmentRules + kOwnSegmentRulesCount);
        return all;
    }();
    static const kavrel::RuleSetDefinition kDefinition = {
        &kTables,
        "VERB_22_2_01",
        "20220615_101500",
        segmentRules.data(),
        static_cast<int>(segmentRules.size()),
        kBodyChecks,
        kBodyCheckCount,
        nullptr,
        0,
        kRootChecks,
        kRootCheckCount,
        nullptr,
        runBodyFlow,
    };
    return kDefinition;
}

}  // namespace

// The body flow names its checks outside the template's tables, so the
// names are checked here, once per object, before any run can miss one.
Plausi_VERB_22_2_01::Plausi_VERB_22_2_01() : kavrel::RuleSet(verbDefinition())
{
    for (const BodyFlowStep& step : kBodyFlow) {
        if (bodySegmentIndex(step.segment) < 0) {
            kavrel::definitionFault("Segment unbekannt:", step.segment);
        }
        forEachCheckId(step, [this](const char* id) {
            if (id != nullptr) {
                checkNamed(*this, id);
            }
        });
    }
}

}  // namespace VERB_22_2_01

pl::Plausi* loadPlausiVERB_22_2_01() { return new VERB_22_2_01::Plausi_VERB_22_2_01(); }
