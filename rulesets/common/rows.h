// The rows a rule set is written in: its rule checks, segment flows, body
// steps, parts and definition (the table rows themselves, and the view Rows
// of them, are tables.h). A rule set is data plus a little code. The data
// are its tables and these rows: which checks exist, which object owns each,
// how each writer finds its reference field, and the order of the flows. The
// code a rule set writes by hand is only the conditions of its rule checks
// and its own rule functions; everything else (composition: compose.h;
// load-time checks: validate.h; compilation: compiled.h; what is kept per
// definition: registry.h; the running rule set: ruleset.h with its frames,
// topics, checks, flows and shared shapes) lives in the template once. The
// rows name the runtime's types only in the signatures of the functions a
// rule set hands the template.
#ifndef KAVREL_RULESETS_COMMON_ROWS_H
#define KAVREL_RULESETS_COMMON_ROWS_H

#include <cstddef>
#include <string>

#include "runtime.h"
#include "tables.h"

namespace kavrel {

class CheckScope;
class Body;
class RuleSetCore;
class Helper;

// Makes a helper-type member of a kind the template does not know (KOEB's
// TB_blutdruck); nullptr when the rule set has none of its own.
using HelperFactory = Helper* (*)(int kind, pl::TypeDescriptor* type, pl::FieldDescriptor* parent,
                                  RuleSetCore* owner);

// A body flow written by hand, for a rule set whose body flow needs more than
// guard, loop and checks after the loop per segment. It runs inside the
// flow's section and exception frame; runBodyStep (flows.h) runs one table
// step.
using BodyFlowCode = void (*)(pl::RuntimeContext* context, Body& body);

// ---------------------------------------------------------------------------
// Rule definitions

// Returns true when the rule is broken, that is when the check must write its
// problem. Evaluated inside the check's own section.
using Condition = bool (*)(CheckScope& scope);

// Called by a rule check's writer on the problem the factory made, before
// its id and reference field are set; it reads what it names through the
// scope the condition read through.
using ProblemDescription = void (*)(CheckScope& scope, pl::PlausiProblem* problem);

// How a rule check's problem writer finds its reference field.
enum class WriterShape {
    MainField,     // a member field of the segment element the check runs on
    CurrentField,  // the run context's current field (none between field checks)
    Indexed,       // a member field of element 0 of one segment array of the body
};

// One check of a chain that a row expands into (shapes.h: ikNumberChain,
// digitMaskChain): its id is `family` + the row's field, it runs on that
// field after the link before it reported nothing (the first link as the
// row says), and it names the helper its condition calls.
struct ChainLink {
    const char* family;  // "ALL03_"
    Condition condition;
    bool takesRowMask;   // the check's mask is the row's, else it has none
    int helper;          // tables::HelperKind
};

// A check row. The helpers below and the shapes of shapes.h make rows; a row
// sets only the columns its kind needs, the others keep these defaults.
struct RuleCheck {
    const char* id = nullptr;  // rule id; weight and texts come from the catalogue
    WriterShape writer = WriterShape::MainField;
    // MainField / Indexed: the member field the writer refers the problem
    // to, of element 0 of the body's segment array refSegment for Indexed.
    // A CurrentField check may still name them for its condition
    // (withoutReferenceField).
    const char* refSegment = nullptr;
    const char* refField = nullptr;
    Condition condition = nullptr;
    // Parameters of the shared condition shapes (shapes.h): the segment a
    // cardinality check counts, the mask of a digit test, count bounds.
    const char* subject = nullptr;
    const char* mask = nullptr;
    int low = 0;
    int high = 0;
    // Where a derived segment flow runs the check: after the field check of
    // `after` (nullptr: of refField), as a new chain or chained to the check
    // before it. A check that no flow may run says so (neverRun), so that
    // the load-time check does not take it for a forgotten one.
    const char* after = nullptr;
    bool chained = false;
    bool neverRun = false;
    // A chain row: the checks it expands into on refField; empty for a row
    // that is one check.
    Rows<ChainLink> chain;
    // The helper-type member (tables::HelperKind) the condition calls, on
    // helperSegment's element, else on its own segment's or (indexed check)
    // refSegment's. The rows of shapes.h (timeCheck, typ1DateCheck, the
    // chains' links) set it for their conditions.
    int helper = tables::kNoHelper;
    // The value key of the list entry a detail check compares its question with.
    const char* entry = nullptr;
    // The second question of a detail check that asks two (pairDetailCheck).
    const char* otherQuestion = nullptr;
    // Rewrites the short description of the catalogue with what the run
    // found (KOEB's ALL06 names both dates); nullptr keeps the catalogue's.
    ProblemDescription describe = nullptr;
    const char* helperSegment = nullptr;
    // An override row that changes only the writer (noReferenceFieldOf).
    tables::RowKind kind = tables::RowKind::Whole;
    // A body check that the body step of this segment runs after its loop
    // (afterLoop) or behind its guards, before the loop (beforeLoop); the
    // checks of one place run in the order the parts list them.
    const char* afterLoop = nullptr;
    const char* beforeLoop = nullptr;

