/*
 * Runs the static pl::Functions built-ins against values made by the fixture's RuntimeContext, one
 * behaviour per test. Most tests check how a function treats the sentinel values (empty, nil,
 * inconvertible and a null pointer): some hand the same object back, some give a result whose
 * operator level is OPERATOR_LEVEL_INVALID, and some throw a PlausiException whose type and German
 * message thrownMessage checks. Number text uses a comma as decimal separator and a dot as
 * thousands separator, as "2,5" and "1.234" show. Tests that expect exact random values call
 * pl::random::seed first, because ZUFALLSZAHL and its relatives draw from that generator.
 */
#include "functions_fixture.h"

#include <cmath>
#include <limits>
#include <set>

#include "pl/array.h"
#include "pl/descriptor.h"
#include "pl/random.h"
#include "pl/range.h"

using pl::Functions;

namespace {

// --- comparison, logic, type test -------------------------------------------

TEST_F(FunctionsTest, ComparisonsUseTheOperatorLevelDispatch)
{
    // A text compared with a number is compared as a number: "5,0" reads as 5 because the comma is
    // the decimal separator.
    EXPECT_TRUE(Functions::eq(&ctx, str("5,0"), num(5))->asBool());
    // The second operand is a single byte above 0x7F. It must sort after "a", so the comparison
    // cannot treat that byte as a negative signed char.
    EXPECT_TRUE(Functions::lt(&ctx, str("a"), str("\xE4"))->asBool());
    // An empty field never equals a number, not even 0, and ne gives the opposite answer for the
    // same pair.
    EXPECT_FALSE(Functions::eq(&ctx, empty(), num(0))->asBool());
    EXPECT_TRUE(Functions::ne(&ctx, num(0), empty())->asBool());
    EXPECT_TRUE(Functions::ge(&ctx, date("02.01.2020"), date("01.01.2020"))->asBool());
    // A closed interval from 1 to 11. contains converts the text "5,5" to 5.5, which lies inside,
    // and 12 lies past the upper end.
    pl::Value* interval = ctx.createIntervalRange(num(1), num(11), pl::INTERVAL_CLOSED);
    EXPECT_TRUE(Functions::contains(&ctx, interval, str("5,5"))->asBool());
    EXPECT_FALSE(Functions::contains(&ctx, interval, num(12))->asBool());
}

// not_ reads an empty field as false and the text "wahr" as true. A nil value has no truth value,
// so not_ throws a conversion exception instead.
TEST_F(FunctionsTest, NotOfAnEmptyFieldIsTrueAndOfNilThrows)
{
    EXPECT_TRUE(Functions::not_(&ctx, empty())->asBool());
    EXPECT_FALSE(Functions::not_(&ctx, str("wahr"))->asBool());
    EXPECT_EQ("Wert ist nicht initialisiert.",
              thrownMessage([&] { Functions::not_(&ctx, nil()); }, pl::EXCEPTION_CONVERSION));
}

// Each case gives a text, a field type, an optional format mask (nullptr for none) and whether the
// text conforms. The mask can tighten a type: with "0#########" nine digits pass but eight do not,
// and with "###.##" the text "1.234,5" fails because it has four integer digits. The date cases
// show that 29 February is accepted only in a leap year. FT_CODE accepts any text, while FT_TOPIC
// rejects the same text.
TEST_F(FunctionsTest, IsTypeConform)
{
    struct Case {
        const char* text;
        pl::FieldType type;
        const char* mask;
        bool expected;
    };
    const Case cases[] = {
        {"AB", pl::FT_TEXT, "ZZ.ZZZ", true},
        {"Ab", pl::FT_TEXT, "ZZ.ZZZ", false},
        {"wahr", pl::FT_BOOL, nullptr, true},
        {"ja", pl::FT_BOOL, nullptr, false},
        {"123456789", pl::FT_INTEGER, "0#########", true},
        {"12345678", pl::FT_INTEGER, "0#########", false},
        {"1a", pl::FT_INTEGER, nullptr, false},
        {"12,5", pl::FT_DECIMAL, "###.##", true},
        {"1.234,5", pl::FT_DECIMAL, "###.##", false}, // four integer digits
        {"29.02.2020", pl::FT_DATE, nullptr, true},
        {"29.02.2019", pl::FT_DATE, nullptr, false},
        {"2020-01-01", pl::FT_DATE, "JJJJ-MM-TT", true},
        {"irgendwas", pl::FT_CODE, nullptr, true},
        {"irgendwas", pl::FT_TOPIC, nullptr, false},
    };
    // A fresh string value is made for each case, so no case can depend on another. On failure the
    // text and the numeric type are printed.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Functions::isTypeConform(&ctx, str(c.text), c.type, c.mask)->asBool())
            << c.text << " type " << c.type;
}

TEST_F(FunctionsTest, IsTypeConformOfTheSentinels)
{
    // Walks every enumerator from FT_TEXT through FT_CODE by number, so this loop assumes those
    // values form one unbroken run.
    for (int type = pl::FT_TEXT; type <= pl::FT_CODE; ++type) {
        const auto t = static_cast<pl::FieldType>(type);
        // An empty field conforms to every type, while inconvertible and nil values conform to
        // none.
        EXPECT_TRUE(Functions::isTypeConform(&ctx, empty(), t, nullptr)->asBool()) << type;
        EXPECT_FALSE(Functions::isTypeConform(&ctx, inconvertible(), t, nullptr)->asBool()) << type;
        EXPECT_FALSE(Functions::isTypeConform(&ctx, nil(), t, nullptr)->asBool()) << type;
    }
    // A number field reaches the check as its raw text, which is what is tested.
    EXPECT_FALSE(Functions::isTypeConform(&ctx, numText("12.34"), pl::FT_INTEGER, nullptr)->asBool());
}

// --- text ------------------------------------------------------------------

TEST_F(FunctionsTest, Wertlaenge)
{
    // A null argument and an empty field both have length 0. Bytes above 0x7F count one each, and
    // a number built from text reports the length of that text.
    EXPECT_EQ(0, Functions::WERTLAENGE(&ctx, nullptr)->asInteger());
    EXPECT_EQ(0, Functions::WERTLAENGE(&ctx, empty())->asInteger());
    EXPECT_EQ(6, Functions::WERTLAENGE(&ctx, str("Unfall"))->asInteger());
    EXPECT_EQ(4, Functions::WERTLAENGE(&ctx, str("Gr\xFC\xDF"))->asInteger());
    EXPECT_EQ(4, Functions::WERTLAENGE(&ctx, numText("12,5"))->asInteger());
}

// Each case gives a start position, a length and the expected part of "Unfall".
TEST_F(FunctionsTest, Teil)
{
    struct Case {
        pl::Real start;
        pl::Real length;
        const char* expected;
    };
    // Positions start at 1, so (3, 2) gives "fa". A start below 1 is clamped to 1, so (-5, 2)
    // gives "Un". A length of 0 or below takes everything to the end, a length past the end is cut
    // short, and a start past the end gives "".
    const Case cases[] = {
        {3, 2, "fa"}, {0, 0, "Unfall"}, {1, -1, "Unfall"}, {-5, 2, "Un"},
        {5, 10, "ll"}, {6, 1, "l"}, {7, 1, ""}, {100, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, Functions::TEIL(&ctx, str("Unfall"), num(c.start), num(c.length))->asString())
            << c.start << ", " << c.length;
}

// A missing text is a conversion error, while a missing start or length is an invalid argument.
// Each gets its own message.
TEST_F(FunctionsTest, TeilWithoutArgumentsThrows)
{
    EXPECT_EQ("Die Zeichenkette kann nur aus einer Zeichenkette ausgelesen werden.",
              thrownMessage([&] { Functions::TEIL(&ctx, nullptr, num(1), num(1)); }, pl::EXCEPTION_CONVERSION));
    EXPECT_EQ("Der Startindex ist ungültig.",
              thrownMessage([&] { Functions::TEIL(&ctx, str("a"), nullptr, num(1)); }, pl::EXCEPTION_INVALID_ARGUMENT));
    EXPECT_EQ("Die Länge ist ungültig.",
              thrownMessage([&] { Functions::TEIL(&ctx, str("a"), num(1), nullptr); }, pl::EXCEPTION_INVALID_ARGUMENT));
}

// A null or empty argument adds nothing to the result. Two missing arguments give an empty string,
// not a null pointer.
TEST_F(FunctionsTest, KonkatenierenSkipsAbsentArguments)
{
    EXPECT_STREQ("ab", Functions::KONKATENIEREN(&ctx, str("a"), str("b"))->asString());
    EXPECT_STREQ("a", Functions::KONKATENIEREN(&ctx, str("a"), nullptr)->asString());
    EXPECT_STREQ("b", Functions::KONKATENIEREN(&ctx, empty(), str("b"))->asString());
    EXPECT_STREQ("", Functions::KONKATENIEREN(&ctx, nullptr, nullptr)->asString());
}

// Each case gives a text, a piece, and whether the text starts with or ends with that piece.
TEST_F(FunctionsTest, BeginntMitAndEndetAuf)
{
    struct Case {
        const char* text;
        const char* piece;
        bool starts;
        bool ends;
    };
    // An empty piece matches at both ends of any text, including the empty text. A piece longer
    // than the text never matches, and matching is case-sensitive, so "un" does not start
    // "Unfall".
    const Case cases[] = {
        {"Unfall", "Un", true, false},
        {"Unfall", "all", false, true},
        {"Unfall", "", true, true},
        {"Un", "Unfall", false, false},
        {"", "", true, true},
        {"Unfall", "un", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.starts, Functions::BEGINNT_MIT(&ctx, str(c.text), str(c.piece))->asBool()) << c.text << "/" << c.piece;
        EXPECT_EQ(c.ends, Functions::ENDET_AUF(&ctx, str(c.text), str(c.piece))->asBool()) << c.text << "/" << c.piece;
    }
    // A null argument on either side gives false, even where an empty string in its place would
    // give true.
    EXPECT_FALSE(Functions::BEGINNT_MIT(&ctx, str("a"), nullptr)->asBool());
    EXPECT_FALSE(Functions::ENDET_AUF(&ctx, nullptr, str(""))->asBool());
}

TEST_F(FunctionsTest, CaseChangeTouchesOnlyAsciiLettersAndUmlauts)
{
    // Only ASCII letters and the three umlaut byte pairs \xE4/\xC4, \xF6/\xD6 and \xFC/\xDC change
    // case. The bytes \xDF, \xE9 and \xC9, digits and punctuation come back unchanged in both
    // directions.
    EXPECT_STREQ("STRA\xDF" "E \xC4\xD6\xDC 1-\xE9", Functions::GROSSBUCHSTABEN(&ctx, str("Stra\xDF" "e \xE4\xF6\xFC 1-\xE9"))->asString());
    EXPECT_STREQ("stra\xDF" "e \xE4\xF6\xFC 1-\xC9", Functions::KLEINBUCHSTABEN(&ctx, str("STRA\xDF" "E \xC4\xD6\xDC 1-\xC9"))->asString());
    // An empty field is handed back as the same object, and a null argument gives a null result.
    pl::Value* e = empty();
    EXPECT_EQ(e, Functions::GROSSBUCHSTABEN(&ctx, e));
    EXPECT_EQ(nullptr, Functions::KLEINBUCHSTABEN(&ctx, nullptr));
}

TEST_F(FunctionsTest, Numerisch)
{
    // The result is true only when every character is an ASCII digit. Null and the empty string
    // count as numeric because they hold no other character, while a comma, a sign or a trailing
    // space makes the result false.
    EXPECT_TRUE(Functions::NUMERISCH(&ctx, nullptr)->asBool());
    EXPECT_TRUE(Functions::NUMERISCH(&ctx, str(""))->asBool());
    EXPECT_TRUE(Functions::NUMERISCH(&ctx, str("0123456789"))->asBool());
    EXPECT_FALSE(Functions::NUMERISCH(&ctx, str("12,5"))->asBool());
    EXPECT_FALSE(Functions::NUMERISCH(&ctx, str("-1"))->asBool());
    EXPECT_FALSE(Functions::NUMERISCH(&ctx, str("1 "))->asBool());
}

// Each case gives a text, a search string, its replacement and the expected result.
TEST_F(FunctionsTest, Ersetzen)
{
    struct Case {
        const char* text;
        const char* search;
        const char* replacement;
        const char* expected;
    };
    // Matches are replaced from left to right without overlapping, so "aaa" gives "ba" and not
    // "bb". An empty search string leaves the text as it is, instead of matching at every
    // position.
    const Case cases[] = {
        {"aaaa", "aa", "b", "bb"},
        {"aaa", "aa", "b", "ba"},
        {"abcabc", "bc", "", "aa"},
        {"abc", "b", "bb", "abbc"}, // replacements are not rescanned
        {"abc", "", "x", "abc"},
        {"", "a", "x", ""},
        {"abc", "abcd", "x", "abc"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, Functions::ERSETZEN(&ctx, str(c.text), str(c.search), str(c.replacement))->asString())
            << c.text << "/" << c.search << "/" << c.replacement;
    // A null replacement deletes each match. A null text gives an empty string.
    EXPECT_STREQ("ac", Functions::ERSETZEN(&ctx, str("abc"), str("b"), nullptr)->asString());
    EXPECT_STREQ("", Functions::ERSETZEN(&ctx, nullptr, str("b"), str("x"))->asString());
}

TEST_F(FunctionsTest, HatFormatNeedsUsableArguments)
{
    // The pattern is the first argument and must match the whole subject. \p{Upper} and \p{Lower}
    // have only their ASCII meaning, so a word that starts with a byte above 0x7F fails.
    EXPECT_TRUE(Functions::HAT_FORMAT(&ctx, str("\\p{Upper}\\p{Lower}+"), str("Unfall"))->asBool());
    EXPECT_FALSE(Functions::HAT_FORMAT(&ctx, str("\\p{Upper}\\p{Lower}+"), str("\xC4rzte"))->asBool());
    // A date value is matched against its text form "01.02.2021".
    EXPECT_TRUE(Functions::HAT_FORMAT(&ctx, str("\\d{2}\\.\\d{2}\\.\\d{4}"), date("01.02.2021"))->asBool());
    // An empty field fails even against ".*", which would match an empty text, so emptiness is
    // rejected before any matching. An empty or null pattern, a nil subject and a malformed
    // pattern such as "(a" also give false instead of throwing.
    EXPECT_FALSE(Functions::HAT_FORMAT(&ctx, str(".*"), empty())->asBool());
    EXPECT_FALSE(Functions::HAT_FORMAT(&ctx, empty(), str(""))->asBool());
    EXPECT_FALSE(Functions::HAT_FORMAT(&ctx, str(".*"), nil())->asBool());
    EXPECT_FALSE(Functions::HAT_FORMAT(&ctx, nullptr, str("a"))->asBool());
    EXPECT_FALSE(Functions::HAT_FORMAT(&ctx, str("(a"), str("(a"))->asBool());
}

// --- arithmetic --------------------------------------------------------------

TEST_F(FunctionsTest, PlusAndMinusWithEmptyFields)
{
    // An empty or inconvertible operand is left out of plus and minus, so the other operand comes
    // back as the same object. Two empty operands give an invalid result.
    pl::Value* five = num(5);
    EXPECT_EQ(five, Functions::plus(&ctx, empty(), five));
    EXPECT_EQ(five, Functions::plus(&ctx, five, empty()));
    EXPECT_EQ(five, Functions::minus(&ctx, five, inconvertible()));
    pl::Value* bothEmpty = Functions::plus(&ctx, empty(), empty());
    EXPECT_EQ(pl::OPERATOR_LEVEL_INVALID, bothEmpty->getOperatorLevel());
    // With an empty left operand, minus gives the negated right operand: 0 - 5 = -5. A null
    // operand together with nil gives an invalid result.
    EXPECT_EQ(-5, Functions::minus(&ctx, empty(), five)->asReal());
    EXPECT_EQ(pl::OPERATOR_LEVEL_INVALID, Functions::minus(&ctx, nullptr, nil())->getOperatorLevel());
    // Text operands are converted, so 5 + "2,5" = 7.5 and 5 - "2,5" = 2.5.
    EXPECT_DOUBLE_EQ(7.5, Functions::plus(&ctx, num(5), str("2,5"))->asReal());
    EXPECT_DOUBLE_EQ(2.5, Functions::minus(&ctx, num(5), str("2,5"))->asReal());
}

TEST_F(FunctionsTest, MultNegAndExponentGiveEmptyForUnusableArguments)
{
    // Unlike plus, mult, neg and EXPONENT give an invalid result as soon as any operand is empty
    // or nil. They do not hand the other operand back.
    EXPECT_DOUBLE_EQ(12.5, Functions::mult(&ctx, num(5), numText("2,5"))->asReal());
    EXPECT_EQ(pl::OPERATOR_LEVEL_INVALID, Functions::mult(&ctx, num(5), empty())->getOperatorLevel());
    EXPECT_EQ(pl::OPERATOR_LEVEL_INVALID, Functions::mult(&ctx, nil(), num(5))->getOperatorLevel());
    EXPECT_DOUBLE_EQ(-3, Functions::neg(&ctx, num(3))->asReal());
    EXPECT_EQ(pl::OPERATOR_LEVEL_INVALID, Functions::neg(&ctx, empty())->getOperatorLevel());
    EXPECT_DOUBLE_EQ(8, Functions::EXPONENT(&ctx, num(2), num(3))->asReal());
    EXPECT_EQ(pl::OPERATOR_LEVEL_INVALID, Functions::EXPONENT(&ctx, num(2), empty())->getOperatorLevel());
}

TEST_F(FunctionsTest, DivisionByZeroOrByNothingThrows)
{
    // An empty dividend gives an invalid result without throwing, as long as the divisor is
    // usable.
    EXPECT_DOUBLE_EQ(2.5, Functions::div(&ctx, num(5), num(2))->asReal());
    EXPECT_EQ(pl::OPERATOR_LEVEL_INVALID, Functions::div(&ctx, empty(), num(2))->getOperatorLevel());
    // Each of these divisors counts as zero: 0, the tiny 1e-17, the text "0", every sentinel and a
    // null pointer. div and MODULO both reject them with the same exception.
    pl::Value* divisors[] = {num(0), num(1e-17), str("0"), empty(), nil(), inconvertible(), nullptr};
    for (pl::Value* divisor : divisors) {
        EXPECT_EQ("Division durch 0.",
                  thrownMessage([&] { Functions::div(&ctx, num(1), divisor); }, pl::EXCEPTION_DIVISION_BY_ZERO));
        EXPECT_EQ("Division durch 0.",
                  thrownMessage([&] { Functions::MODULO(&ctx, num(1), divisor); }, pl::EXCEPTION_DIVISION_BY_ZERO));
    }
}

TEST_F(FunctionsTest, ModuloOfWholeNumbers)
{
    // Each case gives the dividend, the divisor and the expected remainder.
    struct Case {
        pl::Real a;
        pl::Real b;
        pl::Real expected;
    };
    // Both operands are cut to whole numbers before the remainder is taken, so 7.9 % 3.9 works as
    // 7 % 3 = 1. The result takes the sign of the dividend: -7 % 3 = -1 and 7 % -3 = 1.
    const Case cases[] = {
        {7, 3, 1}, {-7, 3, -1}, {7, -3, 1}, {7.9, 3.9, 1}, {6, 3, 0},
        {-9223372036854775808.0, -1, 0}, // the smallest 64-bit number by -1 does not overflow
        {5, -1, 0},
    };
    // EXPECT_EQ compares exactly, which works because every expected value is a whole number.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Functions::MODULO(&ctx, num(c.a), num(c.b))->asReal()) << c.a << " % " << c.b;
    // With an empty dividend the result is invalid even though the divisor is usable.
    EXPECT_EQ(pl::OPERATOR_LEVEL_INVALID, Functions::MODULO(&ctx, empty(), num(2))->getOperatorLevel());
}

TEST_F(FunctionsTest, ModuloByADivisorWithoutWholePartThrows)
{
    // 0.5 passes the divisor test of div, but its whole part is 0.
    for (pl::Real divisor : {0.5, -0.999}) {
        // -0.999 is cut to 0 like 0.5, so it is rejected in the same way.
        EXPECT_EQ("Division durch 0.",
                  thrownMessage([&] { Functions::MODULO(&ctx, num(7), num(divisor)); }, pl::EXCEPTION_DIVISION_BY_ZERO));
    }
    // Without a dividend nothing is divided.
    EXPECT_EQ(pl::OPERATOR_LEVEL_INVALID, Functions::MODULO(&ctx, empty(), num(0.5))->getOperatorLevel());
}

TEST_F(FunctionsTest, AbsolutwertAndLogarithms)
{
    // ABSOLUTWERT hands an empty field back as the same object.
    EXPECT_DOUBLE_EQ(2.5, Functions::ABSOLUTWERT(&ctx, num(-2.5))->asReal());
    pl::Value* e = empty();
    EXPECT_EQ(e, Functions::ABSOLUTWERT(&ctx, e));
    // The first argument is the number and the second the base: log of 8 to base 2 = 3.
    EXPECT_DOUBLE_EQ(3, Functions::LOGARITHMUS(&ctx, num(8), num(2))->asReal());
    EXPECT_DOUBLE_EQ(1, Functions::NATUERLICHER_LOGARITHMUS(&ctx, num(std::exp(1.0)))->asReal());
    const std::string log = "Der Logarithmus kann nur für Zahlen > 0 berechnet werden.";
    // LOGARITHMUS throws an invalid-argument exception when the number is 0, when the base is
    // negative or when the number is empty. They all share one message.
    EXPECT_EQ(log, thrownMessage([&] { Functions::LOGARITHMUS(&ctx, num(0), num(2)); }, pl::EXCEPTION_INVALID_ARGUMENT));
    EXPECT_EQ(log, thrownMessage([&] { Functions::LOGARITHMUS(&ctx, num(8), num(-2)); }, pl::EXCEPTION_INVALID_ARGUMENT));
    EXPECT_EQ(log, thrownMessage([&] { Functions::LOGARITHMUS(&ctx, empty(), num(2)); }, pl::EXCEPTION_INVALID_ARGUMENT));
    const std::string ln = "Der natürliche Logarithmus kann nur für Zahlen > 0 berechnet werden.";
    // NATUERLICHER_LOGARITHMUS rejects a negative number and a null argument with its own message.
    EXPECT_EQ(ln, thrownMessage([&] { Functions::NATUERLICHER_LOGARITHMUS(&ctx, num(-1)); }, pl::EXCEPTION_INVALID_ARGUMENT));
    EXPECT_EQ(ln, thrownMessage([&] { Functions::NATUERLICHER_LOGARITHMUS(&ctx, nullptr); }, pl::EXCEPTION_INVALID_ARGUMENT));
}

TEST_F(FunctionsTest, RundenRoundsHalfAwayFromZero)
{
    // Each case gives the number, the count of decimal places and the expected result.
    struct Case {
        pl::Real x;
        pl::Real places;
        pl::Real expected;
    };
    // Ties round away from zero on both sides of 0: 2.5 gives 3 and -2.5 gives -3. At one place,
    // 1.25 gives 1.3 and -1.25 gives -1.3.
    const Case cases[] = {
        {1.25, 1, 1.3}, {-2.5, 0, -3}, {2.5, 0, 3}, {-1.25, 1, -1.3},
        {2.345, 2, 2.35}, {1234.5678, 3, 1234.568}, {0.4, 0, 0},
    };
    // EXPECT_DOUBLE_EQ allows for results such as 1234.568 that have no exact binary form.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, Functions::RUNDEN(&ctx, num(c.x), num(c.places))->asReal()) << c.x << ", " << c.places;
    // A missing or empty count of places means 0 places, so 2.5 still gives 3.
    EXPECT_DOUBLE_EQ(3, Functions::RUNDEN(&ctx, num(2.5), nullptr)->asReal());
    EXPECT_DOUBLE_EQ(3, Functions::RUNDEN(&ctx, num(2.5), empty())->asReal());
    pl::Value* e = empty();
    // An empty number is handed back as the same object, whatever the places.
    EXPECT_EQ(e, Functions::RUNDEN(&ctx, e, num(2)));
    // Negative places and places beyond the 64-bit power make the scale 0:
    // no number results, but nothing crashes either.
    EXPECT_FALSE(std::isfinite(Functions::RUNDEN(&ctx, num(2.5), num(-1))->asReal()));
    // For example, 1000 places lies far beyond what a 64-bit integer power of ten can hold.
    EXPECT_FALSE(std::isfinite(Functions::RUNDEN(&ctx, num(2.5), num(1000))->asReal()));
}

// --- conversion --------------------------------------------------------------

TEST_F(FunctionsTest, AlsGanzzahlAddsAHalfAndTruncates)
{
    struct Case {
        pl::Real x;
        pl::Real expected;
    };
    // The conversion adds 0.5 and then truncates toward zero. So -2.7 + 0.5 = -2.2 becomes -2, and
    // -3 + 0.5 = -2.5 becomes -2, which means negative ties do not round away from zero.
    const Case cases[] = {{2.5, 3}, {-2.7, -2}, {-0.5, 0}, {2.4, 2}, {-3, -2}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Functions::ALS_GANZZAHL(&ctx, num(c.x))->asReal()) << c.x;
    // A value far outside the integer range gives the smallest pl::Integer.
    EXPECT_EQ(std::numeric_limits<pl::Integer>::min(),
              Functions::ALS_GANZZAHL(&ctx, num(1e300))->asInteger()); // no undefined conversion
}

TEST_F(FunctionsTest, ConversionsReturnSentinelsThemselves)
{
    // This variant only truncates toward zero, so -2.7 gives -2. The text "1.234" reads as 1234
    // because the dot separates thousands.
    EXPECT_EQ(-2, Functions::ALS_GANZZAHL_OHNE_RUNDUNG(&ctx, num(-2.7))->asReal());
    EXPECT_EQ(1234, Functions::ALS_GANZZAHL_OHNE_RUNDUNG(&ctx, str("1.234"))->asReal());
    EXPECT_DOUBLE_EQ(12.5, Functions::ALS_KOMMAZAHL(&ctx, str("12,5"))->asReal());
    // ALS_ZEICHENKETTE writes numbers with a decimal comma and true as "WAHR".
    EXPECT_STREQ("12,5", Functions::ALS_ZEICHENKETTE(&ctx, num(12.5))->asString());
    EXPECT_STREQ("WAHR", Functions::ALS_ZEICHENKETTE(&ctx, ctx.createBoolValue(true))->asString());
    // All four conversions hand every sentinel back as the same object, without converting or
    // throwing.
    for (pl::Value* sentinel : {empty(), nil(), inconvertible()}) {
        EXPECT_EQ(sentinel, Functions::ALS_GANZZAHL(&ctx, sentinel));
        EXPECT_EQ(sentinel, Functions::ALS_GANZZAHL_OHNE_RUNDUNG(&ctx, sentinel));
        EXPECT_EQ(sentinel, Functions::ALS_KOMMAZAHL(&ctx, sentinel));
        EXPECT_EQ(sentinel, Functions::ALS_ZEICHENKETTE(&ctx, sentinel));
    }
    // Text that is not a number makes ALS_KOMMAZAHL throw a conversion exception. It does not give
    // a sentinel.
    EXPECT_EQ("Die Zahl enthält ungültige Zeichen.",
              thrownMessage([&] { Functions::ALS_KOMMAZAHL(&ctx, str("x")); }, pl::EXCEPTION_CONVERSION));
}

// --- random numbers and maxima ----------------------------------------------

TEST_F(FunctionsTest, ZufallszahlDrawsFromTheRuntimeGenerator)
{
    pl::random::seed(1);
    // After seed(1) the generator's first number is 41 (see random_test.cpp), so the first
    // ZUFALLSZAHL is 41 / 32767. The 1000 draws after it must all lie in [0, 1].
    EXPECT_DOUBLE_EQ(41.0 / 32767, Functions::ZUFALLSZAHL(&ctx)->asReal());
    for (int i = 0; i < 1000; ++i) {
        const pl::Real r = Functions::ZUFALLSZAHL(&ctx)->asReal();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 1);
    }
}

TEST_F(FunctionsTest, ZufallszahlAusReiheReturnsAnElement)
{
    // A sequence range whose elements are 1, 3, 5, 7 and 9, as the assertion below requires.
    pl::Value* sequence = ctx.createSequenceRange(num(1), num(3), num(9));
    std::set<pl::Real> seen;
    for (int i = 0; i < 200; ++i) {
        const pl::Real x = Functions::ZUFALLSZAHL_AUS_REIHE(&ctx, sequence)->asReal();
        ASSERT_TRUE(x == 1 || x == 3 || x == 5 || x == 7 || x == 9) << x;
        seen.insert(x);
    }
    // 200 unseeded draws are expected to reach all five elements. This checks that no element is
    // skipped.
    EXPECT_EQ(5u, seen.size());
    // A value that is not a range is handed back as the same object. An empty field and an empty
    // series both give an invalid result.
    pl::Value* single = str("DABE");
    EXPECT_EQ(single, Functions::ZUFALLSZAHL_AUS_REIHE(&ctx, single));
    EXPECT_EQ(pl::OPERATOR_LEVEL_INVALID, Functions::ZUFALLSZAHL_AUS_REIHE(&ctx, empty())->getOperatorLevel());
    EXPECT_EQ(pl::OPERATOR_LEVEL_INVALID,
              Functions::ZUFALLSZAHL_AUS_REIHE(&ctx, ctx.createRangeSeries(0))->getOperatorLevel());
}

TEST_F(FunctionsTest, NormalverteilteZufallszahl)
{
    pl::random::seed(7);
    // A standard deviation of 0 gives the mean exactly.
    EXPECT_DOUBLE_EQ(10, Functions::NORMALVERTEILTE_ZUFALLSZAHL(&ctx, num(10), num(0))->asReal());
    pl::Real sum = 0;
    const int n = 2000;
    // A negative standard deviation still gives draws around the mean. With seed 7 the average of
    // 2000 draws lies within 0.5 of 100.
    for (int i = 0; i < n; ++i)
        sum += Functions::NORMALVERTEILTE_ZUFALLSZAHL(&ctx, num(100), num(-2))->asReal();
    EXPECT_NEAR(100, sum / n, 0.5);
}

TEST_F(FunctionsTest, MaximumReturnsTheFirstOfEqualMaxima)
{
    // A series of the four values 3, 7, 7 and 2, in that order. Index 1 holds the first of the two
    // 7s.
    pl::Value* series = ctx.createRangeSeries(4, num(3), num(7), num(7), num(2));
    pl::Value* firstSeven = static_cast<pl::RangeSeries*>(series)->getRange(1);
    // The maximum is the element object itself, and ties keep the first one. An iterator over the
    // same series gives the same element and ends up used up.
    EXPECT_EQ(firstSeven, Functions::MAXIMUM_AUS_REIHE(&ctx, series));
    pl::ValueIterator* it = ctx.createIterator(series);
    EXPECT_EQ(firstSeven, Functions::MAXIMUM_AUS_LISTE(&ctx, it));
    EXPECT_FALSE(it->hasNext());
    // Over the sequence 1, 3, 5, 7, 9 the maximum is 9. An empty series and nil give an invalid
    // result.
    EXPECT_EQ(9, Functions::MAXIMUM_AUS_REIHE(&ctx, ctx.createSequenceRange(num(1), num(3), num(9)))->asReal());
    EXPECT_EQ(pl::OPERATOR_LEVEL_INVALID, Functions::MAXIMUM_AUS_REIHE(&ctx, ctx.createRangeSeries(0))->getOperatorLevel());
    EXPECT_EQ(pl::OPERATOR_LEVEL_INVALID, Functions::MAXIMUM_AUS_REIHE(&ctx, nil())->getOperatorLevel());
}

TEST_F(FunctionsTest, ListOperationsOnALocalArray)
{
    // A local array of three elements, filled with 4, 11 and 6 through getElement.
    pl::LocalArray values(1, pl::Long(3));
    const pl::Real numbers[] = {4, 11, 6};
    for (pl::Long i = 0; i < 3; ++i)
        values.getElement(&ctx, 1, i)->set(&ctx, num(numbers[i]));
    EXPECT_EQ(11, Functions::MAXIMUM_AUS_LISTE(&ctx, &values)->asReal());
    for (int i = 0; i < 50; ++i) {
        const pl::Real x = Functions::ZUFALLSZAHL_AUS_LISTE(&ctx, &values)->asReal();
        ASSERT_TRUE(x == 4 || x == 11 || x == 6) << x;
    }
    // A local array with no elements gives no random element, only an invalid result.
    pl::LocalArray none(1, pl::Long(0));
    EXPECT_EQ(pl::OPERATOR_LEVEL_INVALID, Functions::ZUFALLSZAHL_AUS_LISTE(&ctx, &none)->getOperatorLevel());
}

TEST_F(FunctionsTest, ListOperationsOnAFieldArray)
{
    pl::Mapping mapping;
    // An integer field "wert" described to the array. The record does not hold it yet, so both
    // list functions give an invalid result.
    pl::TypeDescriptor type(nullptr, &mapping, "wert", "Wert", pl::FT_INTEGER, nullptr, 1, pl::Long(0));
    pl::FieldArray array(&type, nullptr);
    EXPECT_EQ(pl::OPERATOR_LEVEL_INVALID, Functions::ZUFALLSZAHL_AUS_LISTE(&ctx, &array)->getOperatorLevel());
    EXPECT_EQ(pl::OPERATOR_LEVEL_INVALID, Functions::MAXIMUM_AUS_LISTE(&ctx, &array)->getOperatorLevel());

    // The array was built before these values existed and still sees them, so it reads the record
    // when called. The texts "8", "15" and "-3" are converted, which makes 15 the maximum.
    record.setSize("wert", 3);
    record.setValue("wert[0]", "8");
    record.setValue("wert[1]", "15");
    record.setValue("wert[2]", "-3");
    EXPECT_EQ(15, Functions::MAXIMUM_AUS_LISTE(&ctx, &array)->asReal());
    for (int i = 0; i < 50; ++i) {
        const pl::Real x = Functions::ZUFALLSZAHL_AUS_LISTE(&ctx, &array)->asReal();
        ASSERT_TRUE(x == 8 || x == 15 || x == -3) << x;
    }
}

} // namespace
