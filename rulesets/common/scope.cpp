// The rule check over the topic tree and the reads of its conditions
// (scope.h).
#include "scope.h"

#include <cstring>
#include <ostream>

namespace kavrel {

using F = pl::Functions;

namespace {

// The field the check's writer refers the problem to.
ReferenceField referenceOf(pl::RuntimeContext* context, GroupTopic& owner, const CompiledCheck& check)
{
    const RuleCheck& rule = *check.check;
    // A writer shape outside the three cases below also ends at the current field after the
    // switch.
    switch (rule.writer) {
    case WriterShape::MainField:
        // The owner is taken to be a segment here. Its field at the check's refMember names the
        // occurrence and becomes the reference field.
        return ReferenceField{static_cast<Segment&>(owner).field(check.refMember)};
    case WriterShape::CurrentField:
        break;
    case WriterShape::Indexed:
        try {
            // The owner is taken to be the body. Its array for rule.refSegment is asked for an
            // element, and that element's rule.refField is the reference.
            GroupTopic* element = static_cast<Body&>(owner).array(rule.refSegment)->getElement(
                context, 1, static_cast<pl::Long>(0));
            return ReferenceField{static_cast<Segment*>(element)->field(rule.refField)};
        } catch (pl::PlausiException& e) {
            context->getLogger()->error() << "Fehler beim Zugriff auf Indizes im Hauptbezugsfeld von "
                                          << rule.id << " (" << e.getMessage() << ")";
            // When the element cannot be read, the current field still names the occurrence id,
            // but reached is false, so the problem gets no reference field.
            return ReferenceField{context->getCurrentField(), false};
        }
    }
    return ReferenceField{context->getCurrentField()};
}

void writeProblem(CheckScope& scope, const CompiledCheck& check, const char* exceptionText)
{
    pl::RuntimeContext* context = scope.context();
    const RuleCheck& rule = *check.check;
    // The tables come from the rule set that owns the check's topic. An id missing from its
    // catalogue throws here, before anything is written.
    pl::PlausiProblem* problem = createRuleProblem(context, scope.owner().owner()->tables(), rule.id);
    if (rule.describe != nullptr) {
        // describe runs before writeRuleProblem, so any texts it rewrites are on the problem
        // before its trace line and section infos are written.
        rule.describe(scope, problem);
    }
    writeRuleProblem(context, problem, rule.id, referenceOf(context, scope.owner(), check), exceptionText);
}

}  // namespace

pl::Value* runRuleCheck(pl::RuntimeContext* context, GroupTopic& owner, const CompiledCheck& check)
{
    // The frame has already left its own section here, so the bool value is made in the caller's
    // section.
    return context->createBoolValue(checkReported(context, owner, check));
}

bool checkReported(pl::RuntimeContext* context, GroupTopic& owner, const CompiledCheck& check)
{
    CheckScope scope(context, owner, *check.check);
    // The scope outlives both lambdas. write gets nullptr for a broken rule, or the error message
    // when evaluating or writing threw.
    return ruleCheckFrame(
        context, check, [&] { return check.check->condition(scope); },
        [&](const char* exceptionText) { writeProblem(scope, check, exceptionText); });
}

// ---------------------------------------------------------------------------

Segment& CheckScope::segment() const { return static_cast<Segment&>(owner_); }
// These casts are unchecked; a check must call only the one that matches the kind of its owner.
Body& CheckScope::body() const { return static_cast<Body&>(owner_); }
Root& CheckScope::root() const { return static_cast<Root&>(owner_); }

pl::Value* CheckScope::value(const char* field) const
{
    return reads_.member(segment(), field)->get(context_);
}

Segment& CheckScope::element(const char* segment, pl::Long index) const
{
    // The index list ends with -1.
    const pl::Long indices[] = {index, -1};
    return *static_cast<Segment*>(reads_.array(body(), segment)->getElement(context_, indices));
}

// A check may read one field of every element.
pl::Value* CheckScope::value(const char* segment, pl::Long index, const char* field) const
{
    return reads_.value(body(), segment, index, field);
}

pl::Value* CheckScope::count(const char* segment) const
{
    return context_->createNumberValue(elementCount(segment));
}

pl::Long CheckScope::elementCount(const char* segment) const
{
    // The rule set's own root, not a type test: loops ask on every pass.
    if (&owner_ == owner_.owner()->rootTopic()) {
        // On the root, a name equal to the header array's field name counts the header array; any
        // other name counts the body array. For example, an unknown name gives the size of the
        // body array.
        Root& r = root();
        SegmentArray* array =
            std::strcmp(segment, r.headerArray()->getTypeDescriptor()->getFieldNameTopic()) == 0
                ? r.headerArray()
                : r.bodyArray();
        return array->getSize(context_, nullptr);
    }
    // Any owner other than the root is treated as the body.
    return reads_.count(body(), segment);
}

// The tests below give what the rule language's operators give, without the
// result value each operator would leave in the check's section.

bool CheckScope::filled(pl::Value* value) const
{
    pl::InvalidValue invalid;
    // A missing value compares equal to an InvalidValue, so filled and empty are exact opposites.
    return value->ne(&invalid);
}

bool CheckScope::empty(pl::Value* value) const
{
    pl::InvalidValue invalid;
    return value->eq(&invalid);
}

pl::Value* CheckScope::number(pl::Real number) const { return kavrel::number(context_, number); }
pl::Value* CheckScope::text(const char* text) const { return context_->createStringValue(text); }

pl::Value* CheckScope::classificationByValue(const char* key) const
{
    return context_->getClassificationByValue(key);
}

bool CheckScope::eq(pl::Value* a, pl::Value* b) const { return a->eq(b); }
bool CheckScope::ne(pl::Value* a, pl::Value* b) const { return a->ne(b); }
bool CheckScope::lt(pl::Value* a, pl::Value* b) const { return a->lt(b); }
bool CheckScope::gt(pl::Value* a, pl::Value* b) const { return a->gt(b); }

bool CheckScope::contains(pl::Value* range, pl::Value* value) const { return range->contains(value); }

bool CheckScope::numeric(pl::Value* value) const
{
    // The result value of NUMERISCH is turned into a plain bool for the condition.
    return F::NUMERISCH(context_, value)->asBool();
}

bool CheckScope::typeConform(pl::Value* value, int fieldType, const char* mask) const
{
    // This is the same type test that the field check applies, with the field type given as an
    // int.
    return F::conformsToType(value, static_cast<pl::FieldType>(fieldType), mask);
}

pl::Value* CheckScope::part(pl::Value* text, pl::Integer start, pl::Integer length) const
{
    return kavrel::part(context_, text, start, length);
}

pl::Value* CheckScope::length(pl::Value* value) const { return F::WERTLAENGE(context_, value); }

}  // namespace kavrel
