// The frames every unit of a rule set runs in: problem factory and
// writers, field check procedure, rule check, rule function, flow; and the
// scope through which a rule check's condition reads the data.
#ifndef KAVREL_RULESETS_COMMON_RULES_H
#define KAVREL_RULESETS_COMMON_RULES_H

#include <string>

#include "compiled.h"
#include "runtime.h"
#include "values.h"

namespace kavrel {

class GroupTopic;
class Segment;
class Body;
class Root;

// ---------------------------------------------------------------------------
// Problems

// The problem factory: a new problem for a rule id or field id of the rule
// set's catalogue, appended to the run's problems. An id outside the
// catalogue throws type 9 "Ungueltiger Pruefschluessel." and creates nothing.
pl::PlausiProblem* createProblem(pl::RuntimeContext* context, const tables::RuleSetTables& tables,
                                 const char* id);

// The field id's writer: reference field and id from the current field.
void writeFieldProblem(pl::RuntimeContext* context, const tables::RuleSetTables& tables,
                       const char* fieldId, pl::ProblemInfoType infoType,
                       const char* exceptionText);

// ---------------------------------------------------------------------------
// Field checks

// The procedure registered for every field of every rule set: it finds the
// field's row through the segment that declares the field.
pl::Value* fieldCheckProcedure(pl::RuntimeContext* context, pl::Field* field);
// The same with the row already known (segment flows).
pl::Value* runFieldCheck(pl::RuntimeContext* context, pl::Field* field,
                         const tables::FieldRow& row, const tables::RuleSetTables& tables);
// The same, answering whether a problem was written without a result value.
bool fieldCheckReported(pl::RuntimeContext* context, pl::Field* field,
                        const tables::FieldRow& row, const tables::RuleSetTables& tables);

// ---------------------------------------------------------------------------
// Rule checks

// Runs one rule check on its owning topic (segment element, body or root):
// weight-level skip, section, condition, writer, exception handlers. Returns
// a new BoolValue in the caller's section: true when a problem was written.
pl::Value* runRuleCheck(pl::RuntimeContext* context, GroupTopic& owner, const CompiledCheck& check);
// The same without the result value: true when a problem was written.
bool checkReported(pl::RuntimeContext* context, GroupTopic& owner, const CompiledCheck& check);

// What a condition sees. Every read goes to the data record anew (each read
// is one debug log line); every value belongs to the check's section.
class CheckScope {
public:
    CheckScope(pl::RuntimeContext* context, GroupTopic& owner, const RuleCheck& check)
        : context_(context), owner_(owner), check_(check)
    {
    }

    pl::RuntimeContext* context() const { return context_; }
    const RuleCheck& check() const { return check_; }
    GroupTopic& owner() const { return owner_; }
    Segment& segment() const;  // checks of a segment class
    Body& body() const;        // checks of the body class
    Root& root() const;        // checks of the root class

    // Reads a member field of the segment element.
    pl::Value* value(const char* field) const;
    // Reads a member field of element `index` (0-based) of a body segment.
    pl::Value* value(const char* segment, pl::Long index, const char* field) const;
    Segment& element(const char* segment, pl::Long index) const;
    // count(seg) of the body, or of the root for the body and `unb`.
    pl::Value* count(const char* segment) const;
    // The same number as count(segment), without a value made for it.
    pl::Long elementCount(const char* segment) const;

    bool filled(pl::Value* value) const;  // ne(value, invalid value)
    bool empty(pl::Value* value) const;   // eq(value, invalid value)
    static bool isTrue(pl::Value* value) { return kavrel::isTrue(value); }

    pl::Value* number(pl::Real number) const;
    pl::Value* text(const char* text) const;
    pl::Value* classificationByValue(const char* key) const;
    // The value equals the list entry of the value key ("#N_J.'Ja'").
    bool isCode(pl::Value* value, const char* key) const { return eq(value, classificationByValue(key)); }

