// The flows of root, body and segments (flows.h).
#include "flows.h"

#include <string>

#include "rules.h"
#include "scope.h"

namespace kavrel {

void runFlow(pl::RuntimeContext* context, Segment& segment)
{
    flowFrame(context, [&segment, context] {
        const SegmentInfo& info = segment.info();
        const tables::RuleSetTables& t = segment.owner()->tables();
        // The reads of a large file's record wait for memory, those of
        // absent fields most: they are all asked for before the first.
        if (pl::DataRecord* record = context->getDataRecord()) {
            for (const CompiledStep& step : info.flow) {
                if (step.kind == StepKind::FieldCheck || step.kind == StepKind::ChainingFieldCheck) {
                    record->prefetch(segment.field(step.member));
                }
            }
        }
        bool chainReported = false;
        // Starting from FieldCheck means the first ChainingFieldCheck of the flow always opens a
        // fresh chain instead of joining one.
        StepKind previous = StepKind::FieldCheck;
        for (const CompiledStep& step : info.flow) {
            switch (step.kind) {
            case StepKind::FieldCheck:
                // A rule check chained to a field check runs only when the
                // field passed its own tests.
                chainReported =
                    fieldCheckReported(context, segment.field(step.member), info.members[step.member], t);
                break;
            case StepKind::ChainingFieldCheck: {
                const bool reported = fieldCheckReported(context, segment.field(step.member),
                                                         info.members[step.member], t);
                // Only consecutive chaining field checks merge their results. For example, if
                // field a reports and field b right after it passes, the chain stays reported
                // (true || false), so the chained check that follows is skipped.
                chainReported = (previous == StepKind::ChainingFieldCheck && chainReported) || reported;
                break;
            }
            case StepKind::Check:
                chainReported = checkReported(context, segment, *step.check);
                break;
            case StepKind::ChainedCheck:
                // A skipped chained check leaves chainReported true, so every later ChainedCheck
                // of the same chain is skipped as well, until a Check or a field check starts a
                // new chain.
                if (!chainReported) {
                    chainReported = checkReported(context, segment, *step.check);
                }
                break;
            }
            previous = step.kind;
        }
    });
}

void runBodyStep(pl::RuntimeContext* context, Body& body, const CompiledBodyStep& step)
{
    // Guards run in order and stop at the first one that reports. The checks before the loop, the
    // loop itself and the checks after it are then all skipped.
    for (const CompiledCheck* guard : step.guards) {
        if (checkReported(context, body, *guard)) {
            return;
        }
    }
    // The results of these checks are ignored: a report here never holds back the loop.
    for (const CompiledCheck* check : step.before) {
        checkReported(context, body, *check);
    }
    SegmentArray* array = body.array(step.segment);
    runSegmentFlows(context, array);
    // With an empty array the short-circuit skips the after-loop checks without asking the guard,
    // so the guard runs only when the segment has elements.
    if (step.afterLoopGuard != nullptr &&
        (array->getSize(context, nullptr) == 0 || checkReported(context, body, *step.afterLoopGuard))) {
        return;
    }
    for (const CompiledCheck* check : step.after) {
        checkReported(context, body, *check);
    }
}

void runFlow(pl::RuntimeContext* context, Body& body)
{
    flowFrame(context, [&body, context] {
        // A hand-written body flow replaces the table steps entirely; bodyFlow is not run at all.
        if (BodyFlowCode code = body.owner()->definition().bodyFlowCode) {
            code(context, body);
            return;
        }
        for (const CompiledBodyStep& step : body.owner()->bodyFlow()) {
            runBodyStep(context, body, step);
        }
    });
}

void runFlow(pl::RuntimeContext* context, Root& root)
{
    flowFrame(context, [&root, context] {
        // With bodyName "abrz" this is "ALL50_abrz", the root's cardinality check for the body
        // array.
        const std::string bodyGuard = std::string("ALL50_") + root.owner()->tables().bodyName;
        if (!checkReported(context, root, *root.owner()->rootCheck("ALL50_unb"))) {
            runSegmentFlows(context, root.headerArray());
        }
        // This guard is asked even when the header guard reported, so each of the two arrays is
        // held back only by its own check.
        if (!checkReported(context, root, *root.owner()->rootCheck(bodyGuard.c_str()))) {
            runSegmentLoop(context, root.bodyArray(),
                           [context](GroupTopic& body) { runFlow(context, static_cast<Body&>(body)); });
        }
    });
}

void runSegmentFlows(pl::RuntimeContext* context, SegmentArray* segments)
{
    // Each element of the array is run as a Segment.
    runSegmentLoop(context, segments,
                   [context](GroupTopic& element) { runFlow(context, static_cast<Segment&>(element)); });
}

}  // namespace kavrel
