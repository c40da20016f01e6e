/*
 * Defines the runtime value kinds (nil, invalid, inconvertible, string, boolean, number, date)
 * behind the abstract Value interface, and routes every PlausiObject allocation through the block
 * allocator. Each kind converts itself to text, integer, real, boolean, date or a range, or raises
 * conversionError when it cannot. The comparison entry points on Value pick which operand judges
 * by comparing operator levels, then call that operand's Impl method, mirrored where needed.
 * String, number and date values fill parsed or formatted forms on first use and keep them until
 * destruction, so later conversions reuse them.
 */
#include "pl/value.h"

#include <cmath>
#include <cstring>
#include <strings.h>

#include "pl/exception.h"
#include "pl/util.h"
#include "blocks.h"
#include "owned_text.h"

namespace pl {
// Being an inline namespace, the types here are reachable both as pl::X and as pl::rulecore::X.
inline namespace rulecore {

namespace {

using detail::duplicate;
using detail::conversionError;
using detail::holdText;
using detail::releaseText;

const char* const kNotInitialised = "Wert ist nicht initialisiert.";
// Prefix that InconvertibleValue puts in front of every reason it is given.
const char* const kNotAvailable = "Dieser Wert ist nicht verf\374gbar: ";

// Only the six fields the runtime uses; the rest stay zero.
tm* copyDate(const tm* date) {
    tm* copy = new tm();
    copy->tm_sec = date->tm_sec;
    copy->tm_min = date->tm_min;
    copy->tm_hour = date->tm_hour;
    copy->tm_mday = date->tm_mday;
    copy->tm_mon = date->tm_mon;
    copy->tm_year = date->tm_year;
    return copy;
}

// Parsing starts from a zeroed tm, so any field stringToDate leaves untouched is zero in the copy.
tm* parseDate(const char* text, const char* mask) {
    tm parsed{};
    Util::stringToDate(&parsed, text, mask);
    return copyDate(&parsed);
}

} // namespace

PlausiObject::~PlausiObject() = default;

// Every PlausiObject and derived value is carved by allocateBlock rather than the global heap, so
// it must be freed through the matching operator delete below.
void* PlausiObject::operator new(std::size_t size) { return detail::allocateBlock(size); }

// The sized form hands releaseBlock the object size, matching the size allocateBlock was given.
void PlausiObject::operator delete(void* block, std::size_t size) noexcept {
    detail::releaseBlock(block, size);
}

// ---- dispatch -------------------------------------------------------------------

bool Value::eq(Value* other) {
    // The operand with the higher operator level judges; on a tie the receiver does. Equality is
    // symmetric, so the roles can simply swap.
    if (getOperatorLevel() < other->getOperatorLevel())
        return other->eqImpl(this);
    return eqImpl(other);
}

bool Value::ne(Value* other) {
    if (getOperatorLevel() < other->getOperatorLevel())
        return other->neImpl(this);
    return neImpl(other);
}

// When the other operand judges, the question is mirrored: a.gt(b) becomes b.ltImpl(a), since a >
// b means b < a.
bool Value::gt(Value* other) {
    if (getOperatorLevel() < other->getOperatorLevel())
        return other->ltImpl(this);
    return gtImpl(other);
}

// a >= b is asked as b <= a when b has the higher level.
bool Value::ge(Value* other) {
    if (getOperatorLevel() < other->getOperatorLevel())
        return other->leImpl(this);
    return geImpl(other);
}

// a < b is asked as b > a when b has the higher level.
bool Value::lt(Value* other) {
    if (getOperatorLevel() < other->getOperatorLevel())
        return other->gtImpl(this);
    return ltImpl(other);
}

// a <= b is asked as b >= a when b has the higher level.
bool Value::le(Value* other) {
    if (getOperatorLevel() < other->getOperatorLevel())
        return other->geImpl(this);
    return leImpl(other);
}

// Not dispatched by level: the receiver is always the container that decides.
bool Value::contains(Value* other) {
    return containsImpl(other);
}

// ---- SingleValueIterator ------------------------------------------------------------

SingleValueIterator::SingleValueIterator(Value* value) : value(value), done(false) {}

bool SingleValueIterator::hasNext() {
    return !done;
}

// Yields the wrapped value exactly once; a second call after hasNext turned false throws
// EXCEPTION_ITERATION_OVERFLOW.
Value* SingleValueIterator::next() {
    if (done)
        throw PlausiException(EXCEPTION_ITERATION_OVERFLOW, "Iterations\374berlauf.");
    done = true;
    return value;
}

// ---- NilValue -------------------------------------------------------------------------

NilValue::NilValue() = default;
// A nil counts as valid but not as a range; every conversion raises conversionError.
bool NilValue::isNil() { return true; }
bool NilValue::isValid() { return true; }
bool NilValue::isRange() { return false; }
const char* NilValue::asString() { conversionError(kNotInitialised); }
Integer NilValue::asInteger() { conversionError(kNotInitialised); }
Real NilValue::asReal() { conversionError(kNotInitialised); }
bool NilValue::asBool() { conversionError(kNotInitialised); }
const tm* NilValue::asDate() { conversionError(kNotInitialised); }
ValueIterator* NilValue::asRange() { conversionError(kNotInitialised); }
OperatorLevel NilValue::getOperatorLevel() { return OPERATOR_LEVEL_NIL; }
Value* NilValue::copy() { return new NilValue(); }
// Every comparison is false, ne included, so a nil is neither equal nor unequal to anything when
// it judges.
bool NilValue::eqImpl(Value*) { return false; }
bool NilValue::neImpl(Value*) { return false; }
bool NilValue::gtImpl(Value*) { return false; }
bool NilValue::geImpl(Value*) { return false; }
bool NilValue::ltImpl(Value*) { return false; }
bool NilValue::leImpl(Value*) { return false; }
bool NilValue::containsImpl(Value*) { return false; }

// ---- InvalidValue ----------------------------------------------------------------------

InvalidValue::InvalidValue() : zeroDate() {}
// An invalid value converts silently to neutral results: empty text, 0, 0.0, false and a zeroed
// member date.
bool InvalidValue::isNil() { return false; }
bool InvalidValue::isValid() { return false; }
bool InvalidValue::isRange() { return false; }
const char* InvalidValue::asString() { return ""; }
Integer InvalidValue::asInteger() { return 0; }
Real InvalidValue::asReal() { return 0.0; }
bool InvalidValue::asBool() { return false; }
const tm* InvalidValue::asDate() { return &zeroDate; }
ValueIterator* InvalidValue::asRange() { return new SingleValueIterator(this); }
OperatorLevel InvalidValue::getOperatorLevel() { return OPERATOR_LEVEL_INVALID; }
Value* InvalidValue::copy() { return new InvalidValue(); }
// Equal to anything that is not valid, for example another InvalidValue or an InconvertibleValue;
// unequal to every valid value. Orderings are always false.
bool InvalidValue::eqImpl(Value* other) { return !other->isValid(); }
bool InvalidValue::neImpl(Value* other) { return other->isValid(); }
bool InvalidValue::gtImpl(Value*) { return false; }
bool InvalidValue::geImpl(Value*) { return false; }
bool InvalidValue::ltImpl(Value*) { return false; }
bool InvalidValue::leImpl(Value*) { return false; }
bool InvalidValue::containsImpl(Value* other) { return eqImpl(other); }

// ---- InconvertibleValue -----------------------------------------------------------------

InconvertibleValue::InconvertibleValue(const char* reason) : message(nullptr) {
    const char* detail = reason ? reason : "Keine weiteren Informationen.";
    size_t prefixLength = std::strlen(kNotAvailable);
    size_t detailLength = std::strlen(detail);
    message = new char[prefixLength + detailLength + 1];
    std::memcpy(message, kNotAvailable, prefixLength);
    std::memcpy(message + prefixLength, detail, detailLength + 1);
}

// A copy carries the message as it stands, without a second prefix.
InconvertibleValue::InconvertibleValue(FullMessage, const char* fullMessage) : message(duplicate(fullMessage)) {}

// The message array is owned by this value, whichever constructor built it.
InconvertibleValue::~InconvertibleValue() {
    delete[] message;
}

void InconvertibleValue::fail() const {
    conversionError(message);
}

// Reports nil yet not valid, so DateValue's equality guard rejects it before asking for its date.
bool InconvertibleValue::isNil() { return true; }
bool InconvertibleValue::isValid() { return false; }
bool InconvertibleValue::isRange() { return false; }
const char* InconvertibleValue::asString() { fail(); }
Integer InconvertibleValue::asInteger() { fail(); }
Real InconvertibleValue::asReal() { fail(); }
bool InconvertibleValue::asBool() { fail(); }
const tm* InconvertibleValue::asDate() { fail(); }
ValueIterator* InconvertibleValue::asRange() { fail(); }
OperatorLevel InconvertibleValue::getOperatorLevel() { return OPERATOR_LEVEL_INCONVERTIBLE; }
// Uses the FullMessage constructor, so the copy's text is not given the prefix a second time.
Value* InconvertibleValue::copy() { return new InconvertibleValue(FullMessage(), message); }
// Never equal, always unequal, never ordered; every conversion throws with the stored message.
bool InconvertibleValue::eqImpl(Value*) { return false; }
bool InconvertibleValue::neImpl(Value*) { return true; }
bool InconvertibleValue::gtImpl(Value*) { return false; }
bool InconvertibleValue::geImpl(Value*) { return false; }
bool InconvertibleValue::ltImpl(Value*) { return false; }
bool InconvertibleValue::leImpl(Value*) { return false; }
bool InconvertibleValue::containsImpl(Value* other) { return eqImpl(other); }

// ---- StringValue ---------------------------------------------------------------------------

StringValue::StringValue(const char* text) : text(holdText(text ? text : "", shortText)), date(nullptr) {}

StringValue::~StringValue() {
    releaseText(text, shortText);
    delete date;
}

bool StringValue::isNil() { return false; }
bool StringValue::isValid() { return true; }
bool StringValue::isRange() { return false; }
const char* StringValue::asString() { return text; }
Integer StringValue::asInteger() { return Util::stringToInteger(text, nullptr); }
Real StringValue::asReal() { return Util::stringToReal(text, nullptr); }

// Only "WAHR" and "FALSCH" in any letter case are accepted, the same words BoolValue::asString
// produces; anything else throws.
bool StringValue::asBool() {
    if (strcasecmp(text, "WAHR") == 0)
        return true;
    if (strcasecmp(text, "FALSCH") == 0)
        return false;
    conversionError("Konnte nicht in einen boolschen Wert umgewandelt werden.");
}

// Parsed once with no mask and cached; the destructor frees the cached date.
const tm* StringValue::asDate() {
    if (!date)
        date = parseDate(text, nullptr);
    return date;
}

ValueIterator* StringValue::asRange() { return new SingleValueIterator(this); }
OperatorLevel StringValue::getOperatorLevel() { return OPERATOR_LEVEL_STRING; }
// The copy carries the text only; its date is parsed again on demand.
Value* StringValue::copy() { return new StringValue(text); }
// strcmp orders by unsigned bytes, so "a" sorts before "ä".
bool StringValue::eqImpl(Value* other) { return std::strcmp(text, other->asString()) == 0; }
// All orderings compare against the other operand's asString, so a nil or inconvertible other
// throws from its conversion instead of yielding false.
bool StringValue::neImpl(Value* other) { return std::strcmp(text, other->asString()) != 0; }
bool StringValue::gtImpl(Value* other) { return std::strcmp(text, other->asString()) > 0; }
bool StringValue::geImpl(Value* other) { return std::strcmp(text, other->asString()) >= 0; }
bool StringValue::ltImpl(Value* other) { return std::strcmp(text, other->asString()) < 0; }
bool StringValue::leImpl(Value* other) { return std::strcmp(text, other->asString()) <= 0; }
bool StringValue::containsImpl(Value* other) { return eqImpl(other); }

// ---- BoolValue --------------------------------------------------------------------------------

BoolValue::BoolValue(bool flag) : flag(flag) {}
bool BoolValue::isNil() { return false; }
bool BoolValue::isValid() { return true; }
bool BoolValue::isRange() { return false; }
// Produces exactly the words StringValue::asBool accepts, so a boolean survives a round trip
// through text.
const char* BoolValue::asString() { return flag ? "WAHR" : "FALSCH"; }
Integer BoolValue::asInteger() { return flag ? 1 : 0; }
Real BoolValue::asReal() { return flag ? 1.0 : 0.0; }
bool BoolValue::asBool() { return flag; }
const tm* BoolValue::asDate() {
    conversionError("Ein boolscher Wert kann nicht in einen Datumswert umgewandelt werden.");
}
ValueIterator* BoolValue::asRange() { return new SingleValueIterator(this); }
OperatorLevel BoolValue::getOperatorLevel() { return OPERATOR_LEVEL_BOOL; }
Value* BoolValue::copy() { return new BoolValue(flag); }
// Compares through other->asBool: a NumberValue of 1.0 equals true, any other number equals false.
// Orderings of booleans are always false.
bool BoolValue::eqImpl(Value* other) { return flag == other->asBool(); }
bool BoolValue::neImpl(Value* other) { return flag != other->asBool(); }
bool BoolValue::gtImpl(Value*) { return false; }
bool BoolValue::geImpl(Value*) { return false; }
bool BoolValue::ltImpl(Value*) { return false; }
bool BoolValue::leImpl(Value*) { return false; }
bool BoolValue::containsImpl(Value* other) { return eqImpl(other); }

// ---- NumberValue ------------------------------------------------------------------------------

NumberValue::NumberValue(Real number) : number(number), text(nullptr), known(true) {}
// The numeric constructors know the number at once; the text constructor below defers parsing and
// treats a null text as "0".
NumberValue::NumberValue(int number) : number(number), text(nullptr), known(true) {}
NumberValue::NumberValue(Integer number) : number(static_cast<Real>(number)), text(nullptr), known(true) {}
NumberValue::NumberValue(const char* text) : number(0.0), text(holdText(text ? text : "0", shortText)), known(false) {}

NumberValue::~NumberValue() {
    releaseText(text, shortText);
}

// Parses the held text at most once; after that known stays true and number is authoritative.
void NumberValue::initializeIfNessesary() {
    if (!known) {
        number = Util::stringToReal(text, nullptr);
        known = true;
    }
}

bool NumberValue::isNil() { return false; }
bool NumberValue::isValid() { return true; }
bool NumberValue::isRange() { return false; }

// For a value built from text this returns that text unchanged, so "1.50" stays "1.50"; only
// numeric constructions format, once, into a 40-byte buffer and cache the result.
const char* NumberValue::asString() {
    if (!text) {
        char buffer[40];
        Util::realToString(buffer, number);
        text = holdText(buffer, shortText);
    }
    return text;
}

Integer NumberValue::asInteger() {
    initializeIfNessesary();
    // Truncation toward zero; out-of-range numbers saturate instead of
    // invoking an undefined conversion.
    if (std::isnan(number))
        return 0;
    // The literal rounds to 2^63 as a double, so this catches 2^63 and above; every smaller finite
    // value fits the cast below.
    if (number >= 9223372036854775807.0)
        return INT64_MAX;
    if (number <= -9223372036854775808.0)
        return INT64_MIN;
    return static_cast<Integer>(number);
}

Real NumberValue::asReal() {
    initializeIfNessesary();
    return number;
}

// Only exactly 1.0 is true; 0.5 and 2.0 are both false.
bool NumberValue::asBool() {
    initializeIfNessesary();
    return number == 1.0;
}

const tm* NumberValue::asDate() {
    conversionError("Eine Zahl kann nicht in einen Datumswert umgewandelt werden.");
}

ValueIterator* NumberValue::asRange() { return new SingleValueIterator(this); }
OperatorLevel NumberValue::getOperatorLevel() { return OPERATOR_LEVEL_NUMBER; }

// The copy keeps the parsed number, not the original text, so its asString may format differently.
Value* NumberValue::copy() {
    initializeIfNessesary();
    return new NumberValue(number);
}

// Unlike eqImpl, no exception is caught here, so ordering a number against a non-convertible value
// throws.
Long NumberValue::compareWith(Value* other) {
    Real own = asReal();
    return Util::compareNumbers(own, other->asReal());
}

bool NumberValue::eqImpl(Value* other) {
    Real own = asReal();
    // Something that is no number is simply unequal to every number.
    try {
        return Util::compareNumbers(own, other->asReal()) == 0;
    } catch (PlausiException&) {
        return false;
    }
}

// Defined as the negation of eqImpl, so anything that cannot be read as a number counts as
// unequal.
bool NumberValue::neImpl(Value* other) { return !eqImpl(other); }
bool NumberValue::gtImpl(Value* other) { return compareWith(other) > 0; }
bool NumberValue::geImpl(Value* other) { return compareWith(other) >= 0; }
bool NumberValue::ltImpl(Value* other) { return compareWith(other) < 0; }
bool NumberValue::leImpl(Value* other) { return compareWith(other) <= 0; }
bool NumberValue::containsImpl(Value* other) { return eqImpl(other); }

// ---- DateValue ------------------------------------------------------------------------------------

DateValue::DateValue(const tm* date, const char* mask)
    : date(date ? copyDate(date) : nullptr), text(nullptr), mask(mask ? holdText(mask, shortMask) : nullptr) {
    // A null date is replaced by a zeroed tm, so asDate never falls back to parsing a null text.
    if (!this->date)
        this->date = new tm();
}

// Keeps the text and mask and leaves parsing to asDate.
DateValue::DateValue(const char* text, const char* mask)
    : date(nullptr), text(text ? holdText(text, shortText) : nullptr),
      mask(mask ? holdText(mask, shortMask) : nullptr) {}

// Owns the date, the text and the mask, whichever constructor filled them.
DateValue::~DateValue() {
    delete date;
    releaseText(text, shortText);
    releaseText(mask, shortMask);
}

bool DateValue::isNil() { return false; }
bool DateValue::isValid() { return true; }
bool DateValue::isRange() { return false; }

const char* DateValue::asString() {
    if (!text) {
        const tm* known = asDate();
        // Every mask character may turn into a full year: size for that.
        size_t size = 11 * std::strlen(mask ? mask : "TT.MM.JJJJ") + 64;
        char* buffer = new char[size];
        Util::dateToString(buffer, known, mask);
        text = buffer;
    }
    return text;
}

Integer DateValue::asInteger() {
    conversionError("Ein Datum kann nicht in eine ganze Zahl konvertiert werden.");
}

Real DateValue::asReal() {
    conversionError("Ein Datum kann nicht in eine Zahl konvertiert werden.");
}

bool DateValue::asBool() {
    conversionError("Ein Datum kann nicht in einen boolschen Wert konvertiert werden.");
}

// Parses the held text with the held mask on first use, then reuses the cached date.
const tm* DateValue::asDate() {
    if (!date)
        date = parseDate(text, mask);
    return date;
}

ValueIterator* DateValue::asRange() { return new SingleValueIterator(this); }
OperatorLevel DateValue::getOperatorLevel() { return OPERATOR_LEVEL_DATE; }
// The copy gets the parsed date and the mask; the text is formatted again on demand.
Value* DateValue::copy() { return new DateValue(asDate(), mask); }

bool DateValue::eqImpl(Value* other) {
    // Nil and invalid operands are rejected before their asDate could throw or supply a zeroed
    // date that might compare equal.
    if (other->isNil() || !other->isValid())
        return false;
    return Util::compareDate(asDate(), other->asDate()) == 0;
}

bool DateValue::neImpl(Value* other) {
    if (other->isNil() || !other->isValid())
        return true;
    return Util::compareDate(asDate(), other->asDate()) != 0;
}

// Orderings have no guard: an operand without a date, such as a number, raises conversionError
// from its asDate.
bool DateValue::gtImpl(Value* other) { return Util::compareDate(asDate(), other->asDate()) > 0; }
bool DateValue::geImpl(Value* other) { return Util::compareDate(asDate(), other->asDate()) >= 0; }
bool DateValue::ltImpl(Value* other) { return Util::compareDate(asDate(), other->asDate()) < 0; }
bool DateValue::leImpl(Value* other) { return Util::compareDate(asDate(), other->asDate()) <= 0; }
bool DateValue::containsImpl(Value* other) { return eqImpl(other); }

} // namespace rulecore
} // namespace pl
