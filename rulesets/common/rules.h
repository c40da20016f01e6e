// The frames every unit of a rule set runs in: the problem factory and
// writers, the field check, the rule-check frame, rule functions and flows.
// They stand below the topic tree and know only the rows, the compiled
// checks and the runtime: a writer takes the reference field its caller
// found, a rule check's frame the condition and writer its caller binds
// (scope.h), a flow's frame the steps its topic runs (flows.h).
#ifndef KAVREL_RULESETS_COMMON_RULES_H
#define KAVREL_RULESETS_COMMON_RULES_H

#include <cstddef>
#include <ostream>
#include <string>

#include "compiled.h"
#include "runtime.h"
#include "values.h"

namespace kavrel {

// ---------------------------------------------------------------------------
// Problems

// The problem factory: a new problem for a rule id or field id of the rule
// set's catalogue, appended to the run's problems. An id outside the
// catalogue throws type 9 "Ungueltiger Pruefschluessel." and creates nothing.
pl::PlausiProblem* createProblem(pl::RuntimeContext* context, const tables::RuleSetTables& tables,
                                 const char* id);

// What a rule problem refers to, as the check's writer found it: the field
// its occurrence id names and, unless the writer could not reach its own
// field, the problem's reference field.
struct ReferenceField {
    pl::FieldDescriptor* field = nullptr;
    bool reached = true;  // false: the id names `field`, the problem has no reference field
};

// A rule id's problem (info type rule), appended to the run's problems but
// not yet written: a check whose texts come from the run rewrites them
// before (RuleCheck::withText).
pl::PlausiProblem* createRuleProblem(pl::RuntimeContext* context, const tables::RuleSetTables& tables,
                                     const char* id);
// Writes it: reference field and occurrence id from `reference`, the
// exception text, the trace line and the section's infos.
void writeRuleProblem(pl::RuntimeContext* context, pl::PlausiProblem* problem, const char* id,
                      const ReferenceField& reference, const char* exceptionText);

// The size of a problem text, its end byte included, that the report keeps:
// a text composed from the data is cut to one byte less.
constexpr std::size_t kProblemTextSize = 2048;
std::string fitProblemText(std::string text);

// Which descriptions of a problem a check rewrites with what the run found.
enum class Descriptions { Short, ShortAndLong };

// A check's problem texts composed from the data (RuleCheck::withText):
// each description named is set to what `compose` returns, called anew for
// it (so the log shows its reads once per description), cut to fit. When
// composing throws, that description and any after it keep the catalogue's
// text.
template <class Compose>
void rewriteDescriptions(pl::PlausiProblem* problem, Descriptions which, Compose compose)
{
    try {
        problem->setShortDescription(fitProblemText(compose()).c_str());
        if (which == Descriptions::ShortAndLong) {
            problem->setLongDescription(fitProblemText(compose()).c_str());
        }
    } catch (...) {
    }
}

// The field id's writer: reference field and id from the current field.
void writeFieldProblem(pl::RuntimeContext* context, const tables::RuleSetTables& tables,
                       const char* fieldId, pl::ProblemInfoType infoType,
                       const char* exceptionText);

// ---------------------------------------------------------------------------
// Field checks

// The field check procedure of a field whose row is known (topics.h
// registers the procedure that finds the row): the result in the caller's
// section, true when a problem was written.
pl::Value* runFieldCheck(pl::RuntimeContext* context, pl::Field* field,
                         const tables::FieldRow& row, const tables::RuleSetTables& tables);
// The same, answering whether a problem was written without a result value.
bool fieldCheckReported(pl::RuntimeContext* context, pl::Field* field,
                        const tables::FieldRow& row, const tables::RuleSetTables& tables);

// ---------------------------------------------------------------------------
// Rule checks

// The frame of one rule check: skipped, with a trace line, when the run's
// weight level is above the check's weight; else section "Prüfung <id>",
// `evaluate` (true: the rule is broken) and then `write(nullptr)`. When
// evaluating or writing throws, the error is logged under the rule id and
// `write` is called with its message. Returns whether a problem was written.
template <class Evaluate, class Write>
bool ruleCheckFrame(pl::RuntimeContext* context, const CompiledCheck& check, Evaluate evaluate, Write write);

// ---------------------------------------------------------------------------
// Rule functions and properties

// The frame of a rule function ("Funktion " + name) or property
// ("Eigenschaft " + name): opens a non-check section, evaluates `body`, keeps
// its result in a local variable, leaves the section and returns a copy of
// the result made in the caller's section. An exception is logged as
// "Fehler während Ausführung: " + name and thrown on after the section was
// left.
template <class Run>
pl::Value* ruleFunction(pl::RuntimeContext* context, const char* sectionKind, const char* name,
                        Run body);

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
template <class Run>
void flowFrame(pl::RuntimeContext* context, Run body);

// ---------------------------------------------------------------------------

template <class Evaluate, class Write>
bool ruleCheckFrame(pl::RuntimeContext* context, const CompiledCheck& check, Evaluate evaluate, Write write)
{
    const char* id = check.check->id;
    if (context->getProblemWeightLevel() > check.weight) {
        context->getLogger()->trace() << "Pruefung wg. Fehlergewichtsschranke ausgelassen: " << id;
        return false;
    }
    const std::string section = std::string("Pr\374fung ") + id;
    context->startNewSection(section.c_str(), true);
    bool reported = false;
    auto fail = [&](const char* message) {
        logExecutionError(context, id, message);
        write(message);
        reported = true;
    };
    try {
        if (evaluate()) {
            write(nullptr);
            reported = true;
        }
    } catch (pl::PlausiException& e) {
        fail(e.getMessage());
    } catch (...) {
        fail(unspecifiedMessage());
    }
    context->leaveCurrentSection();
    return reported;
}

template <class Run>
pl::Value* ruleFunction(pl::RuntimeContext* context, const char* sectionKind, const char* name,
                        Run body)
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

template <class Run>
void flowFrame(pl::RuntimeContext* context, Run body)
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
