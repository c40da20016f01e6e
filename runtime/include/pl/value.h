// Values of the rule language: the abstract Value with its comparison
// dispatch by operator level, the iterator interface, and the seven scalar
// classes.
//
// Comparisons: a.eq(b) asks the operand with the higher operator level (the
// left one on a tie); when b decides it runs the mirrored operation on a
// (gt becomes lt, ge becomes le). So an empty field (InvalidValue) or a text
// that did not convert (InconvertibleValue) decides against every ordinary
// value, and a number compares a text numerically.
//
// Ownership: a value owns everything it holds; asString and asDate results
// stay owned by the value; asRange and copy return new objects owned by the
// caller.
#pragma once
#include <cstddef>
#include <ctime>
#include "pl/api.h"
#include "pl/types.h"

namespace pl {
inline namespace rulecore {

class PL_API PlausiObject {
public:
    virtual ~PlausiObject();

    // Rule code makes values by the thousand per file, and the section that
    // owns them deletes them together when it is left. Small objects come
    // from per-thread lists of free blocks of their size instead of from the
    // general heap, which handles such bursts of frees slowly; the lists keep
    // a bounded number of blocks and are released when the thread ends.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
};

enum OperatorLevel : int32_t {
    OPERATOR_LEVEL_NIL = 0,
    OPERATOR_LEVEL_STRING = 1,
    OPERATOR_LEVEL_BOOL = 2,
    OPERATOR_LEVEL_NUMBER = 3,
    OPERATOR_LEVEL_CLASSIFICATION = 4,
    OPERATOR_LEVEL_DATE = 5,
    OPERATOR_LEVEL_INVALID = 100,
    OPERATOR_LEVEL_RANGE = 101,
    OPERATOR_LEVEL_INCONVERTIBLE = 102
};

class ValueIterator;

class PL_API Value : public PlausiObject {
public:
    virtual bool isNil() = 0;
    virtual bool isValid() = 0;
    virtual bool isRange() = 0;
    virtual const char* asString() = 0;
    virtual Integer asInteger() = 0;
    virtual Real asReal() = 0;
    virtual bool asBool() = 0;
    virtual const tm* asDate() = 0;
    virtual ValueIterator* asRange() = 0;
    virtual OperatorLevel getOperatorLevel() = 0;
    virtual Value* copy() = 0;

    bool eq(Value* other);
    bool ne(Value* other);
    bool gt(Value* other);
    bool ge(Value* other);
    bool lt(Value* other);
    bool le(Value* other);
    // No level dispatch: the left operand always decides.
    bool contains(Value* other);

protected:
    virtual bool eqImpl(Value* other) = 0;
    virtual bool neImpl(Value* other) = 0;
    virtual bool gtImpl(Value* other) = 0;
    virtual bool geImpl(Value* other) = 0;
    virtual bool ltImpl(Value* other) = 0;
    virtual bool leImpl(Value* other) = 0;
    virtual bool containsImpl(Value* other) = 0;
};

class PL_API ValueIterator : public PlausiObject {
public:
    virtual bool hasNext() = 0;
    virtual Value* next() = 0;
};

// Yields the held value itself, once. The value is not owned.
class PL_API SingleValueIterator : public ValueIterator {
public:
    explicit SingleValueIterator(Value* value);
    bool hasNext() override;
    Value* next() override;

private:
    Value* value;
    bool done;
};

// Not initialised: a local variable before its first assignment.
class PL_API NilValue : public Value {
public:
    NilValue();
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
    bool containsImpl(Value* other) override;
};

// Empty: a field that is missing or has no text.
class PL_API InvalidValue : public Value {
public:
    InvalidValue();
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
    bool containsImpl(Value* other) override;

private:
    tm zeroDate;
};

// Present but unusable: a field whose text does not convert to its type.
// Every conversion throws the carried message.
class PL_API InconvertibleValue : public Value {
public:
    // The message becomes "Dieser Wert ist nicht verfügbar: " + reason.
    explicit InconvertibleValue(const char* reason);
    ~InconvertibleValue() override;
    InconvertibleValue(const InconvertibleValue&) = delete;
    InconvertibleValue& operator=(const InconvertibleValue&) = delete;

    const char* getMessage() const { return message; }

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
    bool containsImpl(Value* other) override;

private:
    struct FullMessage {};
    InconvertibleValue(FullMessage, const char* fullMessage);
    [[noreturn]] void fail() const;

    char* message;
};

class PL_API StringValue : public Value {
public:
    // A NULL text becomes the empty text.
    explicit StringValue(const char* text);
    ~StringValue() override;
    StringValue(const StringValue&) = delete;
    StringValue& operator=(const StringValue&) = delete;

    bool isNil() override;
    bool isValid() override;
    bool isRange() override;
    const char* asString() override;
    Integer asInteger() override;
    Real asReal() override;
    // "WAHR" / "FALSCH" in any case.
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
    bool containsImpl(Value* other) override;

private:
    char* text; // shortText or a new[] copy
    tm* date; // held after the first successful parse
    char shortText[24];
};

class PL_API BoolValue : public Value {
public:
    explicit BoolValue(bool flag);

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
    bool containsImpl(Value* other) override;

private:
    bool flag;
};

// A number known from the start, or a text parsed on first need. A number
// made from a text returns that text from asString, as written.
class PL_API NumberValue : public Value {
public:
    explicit NumberValue(Real number);
    // Whole-number overloads keep NumberValue(0) and NumberValue(someLong)
    // from being ambiguous with the text constructor.
    explicit NumberValue(int number);
    explicit NumberValue(Integer number);
    // A NULL text becomes "0".
    explicit NumberValue(const char* text);
    ~NumberValue() override;
    NumberValue(const NumberValue&) = delete;
    NumberValue& operator=(const NumberValue&) = delete;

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
    bool containsImpl(Value* other) override;

private:
    void initializeIfNessesary();
    Long compareWith(Value* other);

    Real number;
    char* text; // shortText or a new[] copy
    bool known;
    char shortText[24];
};

// A date known from the start, or a text parsed on first need; the text of a
// known date is formatted on first need. A NULL mask means "TT.MM.JJJJ".
class PL_API DateValue : public Value {
public:
    DateValue(const tm* date, const char* mask);
    DateValue(const char* text, const char* mask);
    ~DateValue() override;
    DateValue(const DateValue&) = delete;
    DateValue& operator=(const DateValue&) = delete;

    // May be NULL.
    const char* getMask() const { return mask; }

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
    bool containsImpl(Value* other) override;

private:
    tm* date;
    char* text; // NULL, shortText or a new[] copy
    char* mask; // NULL, shortMask or a new[] copy
    char shortText[16];
    char shortMask[16];
};

} // namespace rulecore
} // namespace pl