    bool eq(pl::Value* a, pl::Value* b) const;
    bool ne(pl::Value* a, pl::Value* b) const;
    bool lt(pl::Value* a, pl::Value* b) const;
    bool gt(pl::Value* a, pl::Value* b) const;
    bool contains(pl::Value* range, pl::Value* value) const;
    bool numeric(pl::Value* value) const;  // NUMERISCH
    bool typeConform(pl::Value* value, int fieldType, const char* mask) const;
    pl::Value* part(pl::Value* text, pl::Integer start, pl::Integer length) const;  // TEIL
    pl::Value* length(pl::Value* value) const;                                      // WERTLAENGE

private:
    // The body's array of the segment, and the field of an element: the
    // last name looked up is kept, since conditions ask for the same names
    // over and over, in loops over all elements of a segment.
    pl::TopicArray<GroupTopic>* bodyArray(const char* segment) const;
    pl::Field* member(Segment& element, const char* field) const;

    pl::RuntimeContext* context_;
    GroupTopic& owner_;
    const RuleCheck& check_;
    mutable pl::TopicArray<GroupTopic>* lastArray_ = nullptr;
    mutable const SegmentInfo* lastMemberInfo_ = nullptr;
    mutable int lastMember_ = -1;
};

// ---------------------------------------------------------------------------
// Rule functions and properties

// The frame of a rule function ("Funktion " + name) or property
// ("Eigenschaft " + name): opens a non-check section, evaluates `body`, keeps
// its result in a local variable, leaves the section and returns a copy of
// the result made in the caller's section. An exception is logged as
// "Fehler während Ausführung: " + name and thrown on after the section was
// left.
template <class Body>
pl::Value* ruleFunction(pl::RuntimeContext* context, const char* sectionKind, const char* name,
                        Body body);

// One pass of a loop in rule code: what the pass made in the current
// section (the values it read and compared) is let go when the pass ends,
// instead of piling up in the section over a long segment array. Whatever
// the loop hands on must be made after the pass.
class LoopPass {
public:
    explicit LoopPass(pl::RuntimeContext* context);
    ~LoopPass();
    LoopPass(const LoopPass&) = delete;
    LoopPass& operator=(const LoopPass&) = delete;

private:
    pl::RuntimeContext* context_;
    pl::PlausiSection* section_;
    std::size_t mark_;
};

// Logs "Fehler während Ausführung: <name> (<message>)" at error level.
void logExecutionError(pl::RuntimeContext* context, const char* name, const char* message);
// The message that a PlausiException made without one carries.
const char* unspecifiedMessage();

// ---------------------------------------------------------------------------
// Flows

// The frame of every flow: section "Ablauf StandardAblauf"; an exception is
// logged as "Fehler während Ausführung: StandardAblauf (...)", the section
// left and the exception thrown on.
template <class Body>
void flowFrame(pl::RuntimeContext* context, Body body);

// The loop over all elements of a topic array, running each element's flow.
void runSegmentLoop(pl::RuntimeContext* context, pl::TopicArray<GroupTopic>* array);

// ---------------------------------------------------------------------------

template <class Body>
pl::Value* ruleFunction(pl::RuntimeContext* context, const char* sectionKind, const char* name,
                        Body body)
{
    std::string section(sectionKind);
    section += ' ';
    section += name;
    pl::LocalVariable result;
    context->startNewSection(section.c_str(), false);
    try {
        result.set(context, body());
    } catch (pl::PlausiException& e) {
        logExecutionError(context, name, e.getMessage());
        context->leaveCurrentSection();
        throw;
    } catch (...) {
        logExecutionError(context, name, unspecifiedMessage());
        context->leaveCurrentSection();
        throw;
    }
    context->leaveCurrentSection();
    return result.get(context);
}

template <class Body>
void flowFrame(pl::RuntimeContext* context, Body body)
{
    context->startNewSection("Ablauf StandardAblauf", false);
    try {
        body();
    } catch (pl::PlausiException& e) {
        logExecutionError(context, "StandardAblauf", e.getMessage());
        context->leaveCurrentSection();
        throw;
    } catch (...) {
        logExecutionError(context, "StandardAblauf", unspecifiedMessage());
        context->leaveCurrentSection();
        throw;
    }
    context->leaveCurrentSection();
}

}  // namespace kavrel

#endif
