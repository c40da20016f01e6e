// The flows "StandardAblauf" of root, body and segments: each runs, inside
// the flow frame of rules.h, the field checks and rule checks (scope.h) of
// its topic as the compiled definition orders them.
#ifndef KAVREL_RULESETS_COMMON_FLOWS_H
#define KAVREL_RULESETS_COMMON_FLOWS_H

#include "compiled.h"
#include "runtime.h"
#include "topics.h"

namespace kavrel {

// Field check procedures and rule checks in the order of the segment's flow;
// a chained check runs only while its chain has reported nothing.
void runFlow(pl::RuntimeContext* context, Segment& segment);
// The body's steps in order, or the rule set's own body flow code.
void runFlow(pl::RuntimeContext* context, Body& body);
// The root's two cardinality checks, each guarding the loop over its array.
void runFlow(pl::RuntimeContext* context, Root& root);

// One step of the body flow: its guards (the segment is skipped when one
// reports), the checks before the loop, the loop over the segment's
// elements, then the checks after it, which a guard of their own may hold
// back.
void runBodyStep(pl::RuntimeContext* context, Body& body, const CompiledBodyStep& step);

// The segment loop (runSegmentLoop) running every element's flow.
void runSegmentFlows(pl::RuntimeContext* context, SegmentArray* segments);

}  // namespace kavrel

#endif
