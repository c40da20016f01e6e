// The rule language's operations on values: comparisons, the type test, texts,
// arithmetic, conversions, random numbers and maxima. The date operations
// live in functions_dates.cpp.
#include "pl/functions.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "pl/array.h"
#include "pl/context.h"
#include "pl/exception.h"
#include "pl/field.h"
#include "pl/random.h"
#include "pl/regex.h"
#include "pl/util.h"
#include "pl/value.h"

namespace pl {
inline namespace rulecore {

namespace {

const char* const kDivisionByZero = "Division durch 0.";

// A value takes part in the arithmetic below only when present, not nil and valid; the functions
// treat anything else as missing.
bool isUsable(Value* v)
{
    return v && !v->isNil() && v->isValid();
}

// An absent argument reads as the empty text.
std::string textOf(Value* v)
{
    return v ? std::string(v->asString()) : std::string();
}

// Truncation toward zero: a number outside the 64-bit range, or NaN, gives
// the smallest 64-bit number (as x86-64's conversion instruction does)
// instead of undefined behaviour, so the rule results stay what they are.
Integer truncateToInteger(Real x)
{
    // 9223372036854775808.0 is 2^63: anything at or above it, or below -2^63, does not fit, while
    // -2^63 itself fits and is converted.
    if (std::isnan(x) || x >= 9223372036854775808.0 || x < -9223372036854775808.0)
        return std::numeric_limits<Integer>::min();
    return static_cast<Integer>(x);
}

Real randomFraction()
{
    // A fraction of random::kMax; where next() returns kMax the result is 1.
    return static_cast<Real>(random::next()) / random::kMax;
}

// i = r * n truncated, at most n - 1.
Long randomIndex(Long n)
{
    Long i = static_cast<Long>(randomFraction() * n);
    // With n = 5, a fraction of 1 gives 5, clamped to 4; a fraction of 0.5 gives 2.
    return i < n ? i : n - 1;
}

Value* maximumOf(RuntimeContext* ctx, ValueIterator* it)
{
    Value* best = nullptr;
    Real bestNumber = 0;
    while (it->hasNext()) {
        Value* v = it->next();
        const Real x = v->asReal();
        // Only a strictly greater number by Util::compareNumbers replaces the best, so ties keep
        // the first; best stays null on an empty iterator, which yields an invalid value.
        if (!best || Util::compareNumbers(x, bestNumber) > 0) {
            best = v;
            bestNumber = x;
        }
    }
    return best ? best : ctx->createInvalidValue();
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// --- comparison, membership, logic, type test -------------------------------

Value* Functions::eq(RuntimeContext* ctx, Value* a, Value* b) { return ctx->createBoolValue(a->eq(b)); }
// Each comparison is delegated to the left value's own method, so a's type decides how b is
// compared.
Value* Functions::ne(RuntimeContext* ctx, Value* a, Value* b) { return ctx->createBoolValue(a->ne(b)); }
Value* Functions::gt(RuntimeContext* ctx, Value* a, Value* b) { return ctx->createBoolValue(a->gt(b)); }
Value* Functions::ge(RuntimeContext* ctx, Value* a, Value* b) { return ctx->createBoolValue(a->ge(b)); }
Value* Functions::lt(RuntimeContext* ctx, Value* a, Value* b) { return ctx->createBoolValue(a->lt(b)); }
Value* Functions::le(RuntimeContext* ctx, Value* a, Value* b) { return ctx->createBoolValue(a->le(b)); }
Value* Functions::contains(RuntimeContext* ctx, Value* a, Value* b) { return ctx->createBoolValue(a->contains(b)); }

Value* Functions::not_(RuntimeContext* ctx, Value* a)
{
    return ctx->createBoolValue(!a->asBool());
}

Value* Functions::isTypeConform(RuntimeContext* ctx, Value* value, FieldType type, const char* mask)
{
    return ctx->createBoolValue(conformsToType(value, type, mask));
}

bool Functions::conformsToType(Value* value, FieldType type, const char* mask)
{
    // An invalid value that is not nil conforms to every type; an invalid nil value conforms to
    // none.
    if (!value->isValid())
        return !value->isNil();
    bool conform = true;
    // Each case only tries the conversion and drops its result; a conversion exception means not
    // conform, other exceptions propagate, and an unlisted type does not conform.
    try {
        switch (type) {
        case FT_TEXT:
            Util::stringToString(value->asString(), mask);
            break;
        case FT_BOOL:
            value->asBool();
            break;
        case FT_INTEGER:
            Util::stringToInteger(value->asString(), mask);
            break;
        case FT_DECIMAL:
            Util::stringToReal(value->asString(), mask);
            break;
        case FT_DATE: {
            // scratch only receives the parsed date and is then thrown away.
            tm scratch{};
            Util::stringToDate(&scratch, value->asString(), mask);
            break;
        }
        case FT_CODE:
            value->asString();
            break;
        default:
            conform = false;
            break;
        }
    } catch (const PlausiException& e) {
        if (e.getType() != EXCEPTION_CONVERSION)
            throw;
        conform = false;
    }
    return conform;
}

// --- text ------------------------------------------------------------------

Value* Functions::WERTLAENGE(RuntimeContext* ctx, Value* a)
{
    // Counts chars as strlen does; an absent argument gives 0.
    const size_t length = a ? std::strlen(a->asString()) : 0;
    return ctx->createNumberValue(static_cast<Real>(length));
}

Value* Functions::TEIL(RuntimeContext* ctx, Value* text, Value* start, Value* length)
{
    if (!text)
        throw PlausiException(EXCEPTION_CONVERSION, "Die Zeichenkette kann nur aus einer Zeichenkette ausgelesen werden.");
    if (!start)
        throw PlausiException(EXCEPTION_INVALID_ARGUMENT, "Der Startindex ist ung\374ltig.");
    if (!length)
        throw PlausiException(EXCEPTION_INVALID_ARGUMENT, "Die L\344nge ist ung\374ltig.");
    const std::string s = text->asString();
    // start is 1-based: TEIL("Hallo", 2, 3) gives first 1 and takes "all". A start of 0 or below
    // is clamped to the first character, and a length of 0 or less, or one past the end, takes the
    // rest.
    const Integer first = start->asInteger() - 1;
    const Integer count = length->asInteger();
    const Integer size = static_cast<Integer>(s.size());
    const Integer from = first < 0 ? 0 : first;
    // A start past the end gives the empty text.
    if (from >= size)
        return ctx->createStringValue("");
    const Integer rest = size - from;
    const Integer take = (count <= 0 || count > rest) ? rest : count;
    return ctx->createStringValue(s.substr(static_cast<size_t>(from), static_cast<size_t>(take)).c_str());
}

Value* Functions::KONKATENIEREN(RuntimeContext* ctx, Value* a, Value* b)
{
    const std::string joined = textOf(a) + textOf(b);
    return ctx->createStringValue(joined.c_str());
}

Value* Functions::BEGINNT_MIT(RuntimeContext* ctx, Value* a, Value* b)
{
    // A missing argument is false; an empty prefix matches any text.
    if (!a || !b)
        return ctx->createBoolValue(false);
    const std::string text = a->asString();
    const std::string prefix = b->asString();
    const bool starts = prefix.size() <= text.size() && text.compare(0, prefix.size(), prefix) == 0;
    return ctx->createBoolValue(starts);
}

Value* Functions::ENDET_AUF(RuntimeContext* ctx, Value* a, Value* b)
{
    if (!a || !b)
        return ctx->createBoolValue(false);
    const std::string text = a->asString();
    const std::string suffix = b->asString();
    // The size test comes first so that text.size() - suffix.size() cannot wrap around.
    const bool ends = suffix.size() <= text.size()
        && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
    return ctx->createBoolValue(ends);
}

namespace {

// Case changes touch A-Z and the umlauts Ä, Ö, Ü, which lie 0x20 below their
// small forms in Latin-1 just as the ASCII letters do; ß has no capital and
// stays.
bool isSmallLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || c == 0xE4 || c == 0xF6 || c == 0xFC;
}

bool isCapitalLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || c == 0xC4 || c == 0xD6 || c == 0xDC;
}

Value* changeCase(RuntimeContext* ctx, Value* a, bool toCapitals)
{
    // Unusable values come back unchanged, as the same object and not as a new value.
    if (!isUsable(a))
        return a;
    std::string s = a->asString();
    for (char& c : s) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Each byte is shifted by 0x20 in place: 'a' (0x61) becomes 'A' (0x41).
        if (toCapitals && isSmallLetter(u))
            c = static_cast<char>(u - 0x20);
        else if (!toCapitals && isCapitalLetter(u))
            c = static_cast<char>(u + 0x20);
    }
    return ctx->createStringValue(s.c_str());
}

} // namespace

Value* Functions::GROSSBUCHSTABEN(RuntimeContext* ctx, Value* a)
{
    return changeCase(ctx, a, true);
}

Value* Functions::KLEINBUCHSTABEN(RuntimeContext* ctx, Value* a)
{
    return changeCase(ctx, a, false);
}

Value* Functions::NUMERISCH(RuntimeContext* ctx, Value* a)
{
    // An absent argument and the empty text both count as numeric, since the loop then never
    // clears digits; only 0 to 9 count, so a sign or a decimal point makes the result false.
    bool digits = true;
    if (a)
        for (const char* p = a->asString(); *p && digits; ++p)
            digits = isDigit(*p);
    return ctx->createBoolValue(digits);
}

Value* Functions::ERSETZEN(RuntimeContext* ctx, Value* text, Value* search, Value* replacement)
{
    const std::string t = textOf(text);
    const std::string s = textOf(search);
    // With an empty search text every position would match and i would not advance, so the text
    // comes back as it is. The scan goes left to right without overlap: replacing "aa" in "aaa" by
    // "b" gives "ba".
    if (t.empty() || s.empty())
        return ctx->createStringValue(t.c_str());
    const std::string r = textOf(replacement);
    std::string result;
    size_t i = 0;
    while (i < t.size()) {
        // compare clamps the length at the text's end, so a partial match there does not count.
        if (t.compare(i, s.size(), s) == 0) {
            result += r;
            i += s.size();
        } else {
            result += t[i++];
        }
    }
    return ctx->createStringValue(result.c_str());
}

Value* Functions::HAT_FORMAT(RuntimeContext* ctx, Value* pattern, Value* subject)
{
    // A missing, nil or invalid pattern or subject is false; otherwise the pattern must match the
    // whole subject.
    if (!isUsable(pattern) || !isUsable(subject))
        return ctx->createBoolValue(false);
    return ctx->createBoolValue(regex::matchesWhole(pattern->asString(), subject->asString()));
}

// --- arithmetic --------------------------------------------------------------

Value* Functions::plus(RuntimeContext* ctx, Value* a, Value* b)
{
    // Addition treats an unusable side as absent: the other side is returned as the same object,
    // and only when both are unusable is the result invalid.
    if (!isUsable(a))
        return isUsable(b) ? b : ctx->createInvalidValue();
    if (!isUsable(b))
        return a;
    const Real sum = a->asReal() + b->asReal();
    return ctx->createNumberValue(sum);
}

Value* Functions::minus(RuntimeContext* ctx, Value* a, Value* b)
{
    // Subtraction from an unusable a negates b, so minus(nothing, 3) gives -3; an unusable b
    // returns a itself.
    if (!isUsable(a)) {
        if (!isUsable(b))
            return ctx->createInvalidValue();
        const Real negated = -b->asReal();
        return ctx->createNumberValue(negated);
    }
    if (!isUsable(b))
        return a;
    const Real difference = a->asReal() - b->asReal();
    return ctx->createNumberValue(difference);
}

Value* Functions::mult(RuntimeContext* ctx, Value* a, Value* b)
{
    // Unlike plus and minus, one unusable factor makes the product invalid.
    if (!isUsable(a) || !isUsable(b))
        return ctx->createInvalidValue();
    const Real product = a->asReal() * b->asReal();
    return ctx->createNumberValue(product);
}

namespace {

// b is no divisor when it is not usable or equals 0 within the tolerance of
// the runtime's number comparison.
void requireDivisor(Value* b)
{
    NumberValue zero(0.0);
    if (!isUsable(b) || b->eq(&zero))
        throw PlausiException(EXCEPTION_DIVISION_BY_ZERO, kDivisionByZero);
}

} // namespace

Value* Functions::div(RuntimeContext* ctx, Value* a, Value* b)
{
    // The divisor test comes first, so an unusable or zero b throws even when a is unusable.
    requireDivisor(b);
    if (!isUsable(a))
        return ctx->createInvalidValue();
    const Real quotient = a->asReal() / b->asReal();
    return ctx->createNumberValue(quotient);
}

Value* Functions::neg(RuntimeContext* ctx, Value* a)
{
    if (!isUsable(a))
        return ctx->createInvalidValue();
    const Real negated = -a->asReal();
    return ctx->createNumberValue(negated);
}

Value* Functions::EXPONENT(RuntimeContext* ctx, Value* a, Value* b)
{
    if (!isUsable(a) || !isUsable(b))
        return ctx->createInvalidValue();
    const Real power = std::pow(a->asReal(), b->asReal());
    return ctx->createNumberValue(power);
}

Value* Functions::MODULO(RuntimeContext* ctx, Value* a, Value* b)
{
    requireDivisor(b);
    if (!isUsable(a))
        return ctx->createInvalidValue();
    const Integer dividend = a->asInteger();
    const Integer divisor = b->asInteger();
    // The divisor test above is made on the number; its whole part can still
    // be 0 (0.5), and the smallest number divided by -1 overflows: neither may
    // reach the machine's division.
    if (divisor == 0)
        throw PlausiException(EXCEPTION_DIVISION_BY_ZERO, kDivisionByZero);
    // Any integer modulo -1 is 0, so -1 is answered directly; otherwise the result keeps the
    // dividend's sign as C++'s % does: 7 % -3 is 1 and -7 % 3 is -1.
    const Integer remainder = divisor == -1 ? 0 : dividend % divisor;
    return ctx->createNumberValue(static_cast<Real>(remainder));
}

Value* Functions::ABSOLUTWERT(RuntimeContext* ctx, Value* a)
{
    if (!isUsable(a))
        return a;
    const Real magnitude = std::fabs(a->asReal());
    return ctx->createNumberValue(magnitude);
}

Value* Functions::LOGARITHMUS(RuntimeContext* ctx, Value* a, Value* b)
{
    // Written as !(x > 0) so that NaN throws too; the result is ln a / ln b, so a = 8, b = 2 gives
    // 3.
    if (!isUsable(a) || !isUsable(b) || !(a->asReal() > 0) || !(b->asReal() > 0))
        throw PlausiException(EXCEPTION_INVALID_ARGUMENT, "Der Logarithmus kann nur f\374r Zahlen > 0 berechnet werden.");
    const Real logarithm = std::log(a->asReal()) / std::log(b->asReal());
    return ctx->createNumberValue(logarithm);
}

Value* Functions::NATUERLICHER_LOGARITHMUS(RuntimeContext* ctx, Value* a)
{
    if (!isUsable(a) || !(a->asReal() > 0))
        throw PlausiException(EXCEPTION_INVALID_ARGUMENT, "Der nat\374rliche Logarithmus kann nur f\374r Zahlen > 0 berechnet werden.");
    const Real logarithm = std::log(a->asReal());
    return ctx->createNumberValue(logarithm);
}

Value* Functions::RUNDEN(RuntimeContext* ctx, Value* a, Value* places)
{
    if (!isUsable(a))
        return a;
    // 10 to the power places in 64-bit arithmetic with wrap-around, so that
    // rounding to more places than a 64-bit number holds gives the results
    // rule sets rely on: from 64 places on the product is 0, and negative
    // places give 0 as well.
    uint64_t p = 1;
    // Without a usable places the scale is 1, rounding to a whole number. With places 1, p is 10:
    // 1.25 gives 12.5 + 0.5 = 13, so 1.3, and -1.25 gives -13, so -1.3, halves going away from 0.
    if (places && places->isValid()) {
        const Integer n = places->asInteger();
        if (n < 0)
            p = 0;
        // The loop stops after 64 factors: 10^64 is a multiple of 2^64, so from there on p is 0 in
        // wrap-around arithmetic.
        for (Integer i = 0; i < n && i < 64; ++i)
            p *= 10;
    }
    // The cast through Integer makes a wrapped p of 2^63 or more negative; a p of 0 makes shifted
    // ±0.5, truncated to 0, and 0 / 0.0 then yields NaN.
    const Real scale = static_cast<Real>(static_cast<Integer>(p));
    const Real x = a->asReal();
    const Real shifted = x * scale + (x < 0 ? -0.5 : 0.5);
    const Real rounded = static_cast<Real>(truncateToInteger(shifted)) / scale;
    return ctx->createNumberValue(rounded);
}

// --- conversion --------------------------------------------------------------

Value* Functions::ALS_GANZZAHL(RuntimeContext* ctx, Value* a)
{
    if (!isUsable(a))
        return a;
    // Adds 0.5 before truncating toward zero, so 2.5 gives 3, while -2.5 gives -2 and -2.6 gives
    // -2 as well.
    const Integer whole = truncateToInteger(a->asReal() + 0.5);
    return ctx->createNumberValue(static_cast<Real>(whole));
}

Value* Functions::ALS_GANZZAHL_OHNE_RUNDUNG(RuntimeContext* ctx, Value* a)
{
    if (!isUsable(a))
        return a;
    const Integer whole = a->asInteger();
    return ctx->createNumberValue(static_cast<Real>(whole));
}

Value* Functions::ALS_KOMMAZAHL(RuntimeContext* ctx, Value* a)
{
    if (!isUsable(a))
        return a;
    const Real number = a->asReal();
    return ctx->createNumberValue(number);
}

Value* Functions::ALS_ZEICHENKETTE(RuntimeContext* ctx, Value* a)
{
    if (!isUsable(a))
        return a;
    return ctx->createStringValue(a->asString());
}

// --- random numbers ----------------------------------------------------------

Value* Functions::ZUFALLSZAHL(RuntimeContext* ctx)
{
    return ctx->createNumberValue(randomFraction());
}

Value* Functions::ZUFALLSZAHL_AUS_LISTE(RuntimeContext* ctx, FieldArray* array)
{
    const Long n = array->getSize(ctx, static_cast<const Long*>(nullptr));
    if (n < 1)
        return ctx->createInvalidValue();
    const Long indices[] = {randomIndex(n), -1};
    // A field element is read against the context's current record.
    return array->getElement(ctx, indices)->get(ctx, ctx->getDataRecord());
}

Value* Functions::ZUFALLSZAHL_AUS_LISTE(RuntimeContext* ctx, LocalArray* array)
{
    const Long n = array->getSize(ctx, static_cast<const Long*>(nullptr));
    if (n < 1)
        return ctx->createInvalidValue();
    const Long indices[] = {randomIndex(n), -1};
    // A local element is read without a record.
    return array->getElement(ctx, indices)->get(ctx);
}

Value* Functions::ZUFALLSZAHL_AUS_REIHE(RuntimeContext* ctx, Value* a)
{
    if (!isUsable(a))
        return ctx->createInvalidValue();
    std::vector<Value*> elements;
    {
        std::unique_ptr<ValueIterator> it(a->asRange());
        while (it->hasNext())
            elements.push_back(it->next());
    }
    if (elements.empty())
        return ctx->createInvalidValue();
    return elements[static_cast<size_t>(randomIndex(static_cast<Long>(elements.size())))];
}

Value* Functions::NORMALVERTEILTE_ZUFALLSZAHL(RuntimeContext* ctx, Value* mean, Value* deviation)
{
    Real u = 0;
    Real s = 0;
    // Draws points in the square from -1 to 1 until one lies inside the unit circle and off its
    // centre (0 < s < 1), then scales u by sqrt(-2 ln s / s) to get a standard normal sample, the
    // polar method.
    do {
        u = 2 * randomFraction() - 1;
        const Real v = 2 * randomFraction() - 1;
        s = u * u + v * v;
    } while (!(s > 0 && s < 1));
    // The deviation's sign is dropped, so -2 and 2 give the same spread around the mean.
    const Real sample = mean->asReal() + u * std::sqrt(-2 * std::log(s) / s) * std::fabs(deviation->asReal());
    return ctx->createNumberValue(sample);
}

// --- maximum -----------------------------------------------------------------

Value* Functions::MAXIMUM_AUS_LISTE(RuntimeContext* ctx, ValueIterator* it)
{
    return maximumOf(ctx, it);
}

Value* Functions::MAXIMUM_AUS_LISTE(RuntimeContext* ctx, FieldArray* array)
{
    FieldArrayValueIterator it(ctx, array);
    return maximumOf(ctx, &it);
}

Value* Functions::MAXIMUM_AUS_LISTE(RuntimeContext* ctx, LocalArray* array)
{
    LocalArrayValueIterator it(ctx, array);
    return maximumOf(ctx, &it);
}

Value* Functions::MAXIMUM_AUS_REIHE(RuntimeContext* ctx, Value* a)
{
    // A usable value is walked as a range, and an empty range gives an invalid value through
    // maximumOf.
    if (!isUsable(a))
        return ctx->createInvalidValue();
    std::unique_ptr<ValueIterator> it(a->asRange());
    return maximumOf(ctx, it.get());
}

} // namespace rulecore
} // namespace pl
