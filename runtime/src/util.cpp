/*
 * These are helper routines for the rule runtime. They compute hash codes of names and of index
 * lists, where an index list ends at its first negative entry. They compare numbers and date
 * fields with a tolerance, check texts against text, number and date masks while converting them,
 * and format values back into text. Number masks are parsed into a sign rule plus an integer part
 * and a fraction part, and each thread caches the last mask it parsed. Dates are read element by
 * element against a table of element patterns. Failures are raised through conversionError or
 * PlausiException, and every output is written into a buffer the caller supplies.
 */
#include "pl/util.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pl/exception.h"
#include "owned_text.h"

namespace pl {
inline namespace rulecore {

namespace {

using detail::conversionError;

// stringToDate and dateToString use this mask when they are given no mask.
const char* const kDefaultDateMask = "TT.MM.JJJJ";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// ---- number masks ----------------------------------------------------------

enum class SignRule { Forbidden, Optional, RequireMinus, RequirePlus, RequireAny };

// One part (integer or fraction) of a number mask. positions holds, from the
// left, -1 for a free digit position or the digit a fixed position demands.
struct MaskPart {
    std::vector<int> positions;
    // maxDigits equals the number of positions; minDigits is derived from where the first digit
    // character of the mask stood.
    size_t maxDigits = 0;
    size_t minDigits = 0;

    // The digit demanded at the k-th position counted from the right, or -1.
    int fixedFromRight(size_t k) const {
        if (k >= positions.size())
            return -1;
        return positions[positions.size() - 1 - k];
    }
};

// No mask, or a mask without a part: this many digits are allowed.
constexpr size_t kUnmaskedDigits = 25;

// Trace for the integer part "#0##": '#' pushes -1, the '0' sets boundary to 1 but is not pushed,
// and two more '#' are pushed. That gives maxDigits 3 and minDigits 3 - 1 = 2. An unescaped '0'
// only marks where digits become mandatory, while '1' to '9' and an escaped zero demand a fixed
// digit.
MaskPart readMaskPart(const char* begin, const char* end, bool integerPart) {
    MaskPart part;
    part.positions.reserve(static_cast<size_t>(end - begin));
    long boundary = -1; // index into positions where the first digit character stood
    for (const char* p = begin; p < end; ++p) {
        char c = *p;
        bool escapedZero = c == '0' && p > begin && p[-1] == '\\';
        if (isDigit(c) && boundary < 0)
            boundary = static_cast<long>(part.positions.size());
        if (c == '#')
            part.positions.push_back(-1);
        else if ((c >= '1' && c <= '9') || escapedZero)
            part.positions.push_back(c - '0');
    }
    part.maxDigits = part.positions.size();
    // A part without any digit character needs one integer digit, or no fraction digit.
    if (boundary < 0)
        part.minDigits = integerPart ? 1 : 0;
    else if (integerPart)
        part.minDigits = part.positions.size() - static_cast<size_t>(boundary);
    else
        part.minDigits = static_cast<size_t>(boundary);
    return part;
}

struct NumberMask {
    SignRule sign = SignRule::Optional;
    MaskPart integerPart;
    MaskPart fractionPart;
};

// The sign prefix is read first: "\-" demands a minus, "\+" demands a plus, "-" allows either
// sign, "+" demands one of the two, and no prefix forbids a sign. An optional alignment letter is
// then skipped. In the mask '.' splits the integer part from the fraction, and it does so only
// when withFraction is set.
NumberMask readNumberMask(const char* mask, bool withFraction) {
    NumberMask result;
    if (!mask || !*mask) {
        // With no mask at all, either part may have up to kUnmaskedDigits digits, and at least one
        // integer digit is needed.
        result.integerPart.maxDigits = kUnmaskedDigits;
        result.integerPart.minDigits = 1;
        result.fractionPart.maxDigits = kUnmaskedDigits;
        return result;
    }
    const char* p = mask;
    // A mask that is a lone backslash allows a sign; having no digit
    // positions, it allows no digits either.
    if (p[0] == '\\' && p[1] == '\0') {
        result.sign = SignRule::Optional;
    } else if (p[0] == '\\' && p[1] == '-') {
        result.sign = SignRule::RequireMinus;
        p += 2;
    } else if (p[0] == '\\' && p[1] == '+') {
        result.sign = SignRule::RequirePlus;
        p += 2;
    } else if (p[0] == '-') {
        result.sign = SignRule::Optional;
        p += 1;
    } else if (p[0] == '+') {
        result.sign = SignRule::RequireAny;
        p += 1;
    } else {
        result.sign = SignRule::Forbidden;
    }
    if (*p == 'L' || *p == 'M' || *p == 'R')
        ++p;
    const char* end = p + std::strlen(p);
    const char* point = withFraction ? std::strchr(p, '.') : nullptr;
    if (point) {
        result.integerPart = readMaskPart(p, point, true);
        result.fractionPart = readMaskPart(point + 1, end, false);
    } else {
        result.integerPart = readMaskPart(p, end, true);
        // Without a fraction split, the fraction stays unmasked.
        result.fractionPart.maxDigits = kUnmaskedDigits;
    }
    return result;
}

// Set when the thread's cache below is destroyed. Plain data, so that it can
// still be read by a check that runs after the thread's objects are gone (from
// an atexit handler or a static object's destructor, which run after the main
// thread's).
thread_local bool cacheDestroyed = false;

// The mask read by readNumberMask, kept from the previous call of the thread:
// a file's numbers come in a few masks, and every field check of a number
// reads its mask again. Once the cache is destroyed the mask is read into
// `uncached`.
const NumberMask& numberMaskFor(const char* mask, bool withFraction, NumberMask& uncached) {
    // The cache lives once per thread and cannot be copied. Its destructor raises the flag that
    // later calls test.
    struct Cache {
        Cache() = default;
        Cache(const Cache&) = delete;
        Cache& operator=(const Cache&) = delete;
        ~Cache() { cacheDestroyed = true; }
        bool known = false;
        bool withFraction = false;
        std::string text;
        NumberMask parsed;
    };
    // Once the cache is gone, the mask is parsed into the caller's own storage on every call.
    if (cacheDestroyed) {
        uncached = readNumberMask(mask, withFraction);
        return uncached;
    }
    thread_local Cache cache;
    const char* text = mask ? mask : "";
    // The cache is keyed by the mask's text and the fraction flag, not by pointer, so equal text
    // in another buffer still hits it. A null mask is keyed as "", which readNumberMask treats the
    // same way.
    if (!cache.known || cache.withFraction != withFraction || cache.text != text) {
        // known is cleared first, so an exception thrown while parsing or copying leaves an entry
        // that the next call will not trust.
        cache.known = false;
        cache.parsed = readNumberMask(mask, withFraction);
        cache.text = text;
        cache.withFraction = withFraction;
        cache.known = true;
    }
    // The returned reference stays valid until this thread makes its next call; both callers
    // finish with it before they call again.
    return cache.parsed;
}

// Tests a leading sign against the rule; returns the index after the sign and
// sets negative.
size_t readSign(const char* text, SignRule rule, bool& negative) {
    negative = false;
    char first = text[0];
    if (first == '-' || first == '+') {
        bool minus = first == '-';
        bool allowed = rule == SignRule::Optional || rule == SignRule::RequireAny ||
                       (minus && rule == SignRule::RequireMinus) || (!minus && rule == SignRule::RequirePlus);
        if (!allowed)
            conversionError(minus ? "Das Minus-Vorzeichen ist nicht erlaubt." : "Das Plus-Vorzeichen ist nicht erlaubt.");
        negative = minus;
        return 1;
    }
    switch (rule) {
    case SignRule::RequireMinus: conversionError("Die Zahl muss mit dem Minus-Vorzeichen beginnen.");
    case SignRule::RequirePlus: conversionError("Die Zahl muss mit dem Plus-Vorzeichen beginnen.");
    case SignRule::RequireAny: conversionError("Die Zahl muss ein Vorzeichen haben.");
    default: return 0;
    }
}

// Right to left over text[begin, end): groups of three digits between
// thousands separators (the leftmost group may be longer) and the fixed
// digits of the mask counted from the right.
void checkIntegerDigitsFromRight(const char* text, size_t begin, size_t end, const MaskPart& part) {
    size_t digitsInGroup = 0;
    size_t digitIndex = 0;
    for (size_t i = end; i > begin; --i) {
        char c = text[i - 1];
        if (c == '.') {
            if (digitsInGroup != 3)
                conversionError("Das Tausendtrennzeichen steht an einer ung\374ltigen Position.");
            digitsInGroup = 0;
        } else {
            ++digitsInGroup;
            int fixed = part.fixedFromRight(digitIndex++);
            if (fixed >= 0 && fixed != c - '0')
                conversionError("Der Wert entspricht nicht der Maske.");
        }
    }
}

// ---- dates -------------------------------------------------------------------

struct DateElement {
    const char* pattern;
    const char* invalidCharacters;
    const char* wrongLength;
    const char* outOfRange;
    int minimum;
    int maximum;
};

// "JJJJ" must come before "JJ" so that a four-letter year is not read as two two-letter ones. The
// day range of 1 to 31 is narrowed per month after the whole text has been read.
const DateElement kDateElements[] = {
    {"JJJJ", "Die Jahresangabe enth\344lt ung\374ltige Zeichen.", "Die Jahresangabe ist nicht vierstellig.",
     "Ung\374ltige Jahresangabe.", 1900, 9999},
    {"JJ", "Die Jahresangabe enth\344lt ung\374ltige Zeichen.", "Die Jahresangabe ist nicht zweistellig.",
     "Ung\374ltige Jahresangabe.", 0, 99},
    {"MM", "Die Monatsangabe enth\344lt ung\374ltige Zeichen.", "Die Monatsangabe ist nicht zweistellig.",
     "Ung\374ltige Monatsangabe.", 1, 12},
    {"TT", "Die Tagesangabe enth\344lt ung\374ltige Zeichen.", "Die Tagesangabe ist nicht zweistellig.",
     "Ung\374ltige Tagesangabe.", 1, 31},
    {"SS", "Die Stundenangabe enth\344lt ung\374ltige Zeichen.", "Die Stundenangabe ist nicht zweistellig.",
     "Ung\374ltige Stundenangabe.", 0, 23},
    {"mm", "Die Minutenangabe enth\344lt ung\374ltige Zeichen.", "Die Minutenangabe ist nicht zweistellig.",
     "Ung\374ltige Minutenangabe.", 0, 59},
    {"ss", "Die Sekundenangabe enth\344lt ung\374ltige Zeichen.", "Die Sekundenangabe ist nicht zweistellig.",
     "Ung\374ltige Sekundenangabe.", 0, 59},
};

const DateElement* dateElementAt(const char* mask) {
    // The first table entry whose whole pattern is a prefix of the mask wins.
    for (const DateElement& element : kDateElements)
        if (std::strncmp(mask, element.pattern, std::strlen(element.pattern)) == 0)
            return &element;
    return nullptr;
}

void storeDateElement(tm* out, const DateElement* element, int number) {
    switch (element->pattern[0]) {
    // A four-digit year is stored as written. A two-digit year n is taken as 2000 + n, so tm_year
    // becomes 100 + n.
    case 'J': out->tm_year = (element->pattern[2] == 'J' ? number : 2000 + number) - 1900; break;
    // tm_mon counts from zero.
    case 'M': out->tm_mon = number - 1; break;
    case 'T': out->tm_mday = number; break;
    case 'S': out->tm_hour = number; break;
    case 'm': out->tm_min = number; break;
    case 's': out->tm_sec = number; break;
    }
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

void writeElement(std::string& out, const char* format, int number) {
    char digits[16];
    // 16 bytes hold any int written with the formats used here.
    std::snprintf(digits, sizeof digits, format, number);
    out += digits;
}

} // namespace

// ---- hashes and index lists --------------------------------------------------

Long Util::getHashCode(const char* text) {
    uint32_t hash = 0;
    if (text)
        for (const char* p = text; *p; ++p)
            hash = 31u * hash + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
    return static_cast<Long>(hash);
}

// The list is read up to its first negative entry, so {1, 2, -1} gives 31 * 1 + 2 = 33.
Long Util::getHashCode(const Long* indices) {
    uint32_t hash = 0;
    if (indices)
        for (const Long* p = indices; *p >= 0; ++p)
            hash = 31u * hash + static_cast<uint32_t>(*p);
    return static_cast<Long>(hash);
}

// The result counts the entries before the first negative one; a null list has size 0.
Long Util::getSizeOf(const Long* list) {
    Long size = 0;
    if (list)
        while (list[size] >= 0)
            ++size;
    return size;
}

// This is true for an array addressed by fewer indices than it has dimensions, or by none at all,
// and false for a field without dimensions.
bool Util::isValidArrayAccess(const Long* dimensions, const Long* indices) {
    Long dimensionCount = getSizeOf(dimensions);
    if (dimensionCount == 0)
        return false;
    if (!indices)
        return true;
    return getSizeOf(indices) < dimensionCount;
}

// Element access needs exactly one index per dimension.
bool Util::isValidElementAccess(const Long* dimensions, const Long* indices) {
    return getSizeOf(dimensions) == getSizeOf(indices);
}

// {1, 2, -1} is written as "[1][2]"; the buffer must hold the whole text.
void Util::getIndicesAsString(char* buffer, const Long* indices) {
    buffer[0] = '\0';
    if (!indices)
        return;
    char* end = buffer;
    for (const Long* p = indices; *p >= 0; ++p)
        end += std::sprintf(end, "[%d]", static_cast<int>(*p));
}

// "[1][2]" becomes {1, 2, -1}. Each bracket's text goes through stringToInteger without a mask, so
// a sign and thousands separators are read as for any unmasked number. Text that does not start
// with '[', an empty "[]" or a missing ']' throws. out needs one slot per bracket plus the ending
// -1.
void Util::getStringAsIndices(Long* out, const char* text) {
    out[0] = -1;
    if (!text)
        return;
    size_t count = 0;
    const char* p = text;
    while (*p) {
        const char* close = *p == '[' ? std::strchr(p + 1, ']') : nullptr;
        if (!close || close == p + 1)
            throw PlausiException(EXCEPTION_INVALID_ARGUMENT, "Fehlerhafte Indexangabe.");
        std::string digits(p + 1, close);
        out[count++] = static_cast<Long>(stringToInteger(digits.c_str(), nullptr));
        out[count] = -1;
        p = close + 1;
    }
}

// ---- comparisons ---------------------------------------------------------------

Long Util::compareNumbers(Real a, Real b) {
    Real absA = a < 0 ? -a : a;
    Real absB = b < 0 ? -b : b;
    Real largest = absA > absB ? absA : absB;
    if (largest < 4e-16)
        return 0;
    Real tolerance = 4e-16 * largest;
    if (tolerance >= 0.5)
        tolerance = 0.4999999999;
    Real difference = a - b;
    if (difference < 0)
        difference = -difference;
    if (difference < tolerance)
        return 0;
    return a > b ? 1 : -1;
}

Long Util::compareDate(const tm* a, const tm* b) {
    // Comparison runs from year down to second; the other tm fields are ignored.
    const int fieldsA[] = {a->tm_year, a->tm_mon, a->tm_mday, a->tm_hour, a->tm_min, a->tm_sec};
    const int fieldsB[] = {b->tm_year, b->tm_mon, b->tm_mday, b->tm_hour, b->tm_min, b->tm_sec};
    for (int i = 0; i < 6; ++i)
        if (fieldsA[i] != fieldsB[i])
            return fieldsA[i] > fieldsB[i] ? 1 : -1;
    return 0;
}

// ---- letter classes --------------------------------------------------------------

bool Util::isLowerCase(char c) {
    // Every byte other than 'A' to 'Z' and the three listed bytes counts as lower case, digits and
    // punctuation included. The mask element 'Z' therefore accepts only those upper-case bytes.
    unsigned char byte = static_cast<unsigned char>(c);
    return !((byte >= 'A' && byte <= 'Z') || byte == 0xC4 || byte == 0xD6 || byte == 0xDC);
}

bool Util::isUpperCase(char c) {
    unsigned char byte = static_cast<unsigned char>(c);
    return !((byte >= 'a' && byte <= 'z') || byte == 0xDF || byte == 0xE4 || byte == 0xF6 || byte == 0xFC);
}

// ---- text mask -------------------------------------------------------------------

void Util::stringToString(const char* text, const char* mask) {
    if (!text || !mask || !*mask)
        return;
    const char* m = mask;
    if (*m == 'L' || *m == 'M' || *m == 'R') {
        ++m;
        // A character after the alignment letter that is no mask element is
        // the fill character.
        if (*m && !std::strchr(".LMRZ\\cz", *m))
            ++m;
    }
    size_t length = std::strlen(text);
    size_t i = 0;
    size_t positions = 0;
    size_t minimumLength = 0;
    for (; *m; ++m) {
        char element = *m;
        bool literal = false;
        if (element == '\\') {
            // A backslash at the very end of the mask ends it.
            if (!m[1])
                break;
            element = *++m;
            literal = true;
        }
        if (!literal && element == '.') {
            minimumLength = positions;
            continue;
        }
        ++positions;
        if (!literal && element == 'c') {
            ++i;
            continue;
        }
        // Mask positions beyond the end of the text are not checked; only a '.' can demand a
        // minimum length.
        if (i >= length)
            continue;
        char c = text[i];
        bool matches;
        if (literal)
            matches = c == element;
        else if (element == '@')
            matches = c == ' ';
        else if (element == 'Z')
            matches = !isLowerCase(c);
        else if (element == 'z')
            matches = !isUpperCase(c);
        else
            matches = c == element;
        if (!matches)
            conversionError("Der Wert entspricht nicht der Maske.");
        ++i;
    }
    // The text has more characters than the mask has positions.
    if (i < length)
        conversionError("Die maximale L\344nge wurde \374berschritten.");
    if (length < minimumLength)
        conversionError("Die minimale L\344nge wurde unterschritten.");
}

// ---- number masks ------------------------------------------------------------------

Integer Util::stringToInteger(const char* text, const char* mask) {
    if (!text || !*text)
        return 0;
    NumberMask uncached;
    const NumberMask& numberMask = numberMaskFor(mask, false, uncached);
    const MaskPart& part = numberMask.integerPart;
    bool negative;
    size_t start = readSign(text, numberMask.sign, negative);
    size_t length = std::strlen(text);

    // Unsigned arithmetic: an overlong number wraps instead of overflowing.
    uint64_t value = 0;
    size_t digits = 0;
    bool nonZeroSeen = false;
    for (size_t i = start; i < length; ++i) {
        char c = text[i];
        if (isDigit(c)) {
            if (digits >= part.maxDigits)
                conversionError("Die maximale L\344nge wurde \374berschritten.");
            ++digits;
            value = 10u * value + static_cast<uint64_t>(c - '0');
            nonZeroSeen = nonZeroSeen || c != '0';
        } else if (c == '.') {
            if (!nonZeroSeen)
                conversionError("Das Tausendtrennzeichen steht an einer ung\374ltigen Position.");
        } else {
            conversionError("Die Zahl enth\344lt ung\374ltige Zeichen.");
        }
    }
    if (digits < part.minDigits)
        conversionError("Die minimale L\344nge wurde unterschritten.");
    // The grouping and fixed-digit check runs after the loop because fixed positions are counted
    // from the right end.
    checkIntegerDigitsFromRight(text, start, length, part);
    if (negative)
        value = 0u - value;
    return static_cast<Integer>(value);
}

// ',' is the decimal separator, and '.' is a thousands separator that is allowed only in the
// integer part. Trace for "1.234,5": the integer digits give 1234, the comma is recorded at index
// 5, and the fraction adds 5 / 10, giving 1234.5. A comma as the last character is rejected, and a
// second comma falls into the fraction branch as an invalid character.
Real Util::stringToReal(const char* text, const char* mask) {
    if (!text || !*text)
        return 0.0;
    NumberMask uncached;
    const NumberMask& numberMask = numberMaskFor(mask, true, uncached);
    bool negative;
    size_t start = readSign(text, numberMask.sign, negative);
    size_t length = std::strlen(text);

    Real value = 0.0;
    size_t integerDigits = 0;
    size_t fractionDigits = 0;
    size_t comma = length; // index of the decimal separator, length when none
    bool nonZeroSeen = false;
    Real fractionScale = 1.0;
    for (size_t i = start; i < length; ++i) {
        char c = text[i];
        if (comma == length) {
            if (isDigit(c)) {
                if (integerDigits >= numberMask.integerPart.maxDigits)
                    conversionError("Die maximale Anzahl der Vorkommastellen wurde \374berschritten.");
                ++integerDigits;
                value = 10.0 * value + (c - '0');
                nonZeroSeen = nonZeroSeen || c != '0';
            } else if (c == '.') {
                if (!nonZeroSeen)
                    conversionError("Das Tausendtrennzeichen steht an einer ung\374ltigen Position.");
            } else if (c == ',') {
                if (i + 1 == length)
                    conversionError("Das Dezimaltrennzeichen steht an einer ung\374ltigen Position.");
                comma = i;
            } else {
                conversionError("Die Zahl enth\344lt ung\374ltige Zeichen.");
            }
        } else {
            if (!isDigit(c))
                conversionError("Die Zahl enth\344lt ung\374ltige Zeichen.");
            if (fractionDigits >= numberMask.fractionPart.maxDigits)
                conversionError("Die maximale Anzahl der Nachkommastellen wurde \374berschritten.");
            ++fractionDigits;
            fractionScale *= 10.0;
            // Each fraction digit is scaled by a power of ten that grows digit by digit.
            value += (c - '0') / fractionScale;
        }
    }
    // Fixed fraction digits are aligned with the text's last digit. Mask "#.#5" against "3,25"
    // compares the 5 at k = 0 and leaves k = 1 free.
    if (comma < length) {
        for (size_t k = 0; k < fractionDigits; ++k) {
            int fixed = numberMask.fractionPart.fixedFromRight(k);
            if (fixed >= 0 && fixed != text[length - 1 - k] - '0')
                conversionError("Der Wert entspricht nicht der Maske.");
        }
    }
    // Grouping is checked only for the text before the decimal separator.
    checkIntegerDigitsFromRight(text, start, comma, numberMask.integerPart);
    if (integerDigits < numberMask.integerPart.minDigits)
        conversionError("Die minimale Anzahl der Vorkommastellen wurde unterschritten.");
    if (fractionDigits < numberMask.fractionPart.minDigits)
        conversionError("Die minimale Anzahl der Nachkommastellen wurde unterschritten.");
    return negative ? -value : value;
}

// ---- dates -------------------------------------------------------------------------

void Util::stringToDate(tm* out, const char* text, const char* mask) {
    out->tm_sec = out->tm_min = out->tm_hour = out->tm_mday = out->tm_mon = out->tm_year = 0;
    if (!text || !*text)
        return;
    const char* m = mask ? mask : kDefaultDateMask;
    if (*m == 'L' || *m == 'R') {
        ++m;
    } else if (*m == 'M') {
        // "MM..." starts with a month; only an odd run of M letters carries
        // an alignment letter in front.
        size_t run = std::strspn(m + 1, "M");
        // "MMM.JJJJ" has two more M letters after the first, an even count, so the leading one is
        // an alignment letter. "MM.JJJJ" has one more and is read as a month.
        if (run % 2 == 0)
            ++m;
    }
    size_t length = std::strlen(text);
    size_t i = 0;
    while (*m) {
        const DateElement* element = dateElementAt(m);
        // A date element consumes exactly its width in digits and must then fall inside its range.
        if (element) {
            size_t width = std::strlen(element->pattern);
            int number = 0;
            for (size_t k = 0; k < width; ++k, ++i) {
                if (i >= length)
                    conversionError(element->wrongLength);
                if (!isDigit(text[i]))
                    conversionError(element->invalidCharacters);
                number = 10 * number + (text[i] - '0');
            }
            if (number < element->minimum || number > element->maximum)
                conversionError(element->outOfRange);
            storeDateElement(out, element, number);
            m += width;
            continue;
        }
        // Any other mask character must appear in the text as it stands; a backslash escapes the
        // next character and '@' stands for a space.
        char expected = *m;
        if (expected == '\\' && m[1])
            expected = *++m;
        else if (expected == '@')
            expected = ' ';
        if (i >= length || text[i] != expected)
            conversionError("Die Datumsangabe enth\344lt ung\374ltige Zeichen.");
        ++i;
        ++m;
    }
    // The text has characters left over after the mask ended.
    if (i < length)
        conversionError("Der Datumswert entspricht nicht der definierten L\344nge.");
    int day = out->tm_mday;
    int month = out->tm_mon;
    // When the mask has no year, tm_year stays 0, which is the non-leap year 1900, so day 29 of
    // month 1 is rejected. tm_mon values 3, 5, 8 and 10 are the months with thirty days.
    bool februaryTooLong = month == 1 && (day > 29 || (day == 29 && !isLeapYear(out->tm_year + 1900)));
    bool thirtyDayMonth = month == 3 || month == 5 || month == 8 || month == 10;
    if (februaryTooLong || (thirtyDayMonth && day == 31))
        conversionError("Ung\374ltige Tagesangabe.");
}

// "JJJJ" writes four year digits, and each doubled letter from "JMTSms" writes its field with two
// digits. A single such letter is dropped, and every other character is copied as it stands. The
// buffer must hold the result.
void Util::dateToString(char* buffer, const tm* date, const char* mask) {
    buffer[0] = '\0';
    if (!date)
        return;
    const char* m = mask ? mask : kDefaultDateMask;
    std::string out;
    while (*m) {
        if (std::strncmp(m, "JJJJ", 4) == 0) {
            writeElement(out, "%04d", date->tm_year + 1900);
            m += 4;
            continue;
        }
        if (m[0] == m[1]) {
            bool written = true;
            switch (m[0]) {
            // The double modulo keeps the two-digit year at 0 or above even for negative years.
            case 'J': writeElement(out, "%02d", ((date->tm_year + 1900) % 100 + 100) % 100); break;
            case 'M': writeElement(out, "%02d", date->tm_mon + 1); break;
            case 'T': writeElement(out, "%02d", date->tm_mday); break;
            case 'S': writeElement(out, "%02d", date->tm_hour); break;
            case 'm': writeElement(out, "%02d", date->tm_min); break;
            case 's': writeElement(out, "%02d", date->tm_sec); break;
            default: written = false;
            }
            if (written) {
                m += 2;
                continue;
            }
        }
        if (!std::strchr("JMTSms", *m))
            out += *m;
        ++m;
    }
    std::memcpy(buffer, out.c_str(), out.size() + 1);
}

// ---- number texts --------------------------------------------------------------------

void Util::integerToString(char* buffer, Integer n) {
    // The buffer must hold the longest long long text and its terminator.
    std::sprintf(buffer, "%lld", static_cast<long long>(n));
}

// Output keeps 18 significant digits, drops trailing zeros from the mantissa and uses ',' as the
// decimal separator. 2.5 becomes "2,5", 3.0 becomes "3", and an exponent such as "e+20" is kept
// after the mantissa.
void Util::realToString(char* buffer, Real x) {
    // to_chars is printf's "%.18g" without regard to the process locale.
    char text[40];
    // One byte is held back so that the terminator always fits after the last character.
    auto result = std::to_chars(text, text + sizeof text - 1, x, std::chars_format::general, 18);
    *result.ptr = '\0';
    // Only the mantissa loses its trailing zeros; an exponent keeps its digits.
    char* exponent = std::strchr(text, 'e');
    std::string tail = exponent ? std::string(exponent) : std::string();
    if (exponent)
        *exponent = '\0';
    char* point = std::strchr(text, '.');
    if (point) {
        char* end = text + std::strlen(text);
        while (end > point + 1 && end[-1] == '0')
            *--end = '\0';
        if (end == point + 1)
            *point = '\0';
        else
            *point = ',';
    }
    std::strcpy(buffer, text);
    std::strcat(buffer, tail.c_str());
}

// ---- substrings ----------------------------------------------------------------------

void Util::substring(char* buffer, const char* text, Long start, Long length) {
    buffer[0] = '\0';
    if (!text)
        return;
    size_t textLength = std::strlen(text);
    size_t from = start < 0 ? 0 : static_cast<size_t>(start);
    if (from >= textLength)
        return;
    size_t count = textLength - from;
    if (length > 0 && static_cast<size_t>(length) < count)
        count = static_cast<size_t>(length);
    std::memcpy(buffer, text + from, count);
    buffer[count] = '\0';
}

// The result runs up to the first stop character. A stop of '\0', or one that does not occur,
// copies the whole text. For "key=value" with '=' the result is "key".
void Util::substring(char* buffer, const char* text, char stop) {
    buffer[0] = '\0';
    if (!text)
        return;
    const char* end = std::strchr(text, stop);
    size_t count = end && stop ? static_cast<size_t>(end - text) : std::strlen(text);
    std::memcpy(buffer, text, count);
    buffer[count] = '\0';
}

} // namespace rulecore
} // namespace pl