    // Runs only while the check before it in the flow has reported nothing;
    // first after its field's check, only when the field passed its tests.
    constexpr RuleCheck chainedToPrevious() const
    {
        RuleCheck row = *this;
        row.chained = true;
        return row;
    }
    // A derived flow runs the check after the field check of `field`.
    constexpr RuleCheck runAfter(const char* field) const
    {
        RuleCheck row = *this;
        row.after = field;
        return row;
    }
    // No flow runs the check; its catalogue row stays.
    constexpr RuleCheck notRun() const
    {
        RuleCheck row = *this;
        row.neverRun = true;
        return row;
    }
    // The condition calls the helper of this kind (tables::HelperKind), on
    // an element of `segment` where that is not the check's own.
    constexpr RuleCheck usesHelper(int kind, const char* segment = nullptr) const
    {
        RuleCheck row = *this;
        row.helper = kind;
        row.helperSegment = segment;
        return row;
    }
    // The writer has `compose` rewrite the problem's catalogue texts with
    // what the run found.
    constexpr RuleCheck withText(ProblemDescription compose) const
    {
        RuleCheck row = *this;
        row.describe = compose;
        return row;
    }
    // A body check that every body flow runs after the loop of `segment`,
    // so the part that brings it places it, not each rule set's flow.
    constexpr RuleCheck runAfterLoopOf(const char* segment) const
    {
        RuleCheck row = *this;
        row.afterLoop = segment;
        return row;
    }
    // A body check that the step of `segment` runs behind its guards, before
    // the loop.
    constexpr RuleCheck runBeforeLoopOf(const char* segment) const
    {
        RuleCheck row = *this;
        row.beforeLoop = segment;
        return row;
    }
    // The writer takes the run's current field, which no flow sets, so the
    // problem refers to no field; the condition still reads the row's
    // segment and field.
    constexpr RuleCheck withoutReferenceField() const
    {
        RuleCheck row = *this;
        row.writer = WriterShape::CurrentField;
        return row;
    }
};

// A check of a segment class whose writer takes the check's main field.
constexpr RuleCheck mainFieldCheck(const char* id, const char* field, Condition condition,
                                   const char* mask = nullptr)
{
    RuleCheck row{};
    row.id = id;
    row.refField = field;
    row.condition = condition;
    row.mask = mask;
    return row;
}

// A check whose writer takes the run's current field (none inside flows).
constexpr RuleCheck currentFieldCheck(const char* id, Condition condition,
                                      const char* subject = nullptr, int low = 0, int high = 0)
{
    RuleCheck row{};
    row.id = id;
    row.writer = WriterShape::CurrentField;
    row.condition = condition;
    row.subject = subject;
    row.low = low;
    row.high = high;
    return row;
}

// A cross-segment check of the body class whose writer takes `field` of
// element 0 of `segment`.
constexpr RuleCheck indexedCheck(const char* id, const char* segment, const char* field,
                                 Condition condition)
{
    RuleCheck row{};
    row.id = id;
    row.writer = WriterShape::Indexed;
    row.refSegment = segment;
    row.refField = field;
    row.condition = condition;
    return row;
}

// An override row: the check of the parts keeps its row, but its problem is
// written without reference field (RuleCheck::withoutReferenceField).
constexpr RuleCheck noReferenceFieldOf(const char* id)
{
    RuleCheck row = currentFieldCheck(id, nullptr);
    row.kind = tables::RowKind::Difference;
    return row;
}

// One call of a segment flow.
enum class StepKind {
    FieldCheck,    // the field check procedure of the named field
    Check,         // a rule check of the segment; starts a new chain
    ChainedCheck,  // a rule check that runs only while its chain (begun by a
                   // field check or a rule check) has reported nothing
    // A field check whose result starts a chain; one right after another
    // adds its result to the chain the first one started.
    ChainingFieldCheck,
};

struct FlowStep {
    StepKind kind;
    const char* name;  // field name or rule id
};

constexpr FlowStep fieldCheck(const char* field) { return FlowStep{StepKind::FieldCheck, field}; }
constexpr FlowStep check(const char* id) { return FlowStep{StepKind::Check, id}; }
constexpr FlowStep chained(const char* id) { return FlowStep{StepKind::ChainedCheck, id}; }
constexpr FlowStep chainingFieldCheck(const char* field)
{
    return FlowStep{StepKind::ChainingFieldCheck, field};
}

// The checks of one segment and, where the segment does not run its fields
// in structure order each followed by its checks, its flow. Without a flow
// the template derives it: every field of the segment's structure
// declaration in that order, each followed by the checks placed after it
// (RuleCheck::after, else its reference field) in the order of `checks`.
struct SegmentRules {
    const char* segment;
    Rows<FlowStep> flow;  // empty: derived
    Rows<RuleCheck> checks;
};

// Rules of a segment whose flow is derived.
constexpr SegmentRules derivedFlow(const char* segment, Rows<RuleCheck> checks = {})
{
    return SegmentRules{segment, {}, checks};
}
// Rules of a segment that runs its fields and checks as `flow` says.
constexpr SegmentRules explicitFlow(const char* segment, Rows<FlowStep> flow, Rows<RuleCheck> checks = {})
{
    return SegmentRules{segment, flow, checks};
}

// One step of the body flow: the segment's guards (the step is skipped when
// one reports), the body checks placed before its loop
// (RuleCheck::runBeforeLoopOf), the loop over its elements, then the body
// checks placed after it (RuleCheck::runAfterLoopOf). Its guard is the
// body's cardinality check ALL50_<segment> where the rule set has one.
struct BodyStep {
    const char* segment;
    // Rarer parts of a step, set through the functions below.
    const char* guard = nullptr;  // the first guard instead of ALL50_<segment>
    const char* nextGuard = nullptr;
    const char* afterLoopGuard = nullptr;

