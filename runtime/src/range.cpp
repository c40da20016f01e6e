/*
 * The range values of the rule language live here: arithmetic sequences (first, second, last),
 * intervals with open or closed ends, series of ranges, classifications with child
 * classifications, and value sets. Each object keeps its own copies of the values it is given and
 * deletes them itself. Comparisons on ranges must hold for each element. Iterators hand out values
 * owned by the iterated objects, or, for sequences, by a value pool that the range shares with its
 * iterators. Texts are composed on demand and held as new[] buffers.
 */
#include "pl/range.h"

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>

#include "pl/exception.h"
#include "pl/util.h"
#include "owned_text.h"

namespace pl {
inline namespace rulecore {

namespace {

using detail::duplicate;
using detail::conversionError;

const char* const kIntervalNotIterable = "Ein Interval kann nicht iteriert werden.";

// The new text is copied before the old one is deleted, so a failed allocation leaves the old text
// in place.
void replaceText(char*& held, const std::string& text) {
    char* replacement = duplicate(text.c_str());
    delete[] held;
    held = replacement;
}

[[noreturn]] void invalidArgument(const char* message) {
    throw PlausiException(EXCEPTION_INVALID_ARGUMENT, message);
}

// Whole numbers of the rule language wrap at 64 bits instead of overflowing.
class IntegerSum {
public:
    // Unsigned addition wraps without undefined behaviour, and the cast back gives the
    // two's-complement result. For example, the largest Integer plus 1 gives the smallest.
    void add(Integer term) { total += static_cast<uint64_t>(term); }
    Integer value() const { return static_cast<Integer>(total); }

private:
    uint64_t total = 0;
};

// The unique_ptr releases the iterator on every return path.
std::unique_ptr<ValueIterator> walk(Value* value) {
    return std::unique_ptr<ValueIterator>(value->asRange());
}

} // namespace

// ---- Range -------------------------------------------------------------------------

bool Range::isNil() { return false; }
bool Range::isValid() { return true; }
bool Range::isRange() { return true; }
// conversionError never returns, so no return statement is needed.
const tm* Range::asDate() { conversionError("Eine Reihe kann nicht in einen Datumswert umgewandelt werden."); }
OperatorLevel Range::getOperatorLevel() { return OPERATOR_LEVEL_RANGE; }

// Pairs walk in step against another range; against a scalar every element
// must hold. Each pair goes through the level dispatch of Value.
bool Range::holdsForAllElements(Value* other, bool (Value::*op)(Value*)) {
    std::unique_ptr<ValueIterator> own = walk(this);
    if (other->isRange()) {
        std::unique_ptr<ValueIterator> theirs = walk(other);
        while (own->hasNext() && theirs->hasNext()) {
            Value* x = own->next();
            Value* y = theirs->next();
            if (!(x->*op)(y))
                return false;
        }
        // Ranges of different lengths fail even if every pair holds. For example, [1,2,3] eq [1,2]
        // gives false. Against a scalar, an empty range holds.
        return !own->hasNext() && !theirs->hasNext();
    }
    while (own->hasNext()) {
        Value* x = own->next();
        if (!(x->*op)(other))
            return false;
    }
    return true;
}

bool Range::eqImpl(Value* other) { return holdsForAllElements(other, &Value::eq); }
bool Range::neImpl(Value* other) { return holdsForAllElements(other, &Value::ne); }
bool Range::gtImpl(Value* other) { return holdsForAllElements(other, &Value::gt); }
bool Range::geImpl(Value* other) { return holdsForAllElements(other, &Value::ge); }
bool Range::ltImpl(Value* other) { return holdsForAllElements(other, &Value::lt); }
bool Range::leImpl(Value* other) { return holdsForAllElements(other, &Value::le); }

// ---- SequenceRange -------------------------------------------------------------------

SequenceRange::SequenceRange(Value* first, Value* second, Value* last)
    : first(nullptr), second(nullptr), last(nullptr), text(nullptr),
      valuePool(std::make_shared<SequenceValuePool>()) {
    // This rejects a last value that lies on the other side of second from first. For example, 1,
    // 3..2 and 10, 8..9 both throw.
    if (first->lt(second) && last->lt(second))
        invalidArgument("Ung\374ltige Sequenz: Der letzte Wert ist kleiner als der zweite.");
    if (first->gt(second) && last->gt(second))
        invalidArgument("Ung\374ltige Sequenz: Der letzte Wert ist gr\366sser als der zweite.");
    if (first->eq(second))
        invalidArgument("Ung\374ltige Sequenz: Die Schrittweite ist 0.");
    // The copies wait in unique_ptrs, so a copy that throws frees the earlier ones.
    std::unique_ptr<Value> firstCopy(first->copy());
    std::unique_ptr<Value> secondCopy(second->copy());
    std::unique_ptr<Value> lastCopy(last->copy());
    this->first = firstCopy.release();
    this->second = secondCopy.release();
    this->last = lastCopy.release();
}

SequenceRange::~SequenceRange() {
    delete first;
    delete second;
    delete last;
    delete[] text;
}

const char* SequenceRange::asString() {
    // The text is composed once. For example, 1, 3..9 gives "1, 3..9".
    if (!text) {
        std::string composed = first->asString();
        composed += ", ";
        composed += second->asString();
        composed += "..";
        composed += last->asString();
        replaceText(text, composed);
    }
    return text;
}

// The sums walk the grid without handing out values, so they leave nothing
// in the value pool.
Integer SequenceRange::asInteger() {
    SequenceIterator grid(this);
    IntegerSum sum;
    // 1, 3..9 walks 1, 3, 5, 7, 9 and gives 25. Each number is converted through
    // NumberValue::asInteger.
    while (grid.hasNext())
        sum.add(NumberValue(grid.nextNumber()).asInteger());
    return sum.value();
}

Real SequenceRange::asReal() {
    SequenceIterator grid(this);
    Real sum = 0.0;
    // 1, 1.5..3 gives 1 + 1.5 + 2 + 2.5 + 3 = 10.
    while (grid.hasNext())
        sum += grid.nextNumber();
    return sum;
}

bool SequenceRange::asBool() {
    conversionError("Eine Sequenz kann nicht in einen boolschen Wert umgewandelt werden.");
}

ValueIterator* SequenceRange::asRange() { return new SequenceIterator(this); }
// The copy gets a fresh value pool; it does not share this one.
Value* SequenceRange::copy() { return new SequenceRange(first, second, last); }

bool SequenceRange::containsImpl(Value* other) {
    bool ascending = first->lt(second);
    bool descending = first->gt(second);
    bool inside = (ascending && first->le(other) && other->le(last)) ||
                  (descending && last->le(other) && other->le(first));
    if (!inside)
        return false;
    // For 1, 3..9: other 7 gives steps 3, which lies on the grid; other 6 gives 2.5 against 3 and
    // is rejected.
    Real steps = (other->asReal() - first->asReal()) / (second->asReal() - first->asReal());
    // steps is never negative here, so flooring is truncation, and it stays
    // defined for grids too long for a 64-bit count.
    Real nearest = std::floor(steps + 0.5);
    return Util::compareNumbers(steps, nearest) == 0;
}

// ---- IntervalRange ---------------------------------------------------------------------

IntervalRange::IntervalRange(Value* first, Value* last, IntervalType type)
    : first(nullptr), last(nullptr), type(type), text(nullptr) {
    // first waits in a unique_ptr, so it is freed if copying last throws.
    std::unique_ptr<Value> firstCopy(first->copy());
    this->last = last->copy();
    this->first = firstCopy.release();
}

IntervalRange::~IntervalRange() {
    delete first;
    delete last;
    delete[] text;
}

const char* IntervalRange::asString() {
    if (!text) {
        static const char* const marks[] = {"++", "+-", "-+", "--"};
        // The mark is indexed by the type's value; a type outside 0 to 3 gets no mark.
        const char* mark = type >= 0 && type <= 3 ? marks[type] : "";
        std::string composed = first->asString();
        composed += mark;
        composed += last->asString();
        replaceText(text, composed);
    }
    return text;
}

Integer IntervalRange::asInteger() {
    conversionError("Ein Interval kann nicht in eine ganze Zahl umgewandelt werden.");
}

Real IntervalRange::asReal() {
    conversionError("Ein Interval kann nicht in eine Zahl umgewandelt werden.");
}

bool IntervalRange::asBool() {
    conversionError("Ein Interval kann nicht in einen boolschen Wert umgewandelt werden.");
}

ValueIterator* IntervalRange::asRange() { conversionError(kIntervalNotIterable); }
Value* IntervalRange::copy() { return new IntervalRange(first, last, type); }

bool IntervalRange::containsImpl(Value* other) {
    switch (type) {
    // A right-open interval from 1 to 5 contains 1 but not 5.
    case INTERVAL_CLOSED: return other->ge(first) && other->le(last);
    case INTERVAL_RIGHT_OPEN: return other->ge(first) && other->lt(last);
    case INTERVAL_LEFT_OPEN: return other->gt(first) && other->le(last);
    case INTERVAL_OPEN: return other->gt(first) && other->lt(last);
    }
    // Only a type that none of the cases match reaches this line; it contains nothing.
    return false;
}

// ---- RangeSeries ------------------------------------------------------------------------

RangeSeries::RangeSeries() : text(nullptr) {}

// Takes n Value* arguments and copies each one; the caller keeps its own arguments. If a copy
// throws, the copies made so far are deleted and the exception is passed on.
RangeSeries::RangeSeries(Integer n, ...) : text(nullptr) {
    va_list arguments;
    va_start(arguments, n);
    try {
        for (Integer i = 0; i < n; ++i)
            addRange(va_arg(arguments, Value*));
    } catch (...) {
        va_end(arguments);
        for (Value* member : members)
            delete member;
        throw;
    }
    va_end(arguments);
}

RangeSeries::~RangeSeries() {
    for (Value* member : members)
        delete member;
    delete[] text;
}

void RangeSeries::addRange(Value* range) {
    // The unique_ptr keeps the copy owned if push_back throws.
    std::unique_ptr<Value> member(range->copy());
    members.push_back(member.get());
    member.release();
}

const char* RangeSeries::asString() {
    // The text is rebuilt on each call and replaces the earlier one, so a pointer returned earlier
    // becomes invalid. Elements, not members, are bracketed: a series holding 1, 2..3 gives
    // "[1][2][3]".
    std::unique_ptr<ValueIterator> elements = walk(this);
    std::string composed;
    if (!elements->hasNext()) {
        composed = "'lehre Wertebereichs-Reihe'";
    } else {
        while (elements->hasNext()) {
            composed += "[";
            composed += elements->next()->asString();
            composed += "]";
        }
    }
    replaceText(text, composed);
    return text;
}

Integer RangeSeries::asInteger() {
    std::unique_ptr<ValueIterator> elements = walk(this);
    IntegerSum sum;
    while (elements->hasNext())
        sum.add(elements->next()->asInteger());
    return sum.value();
}

Real RangeSeries::asReal() {
    std::unique_ptr<ValueIterator> elements = walk(this);
    Real sum = 0.0;
    while (elements->hasNext())
        sum += elements->next()->asReal();
    return sum;
}

bool RangeSeries::asBool() {
    std::unique_ptr<ValueIterator> elements = walk(this);
    while (elements->hasNext())
        if (elements->next()->asBool())
            return true;
    return false;
}

ValueIterator* RangeSeries::asRange() {
    std::unique_ptr<IteratorIterator> chain(new IteratorIterator());
    for (Value* member : members)
        chain->addIterator(member->asRange());
    return chain.release();
}

Value* RangeSeries::copy() {
    std::unique_ptr<RangeSeries> series(new RangeSeries());
    for (Value* member : members)
        series->addRange(member);
    return series.release();
}

bool RangeSeries::containsImpl(Value* other) {
    for (Value* member : members)
        if (member->contains(other))
            return true;
    return false;
}

// ---- Classification ------------------------------------------------------------------------

Classification::Classification(Value* code, const char* text) : code(code->copy()), text(nullptr) {
    if (text)
        this->text = duplicate(text);
}

Classification::~Classification() {
    for (Classification* child : children)
        delete child;
    delete code;
    delete[] text;
}

void Classification::addClassification(Classification* child) {
    // The copy of a Classification is a Classification, which makes the cast valid.
    // adoptClassification takes the pointer itself instead of a copy.
    std::unique_ptr<Value> childCopy(child->copy());
    children.push_back(static_cast<Classification*>(childCopy.get()));
    childCopy.release();
}

void Classification::adoptClassification(Classification* child) {
    // Null children are ignored.
    if (!child) return;
    std::unique_ptr<Classification> owned(child);
    children.push_back(owned.get());
    owned.release();
}

bool Classification::isNil() { return code->isNil(); }
bool Classification::isValid() { return code->isValid(); }
bool Classification::isRange() { return false; }
const char* Classification::asString() { return code->asString(); }
Integer Classification::asInteger() { return code->asInteger(); }
Real Classification::asReal() { return code->asReal(); }
bool Classification::asBool() { return code->asBool(); }
const tm* Classification::asDate() { return code->asDate(); }
ValueIterator* Classification::asRange() { return code->asRange(); }
// The operator level is the classification's own, while every comparison goes to the code.
OperatorLevel Classification::getOperatorLevel() { return OPERATOR_LEVEL_CLASSIFICATION; }

Value* Classification::copy() {
    std::unique_ptr<Classification> duplicateEntry(new Classification(code, text));
    for (Classification* child : children)
        duplicateEntry->addClassification(child);
    return duplicateEntry.release();
}

bool Classification::eqImpl(Value* other) { return code->eq(other); }
bool Classification::neImpl(Value* other) { return code->ne(other); }
bool Classification::gtImpl(Value* other) { return code->gt(other); }
bool Classification::geImpl(Value* other) { return code->ge(other); }
bool Classification::ltImpl(Value* other) { return code->lt(other); }
bool Classification::leImpl(Value* other) { return code->le(other); }

bool Classification::containsImpl(Value* other) {
    // A leaf tests its code. A node with children tests only the children, never its own code.
    if (children.empty())
        return code->contains(other);
    for (Classification* child : children)
        if (child->contains(other))
            return true;
    return false;
}

// ---- ValueSet -----------------------------------------------------------------------------------

ValueSet::ValueSet() = default;

ValueSet::~ValueSet() {
    for (Value* value : values)
        delete value;
}

void ValueSet::addValue(Value* value) {
    // The set stores copies, so the caller's values may die before it does.
    std::unique_ptr<Value> stored(value->copy());
    values.push_back(stored.get());
    stored.release();
}

// ---- SequenceIterator -------------------------------------------------------------------------

SequenceIterator::SequenceIterator(SequenceRange* sequence)
    : current(sequence->getFirst()->asReal()), last(sequence->getLast()->asReal()),
      step(sequence->getSecond()->asReal() - sequence->getFirst()->asReal()),
      valuePool(sequence->getValuePool()) {
    // This guards against a zero step in reals, where the walk would never end.
    if (step == 0.0)
        invalidArgument("Schrittweite der Sequenz ist 0.");
}

bool SequenceIterator::hasNext() {
    // Ascending walks go on while current does not exceed last. For example, 1, 3..8 yields 1, 3,
    // 5, 7 and stops at 9.
    return step > 0 ? last >= current : last <= current;
}

// Gives the next number without creating a value; past the end it throws
// EXCEPTION_ITERATION_OVERFLOW.
Real SequenceIterator::nextNumber() {
    if (!hasNext())
        throw PlausiException(EXCEPTION_ITERATION_OVERFLOW, "Iterations\374berlauf.");
    Real number = current;
    current += step;
    return number;
}

Value* SequenceIterator::next() {
    Real number = nextNumber();
    // The value belongs to the shared pool and lives as long as the range or any iterator holding
    // the pool. The pool grows with every call.
    valuePool->push_back(std::make_unique<NumberValue>(number));
    return valuePool->back().get();
}

// ---- IteratorIterator ---------------------------------------------------------------------------

IteratorIterator::IteratorIterator() : front(0) {}

IteratorIterator::~IteratorIterator() {
    // Entries before front have already been deleted and set to null.
    for (size_t i = front; i < chain.size(); ++i)
        delete chain[i];
}

void IteratorIterator::addIterator(ValueIterator* iterator) {
    try {
        chain.push_back(iterator);
    } catch (...) {
        // If push_back fails, the iterator is deleted, so ownership always passes to the chain.
        delete iterator;
        throw;
    }
}

// A member without (further) elements is released as soon as it is met, so
// an empty member does not end the walk early.
bool IteratorIterator::hasNext() {
    while (front < chain.size() && !chain[front]->hasNext()) {
        delete chain[front];
        chain[front++] = nullptr;
    }
    return front < chain.size();
}

Value* IteratorIterator::next() {
    if (!hasNext())
        throw PlausiException(EXCEPTION_ITERATION_OVERFLOW, "Iterations\374berlauf.");
    // Elements come from the first member that still has any.
    return chain[front]->next();
}

} // namespace rulecore
} // namespace pl
