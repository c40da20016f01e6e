/*
 * Runs one check. PlausiContext holds the data record, the logger, the flow, init parameters,
 * external functions and the problems found. RuntimeContext keeps the stack of sections that rule
 * code enters and leaves, and addObject gives each object to the current section, which owns it
 * until the section is popped. Popping a section releases its objects at once, and the emptied
 * section is kept for reuse. Sections carry serial numbers, so SectionScope can close its own
 * section, together with any still open inside it, exactly once, even if inner sections were left
 * already. Name-keyed tables use the name hash as their key.
 */
#include "pl/context.h"

#include <cstdarg>
#include <ostream>

#include "pl/array.h"
#include "pl/material.h"
#include "pl/random.h"
#include "pl/util.h"

namespace pl {
inline namespace rulecore {

// ---------------------------------------------------------------- InitParams

InitParams::InitParams() = default;
InitParams::~InitParams() = default;

// Keyed by the name's hash, so a second set under the same name replaces the stored pointer.
void InitParams::set(const char* name, Value* value) { values_[Util::getHashCode(name)] = value; }

Value* InitParams::get(const char* name) const {
    auto it = values_.find(Util::getHashCode(name));
    return it == values_.end() ? nullptr : it->second;
}

void InitParams::clear() {
    // Every value still in the table is deleted here, so values given to set belong to the table
    // until clear.
    for (auto& entry : values_) delete entry.second;
    values_.clear();
}

// ------------------------------------------------------------- PlausiContext

PlausiContext::PlausiContext(DataRecord* record)
    : ownLogger_(LOG_LEVEL_OFF), record_(record), logger_(&ownLogger_) {
    random::seedFromClock();
}

PlausiContext::~PlausiContext() {
    for (PlausiProblem* problem : problems_) delete problem;
    delete spareProblem_;
}

void PlausiContext::setFlow(const char* flow) {
    // hasFlow_ tells a NULL flow from an empty one. getFlow answers NULL only for a NULL flow;
    // otherwise it returns a pointer into flow_ that stays valid until the next setFlow.
    hasFlow_ = flow != nullptr;
    flow_ = flow ? flow : "";
}

const char* PlausiContext::getFlow() const { return hasFlow_ ? flow_.c_str() : nullptr; }

// NULL goes back to the context's own logger, which starts at LOG_LEVEL_OFF, so logger_ is never
// NULL.
void PlausiContext::setLogger(Logger* logger) { logger_ = logger ? logger : &ownLogger_; }

void PlausiContext::setInitParam(const char* name, Value* value) {
    initParams_[Util::getHashCode(name)] = value;
}

Value* PlausiContext::getInitParam(const char* name) const {
    auto it = initParams_.find(Util::getHashCode(name));
    return it == initParams_.end() ? nullptr : it->second;
}

void PlausiContext::setExternalFunction(const char* name, ExternalFunction function) {
    externalFunctions_[Util::getHashCode(name)] = function;
}

ExternalFunction PlausiContext::getExternalFunction(const char* name) const {
    auto it = externalFunctions_.find(Util::getHashCode(name));
    // An unknown name gives nullptr, as it does for init parameters.
    return it == externalFunctions_.end() ? nullptr : it->second;
}

namespace {

// Room for one more element, growing geometrically: reserving exactly one
// more each time would copy the whole list for every element added.
template <class List>
void reserveOneMore(List& list) {
    // Capacities grow as 8, 16, 32 and so on.
    if (list.size() == list.capacity()) list.reserve(list.empty() ? 8 : 2 * list.size());
}

} // namespace

PlausiProblem* PlausiContext::createProblem(ProblemType type, Long weight) {
    // Past kMaxKeptProblems a problem is not kept: the caller gets one spare object to fill, which
    // the next dropped problem replaces, and only the counts remember it.
    if (static_cast<Long>(problems_.size()) >= kMaxKeptProblems) {
        delete spareProblem_;
        // The pointer is cleared before new, so if the allocation throws the destructor does not
        // delete the old spare a second time.
        spareProblem_ = nullptr;
        spareProblem_ = new PlausiProblem(type, weight);
        ++droppedProblems_;
        // Dropped errors are counted so that getNumOfProblems(PT_ERROR) and isOk still see them;
        // dropped problems of other types appear only in droppedProblems_.
        if (type == PT_ERROR) ++droppedErrors_;
        return spareProblem_;
    }
    // Room is reserved before the problem is made, so push_back cannot fail and leave the new
    // problem without an owner.
    reserveOneMore(problems_);
    PlausiProblem* problem = new PlausiProblem(type, weight);
    problems_.push_back(problem);
    return problem;
}

Long PlausiContext::getNumOfProblems(ProblemType type) const {
    Long n = type == PT_ERROR ? droppedErrors_ : 0;
    for (const PlausiProblem* problem : problems_) {
        if (problem->getType() == type) ++n;
    }
    return n;
}

// Any error counts, kept or dropped; problems of other types do not affect the result.
bool PlausiContext::isOk() const { return getNumOfProblems(PT_ERROR) == 0; }

// ------------------------------------------------------------ RuntimeContext

RuntimeContext::RuntimeContext(PlausiContext* context, ClassificationRessource* classifications)
    : context_(context), classifications_(classifications) {
    // The root section "Plausi" is open from the start, so objects created before any rule section
    // already have an owner.
    startNewSection("Plausi", false);
}

RuntimeContext::~RuntimeContext() {
    while (!sections_.empty()) popSection();
    // Popping every section first releases their objects and moves the sections to the spare list,
    // which is deleted next; objects created while no section was open go last.
    for (PlausiSection* section : spareSections_) delete section;
    for (PlausiObject* object : orphans_) delete object;
}

void RuntimeContext::startNewSection(const char* name, bool isCheckProc) {
    Logger* logger = getLogger();
    if (logger->isTraceOn()) {
        std::ostream& out = logger->trace();
        // Trace lines are indented two spaces for each section already open.
        for (std::size_t i = 0; i < sections_.size(); ++i) out << "  ";
        out << "--> " << (name ? name : "");
    }
    // Both lists get room first, so the push_backs below cannot throw and the two lists stay in
    // step, one serial per section.
    reserveOneMore(sections_);
    reserveOneMore(serials_);
    PlausiSection* section;
    if (spareSections_.empty()) {
        section = new PlausiSection(name, getCurrentSection(), isCheckProc);
    } else {
        section = spareSections_.back();
        spareSections_.pop_back();
        // A spare section is reused with the new name, flag and parent; the parent is the section
        // that was current before this push.
        section->reuse(name, getCurrentSection(), isCheckProc);
    }
    sections_.push_back(section);
    // Each opening gets a higher serial than the last, so a serial names one opening even when its
    // section object is reused later.
    serials_.push_back(nextSerial_++);
}

void RuntimeContext::popSection() {
    PlausiSection* section = sections_.back();
    // At least one section must be open here.
    sections_.pop_back();
    serials_.pop_back();
    Logger* logger = getLogger();
    if (logger->isTraceOn()) {
        std::ostream& out = logger->trace();
        for (std::size_t i = 0; i < sections_.size(); ++i) out << "  ";
        out << "<-- " << section->getName();
    }
    // Emptied now, as deleting it would; what it owned dies here.
    try {
        // If the section cannot be kept as a spare, it is deleted instead, which also frees what
        // it owned.
        spareSections_.push_back(section);
    } catch (...) {
        delete section;
        return;
    }
    section->release();
}

void RuntimeContext::leaveCurrentSection() {
    // With no section open, including after the root has been left, this does nothing.
    if (!sections_.empty()) popSection();
}

unsigned long long RuntimeContext::getCurrentSectionSerial() const {
    return serials_.empty() ? 0 : serials_.back();
}

void RuntimeContext::leaveSection(unsigned long long serial) {
    bool open = false;
    for (unsigned long long s : serials_) {
        if (s == serial) open = true;
    }
    // A serial that is no longer open is ignored, so leaving the same section twice does nothing.
    if (!open) return;
    // Pops every section opened after this one, then this one. Example: with serials 4, 7, 9 open,
    // leaving 7 pops 9 and then 7, and 4 becomes current again.
    while (!serials_.empty()) {
        bool last = serials_.back() == serial;
        popSection();
        if (last) break;
    }
}

Value* RuntimeContext::getClassificationByCode(const char* key) {
    // Without a classification resource, every lookup answers nullptr.
    return classifications_ ? classifications_->getClassificationByCode(key) : nullptr;
}

Value* RuntimeContext::getClassificationByValue(const char* key) {
    return classifications_ ? classifications_->getClassificationByValue(key) : nullptr;
}

void RuntimeContext::setSectionInfosToProblem(PlausiProblem* problem) {
    PlausiSection* section = getCurrentSection();
    if (!problem || !section) return;
    // The section holds each field once already.
    for (Long i = 0; i < section->getNumOfAccessedFields(); ++i) {
        problem->addAccessedField(section->getAccessedField(i));
    }
    // Section names are added from the current section outward to the root.
    for (PlausiSection* s = section; s; s = s->getParent()) problem->addPlausiSection(s->getName());
}

void RuntimeContext::addObject(PlausiObject* object) {
    if (PlausiSection* section = getCurrentSection()) {
        // With no section open, the object waits in orphans_ until the context is destroyed.
        section->addLocalObject(object);
    } else {
        orphans_.push_back(object);
    }
}

// The argument stays with its owner, and the copy is the new object.
Value* RuntimeContext::createValue(Value* value) { return adopt(value->copy()); }
Value* RuntimeContext::createNilValue() { return adopt(new NilValue()); }
Value* RuntimeContext::createInvalidValue() { return adopt(new InvalidValue()); }

Value* RuntimeContext::createInconvertibleValue(const char* reason) {
    return adopt(new InconvertibleValue(reason));
}

Value* RuntimeContext::createStringValue(const char* text) { return adopt(new StringValue(text)); }
Value* RuntimeContext::createBoolValue(bool flag) { return adopt(new BoolValue(flag)); }
Value* RuntimeContext::createNumberValue(Real number) { return adopt(new NumberValue(number)); }
Value* RuntimeContext::createNumberValue(const char* text) { return adopt(new NumberValue(text)); }

Value* RuntimeContext::createDateValue(const tm* date, const char* mask) {
    return adopt(new DateValue(date, mask));
}

Value* RuntimeContext::createDateValue(const char* text, const char* mask) {
    return adopt(new DateValue(text, mask));
}

Value* RuntimeContext::createSequenceRange(Value* first, Value* second, Value* last) {
    return adopt(new SequenceRange(first, second, last));
}

Value* RuntimeContext::createIntervalRange(Value* first, Value* last, IntervalType type) {
    return adopt(new IntervalRange(first, last, type));
}

Value* RuntimeContext::createRangeSeries(Long n, ...) {
    // The series gets an owner before any range is added, so it is not lost if addRange throws;
    // va_end runs on both paths.
    RangeSeries* series = adopt(new RangeSeries());
    va_list args;
    va_start(args, n);
    try {
        for (Long i = 0; i < n; ++i) series->addRange(va_arg(args, Value*));
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
    return series;
}

// asRange returns a new iterator, which is passed to adopt like the created values.
ValueIterator* RuntimeContext::createIterator(Value* value) { return adopt(value->asRange()); }

ValueIterator* RuntimeContext::createIterator(FieldArray* array) {
    return adopt(new FieldArrayValueIterator(this, array));
}

ValueIterator* RuntimeContext::createIterator(LocalArray* array) {
    return adopt(new LocalArrayValueIterator(this, array));
}

Value* RuntimeContext::createMaterial(MaterialDescriptor* material, Long nConditions, Long nFields,
                                      ...) {
    // These holders free the filter, the field set and each condition if reading the arguments or
    // building throws; each pointer is released only after its receiver has taken it.
    auto filter = std::make_unique<RecordFilter>();
    auto fields = std::make_unique<FieldSet>();
    va_list args;
    va_start(args, nFields);
    try {
        for (Long i = 0; i < nConditions; ++i) {
            // The arguments come as nConditions triples of field, operator and value, followed by
            // nFields fields; the operator is read as an int, since enums reach a variadic call
            // promoted to int.
            Field* field = va_arg(args, Field*);
            OperatorType op = static_cast<OperatorType>(va_arg(args, int));
            Value* value = va_arg(args, Value*);
            auto condition = std::make_unique<FilterCondition>(field, op, value);
            filter->addCondition(condition.get());
            condition.release();
        }
        for (Long i = 0; i < nFields; ++i) fields->addField(va_arg(args, Field*));
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
    // If the Material constructor throws, the holders still free the filter and fields; they are
    // released only after the Material is built.
    Material* result = new Material(this, material, filter.get(), fields.get());
    filter.release();
    fields.release();
    return adopt(result);
}

Value* RuntimeContext::createMaterialValue(Field* field, DataRecord* record) {
    return adopt(new MaterialValue(this, field, record));
}

// -------------------------------------------------------------- SectionScope

SectionScope::SectionScope(RuntimeContext* context, const char* name, bool isCheckProc)
    : context_(context), serial_(0) {
    context_->startNewSection(name, isCheckProc);
    // The serial of the section just opened, so that leave closes exactly this opening.
    serial_ = context_->getCurrentSectionSerial();
}

SectionScope::~SectionScope() { leave(); }

void SectionScope::leave() {
    // serial_ is cleared first, so a second leave, or the destructor after leave, does nothing; if
    // the section is already closed, leaveSection skips it.
    if (serial_ != 0) {
        unsigned long long serial = serial_;
        serial_ = 0;
        context_->leaveSection(serial);
    }
}

} // namespace rulecore
} // namespace pl