    // The step's first guard is the check `id`.
    constexpr BodyStep guardedBy(const char* id) const
    {
        BodyStep step = *this;
        step.guard = id;
        return step;
    }
    // A second guard, asked only when the first reported nothing; the step
    // runs only when neither reports.
    constexpr BodyStep thenGuard(const char* id) const
    {
        BodyStep step = *this;
        step.nextGuard = id;
        return step;
    }
    // The checks after the loop run only when the segment has elements and
    // the check `id`, asked then, reports nothing.
    constexpr BodyStep afterLoopBehind(const char* id) const
    {
        BodyStep step = *this;
        step.afterLoopGuard = id;
        return step;
    }
};

// The step of `segment`, as the struct above says.
constexpr BodyStep bodyStep(const char* segment) { return BodyStep{segment}; }

// A piece of a rule set: rows of any kind. The shared segments are parts
// (common/segments.h), and so are a rule set's own tables and checks. A rule
// set is the union of its parts; the template sorts the rows into the orders
// tables.h documents, so a part lists its rows in any order. A part names
// the slots it fills:
//
//   const RuleSetPart kOverridePart = RuleSetPart{}.withProblems(kProblems).withBodyChecks(kChecks);
struct RuleSetPart {
    Rows<tables::SegmentRow> segments;
    Rows<tables::FieldRow> fields;
    Rows<tables::ValueListRow> valueLists;
    Rows<tables::ProblemRow> problems;
    Rows<SegmentRules> segmentRules;
    Rows<RuleCheck> bodyChecks;  // cardinality and cross-segment checks of the body
    Rows<RuleCheck> rootChecks;  // "ALL50_unb" and "ALL50_" + body name
    // The value-list keys the part's conditions name ("#N_J.'Ja'",
    // "#RECHNUNGSTYP.'R1 (…)'"): checked when the rule set loads, since an
    // unknown key would only make its comparison false.
    Rows<const char*> valueKeys = {};

