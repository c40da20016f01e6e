// The state of a check and of one call into a rule set.
//
// PlausiContext lives for one check of one data file: record, logger, weight
// level and the problems found. RuntimeContext lives for one call into a rule
// set (perform, performFunction, performFieldCheck): it keeps the stack of
// open sections and is the only way rule code obtains values, ranges and
// iterators, each of which belongs to the innermost open section.
#pragma once

#include <ctime>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "pl/api.h"
#include "pl/logger.h"
#include "pl/problem.h"
#include "pl/range.h"
#include "pl/section.h"
#include "pl/types.h"

namespace pl {
inline namespace rulecore {

class DataRecord;
class FieldDescriptor;
class Field;
class FieldArray;
class LocalArray;
class MaterialAccess;
class MaterialDescriptor;
class PlausiObject;
class RuntimeContext;
class Value;
class ValueIterator;

// A host function offered to rule code by name.
typedef Value* (*ExternalFunction)(RuntimeContext* context, ...);

// Where the run context looks up classifications (value-list entries); the
// rule set being run implements it.
class PL_API ClassificationRessource {
public:
    virtual Value* getClassificationByCode(const char* key) = 0;
    virtual Value* getClassificationByValue(const char* key) = 0;

protected:
    virtual ~ClassificationRessource() = default;
};

// Named values keyed by the name hash. The table does not own the values
// unless clear() is called, which deletes them.
class PL_API InitParams {
public:
    InitParams();
    ~InitParams();
    InitParams(const InitParams&) = delete;
    InitParams& operator=(const InitParams&) = delete;

    void set(const char* name, Value* value);
    Value* get(const char* name) const;
    void clear();

private:
    std::map<Long, Value*> values_;
};

class PL_API PlausiContext {
public:
    // Also seeds the rule language's random generator from the clock.
    explicit PlausiContext(DataRecord* record);
    ~PlausiContext();
    PlausiContext(const PlausiContext&) = delete;
    PlausiContext& operator=(const PlausiContext&) = delete;

    DataRecord* getDataRecord() const { return record_; }

    // NULL as flow means the standard flow; setFlow keeps a copy.
    void setFlow(const char* flow);
    const char* getFlow() const;

    void setProblemWeightLevel(Long level) { weightLevel_ = level; }
    Long getProblemWeightLevel() const { return weightLevel_; }

    // The logger stays the caller's; NULL returns to the context's own
    // logger, which writes nothing.
    void setLogger(Logger* logger);
    Logger* getLogger() const { return logger_; }

    void setMaterialAccess(MaterialAccess* access) { materialAccess_ = access; }
    MaterialAccess* getMaterialAccess() const { return materialAccess_; }

    // Values and functions offered to rule code, not owned.
    void setInitParam(const char* name, Value* value);
    Value* getInitParam(const char* name) const;
    void setExternalFunction(const char* name, ExternalFunction function);
    ExternalFunction getExternalFunction(const char* name) const;

    // The context keeps this many problems: a report holds no more errors,
    // and a file with many faults must not make the check hold a problem
    // for each of them.
    static constexpr Long kMaxKeptProblems = 1024;

    // The context owns the new problem; it is appended to the problem list.
    // Past kMaxKeptProblems it is a spare problem that the next one replaces:
    // it is counted by type, but not kept.
    PlausiProblem* createProblem(ProblemType type, Long weight);
    // The problems kept.
    Long getNumOfProblems() const { return static_cast<Long>(problems_.size()); }
    // Kept and dropped problems of the type.
    Long getNumOfProblems(ProblemType type) const;
    Long getNumOfDroppedProblems() const { return droppedProblems_; }
    // The index must be below the count.
    PlausiProblem* getProblem(Long index) const { return problems_[index]; }
    // True when no problem is an error.
    bool isOk() const;

private:
    Logger ownLogger_;
    DataRecord* record_;
    bool hasFlow_ = false;
    std::string flow_;
    Long weightLevel_ = 1;
    Logger* logger_;
    std::map<Long, Value*> initParams_;
    std::map<Long, ExternalFunction> externalFunctions_;
    MaterialAccess* materialAccess_ = nullptr;
    std::vector<PlausiProblem*> problems_;
    PlausiProblem* spareProblem_ = nullptr;
    Long droppedProblems_ = 0;
    Long droppedErrors_ = 0;
};

class PL_API RuntimeContext {
public:
    // Opens the root section "Plausi".
    RuntimeContext(PlausiContext* context, ClassificationRessource* classifications);
    // Leaves every section still open (normally just the root), innermost
    // first, with its trace line, so no section outlives the call.
    ~RuntimeContext();
    RuntimeContext(const RuntimeContext&) = delete;
    RuntimeContext& operator=(const RuntimeContext&) = delete;

    // Trace line: two blanks per open section, "--> ", the name.
    void startNewSection(const char* name, bool isCheckProc);
    // Trace line: two blanks per remaining section, "<-- ", the name; then
    // the section and everything it owns is deleted. Does nothing when no
    // section is open.
    void leaveCurrentSection();
    PlausiSection* getCurrentSection() const { return sections_.empty() ? nullptr : sections_.back(); }

    // The reference field the problem writers take; NULL clears it.
    void setCurrentField(FieldDescriptor* field) { currentField_ = field; }
    FieldDescriptor* getCurrentField() const { return currentField_; }

    PlausiContext* getPlausiContext() const { return context_; }
    DataRecord* getDataRecord() const { return context_->getDataRecord(); }
    Long getProblemWeightLevel() const { return context_->getProblemWeightLevel(); }
    Logger* getLogger() const { return context_->getLogger(); }
    MaterialAccess* getMaterialAccess() const { return context_->getMaterialAccess(); }
    Value* getInitParam(const char* name) const { return context_->getInitParam(name); }
    ExternalFunction getExternalFunction(const char* name) const { return context_->getExternalFunction(name); }

    Value* getClassificationByCode(const char* key);
    Value* getClassificationByValue(const char* key);

    PlausiProblem* createProblem(ProblemType type, Long weight) { return context_->createProblem(type, weight); }
    // Adds the fields read in the current section (each once, in reading
    // order) and the names of the open sections, innermost first.
    void setSectionInfosToProblem(PlausiProblem* problem);

    // Factories: each new object belongs to the innermost open section.
    Value* createValue(Value* value); // value's copy
    Value* createNilValue();
    Value* createInvalidValue();
    Value* createInconvertibleValue(const char* reason);
    Value* createStringValue(const char* text);
    Value* createBoolValue(bool flag);
    Value* createNumberValue(Real number);
    // Keeps the text; it is converted when first used.
    Value* createNumberValue(const char* text);
    // Whole numbers of any integer type (a plain 0 included) go to the Real form.
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Value* createNumberValue(T number) { return createNumberValue(static_cast<Real>(number)); }
    Value* createDateValue(const tm* date, const char* mask);
    Value* createDateValue(const char* text, const char* mask);
    Value* createSequenceRange(Value* first, Value* second, Value* last);
    Value* createIntervalRange(Value* first, Value* last, IntervalType type);
    // n Value* ranges follow n; they are added in argument order.
    Value* createRangeSeries(Long n, ...);
    // The iterator of value's asRange.
    ValueIterator* createIterator(Value* value);
    ValueIterator* createIterator(FieldArray* array);
    ValueIterator* createIterator(LocalArray* array);
    // nConditions triples (Field*, OperatorType, Value*) follow, then nFields Field*.
    Value* createMaterial(MaterialDescriptor* material, Long nConditions, Long nFields, ...);
    Value* createMaterialValue(Field* field, DataRecord* record);

    // Hands an object made elsewhere to the innermost section.
    template <class T>
    T* adopt(T* object) {
        addObject(object);
        return object;
    }

private:
    friend class SectionScope;

    void addObject(PlausiObject* object);
    void popSection();
    // Serial number of the innermost open section; 0 when none is open.
    unsigned long long getCurrentSectionSerial() const;
    // Leaves sections until the one with the serial number has been left;
    // does nothing when it is no longer open.
    void leaveSection(unsigned long long serial);

    PlausiContext* context_;
    ClassificationRessource* classifications_;
    std::vector<PlausiSection*> sections_;
    // Serial number of each open section, so a scope recognises its own
    // section even when an address has been reused.
    std::vector<unsigned long long> serials_;
    unsigned long long nextSerial_ = 1;
    // Left sections, emptied, for the next sections to enter.
    std::vector<PlausiSection*> spareSections_;
    FieldDescriptor* currentField_ = nullptr;
    // Objects made while no section was open (only after unbalanced rule
    // code left the root section); released with the context.
    std::vector<PlausiObject*> orphans_;
};

// Enters a section for a scope and leaves it on every way out, an exception
// included; sections entered inside it and not left are left with it, so the
// stack never stays deeper than the scope. leave() ends it early, so that a
// result made afterwards belongs to the enclosing section.
class PL_API SectionScope {
public:
    SectionScope(RuntimeContext* context, const char* name, bool isCheckProc = false);
    ~SectionScope();
    SectionScope(const SectionScope&) = delete;
    SectionScope& operator=(const SectionScope&) = delete;

    void leave();

private:
    RuntimeContext* context_;
    unsigned long long serial_;
};

} // namespace rulecore
} // namespace pl
