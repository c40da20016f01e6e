/*
 * Tests the static Util helpers the runtime uses to hash names, handle index lists ended by a
 * negative entry, and read or write texts, numbers and dates under masks. The mask tests are
 * parameterized: each case holds a text, a mask, an expected value where there is one, and either
 * nullptr for acceptance or the exact German message that must be thrown with the conversion type.
 * printable and the operator<< overloads give every case an ASCII-only description in the test
 * output.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <ctime>
#include <string>

#include "pl/util.h"
#include "plausi_assert.h"

using pl::Long;
using pl::Util;

namespace {

// Every mask and date rejection is expected with this one exception type.
const int kConversion = pl::EXCEPTION_CONVERSION;

// Shared by the text and date mask tests; error is the exact message expected, or nullptr when the
// text must pass.
struct MaskCase {
    const char* text;
    const char* mask;
    const char* error; // nullptr: accepted
};

// Test names stay ASCII: bytes above 0x7F show as "?".
std::string printable(const char* text) {
    // A null text or mask prints as NULL, so such cases stay apart from empty ones.
    if (!text)
        return "NULL";
    std::string out;
    for (const char* p = text; *p; ++p)
        out += static_cast<unsigned char>(*p) < 0x80 ? *p : '?';
    return out;
}

std::ostream& operator<<(std::ostream& out, const MaskCase& c) {
    return out << "text=" << printable(c.text) << " mask=" << printable(c.mask);
}

} // namespace

// ---- name hash and index lists ---------------------------------------------------

TEST(UtilHash, SignedBytesWithWrapAround) {
    EXPECT_EQ(Util::getHashCode(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(Util::getHashCode(""), 0);
    // The hash runs h = 31 * h + byte over the text: for "ab" that is 31 * 97 + 98 = 3105. A null
    // or empty text gives 0.
    EXPECT_EQ(Util::getHashCode("ab"), 31 * 97 + 98);
    // "ä" is 0xE4 and counts as -28.
    EXPECT_EQ(Util::getHashCode("ä"), -28);
    // 31 * 97 + (-28) = 2979, so each byte enters as a signed char, also after other bytes.
    EXPECT_EQ(Util::getHashCode("aä"), 31 * 97 - 28);
    // Same recurrence as Java's String.hashCode, which wraps at 32 bits.
    EXPECT_EQ(Util::getHashCode("abrz[0].kto[1].kto_2"), static_cast<Long>(0x27f43cbbu));
}

TEST(UtilHash, IndexListHashStopsAtFirstNegative) {
    // Index lists end at the first negative entry: the hash covers only 1 and 2, 31 * 1 + 2 = 33,
    // and the size is 2. The 7 after -1 is never read.
    const Long list[] = {1, 2, -1, 7};
    EXPECT_EQ(Util::getHashCode(list), 31 * 1 + 2);
    EXPECT_EQ(Util::getHashCode(static_cast<const Long*>(nullptr)), 0);
    EXPECT_EQ(Util::getSizeOf(list), 2);
    EXPECT_EQ(Util::getSizeOf(nullptr), 0);
}

TEST(UtilIndexList, ArrayAndElementAccess) {
    // Lists of dimensions and indices, each ended by -1.
    const Long twoDims[] = {5, 3, -1};
    const Long oneIndex[] = {2, -1};
    const Long twoIndices[] = {2, 1, -1};
    const Long empty[] = {-1};
    // As the cases show, array access needs fewer indices than dimensions and element access
    // exactly as many, with null counted as an empty list. Two dimensions with zero or one index
    // address an array, two indices an element, and zero dimensions with zero indices an element.
    EXPECT_FALSE(Util::isValidArrayAccess(nullptr, oneIndex));
    EXPECT_FALSE(Util::isValidArrayAccess(empty, nullptr));
    EXPECT_TRUE(Util::isValidArrayAccess(twoDims, nullptr));
    EXPECT_TRUE(Util::isValidArrayAccess(twoDims, oneIndex));
    EXPECT_FALSE(Util::isValidArrayAccess(twoDims, twoIndices));
    EXPECT_TRUE(Util::isValidElementAccess(twoDims, twoIndices));
    EXPECT_FALSE(Util::isValidElementAccess(twoDims, oneIndex));
    EXPECT_TRUE(Util::isValidElementAccess(nullptr, empty));
}

TEST(UtilIndexList, TextRoundTrip) {
    const Long indices[] = {0, 12, 3, -1};
    char buffer[64];
    // Each index is written in brackets; a null list gives the empty text.
    Util::getIndicesAsString(buffer, indices);
    EXPECT_STREQ(buffer, "[0][12][3]");
    Util::getIndicesAsString(buffer, nullptr);
    EXPECT_STREQ(buffer, "");

    Long parsed[4];
    // Parsing writes the indices and then -1, so parsed needs room for one entry more than there
    // are indices.
    Util::getStringAsIndices(parsed, "[0][12][3]");
    EXPECT_EQ(parsed[0], 0);
    EXPECT_EQ(parsed[1], 12);
    EXPECT_EQ(parsed[2], 3);
    EXPECT_EQ(parsed[3], -1);
    // A null text gives an empty list, just the ending -1.
    Util::getStringAsIndices(parsed, nullptr);
    EXPECT_EQ(parsed[0], -1);
}

TEST(UtilIndexList, MalformedIndexTexts) {
    Long parsed[4];
    // No bracket, an empty pair, an unclosed bracket, trailing text and a dangling opener all get
    // the same invalid-argument message.
    for (const char* text : {"0", "[]", "[1", "[1]x", "[1]["})
        EXPECT_TRUE(throwsPlausi([&] { Util::getStringAsIndices(parsed, text); }, pl::EXCEPTION_INVALID_ARGUMENT,
                                 "Fehlerhafte Indexangabe."))
            << text;
    // Inside brackets the digits go through the number conversion, so a letter gets the conversion
    // message instead.
    EXPECT_TRUE(throwsPlausi([&] { Util::getStringAsIndices(parsed, "[x]"); }, kConversion,
                             "Die Zahl enthält ungültige Zeichen."));
}

// ---- text masks ------------------------------------------------------------------------

class TextMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(TextMask, ChecksText) {
    // Only acceptance or the exact message is checked; for accepted texts the result is not
    // compared.
    const MaskCase& c = GetParam();
    if (c.error)
        EXPECT_TRUE(throwsPlausi([&] { Util::stringToString(c.text, c.mask); }, kConversion, c.error));
    else
        EXPECT_NO_THROW(Util::stringToString(c.text, c.mask));
}

// Mask letters seen here: Z takes a character that is not lower case, z one that is, c took each
// letter tried, @ a space, and a backslash makes the next character literal. Positions before "."
// are required, so ZZ.ZZZ takes 2 to 5 characters. Latin-1 umlauts follow their case. A null or
// empty mask and a null text pass unchecked.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextMask,
    ::testing::Values(MaskCase{"AB", "ZZ.ZZZ", nullptr},
                      MaskCase{"ÄÖÜX", "ZZZZ", nullptr},
                      MaskCase{"A1", "ZZ", "Der Wert entspricht nicht der Maske."}, // a digit counts as small
                      MaskCase{"A", "ZZ.ZZZ", "Die minimale Länge wurde unterschritten."},
                      MaskCase{"ABCDEF", "ZZ.ZZZ", "Die maximale Länge wurde überschritten."},
                      MaskCase{"Ab", "ZZ.ZZZ", "Der Wert entspricht nicht der Maske."},
                      MaskCase{"aßäöü", "zzzzz", nullptr},
                      MaskCase{"aB", "zz", "Der Wert entspricht nicht der Maske."},
                      MaskCase{"", "ccc", nullptr}, // no "." means no minimum
                      MaskCase{"abcd", "ccc", "Die maximale Länge wurde überschritten."},
                      MaskCase{"a b", "c@c", nullptr},
                      MaskCase{"a-b", "c@c", "Der Wert entspricht nicht der Maske."},
                      MaskCase{"Z1", "\\Z1", nullptr}, // escaped Z is a literal
                      MaskCase{"A1", "\\Z1", "Der Wert entspricht nicht der Maske."},
                      MaskCase{"xy", "L*cc", nullptr}, // alignment and fill character skipped
                      MaskCase{"anything", nullptr, nullptr},
                      MaskCase{"anything", "", nullptr},
                      MaskCase{nullptr, "ZZ", nullptr}));

// ---- number masks ----------------------------------------------------------------------

struct IntegerCase {
    const char* text;
    const char* mask;
    // Expected result; compared only when error is nullptr.
    pl::Integer value;
    const char* error;
};

std::ostream& operator<<(std::ostream& out, const IntegerCase& c) {
    return out << "text=" << printable(c.text) << " mask=" << printable(c.mask);
}

class IntegerMask : public ::testing::TestWithParam<IntegerCase> {};

// Accepted texts must give exactly value; rejected ones must throw the conversion type with the
// case's message.
TEST_P(IntegerMask, Converts) {
    const IntegerCase& c = GetParam();
    if (c.error)
        EXPECT_TRUE(throwsPlausi([&] { Util::stringToInteger(c.text, c.mask); }, kConversion, c.error))
            << c.text << " / " << (c.mask ? c.mask : "NULL");
    else
        EXPECT_EQ(Util::stringToInteger(c.text, c.mask), c.value) << c.text;
}

// Without a mask, "." is only a thousands separator between groups of three digits, a leading sign
// is allowed, a comma is an invalid character, and a lone "-" has no digits. With a mask, signs
// are refused unless the mask starts with one: "-" allows a minus, "+" demands some sign, and an
// escaped sign demands that sign. A digit or an escaped 0 in the mask fixes that position's digit.
// An empty or null text converts to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerMask,
    ::testing::Values(
        IntegerCase{"123456789", "0#########", 123456789, nullptr},
        IntegerCase{"12345678", "0#########", 0, "Die minimale Länge wurde unterschritten."},
        IntegerCase{"1234567890", "0#########", 0, "Die maximale Länge wurde überschritten."},
        IntegerCase{"-1", "0#########", 0, "Das Minus-Vorzeichen ist nicht erlaubt."},
        IntegerCase{"+1", "0##", 0, "Das Plus-Vorzeichen ist nicht erlaubt."},
        IntegerCase{"07", "0##", 7, nullptr},
        IntegerCase{"1.234", nullptr, 1234, nullptr},
        IntegerCase{"1234.567", nullptr, 1234567, nullptr}, // the leftmost group may be longer
        IntegerCase{"12.34", nullptr, 0, "Das Tausendtrennzeichen steht an einer ungültigen Position."},
        IntegerCase{".5", nullptr, 0, "Das Tausendtrennzeichen steht an einer ungültigen Position."},
        IntegerCase{"1..234", nullptr, 0, "Das Tausendtrennzeichen steht an einer ungültigen Position."},
        IntegerCase{"12a", nullptr, 0, "Die Zahl enthält ungültige Zeichen."},
        IntegerCase{"1,5", nullptr, 0, "Die Zahl enthält ungültige Zeichen."},
        IntegerCase{"-42", nullptr, -42, nullptr},
        IntegerCase{"+42", nullptr, 42, nullptr},
        IntegerCase{"-", nullptr, 0, "Die minimale Länge wurde unterschritten."},
        IntegerCase{"", "0#########", 0, nullptr},
        IntegerCase{nullptr, "0##", 0, nullptr},
        // sign rules
        IntegerCase{"-5", "-#", -5, nullptr},
        IntegerCase{"5", "-#", 5, nullptr},
        IntegerCase{"+5", "+#", 5, nullptr},
        IntegerCase{"5", "+#", 0, "Die Zahl muss ein Vorzeichen haben."},
        IntegerCase{"5", "\\-#", 0, "Die Zahl muss mit dem Minus-Vorzeichen beginnen."},
        IntegerCase{"+5", "\\-#", 0, "Das Plus-Vorzeichen ist nicht erlaubt."},
        IntegerCase{"5", "\\+#", 0, "Die Zahl muss mit dem Plus-Vorzeichen beginnen."},
        IntegerCase{"-5", "\\+#", 0, "Das Minus-Vorzeichen ist nicht erlaubt."},
        // a lone backslash allows a sign but has no digit positions
        IntegerCase{"+", "\\", 0, "Die minimale Länge wurde unterschritten."},
        IntegerCase{"5", "\\", 0, "Die maximale Länge wurde überschritten."},
        IntegerCase{"+", "\\x", 0, "Das Plus-Vorzeichen ist nicht erlaubt."},
        // fixed digit positions
        IntegerCase{"19", "#9", 19, nullptr},
        IntegerCase{"18", "#9", 0, "Der Wert entspricht nicht der Maske."},
        IntegerCase{"10", "#\\0", 10, nullptr},
        IntegerCase{"11", "#\\0", 0, "Der Wert entspricht nicht der Maske."}));

struct RealCase {
    const char* text;
    const char* mask;
    // Compared with EXPECT_DOUBLE_EQ, so 1234.56 and 12.3456 match their parsed values despite
    // binary rounding.
    pl::Real value;
    const char* error;
};

std::ostream& operator<<(std::ostream& out, const RealCase& c) {
    return out << "text=" << printable(c.text) << " mask=" << printable(c.mask);
}

class RealMask : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealMask, Converts) {
    const RealCase& c = GetParam();
    if (c.error)
        EXPECT_TRUE(throwsPlausi([&] { Util::stringToReal(c.text, c.mask); }, kConversion, c.error))
            << c.text << " / " << (c.mask ? c.mask : "NULL");
    else
        EXPECT_DOUBLE_EQ(Util::stringToReal(c.text, c.mask), c.value) << c.text;
}

// Texts use "," for decimals and "." for thousands. With #########.##0 the fraction takes exactly
// two digits here, and a comma with no digits after it is misplaced. A leading comma gives too few
// integer digits even without a mask, and a second comma is an invalid character. With no "." in
// the mask the fraction is unrestricted, as 07,123 under 0## shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealMask,
    ::testing::Values(
        RealCase{"1.234,56", "#########.##0", 1234.56, nullptr},
        RealCase{"0,00", "#########.##0", 0.0, nullptr},
        RealCase{"12,5", "#########.##0", 0, "Die minimale Anzahl der Nachkommastellen wurde unterschritten."},
        RealCase{"12,567", "#########.##0", 0, "Die maximale Anzahl der Nachkommastellen wurde überschritten."},
        RealCase{"1234567890,00", "#########.##0", 0, "Die maximale Anzahl der Vorkommastellen wurde überschritten."},
        RealCase{",50", "#########.##0", 0, "Die minimale Anzahl der Vorkommastellen wurde unterschritten."},
        RealCase{"12,", "#########.##0", 0, "Das Dezimaltrennzeichen steht an einer ungültigen Position."},
        RealCase{",5", nullptr, 0, "Die minimale Anzahl der Vorkommastellen wurde unterschritten."},
        RealCase{"1,2,3", nullptr, 0, "Die Zahl enthält ungültige Zeichen."},
        RealCase{"1,2a", nullptr, 0, "Die Zahl enthält ungültige Zeichen."},
        RealCase{"12.34,5", nullptr, 0, "Das Tausendtrennzeichen steht an einer ungültigen Position."},
        RealCase{"-3,25", nullptr, -3.25, nullptr},
        RealCase{"-3,25", "###.##", 0, "Das Minus-Vorzeichen ist nicht erlaubt."},
        RealCase{"999,99", "###.##", 999.99, nullptr},
        RealCase{"12,3456", "###.####", 12.3456, nullptr},
        RealCase{"1,5", "##.#0", 1.5, nullptr},
        RealCase{"1", "##.#0", 0, "Die minimale Anzahl der Nachkommastellen wurde unterschritten."},
        RealCase{"7", "0##", 0, "Die minimale Anzahl der Vorkommastellen wurde unterschritten."},
        RealCase{"07,123", "0##", 7.123, nullptr}, // no "." in the mask: any fraction
        RealCase{"", "###.##", 0.0, nullptr}));

// ---- dates -----------------------------------------------------------------------------

class DateMask : public ::testing::TestWithParam<MaskCase> {};

// Fills a zeroed tm and checks only acceptance or the message; parsed fields are checked in the
// UtilDate tests below.
TEST_P(DateMask, RejectsWithMessage) {
    const MaskCase& c = GetParam();
    tm date{};
    if (c.error)
        EXPECT_TRUE(throwsPlausi([&] { Util::stringToDate(&date, c.text, c.mask); }, kConversion, c.error));
    else
        EXPECT_NO_THROW(Util::stringToDate(&date, c.text, c.mask));
}

// Without a mask the text is day, month and four-digit year joined by dots. A leap day is accepted
// in years divisible by 4, except centuries not divisible by 400, and years before 1900 are
// refused. Mask letters: TT day, MM month, JJJJ or JJ year, SS hour, mm minute, ss second, @ a
// space, and a backslash makes the next letter literal. Each element is checked for digits, for
// its length and for its range, each failure with its own message.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateMask,
    ::testing::Values(
        MaskCase{"29.02.2019", nullptr, "Ungültige Tagesangabe."},
        MaskCase{"29.02.2000", nullptr, nullptr}, // divisible by 400
        MaskCase{"29.02.1900", nullptr, "Ungültige Tagesangabe."}, // divisible by 100
        MaskCase{"29.02.2024", nullptr, nullptr},
        MaskCase{"30.02.2024", nullptr, "Ungültige Tagesangabe."},
        MaskCase{"31.04.2020", nullptr, "Ungültige Tagesangabe."},
        MaskCase{"31.11.2020", nullptr, "Ungültige Tagesangabe."},
        MaskCase{"31.12.2020", nullptr, nullptr},
        MaskCase{"32.01.2020", nullptr, "Ungültige Tagesangabe."},
        MaskCase{"00.01.2020", nullptr, "Ungültige Tagesangabe."},
        MaskCase{"01.13.2020", nullptr, "Ungültige Monatsangabe."},
        MaskCase{"01.01.1899", nullptr, "Ungültige Jahresangabe."},
        MaskCase{"1.02.2020", nullptr, "Die Tagesangabe enthält ungültige Zeichen."},
        MaskCase{"01.x2.2020", nullptr, "Die Monatsangabe enthält ungültige Zeichen."},
        MaskCase{"01.02.20x0", nullptr, "Die Jahresangabe enthält ungültige Zeichen."},
        MaskCase{"01.02.20", nullptr, "Die Jahresangabe ist nicht vierstellig."},
        MaskCase{"01.0", nullptr, "Die Monatsangabe ist nicht zweistellig."},
        MaskCase{"01.02.20201", nullptr, "Der Datumswert entspricht nicht der definierten Länge."},
        MaskCase{"01-02-2020", nullptr, "Die Datumsangabe enthält ungültige Zeichen."},
        MaskCase{"1", "JJ", "Die Jahresangabe ist nicht zweistellig."},
        MaskCase{"24:00", "SS:mm", "Ungültige Stundenangabe."},
        MaskCase{"23:60", "SS:mm", "Ungültige Minutenangabe."},
        MaskCase{"2x:00", "SS:mm", "Die Stundenangabe enthält ungültige Zeichen."},
        MaskCase{"23:5", "SS:mm", "Die Minutenangabe ist nicht zweistellig."},
        MaskCase{"12:00:60", "SS:mm:ss", "Ungültige Sekundenangabe."},
        MaskCase{"12:00:x0", "SS:mm:ss", "Die Sekundenangabe enthält ungültige Zeichen."},
        MaskCase{"12:00:0", "SS:mm:ss", "Die Sekundenangabe ist nicht zweistellig."},
        MaskCase{"0", "TT", "Die Tagesangabe ist nicht zweistellig."},
        MaskCase{"1", "SS", "Die Stundenangabe ist nicht zweistellig."},
        MaskCase{"1x", "MM", "Die Monatsangabe enthält ungültige Zeichen."},
        MaskCase{"01.02.2020 12", "TT.MM.JJJJ@SS", nullptr},
        MaskCase{"01.02.2020-12", "TT.MM.JJJJ@SS", "Die Datumsangabe enthält ungültige Zeichen."},
        MaskCase{"T01", "\\TTT", nullptr}));

TEST(UtilDate, ParsesAllElements) {
    tm date{};
    date.tm_wday = 4; // fields beyond the six stay untouched
    Util::stringToDate(&date, "07.11.2023 09:05:03", "TT.MM.JJJJ@SS:mm:ss");
    EXPECT_EQ(date.tm_mday, 7);
    // tm counts months from 0 and years from 1900, so November 2023 reads as 10 and 123.
    EXPECT_EQ(date.tm_mon, 10);
    EXPECT_EQ(date.tm_year, 123);
    EXPECT_EQ(date.tm_hour, 9);
    EXPECT_EQ(date.tm_min, 5);
    EXPECT_EQ(date.tm_sec, 3);
    EXPECT_EQ(date.tm_wday, 4);
}

TEST(UtilDate, EmptyTextGivesZeroDate) {
    tm date{};
    date.tm_mday = 5;
    date.tm_year = 100;
    // An empty text with no mask sets the date to zero instead of keeping the old fields or
    // throwing.
    Util::stringToDate(&date, "", nullptr);
    EXPECT_EQ(date.tm_mday, 0);
    EXPECT_EQ(date.tm_year, 0);
}

TEST(UtilDate, FieldsParsedBeforeFaultRemain) {
    tm date{};
    // The day 15 is stored before month 13 is refused, so a failed parse can leave the target
    // partly written.
    EXPECT_ANY_THROW(Util::stringToDate(&date, "15.13.2020", nullptr));
    EXPECT_EQ(date.tm_mday, 15);
}

TEST(UtilDate, TwoDigitYearAndAlignment) {
    tm date{};
    char buffer[64];
    // The two-digit year 17 is read as 2017, and dateToString writes it back as 17.
    Util::stringToDate(&date, "17", "JJ");
    EXPECT_EQ(date.tm_year + 1900, 2017);
    Util::dateToString(buffer, &date, "JJ");
    EXPECT_STREQ(buffer, "17");

    // A leading "MM" is a month; "MMM" is an alignment letter and a month.
    Util::stringToDate(&date, "03.2021", "MM.JJJJ");
    EXPECT_EQ(date.tm_mon, 2);
    // April and May land as 3 and 4 because the extra M and the L are skipped before the month is
    // read.
    Util::stringToDate(&date, "04.2021", "MMM.JJJJ");
    EXPECT_EQ(date.tm_mon, 3);
    Util::stringToDate(&date, "05.2021", "LMM.JJJJ");
    EXPECT_EQ(date.tm_mon, 4);
}

TEST(UtilDate, DateText) {
    tm date{};
    date.tm_mday = 7;
    date.tm_mon = 10;
    date.tm_year = 123;
    date.tm_hour = 9;
    date.tm_min = 5;
    date.tm_sec = 3;
    char buffer[128];
    Util::dateToString(buffer, &date, nullptr);
    EXPECT_STREQ(buffer, "07.11.2023");
    // Pattern letters become zero-padded numbers, while the space and colons are copied.
    Util::dateToString(buffer, &date, "JJJJMMTT SS:mm:ss");
    EXPECT_STREQ(buffer, "20231107 09:05:03");
    // Single pattern letters vanish; other characters stay.
    Util::dateToString(buffer, &date, "LTT/M/JJ\\x");
    EXPECT_STREQ(buffer, "L07//23\\x");
    // A null date writes an empty text.
    Util::dateToString(buffer, nullptr, nullptr);
    EXPECT_STREQ(buffer, "");
}

TEST(UtilDate, CompareDateFieldByField) {
    tm a{}, b{};
    a.tm_year = b.tm_year = 120;
    a.tm_mon = b.tm_mon = 5;
    a.tm_mday = b.tm_mday = 1;
    // Dates compare from year down to second: equal dates give 0, one extra second makes a later,
    // a later day in b outweighs that second, and an earlier year in b turns the result back to 1.
    EXPECT_EQ(Util::compareDate(&a, &b), 0);
    a.tm_sec = 1;
    EXPECT_EQ(Util::compareDate(&a, &b), 1);
    b.tm_mday = 2; // a later day outweighs the seconds
    EXPECT_EQ(Util::compareDate(&a, &b), -1);
    b.tm_year = 119;
    EXPECT_EQ(Util::compareDate(&a, &b), 1);
}

// ---- number texts and comparison -----------------------------------------------------

TEST(UtilNumberText, RealToString) {
    // The comma replaces the decimal point and whole values drop the fraction. Other values get
    // enough significant digits that 0.1's binary approximation shows, and very small or large
    // values switch to exponent form.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12.5, "12,5"},
        {3.0, "3"},
        {0.1, "0,100000000000000006"},
        {-2.75, "-2,75"},
        {0.0, "0"},
        {1234567.0, "1234567"},
        {1e-5, "1,00000000000000008e-05"},
        {1.5e20, "1,5e+20"},
    };
    char buffer[32];
    for (const auto& c : cases) {
        Util::realToString(buffer, c.value);
        EXPECT_STREQ(buffer, c.text) << c.value;
    }
}

TEST(UtilNumberText, IntegerToString) {
    char buffer[32];
    // Written as -9223372036854775807 - 1 because the literal 9223372036854775808 does not fit a
    // signed long long; the smallest value must come out in full.
    Util::integerToString(buffer, -9223372036854775807LL - 1);
    EXPECT_STREQ(buffer, "-9223372036854775808");
    Util::integerToString(buffer, 1234567);
    EXPECT_STREQ(buffer, "1234567");
}

TEST(UtilNumberText, CompareNumbersTolerance) {
    // Differences within a tolerance compare equal: 0.1 + 0.2 against 0.3, and 1e15 against 1e15 +
    // 0.25.
    EXPECT_EQ(Util::compareNumbers(0.1 + 0.2, 0.3), 0);
    EXPECT_EQ(Util::compareNumbers(1e15, 1e15 + 0.25), 0);
    EXPECT_EQ(Util::compareNumbers(2e15, 2e15 + 0.5), -1); // tolerance capped below 0.5
    // Values near zero within the tolerance compare equal despite their opposite signs.
    EXPECT_EQ(Util::compareNumbers(1e-17, -1e-17), 0);
    EXPECT_EQ(Util::compareNumbers(2.0, 1.0), 1);
    EXPECT_EQ(Util::compareNumbers(-2.0, 1.0), -1);
}

// ---- letters and substrings -------------------------------------------------------------

TEST(UtilLetters, LetterClasses) {
    // Capitals and Latin-1 capital umlauts are not lower case, while digits, the space, ß and
    // small accented letters are. Digits and the space also count as upper case, so the two
    // classes overlap.
    for (char c : std::string("AZÄÖÜ"))
        EXPECT_FALSE(Util::isLowerCase(c)) << c;
    for (char c : std::string("az09 ßäöüé"))
        EXPECT_TRUE(Util::isLowerCase(c)) << c;
    for (char c : std::string("azßäöü"))
        EXPECT_FALSE(Util::isUpperCase(c)) << c;
    for (char c : std::string("AZ09 ÄÖÜÉ"))
        EXPECT_TRUE(Util::isUpperCase(c)) << c;
}

// A negative start is clipped to 0, so start -2 with length 2 gives "ab". Length 0, or one past
// the end, takes the rest. A start beyond the text, or a null text, gives an empty piece.
TEST(UtilSubstring, ByPositionAndByStopCharacter) {
    char buffer[32];
    const struct {
        const char* text;
        Long start;
        Long length;
        const char* piece;
    } cases[] = {
        {"abcdef", 1, 3, "bcd"}, {"abcdef", -2, 2, "ab"}, {"abcdef", 4, 0, "ef"},
        {"abcdef", 4, 10, "ef"}, {"abcdef", 9, 2, ""},    {nullptr, 0, 2, ""},
    };
    for (const auto& c : cases) {
        // "junk" goes in first so that each case proves the buffer is overwritten, also when the
        // result is empty.
        std::strcpy(buffer, "junk");
        Util::substring(buffer, c.text, c.start, c.length);
        EXPECT_STREQ(buffer, c.piece) << c.start << "," << c.length;
    }
    // The overload with a character copies up to that character, or the whole text when it does
    // not occur.
    Util::substring(buffer, "abrz[0].kto", '[');
    EXPECT_STREQ(buffer, "abrz");
    Util::substring(buffer, "abrz", '[');
    EXPECT_STREQ(buffer, "abrz");
}
