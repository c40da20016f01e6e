// Problem factory and writers, field check and the frames' logging: the
// parts of every rule set that are the same in all nine.
#include "rules.h"

#include <cstring>
#include <ostream>
#include <string>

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
    // Never destroyed, so that a rule run while the process ends still has it.
    static const pl::PlausiException& unspecified = *new pl::PlausiException;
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

pl::PlausiProblem* createRuleProblem(pl::RuntimeContext* context, const tables::RuleSetTables& tables,
                                     const char* id)
{
    pl::PlausiProblem* problem = createProblem(context, tables, id);
    problem->setInfoType(pl::PIT_RULE);
    return problem;
}

void writeRuleProblem(pl::RuntimeContext* context, pl::PlausiProblem* problem, const char* id,
                      const ReferenceField& reference, const char* exceptionText)
{
    if (reference.reached) {
        problem->setReferenceField(reference.field);
    }
    problem->setId(occurrenceId(reference.field, id).c_str());
    finishProblem(context, problem, exceptionText);
}

std::string fitProblemText(std::string text)
{
    if (text.size() >= kProblemTextSize) {
        text.resize(kProblemTextSize - 1);
    }
    return text;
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

}  // namespace kavrel
