// The built-in operations of the rule language.
//
// Rule-set code calls these for every comparison, negation, field-format
// test and text, number and date computation. Each takes the current run
// context first. New results come from the context's factories and so belong
// to the innermost open section; where an operation hands back an argument or
// an element itself, no new value is made. Callers never release results.
//
// Terms: a value is nil when isNil holds (NilValue, InconvertibleValue),
// invalid when isValid does not (InvalidValue, InconvertibleValue), usable
// when it is neither; a NULL pointer is an absent argument and never usable.
// Conversion failures of the arguments pass through unchanged; a failed
// operation makes no result value.
#pragma once

#include "pl/api.h"
#include "pl/descriptor.h"
#include "pl/types.h"

namespace pl {
inline namespace rulecore {

class FieldArray;
class LocalArray;
class RuntimeContext;
class Value;
class ValueIterator;

class PL_API Functions {
public:
    // Comparison, membership, logic and type test: a new BoolValue each.
    static Value* eq(RuntimeContext* ctx, Value* a, Value* b);
    static Value* ne(RuntimeContext* ctx, Value* a, Value* b);
    static Value* gt(RuntimeContext* ctx, Value* a, Value* b);
    static Value* ge(RuntimeContext* ctx, Value* a, Value* b);
    static Value* lt(RuntimeContext* ctx, Value* a, Value* b);
    static Value* le(RuntimeContext* ctx, Value* a, Value* b);
    static Value* contains(RuntimeContext* ctx, Value* a, Value* b);
    // The rule language's "not"; the plain word is reserved in C++.
    // An empty field gives true; a nil value throws.
    static Value* not_(RuntimeContext* ctx, Value* a);
    // Does the value fit the field type and mask? An empty field fits every
    // type; a value that did not convert, or is nil, fits none. Only
    // conversion failures (type 8) turn into false; others pass on.
    static Value* isTypeConform(RuntimeContext* ctx, Value* value, FieldType type, const char* mask);
    // The same answer as a plain flag, for callers that would only ask the
    // result value for it.
    static bool conformsToType(Value* value, FieldType type, const char* mask);

    // Text.
    static Value* WERTLAENGE(RuntimeContext* ctx, Value* a);
    // start is 1-based; a length of 0 or less runs to the end.
    static Value* TEIL(RuntimeContext* ctx, Value* text, Value* start, Value* length);
    static Value* KONKATENIEREN(RuntimeContext* ctx, Value* a, Value* b);
    static Value* BEGINNT_MIT(RuntimeContext* ctx, Value* a, Value* b);
    static Value* ENDET_AUF(RuntimeContext* ctx, Value* a, Value* b);
    // Only a-z and ä, ö, ü change (ß stays); absent, nil or invalid a is
    // returned as it is.
    static Value* GROSSBUCHSTABEN(RuntimeContext* ctx, Value* a);
    static Value* KLEINBUCHSTABEN(RuntimeContext* ctx, Value* a);
    // True when every byte is a digit, for the empty text and an absent a too.
    static Value* NUMERISCH(RuntimeContext* ctx, Value* a);
    // Left to right, without overlaps and without rescanning replacements.
    static Value* ERSETZEN(RuntimeContext* ctx, Value* text, Value* search, Value* replacement);
    // The whole subject must match the pattern (see pl/regex.h for the
    // dialect); a pattern that does not compile gives false.
    static Value* HAT_FORMAT(RuntimeContext* ctx, Value* pattern, Value* subject);

    // Arithmetic on asReal.
    static Value* plus(RuntimeContext* ctx, Value* a, Value* b);
    static Value* minus(RuntimeContext* ctx, Value* a, Value* b);
    static Value* mult(RuntimeContext* ctx, Value* a, Value* b);
    // Type 11 "Division durch 0." when b is not usable or equals 0 within
    // the runtime's tolerance.
    static Value* div(RuntimeContext* ctx, Value* a, Value* b);
    static Value* neg(RuntimeContext* ctx, Value* a);
    static Value* EXPONENT(RuntimeContext* ctx, Value* a, Value* b);
    // Whole-number remainder, the sign following the dividend. Besides the
    // divisor test of div, a divisor whose whole part is 0 (such as 0.5)
    // throws "Division durch 0." too.
    static Value* MODULO(RuntimeContext* ctx, Value* a, Value* b);
    static Value* ABSOLUTWERT(RuntimeContext* ctx, Value* a);
    // The logarithm of a to the base b.
    static Value* LOGARITHMUS(RuntimeContext* ctx, Value* a, Value* b);
    static Value* NATUERLICHER_LOGARITHMUS(RuntimeContext* ctx, Value* a);
    // Half away from zero at the given number of places.
    static Value* RUNDEN(RuntimeContext* ctx, Value* a, Value* places);

    // Conversion; a nil or invalid argument is returned as it is.
    // a + 0.5 truncated toward zero: 2.5 gives 3, -2.7 gives -2.
    static Value* ALS_GANZZAHL(RuntimeContext* ctx, Value* a);
    static Value* ALS_GANZZAHL_OHNE_RUNDUNG(RuntimeContext* ctx, Value* a);
    static Value* ALS_KOMMAZAHL(RuntimeContext* ctx, Value* a);
    static Value* ALS_ZEICHENKETTE(RuntimeContext* ctx, Value* a);

    // Random numbers from pl::random, r = next() / 32767, 0 to 1 inclusive.
    static Value* ZUFALLSZAHL(RuntimeContext* ctx);
    static Value* ZUFALLSZAHL_AUS_LISTE(RuntimeContext* ctx, FieldArray* array);
    static Value* ZUFALLSZAHL_AUS_LISTE(RuntimeContext* ctx, LocalArray* array);
    static Value* ZUFALLSZAHL_AUS_REIHE(RuntimeContext* ctx, Value* a);
    static Value* NORMALVERTEILTE_ZUFALLSZAHL(RuntimeContext* ctx, Value* mean, Value* deviation);

    // The element with the largest asReal itself, the first of equal maxima
    // winning; a new InvalidValue when there is no element. The iterator
    // stays the caller's.
    static Value* MAXIMUM_AUS_LISTE(RuntimeContext* ctx, ValueIterator* it);
    static Value* MAXIMUM_AUS_LISTE(RuntimeContext* ctx, FieldArray* array);
    static Value* MAXIMUM_AUS_LISTE(RuntimeContext* ctx, LocalArray* array);
    static Value* MAXIMUM_AUS_REIHE(RuntimeContext* ctx, Value* a);

    // Dates, read with asDate.
    // Today's local date at 00:00:00, no mask.
    static Value* HEUTE(RuntimeContext* ctx);
    static Value* JAHR(RuntimeContext* ctx, Value* a);
    static Value* MONAT(RuntimeContext* ctx, Value* a);
    static Value* TAG(RuntimeContext* ctx, Value* a);
    static Value* JAHR_ALS_ZEICHENKETTE(RuntimeContext* ctx, Value* a);
    static Value* MONAT_ALS_ZEICHENKETTE(RuntimeContext* ctx, Value* a);
    static Value* TAG_ALS_ZEICHENKETTE(RuntimeContext* ctx, Value* a);
    // unit: "J" years, "M" months, "W" weeks, "T" days, "A" working days
    // (Monday to Friday). Years and months keep the day unless the month is
    // shorter. The result keeps the date argument's mask.
    static Value* DATUM_VERSCHIEBEN(RuntimeContext* ctx, Value* date, Value* amount, Value* unit);
    // date2 - date1 in unit "J" (whole years), "W" or "T", truncated toward
    // zero. Days and weeks count calendar days and do not depend on the
    // machine's time zone.
    static Value* DATUM_DIFFERENZ(RuntimeContext* ctx, Value* date1, Value* date2, Value* unit);
};

} // namespace rulecore
} // namespace pl
