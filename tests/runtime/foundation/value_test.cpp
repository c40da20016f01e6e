/*
 * Tests the pl runtime value classes: the nil, invalid and inconvertible sentinels, the string,
 * bool, number and date scalars with their conversions, and the comparison methods that pick which
 * side decides. Each test builds values on the stack and checks either the conversion results or,
 * through throwsPlausi, the exception code and message raised. Values returned by copy or asRange
 * belong to the caller, so the tests wrap them in unique_ptr or delete them inside the throwing
 * lambda. The comparison tests pair each kind with each other kind and check eq, ne, lt, gt, le,
 * ge and contains from both sides.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "pl/value.h"
#include "plausi_assert.h"

using namespace pl;

namespace {

// Every expected conversion failure below carries this exception code. kNil is the message that
// each NilValue conversion carries.
const int kConversion = EXCEPTION_CONVERSION;
const char* const kNil = "Wert ist nicht initialisiert.";

// Builds a struct tm from a human day, month and year. tm counts months from 0 and years from
// 1900, so makeDate(5, 3, 2021) gives tm_mon 2 and tm_year 121. Zero-initialising leaves the time
// at midnight.
tm makeDate(int day, int month, int year) {
    tm date{};
    date.tm_mday = day;
    date.tm_mon = month - 1;
    date.tm_year = year - 1900;
    return date;
}

} // namespace

// ---- sentinels ---------------------------------------------------------------------

TEST(NilValue, EveryConversionThrowsNotInitialised) {
    // Nil reports itself as valid yet refuses every conversion. That valid-but-nil state is what
    // the dispatch tests rely on when nil is compared with an invalid value.
    NilValue nil;
    EXPECT_TRUE(nil.isNil());
    EXPECT_TRUE(nil.isValid());
    EXPECT_EQ(nil.getOperatorLevel(), OPERATOR_LEVEL_NIL);
    EXPECT_TRUE(throwsPlausi([&] { nil.asString(); }, kConversion, kNil));
    EXPECT_TRUE(throwsPlausi([&] { nil.asInteger(); }, kConversion, kNil));
    EXPECT_TRUE(throwsPlausi([&] { nil.asReal(); }, kConversion, kNil));
    EXPECT_TRUE(throwsPlausi([&] { nil.asBool(); }, kConversion, kNil));
    EXPECT_TRUE(throwsPlausi([&] { nil.asDate(); }, kConversion, kNil));
    // asRange hands back an iterator the caller owns, so the lambda deletes it to avoid a leak if
    // the call were to return instead of throwing.
    EXPECT_TRUE(throwsPlausi([&] { delete nil.asRange(); }, kConversion, kNil));
    std::unique_ptr<Value> copy(nil.copy());
    EXPECT_TRUE(copy->isNil());
}

TEST(InvalidValue, ReadsAsEmpty) {
    // An invalid value is neither nil nor valid. Instead of throwing, it converts to empty
    // results: an empty string, zero, false and a zeroed date.
    InvalidValue invalid;
    EXPECT_FALSE(invalid.isNil());
    EXPECT_FALSE(invalid.isValid());
    EXPECT_STREQ(invalid.asString(), "");
    EXPECT_EQ(invalid.asInteger(), 0);
    EXPECT_EQ(invalid.asReal(), 0.0);
    EXPECT_FALSE(invalid.asBool());
    const tm* date = invalid.asDate();
    // Checks that the date's year, month, day and time fields sum to zero.
    EXPECT_EQ(date->tm_year + date->tm_mon + date->tm_mday + date->tm_hour + date->tm_min + date->tm_sec, 0);

    // The range of a scalar yields only the value itself. One next returns the same pointer, and a
    // further next throws the iteration-overflow error.
    std::unique_ptr<ValueIterator> it(invalid.asRange());
    ASSERT_TRUE(it->hasNext());
    EXPECT_EQ(it->next(), &invalid);
    EXPECT_FALSE(it->hasNext());
    EXPECT_TRUE(throwsPlausi([&] { it->next(); }, EXCEPTION_ITERATION_OVERFLOW, "Iterationsüberlauf."));
}

TEST(InconvertibleValue, CarriesReasonAndCopiesItUnchanged) {
    // The given reason is appended to a fixed prefix. Every conversion throws that full message,
    // and a copy throws the same one.
    InconvertibleValue value("x");
    const char* expected = "Dieser Wert ist nicht verfügbar: x";
    EXPECT_TRUE(value.isNil());
    EXPECT_FALSE(value.isValid());
    EXPECT_TRUE(throwsPlausi([&] { value.asString(); }, kConversion, expected));
    EXPECT_TRUE(throwsPlausi([&] { value.asReal(); }, kConversion, expected));
    std::unique_ptr<Value> copy(value.copy());
    EXPECT_TRUE(throwsPlausi([&] { copy->asString(); }, kConversion, expected));

    // A null reason falls back to a fixed no-further-information suffix.
    InconvertibleValue withoutReason(nullptr);
    EXPECT_STREQ(withoutReason.getMessage(), "Dieser Wert ist nicht verfügbar: Keine weiteren Informationen.");
}

// ---- scalars -----------------------------------------------------------------------------

TEST(StringValue, Conversions) {
    // A null text reads as empty. The bool parse accepts lowercase "wahr" and capitalised "Falsch"
    // and rejects any other word.
    EXPECT_STREQ(StringValue(nullptr).asString(), "");
    EXPECT_TRUE(StringValue("wahr").asBool());
    EXPECT_FALSE(StringValue("Falsch").asBool());
    EXPECT_TRUE(throwsPlausi([] { StringValue("ja").asBool(); }, kConversion,
                             "Konnte nicht in einen boolschen Wert umgewandelt werden."));
    // Numbers use German notation: '.' groups thousands, so "1.234" gives 1234, and ',' is the
    // decimal mark, so "5,5" gives 5.5. A trailing letter makes the parse fail.
    EXPECT_EQ(StringValue("1.234").asInteger(), 1234);
    EXPECT_DOUBLE_EQ(StringValue("5,5").asReal(), 5.5);
    EXPECT_TRUE(throwsPlausi([] { StringValue("5x").asReal(); }, kConversion, "Die Zahl enthält ungültige Zeichen."));

    // Dates are written day first, so 24.12.2021 gives tm_mday 24 and the zero-based tm_mon 11.
    StringValue date("24.12.2021");
    const tm* parsed = date.asDate();
    EXPECT_EQ(parsed->tm_mday, 24);
    EXPECT_EQ(parsed->tm_mon, 11);
    EXPECT_EQ(date.asDate(), parsed); // held after the first parse
    // 31 February fails, and a second call fails the same way, so a failed parse is never stored
    // as a result.
    StringValue badDate("31.02.2020");
    EXPECT_TRUE(throwsPlausi([&] { badDate.asDate(); }, kConversion, "Ungültige Tagesangabe."));
    EXPECT_TRUE(throwsPlausi([&] { badDate.asDate(); }, kConversion, "Ungültige Tagesangabe."));
}

TEST(BoolValue, Conversions) {
    // True and false print as WAHR and FALSCH and convert to 1 and 0. A bool has no date form.
    BoolValue yes(true), no(false);
    EXPECT_STREQ(yes.asString(), "WAHR");
    EXPECT_STREQ(no.asString(), "FALSCH");
    EXPECT_EQ(yes.asInteger(), 1);
    EXPECT_EQ(no.asReal(), 0.0);
    EXPECT_TRUE(throwsPlausi([&] { yes.asDate(); }, kConversion,
                             "Ein boolscher Wert kann nicht in einen Datumswert umgewandelt werden."));
}

TEST(NumberValue, Conversions) {
    // 2.0 converts to false while 1.0 converts to true, so the bool conversion is not simply a
    // nonzero test. asInteger truncates toward zero, and 1e300 saturates at INT64_MAX.
    EXPECT_FALSE(NumberValue(2.0).asBool());
    EXPECT_TRUE(NumberValue(1.0).asBool());
    EXPECT_EQ(NumberValue(-2.7).asInteger(), -2);
    EXPECT_EQ(NumberValue(2.7).asInteger(), 2);
    EXPECT_EQ(NumberValue(1e300).asInteger(), INT64_MAX);
    // Output uses a decimal comma and drops a zero fraction: 12.5 prints as "12,5" and 0 as "0".
    EXPECT_STREQ(NumberValue(12.5).asString(), "12,5");
    EXPECT_STREQ(NumberValue(0).asString(), "0");
    EXPECT_STREQ(NumberValue(static_cast<Integer>(42)).asString(), "42");
    EXPECT_TRUE(throwsPlausi([] { NumberValue(1.0).asDate(); }, kConversion,
                             "Eine Zahl kann nicht in einen Datumswert umgewandelt werden."));
}

TEST(NumberValue, TextKeptAsWrittenCopyFormatsAnew) {
    // A number built from text returns that text unchanged, while asReal parses it to 1234.5. The
    // copy keeps only the number and formats it anew without grouping, as "1234,5". A null text
    // reads as 0.
    NumberValue number("1.234,50");
    EXPECT_STREQ(number.asString(), "1.234,50");
    EXPECT_DOUBLE_EQ(number.asReal(), 1234.5);
    std::unique_ptr<Value> copy(number.copy());
    EXPECT_STREQ(copy->asString(), "1234,5");
    EXPECT_STREQ(NumberValue(static_cast<const char*>(nullptr)).asString(), "0");
}

TEST(NumberValue, FailedParseThrowsEveryTime) {
    // Unparseable text is still returned as written by asString. Only parsing throws, on every
    // attempt, and copy parses as well, so it throws too.
    NumberValue number("12a");
    EXPECT_STREQ(number.asString(), "12a");
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_TRUE(throwsPlausi([&] { number.asReal(); }, kConversion, "Die Zahl enthält ungültige Zeichen."));
    EXPECT_TRUE(throwsPlausi([&] { delete number.copy(); }, kConversion, "Die Zahl enthält ungültige Zeichen."));
    StringValue five("5");
    // Its own parse failure is not swallowed by the equality test.
    EXPECT_TRUE(throwsPlausi([&] { number.eq(&five); }, kConversion, "Die Zahl enthält ungültige Zeichen."));
}

TEST(DateValue, LazyParseFormatAndMask) {
    // A date built from text keeps that text for asString and parses it only when asDate is
    // called. The impossible 31.02.2020 throws on each call.
    DateValue fromText("31.02.2020", nullptr);
    EXPECT_STREQ(fromText.asString(), "31.02.2020");
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_TRUE(throwsPlausi([&] { fromText.asDate(); }, kConversion, "Ungültige Tagesangabe."));

    tm date = makeDate(5, 3, 2021);
    // With the mask JJJJMMTT, 5 March 2021 prints as 20210305, and the copy keeps that mask.
    DateValue fromDate(&date, "JJJJMMTT");
    EXPECT_STREQ(fromDate.getMask(), "JJJJMMTT");
    EXPECT_STREQ(fromDate.asString(), "20210305");
    std::unique_ptr<Value> copy(fromDate.copy());
    EXPECT_STREQ(copy->asString(), "20210305");
    date.tm_mday = 9; // the value holds its own date
    EXPECT_EQ(fromDate.asDate()->tm_mday, 5);

    // With a null mask, getMask stays null and the date prints day.month.year. A date also refuses
    // conversion to integer, real and bool.
    DateValue defaultMask(&date, nullptr);
    EXPECT_EQ(defaultMask.getMask(), nullptr);
    EXPECT_STREQ(defaultMask.asString(), "09.03.2021");
    EXPECT_TRUE(throwsPlausi([&] { defaultMask.asInteger(); }, kConversion,
                             "Ein Datum kann nicht in eine ganze Zahl konvertiert werden."));
    EXPECT_TRUE(throwsPlausi([&] { defaultMask.asReal(); }, kConversion,
                             "Ein Datum kann nicht in eine Zahl konvertiert werden."));
    EXPECT_TRUE(throwsPlausi([&] { defaultMask.asBool(); }, kConversion,
                             "Ein Datum kann nicht in einen boolschen Wert konvertiert werden."));
}

// ---- comparison dispatch -------------------------------------------------------------------

TEST(ValueDispatch, InvalidDecidesAgainstScalars) {
    // Invalid equals invalid but differs from both an empty valid text and nil. Every ordering
    // test against it is false, whichever side it is on.
    InvalidValue invalid, otherInvalid;
    StringValue empty("");
    NumberValue five(5);
    NilValue nil;
    EXPECT_TRUE(invalid.eq(&otherInvalid));
    EXPECT_TRUE(invalid.ne(&empty)); // the empty text is valid
    EXPECT_TRUE(empty.ne(&invalid));
    EXPECT_FALSE(five.eq(&invalid));
    EXPECT_TRUE(nil.ne(&invalid)); // nil counts as valid
    EXPECT_FALSE(five.lt(&invalid));
    EXPECT_FALSE(five.gt(&invalid));
    EXPECT_FALSE(invalid.ge(&five));
}

TEST(ValueDispatch, InconvertibleIsUnequalToEverything) {
    // An inconvertible value is unequal even to itself. Every ordering test involving it is false,
    // and it contains nothing.
    InconvertibleValue bad("x");
    InvalidValue invalid;
    NumberValue five(5);
    EXPECT_FALSE(bad.eq(&bad));
    EXPECT_TRUE(bad.ne(&bad));
    EXPECT_FALSE(invalid.eq(&bad)); // level 102 beats 100
    EXPECT_TRUE(five.ne(&bad));
    EXPECT_FALSE(five.lt(&bad));
    EXPECT_FALSE(five.ge(&bad));
    EXPECT_FALSE(bad.contains(&bad));
}

TEST(ValueDispatch, NumbersCompareTextsNumerically) {
    // A number and a text compare numerically from either side, so 5 equals "5,0". eq and ne treat
    // a text that cannot be parsed as unequal, but ordering passes the parse error on.
    NumberValue five(5);
    StringValue fiveText("5,0"), seven("7"), word("abc");
    EXPECT_TRUE(five.eq(&fiveText));
    EXPECT_TRUE(fiveText.eq(&five));
    EXPECT_TRUE(seven.gt(&five)); // mirrored: five.lt(seven)
    EXPECT_TRUE(five.le(&seven));
    EXPECT_FALSE(word.eq(&five)); // conversion error swallowed by eq
    EXPECT_TRUE(word.ne(&five));
    EXPECT_TRUE(throwsPlausi([&] { word.lt(&five); }, kConversion, "Die Zahl enthält ungültige Zeichen."));
}

TEST(ValueDispatch, NilNeverDecides) {
    // Nil against nil gives false for eq, ne and lt alike. Against a text or a bool the nil
    // conversion throws, whichever side nil is on. Number and date receivers answer eq and ne as
    // unequal but still throw when ordering.
    NilValue nil, otherNil;
    StringValue text("a");
    NumberValue number(1);
    BoolValue flag(true);
    tm date = makeDate(1, 1, 2020);
    DateValue day(&date, nullptr);
    EXPECT_FALSE(nil.eq(&otherNil));
    EXPECT_FALSE(nil.ne(&otherNil));
    EXPECT_FALSE(nil.lt(&otherNil));
    EXPECT_TRUE(throwsPlausi([&] { nil.eq(&text); }, kConversion, kNil));
    EXPECT_TRUE(throwsPlausi([&] { flag.ne(&nil); }, kConversion, kNil));
    EXPECT_FALSE(number.eq(&nil));
    EXPECT_TRUE(number.ne(&nil));
    EXPECT_TRUE(throwsPlausi([&] { number.gt(&nil); }, kConversion, kNil));
    EXPECT_FALSE(day.eq(&nil));
    EXPECT_TRUE(day.ne(&nil));
    EXPECT_TRUE(throwsPlausi([&] { nil.lt(&day); }, kConversion, kNil));
}

TEST(ValueDispatch, BooleansOnlyEqualOrUnequal) {
    // Bools only test equality: gt and lt between two bools are false. A bool equals the text WAHR
    // from either side. Against a number the number decides, with true as 1 and false as 0, so
    // zero.lt(yes) holds.
    BoolValue yes(true), otherYes(true), no(false);
    StringValue wahr("WAHR");
    NumberValue one(1), zero(0);
    EXPECT_TRUE(yes.eq(&otherYes));
    EXPECT_TRUE(yes.eq(&wahr));
    EXPECT_TRUE(wahr.eq(&yes));
    EXPECT_FALSE(yes.gt(&no));
    EXPECT_FALSE(no.lt(&yes));
    EXPECT_TRUE(one.eq(&yes)); // the number decides: true counts 1
    EXPECT_TRUE(no.eq(&zero));
    EXPECT_TRUE(zero.lt(&yes));
}

TEST(ValueDispatch, TextsOrderByUnsignedBytes) {
    // Texts compare byte by byte as unsigned values, so "ä", whose first byte lies above ASCII,
    // sorts after both "a" and "b". contains holds for identical texts.
    StringValue a("a"), umlaut("ä"), b("b");
    EXPECT_TRUE(a.lt(&umlaut));
    EXPECT_TRUE(umlaut.gt(&b));
    EXPECT_TRUE(a.le(&a));
    EXPECT_TRUE(a.contains(&a));
    EXPECT_FALSE(a.contains(&b));
}

TEST(ValueDispatch, DatesCompareWithDatesAndTexts) {
    // Dates order by calendar day and compare with texts by parsing them in the default format,
    // from either side. A number throws a conversion error, and an unparseable text throws once
    // ordering needs its date.
    tm first = makeDate(1, 2, 2020);
    tm second = makeDate(2, 2, 2020);
    DateValue early(&first, nullptr), late(&second, nullptr);
    StringValue asText("01.02.2020"), badText("xx");
    NumberValue number(1);
    InvalidValue invalid;
    EXPECT_TRUE(early.lt(&late));
    EXPECT_TRUE(late.ge(&early));
    EXPECT_TRUE(early.eq(&asText));
    EXPECT_TRUE(asText.eq(&early)); // level 5 beats 1
    EXPECT_TRUE(late.gt(&asText));
    EXPECT_TRUE(early.ne(&invalid));
    EXPECT_TRUE(throwsPlausi([&] { early.eq(&number); }, kConversion,
                             "Eine Zahl kann nicht in einen Datumswert umgewandelt werden."));
    EXPECT_TRUE(throwsPlausi([&] { early.lt(&badText); }, kConversion, "Die Tagesangabe enthält ungültige Zeichen."));
}
