// Values that stand for many values: ranges (sequences, intervals, series),
// value-list entries (Classification), the plain container ValueSet, and the
// iterators over sequences and over chains of iterators.
//
// A range compares element by element: range.eq(v) holds when every element
// equals v (or, when v is a range too, when both walks pair up equal elements
// and end together). Membership is contains().
#pragma once
#include <memory>
#include <vector>
#include "pl/api.h"
#include "pl/types.h"
#include "pl/value.h"

namespace pl {
inline namespace rulecore {

class PL_API Range : public Value {
public:
    bool isNil() override;
    bool isValid() override;
    bool isRange() override;
    // Throws: a range has no date.
    const tm* asDate() override;
    OperatorLevel getOperatorLevel() override;

protected:
    bool eqImpl(Value* other) override;
    bool neImpl(Value* other) override;
    bool gtImpl(Value* other) override;
    bool geImpl(Value* other) override;
    bool ltImpl(Value* other) override;
    bool leImpl(Value* other) override;

private:
    bool holdsForAllElements(Value* other, bool (Value::*op)(Value*));
};

// The numbers a sequence iterator hands out. They must outlive the iterator
// (a caller may keep one after releasing it), so they belong to the pool,
// which the sequence and every iterator over it share; the last of them to go
// releases the numbers.
using SequenceValuePool = std::vector<std::unique_ptr<Value>>;

// first, second .. last; the step is second - first.
class PL_API SequenceRange : public Range {
public:
    // Throws type 9 for a zero step or a last value on the wrong side.
    SequenceRange(Value* first, Value* second, Value* last);
    ~SequenceRange() override;
    SequenceRange(const SequenceRange&) = delete;
    SequenceRange& operator=(const SequenceRange&) = delete;

    Value* getFirst() { return first; }
    Value* getSecond() { return second; }
    Value* getLast() { return last; }
    const std::shared_ptr<SequenceValuePool>& getValuePool() { return valuePool; }

    // "first, second..last"
    const char* asString() override;
    Integer asInteger() override;
    Real asReal() override;
    bool asBool() override;
    ValueIterator* asRange() override;
    Value* copy() override;

protected:
    bool containsImpl(Value* other) override;

private:
    Value* first;
    Value* second;
    Value* last;
    char* text;
    std::shared_ptr<SequenceValuePool> valuePool;
};

enum IntervalType : int32_t {
    INTERVAL_CLOSED = 0,      // first <= v <= last, "++"
    INTERVAL_RIGHT_OPEN = 1,  // first <= v <  last, "+-"
    INTERVAL_LEFT_OPEN = 2,   // first <  v <= last, "-+"
    INTERVAL_OPEN = 3         // first <  v <  last, "--"
};

class PL_API IntervalRange : public Range {
public:
    IntervalRange(Value* first, Value* last, IntervalType type);
    ~IntervalRange() override;
    IntervalRange(const IntervalRange&) = delete;
    IntervalRange& operator=(const IntervalRange&) = delete;

    Value* getFirst() { return first; }
    Value* getLast() { return last; }
    IntervalType getType() { return type; }

    // first + mark + last, as "1++11"
    const char* asString() override;
    Integer asInteger() override;
    Real asReal() override;
    bool asBool() override;
    // Throws: an interval cannot be walked.
    ValueIterator* asRange() override;
    Value* copy() override;

protected:
    bool containsImpl(Value* other) override;

private:
    Value* first;
    Value* last;
    IntervalType type;
    char* text;
};

// An ordered list of member values (ranges or scalars); its elements are the
// elements of its members in order.
class PL_API RangeSeries : public Range {
public:
    RangeSeries();
    // Copies of the first n of the values that follow; n <= 0 gives an empty
    // series. Typed pointers of any value class are converted properly.
    template <class... Values>
    RangeSeries(Integer n, Values*... values) : RangeSeries() {
        Value* given[] = {static_cast<Value*>(values)..., nullptr};
        for (Integer i = 0; i < n && i < static_cast<Integer>(sizeof...(Values)); ++i)
            addRange(given[i]);
    }
    // The same through a C argument list: each argument must be a Value*.
    explicit RangeSeries(Integer n, ...);
    ~RangeSeries() override;
    RangeSeries(const RangeSeries&) = delete;
    RangeSeries& operator=(const RangeSeries&) = delete;

    // Appends a copy.
    void addRange(Value* range);
    Long getNumOfRanges() const { return static_cast<Long>(members.size()); }
    Value* getRange(Long i) { return members[i]; }

    // "[a][b]..." or "'lehre Wertebereichs-Reihe'"; composed anew each call.
    const char* asString() override;
    Integer asInteger() override;
    Real asReal() override;
    bool asBool() override;
    ValueIterator* asRange() override;
    Value* copy() override;

protected:
    bool containsImpl(Value* other) override;

private:
    std::vector<Value*> members;
    char* text;
};

// A value-list entry (code value and text) or a whole value list (an entry
// whose children are the list's entries). Conversions are the code's.
class PL_API Classification : public Value {
public:
    // Copies the code; the text may be NULL.
    Classification(Value* code, const char* text);
    ~Classification() override;
    Classification(const Classification&) = delete;
    Classification& operator=(const Classification&) = delete;

    Value* getCode() { return code; }
    const char* getValue() { return text; }
    // Appends a deep copy; the caller keeps its own object.
    void addClassification(Classification* child);
    // Appends the child itself, which the classification owns from now on:
    // for a list made entry by entry, where the copy would only double the
    // work. A NULL child is ignored.
    void adoptClassification(Classification* child);
    Long getNumOfClassifications() const { return static_cast<Long>(children.size()); }
    Classification* getClassification(Long i) { return children[i]; }

    bool isNil() override;
    bool isValid() override;
    bool isRange() override;
    const char* asString() override;
    Integer asInteger() override;
    Real asReal() override;
    bool asBool() override;
    const tm* asDate() override;
    ValueIterator* asRange() override;
    OperatorLevel getOperatorLevel() override;
    Value* copy() override;

protected:
    bool eqImpl(Value* other) override;
    bool neImpl(Value* other) override;
    bool gtImpl(Value* other) override;
    bool geImpl(Value* other) override;
    bool ltImpl(Value* other) override;
    bool leImpl(Value* other) override;
    // With children: some child contains the value; without: the code does.
    bool containsImpl(Value* other) override;

private:
    Value* code;
    char* text;
    std::vector<Classification*> children;
};

// An ordered list of owned value copies.
class PL_API ValueSet {
public:
    ValueSet();
    ~ValueSet();
    ValueSet(const ValueSet&) = delete;
    ValueSet& operator=(const ValueSet&) = delete;

    // Stores a copy.
    void addValue(Value* value);
    Long getNumOfValues() const { return static_cast<Long>(values.size()); }
    // 0-based, unchecked.
    Value* getValue(Long i) { return values[i]; }

private:
    std::vector<Value*> values;
};

// Walks first, first + step, ... up to last in floating point. The numbers it
// hands out belong to the sequence's value pool (see SequenceValuePool).
class PL_API SequenceIterator : public ValueIterator {
public:
    explicit SequenceIterator(SequenceRange* sequence);
    bool hasNext() override;
    Value* next() override;
    // The next number without making a value of it.
    Real nextNumber();

private:
    Real current;
    Real last;
    Real step;
    std::shared_ptr<SequenceValuePool> valuePool;
};

// Yields the elements of its member iterators one chain after the other.
class PL_API IteratorIterator : public ValueIterator {
public:
    IteratorIterator();
    ~IteratorIterator() override;
    IteratorIterator(const IteratorIterator&) = delete;
    IteratorIterator& operator=(const IteratorIterator&) = delete;

    // Appends; the chain owns the iterator from now on.
    void addIterator(ValueIterator* iterator);
    bool hasNext() override;
    Value* next() override;

private:
    std::vector<ValueIterator*> chain; // front is the member being walked
    size_t front;
};

} // namespace rulecore
} // namespace pl
