// Problem factory and writers, field check procedure, rule-check frame and
// segment loop: the parts of every rule set that are the same in all nine.
#include "rules.h"

#include <cstring>
#include <ostream>
#include <string>

#include "topics.h"

namespace kavrel {

using F = pl::Functions;

namespace {

// Problem ids are composed in a buffer of this size, as the report expects.
constexpr std::size_t kIdBufferSize = 1024;

std::string occurrenceId(const pl::FieldDescriptor* field, const char* id)
{
    char buffer[kIdBufferSize];
    buffer[0] = '\0';
    if (field != nullptr) {
        field->getHierarchyAsString(buffer, sizeof buffer);
    }
    std::string text(buffer);
    text += '#';
    text += id;
    if (text.size() >= kIdBufferSize) {
        text.resize(kIdBufferSize - 1);
    }
    return text;
}

void finishProblem(pl::RuntimeContext* context, pl::PlausiProblem* problem,
                   const char* exceptionText)
{
    problem->setException(exceptionText);
    context->getLogger()->trace() << "FehlerID angeschrieben: " << problem->getId();
    context->setSectionInfosToProblem(problem);
}

void writeRuleProblem(pl::RuntimeContext* context, GroupTopic& owner, const CompiledCheck& check,
                      const char* exceptionText)
{
    const RuleCheck& rule = *check.check;
    const tables::RuleSetTables& t = owner.owner()->tables();
    pl::PlausiProblem* problem = createProblem(context, t, rule.id);
    problem->setInfoType(pl::PIT_RULE);
    if (rule.describe != nullptr) {
        rule.describe(context, owner, problem);
    }
    switch (rule.writer) {
    case WriterShape::MainField: {
        pl::Field* field = static_cast<Segment&>(owner).field(check.refMember);
        problem->setId(occurrenceId(field, rule.id).c_str());
        problem->setReferenceField(field);
        break;
    }
    case WriterShape::CurrentField: {
        pl::FieldDescriptor* field = context->getCurrentField();
        problem->setReferenceField(field);
        problem->setId(occurrenceId(field, rule.id).c_str());
        break;
    }
    case WriterShape::Indexed:
        try {
            GroupTopic* element = static_cast<Body&>(owner).array(rule.refSegment)->getElement(
                context, 1, static_cast<pl::Long>(0));
            pl::Field* field = static_cast<Segment*>(element)->field(rule.refField);
            problem->setId(occurrenceId(field, rule.id).c_str());
            problem->setReferenceField(field);
        } catch (pl::PlausiException& e) {
            context->getLogger()->error() << "Fehler beim Zugriff auf Indizes im Hauptbezugsfeld von "
                                          << rule.id << " (" << e.getMessage() << ")";
            problem->setId(occurrenceId(context->getCurrentField(), rule.id).c_str());
        }
        break;
    }
    finishProblem(context, problem, exceptionText);
}

// A range bound: a negative bound is the negation of its amount, so that the
// value and its log lines are those of the rule language's `neg`.
pl::Value* boundValue(pl::RuntimeContext* context, double bound)
{
    if (bound < 0) {
        return F::neg(context, context->createNumberValue(static_cast<pl::Real>(-bound)));
    }
    return context->createNumberValue(static_cast<pl::Real>(bound));
}

}  // namespace

// ---------------------------------------------------------------------------

const char* unspecifiedMessage()
{
    static const pl::PlausiException unspecified;
    return unspecified.getMessage();
}

void logExecutionError(pl::RuntimeContext* context, const char* name, const char* message)
{
    context->getLogger()->error() << "Fehler w\344hrend Ausf\374hrung: " << name << " (" << message << ")";
}

// Catalogue rows are compared in table order, whole texts, case-sensitive.
pl::PlausiProblem* createProblem(pl::RuntimeContext* context, const tables::RuleSetTables& tables,
                                 const char* id)
{
    for (int i = 0; id != nullptr && i < tables.problemCount; ++i) {
        const tables::ProblemRow& row = tables.problems[i];
        if (std::strcmp(row.id, id) != 0) {
            continue;
        }
        pl::PlausiProblem* problem =
            context->createProblem(static_cast<pl::ProblemType>(tables::kProblemTypeError), row.weight);
        problem->setId(row.id);
        problem->setShortDescription(row.shortText);
        problem->setLongDescription(tables::longTextOf(row));
        problem->setCorrectionInfo(tables::correctionInfoOf(row));
        problem->setReferenceTopic(row.referenceTopic);
        if (tables::isFieldProblem(row)) {
            problem->setFieldType(static_cast<pl::FieldType>(row.fieldType));
            problem->setFieldDisplayName(row.fieldDisplayName);
            if (row.fieldMask != nullptr) {
                problem->setFieldMask(row.fieldMask);
            }
            problem->setFieldLength(row.fieldLength);
            if (row.valueSpace != nullptr) {
                problem->setFieldValueSpace(row.valueSpace);
            }
        }
        return problem;
    }
    throw pl::PlausiException(pl::EXCEPTION_INVALID_ARGUMENT, "Ungueltiger Pruefschluessel.");
}

void writeFieldProblem(pl::RuntimeContext* context, const tables::RuleSetTables& tables,
                       const char* fieldId, pl::ProblemInfoType infoType,
                       const char* exceptionText)
{
    pl::PlausiProblem* problem = createProblem(context, tables, fieldId);
    problem->setInfoType(infoType);
    pl::FieldDescriptor* field = context->getCurrentField();
    problem->setReferenceField(field);
    problem->setId(occurrenceId(field, fieldId).c_str());
    finishProblem(context, problem, exceptionText);
}

// ---------------------------------------------------------------------------

pl::Value* fieldCheckProcedure(pl::RuntimeContext* context, pl::Field* field)
{
    auto* segment = field != nullptr ? dynamic_cast<Segment*>(field->getParent()) : nullptr;
    const tables::FieldRow* row = segment != nullptr ? segment->rowOf(field) : nullptr;
    if (row == nullptr) {
        std::string path = field != nullptr ? field->getTypeDescriptor()->getHierarchy() : "";
        throw pl::PlausiException(pl::EXCEPTION_UNKNOWN_PROCEDURE, path.c_str());
    }
    return runFieldCheck(context, field, *row, segment->owner()->tables());
}

pl::Value* runFieldCheck(pl::RuntimeContext* context, pl::Field* field,
                         const tables::FieldRow& row, const tables::RuleSetTables& tables)
{
    return context->createBoolValue(fieldCheckReported(context, field, row, tables));
}

// At most one problem: the first failing test of presence, length, type and
// value list decides. The comparisons run on the values directly, with the
// constants they compare against on the stack: the operators of the rule
// language would make a result value in the section for each, and a field
// check runs for every field of every segment.
//
// With debug output on, the value is read anew for every test, because every
// read writes its own log line and the debug log shows one read per test. Without
// it a read has no trace but the value: the record does not change during a
// field check, so the first value serves every test.
bool fieldCheckReported(pl::RuntimeContext* context, pl::Field* field,
                        const tables::FieldRow& row, const tables::RuleSetTables& tables)
{
    // The section name is put together on the stack: a string object for it
    // costs more than the rest of the frame, once for every field read.
    static constexpr char kPrefix[] = "Merkmal ";
    constexpr std::size_t kPrefixLength = sizeof(kPrefix) - 1;
    char sectionName[64];
    std::string longName;
    const std::size_t nameLength = std::strlen(row.name);
    const char* section = sectionName;
    if (nameLength < sizeof(sectionName) - kPrefixLength) {
        std::memcpy(sectionName, kPrefix, kPrefixLength);
        std::memcpy(sectionName + kPrefixLength, row.name, nameLength + 1);
    } else {
        longName = std::string(kPrefix) + row.name;
        section = longName.c_str();
    }
    context->startNewSection(section, true);
    // The current field is cleared and the section left on every way out,
    // also when writing the problem of a caught exception throws in turn.
    struct SectionCloser {
        pl::RuntimeContext* context;
        ~SectionCloser()
        {
            context->setCurrentField(nullptr);
            context->leaveCurrentSection();
        }
    } closer{context};
    context->setCurrentField(field);
    pl::FeatureField reader(field);
    bool reported = false;
    auto report = [&](pl::ProblemInfoType infoType) {
        writeFieldProblem(context, tables, row.name, infoType, nullptr);
        reported = true;
    };
    const bool readEveryTime = context->getLogger()->isDebugOn();
    pl::Value* value = nullptr;
    auto read = [&]() -> pl::Value* {
        if (value == nullptr || readEveryTime) {
            value = reader.get(context);
        }
        return value;
    };
    pl::InvalidValue invalid;
    auto isMissing = [&] { return read()->eq(&invalid); };
    auto isPresent = [&] { return read()->ne(&invalid); };
    // WERTLAENGE(value) > maxLength; whole numbers, where the comparison of
    // number values (its tolerance far below 1) says what integers say.
    auto isTooLong = [&] {
        return static_cast<long long>(std::strlen(read()->asString())) > static_cast<long long>(row.maxLength);
    };
    auto fail = [&](const char* message) {
        logExecutionError(context, (std::string("Merkmal_") + row.name).c_str(), message);
        writeFieldProblem(context, tables, row.name, pl::PIT_RULE, message);
        reported = true;
    };
    try {
        if (row.mandatory && isMissing()) {
            report(pl::PIT_MISSING);
        } else if ((row.mandatory || isPresent()) && isTooLong()) {
            report(pl::PIT_LENGTH);
        } else if (!F::conformsToType(read(), static_cast<pl::FieldType>(row.fieldType), row.mask)) {
            report(pl::PIT_TYPE);
        } else if (row.valueListKey != nullptr || row.hasRange) {
            if (row.mandatory || isPresent()) {
                pl::Value* allowed;
                if (row.valueListKey != nullptr) {
                    allowed = context->getClassificationByCode(row.valueListKey);
                } else {
                    allowed = context->createIntervalRange(boundValue(context, row.rangeLow),
                                                           boundValue(context, row.rangeHigh),
                                                           pl::INTERVAL_CLOSED);
                }
                if (!allowed->contains(read())) {
                    report(pl::PIT_VALUE_SPACE);
                }
            }
        }
    } catch (pl::PlausiException& e) {
        fail(e.getMessage());
    } catch (...) {
        fail(unspecifiedMessage());
    }
    return reported;
}

// ---------------------------------------------------------------------------

pl::Value* runRuleCheck(pl::RuntimeContext* context, GroupTopic& owner, const CompiledCheck& check)
{
    return context->createBoolValue(checkReported(context, owner, check));
}

bool checkReported(pl::RuntimeContext* context, GroupTopic& owner, const CompiledCheck& check)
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
        writeRuleProblem(context, owner, check, message);
        reported = true;
    };
    try {
        CheckScope scope(context, owner, *check.check);
        if (check.check->condition(scope)) {
            writeRuleProblem(context, owner, check, nullptr);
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

// ---------------------------------------------------------------------------

Segment& CheckScope::segment() const { return static_cast<Segment&>(owner_); }
Body& CheckScope::body() const { return static_cast<Body&>(owner_); }
Root& CheckScope::root() const { return static_cast<Root&>(owner_); }

// A hit is a name equal to the one the kept array or member carries, so the
// answer is the one the search by name gives.
TopicArray* CheckScope::bodyArray(const char* segment) const
{
    if (lastArray_ == nullptr ||
        std::strcmp(segment, lastArray_->getTypeDescriptor()->getFieldNameTopic()) != 0) {
        lastArray_ = body().array(segment);
    }
    return lastArray_;
}

// As Segment::field(name), which throws type 5 for a name that is no field.
pl::Field* CheckScope::member(Segment& element, const char* field) const
{
    const SegmentInfo& info = element.info();
    if (lastMemberInfo_ != &info || std::strcmp(field, info.members[lastMember_].name) != 0) {
        const int m = info.memberIndex(field);
        if (m < 0 || tables::isHelperMember(info.members[m])) {
            throw pl::PlausiException(pl::EXCEPTION_UNKNOWN_FIELD, field);
        }
        lastMemberInfo_ = &info;
        lastMember_ = m;
    }
    return element.field(lastMember_);
}

pl::Value* CheckScope::value(const char* field) const
{
    return member(segment(), field)->get(context_);
}

Segment& CheckScope::element(const char* segment, pl::Long index) const
{
    const pl::Long indices[] = {index, -1};
    return *static_cast<Segment*>(bodyArray(segment)->getElement(context_, indices));
}

// A check may read one field of every element: an element made only for
// this read goes back to its array.
pl::Value* CheckScope::value(const char* segment, pl::Long index, const char* field) const
{
    return useElement(context_, bodyArray(segment), index, [&](GroupTopic& element) {
        return member(static_cast<Segment&>(element), field)->get(context_);
    });
}

pl::Value* CheckScope::count(const char* segment) const
{
    return context_->createNumberValue(elementCount(segment));
}

pl::Long CheckScope::elementCount(const char* segment) const
{
    TopicArray* array;
    // The rule set's own root, not a type test: loops ask on every pass.
    if (&owner_ == owner_.owner()->rootTopic()) {
        Root& r = root();
        array = std::strcmp(segment, r.headerArray()->getTypeDescriptor()->getFieldNameTopic()) == 0
                    ? r.headerArray()
                    : r.bodyArray();
    } else {
        array = bodyArray(segment);
    }
    return array->getSize(context_, nullptr);
}

// The tests below give what the rule language's operators give, without the
// result value each operator would leave in the check's section.

bool CheckScope::filled(pl::Value* value) const
{
    pl::InvalidValue invalid;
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
    return F::NUMERISCH(context_, value)->asBool();
}

bool CheckScope::typeConform(pl::Value* value, int fieldType, const char* mask) const
{
    return F::conformsToType(value, static_cast<pl::FieldType>(fieldType), mask);
}

pl::Value* CheckScope::part(pl::Value* text, pl::Integer start, pl::Integer length) const
{
    return kavrel::part(context_, text, start, length);
}

pl::Value* CheckScope::length(pl::Value* value) const { return F::WERTLAENGE(context_, value); }

LoopPass::LoopPass(pl::RuntimeContext* context)
    : context_(context), section_(context->getCurrentSection()),
      mark_(section_ != nullptr ? section_->getNumOfLocalObjects() : 0)
{
}

LoopPass::~LoopPass()
{
    if (section_ != nullptr && context_->getCurrentSection() == section_)
        section_->releaseLocalObjectsFrom(mark_);
}

// ---------------------------------------------------------------------------

// Counts from 1 while the counter is not above the size, which is read anew
// for every pass (a flow may run under a record that grows). The counter is a plain number:
// as values of the rule language it would leave several objects per pass in
// the enclosing flow's section, a growing pile over a long segment array.
void runSegmentLoop(pl::RuntimeContext* context, TopicArray* array)
{
    // An element made for a pass serves the next one once its flow has run.
    for (pl::Long counter = 1; counter <= array->getSize(context, nullptr); ++counter) {
        useElement(context, array, counter - 1, [&](GroupTopic& element) { element.runFlow(context); });
    }
}

}  // namespace kavrel