    constexpr RuleSetPart withSegments(Rows<tables::SegmentRow> rows) const { return with(&RuleSetPart::segments, rows); }
    constexpr RuleSetPart withFields(Rows<tables::FieldRow> rows) const { return with(&RuleSetPart::fields, rows); }
    constexpr RuleSetPart withValueLists(Rows<tables::ValueListRow> rows) const { return with(&RuleSetPart::valueLists, rows); }
    constexpr RuleSetPart withProblems(Rows<tables::ProblemRow> rows) const { return with(&RuleSetPart::problems, rows); }
    constexpr RuleSetPart withSegmentRules(Rows<SegmentRules> rows) const { return with(&RuleSetPart::segmentRules, rows); }
    constexpr RuleSetPart withBodyChecks(Rows<RuleCheck> rows) const { return with(&RuleSetPart::bodyChecks, rows); }
    constexpr RuleSetPart withRootChecks(Rows<RuleCheck> rows) const { return with(&RuleSetPart::rootChecks, rows); }
    constexpr RuleSetPart withValueKeys(Rows<const char*> rows) const { return with(&RuleSetPart::valueKeys, rows); }

private:
    template <class Row>
    constexpr RuleSetPart with(Rows<Row> RuleSetPart::*slot, Rows<Row> rows) const
    {
        RuleSetPart part = *this;
        part.*slot = rows;
        return part;
    }
};

// Everything that makes one rule set. Parts must not define the same row
// twice (same segment, field of a segment, list, catalogue id, check id of
// one owner); where a rule set differs from a shared part, a row of
// `overrides` replaces the part's row with the same key (a segment's flow is
// replaced when the override gives one; its checks are replaced one by one).
// An override row may say only the difference: another weight
// (tables::weightOf), another display name (tables::displayNameOf), a
// problem without reference field (noReferenceFieldOf); the rest stays
// as the replaced row has it.
// `omitted` names catalogue ids, check ids and fields of the parts that the
// rule set does not have.
struct RuleSetDefinition {
    const char* messageType;  // "ABRZ"
    const char* ruleSetName;  // message type + "_" + version, "ABRZ_22_2_01"
    const char* bodyName;     // "abrz"; the root element is bodyName + "_file"
    const char* buildStamp;   // YYYYMMDD_hhmmss; check keys depend on it
    Rows<const RuleSetPart*> parts;
    Rows<const RuleSetPart*> overrides;
    Rows<const char*> omitted;
    tables::StructureDescription structure;
    // Empty: a step for each segment of the body's content list in the
    // structure description, in its order.
    Rows<BodyStep> bodyFlow = {};
    HelperFactory helperFactory = nullptr;  // nullptr: the three shared helper types only
    BodyFlowCode bodyFlowCode = nullptr;    // nullptr: the steps of bodyFlow in order
};

// Throws pl::PlausiException type 9 when a definition names something its
// tables do not hold: a fault of the rule set's own source, caught by tests.
[[noreturn]] inline void definitionFault(const char* what, const char* name)
{
    std::string message("Regelwerk fehlerhaft definiert: ");
    message += what;
    message += ' ';
    message += name != nullptr ? name : "(null)";
    throw pl::PlausiException(pl::EXCEPTION_INVALID_ARGUMENT, message.c_str());
}

}  // namespace kavrel

#endif
