// HAT_FORMAT's matcher on ICU regular expressions.
#include "pl/regex.h"

#include <cstring>
#include <memory>

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace pl {
inline namespace rulecore {
namespace regex {

namespace {

// Maps a \p{Name} class to an ICU set text that is spliced between brackets.
struct NamedClass {
    const char* name;
    const char* set; // ICU set text; hex escapes keep "[", "{" and "-" from meaning syntax
};

// The POSIX classes of the Java dialect, which are ASCII-only there.
const NamedClass kNamedClasses[] = {
    {"Lower", "a-z"},
    {"Upper", "A-Z"},
    {"ASCII", "\\x00-\\x7F"},
    {"Alpha", "a-zA-Z"},
    {"Digit", "0-9"},
    {"Alnum", "a-zA-Z0-9"},
    {"Punct", "\\x21-\\x2F\\x3A-\\x40\\x5B-\\x60\\x7B-\\x7E"},
    {"Graph", "\\x21-\\x7E"},
    {"Print", "\\x20-\\x7E"},
    {"Blank", "\\x20\\x09"},
    {"Cntrl", "\\x00-\\x1F\\x7F"},
    {"XDigit", "0-9a-fA-F"},
    {"Space", "\\x20\\x09-\\x0D"},
};

// The set used for \w and \W.
const char* const kWordSet = "a-zA-Z_0-9";
// The set used for \s and \S; it is the same as the Space entry.
const char* const kSpaceSet = "\\x20\\x09-\\x0D";

void appendSet(std::string& out, const char* set, bool negated)
{
    // An upper-case escape negates the set. For example, \W becomes "[^a-zA-Z_0-9]".
    out += negated ? "[^" : "[";
    out += set;
    out += ']';
}

const char* findNamedClass(const char* name, size_t length)
{
    for (const NamedClass& c : kNamedClasses)
        if (std::strlen(c.name) == length && std::strncmp(c.name, name, length) == 0)
            return c.set;
    return nullptr;
}

// Latin-1 bytes are the first 256 code points, so each byte widens as it is.
icu::UnicodeString fromLatin1(const std::string& text)
{
    icu::UnicodeString result;
    for (unsigned char c : text)
        result.append(static_cast<char16_t>(c));
    return result;
}

} // namespace

// Rewrites \p{Name}, \P{Name}, \w, \W, \s and \S into explicit ICU sets and copies all other text.
// A null pattern gives an empty string.
std::string toIcuPattern(const char* pattern)
{
    std::string out;
    if (!pattern)
        return out;
    const char* p = pattern;
    while (*p) {
        // A trailing lone backslash is copied as it is.
        if (*p != '\\' || p[1] == '\0') {
            out += *p++;
            continue;
        }
        const char kind = p[1];
        if (kind == 'Q') {
            // A quote runs to "\E" or the end; nothing inside is an escape.
            const char* end = std::strstr(p + 2, "\\E");
            // Without "\E", the rest of the pattern is copied.
            const char* stop = end ? end + 2 : p + std::strlen(p);
            out.append(p, stop);
            p = stop;
            continue;
        }
        if ((kind == 'p' || kind == 'P') && p[2] == '{') {
            const char* close = std::strchr(p + 3, '}');
            if (close) {
                const char* set = findNamedClass(p + 3, static_cast<size_t>(close - (p + 3)));
                if (set) {
                    appendSet(out, set, kind == 'P');
                    p = close + 1;
                    continue;
                }
            }
        } else if (kind == 'w' || kind == 'W') {
            appendSet(out, kWordSet, kind == 'W');
            p += 2;
            continue;
        } else if (kind == 's' || kind == 'S') {
            appendSet(out, kSpaceSet, kind == 'S');
            p += 2;
            continue;
        }
        // Other escapes, and \p or \P without a known class or a closing brace, are copied as two
        // characters so the escaped character is not read again. For example, "\." stays "\.".
        out.append(p, 2);
        p += 2;
    }
    return out;
}

// Both the pattern and the subject are taken as Latin-1 bytes. matches() requires the whole
// subject to match, so "[0-9]+" against "12a" is false. Null input and a pattern that fails to
// compile both give false.
bool matchesWhole(const char* pattern, const char* subject)
{
    if (!pattern || !subject)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(fromLatin1(toIcuPattern(pattern)), 0, parseError, status));
    if (U_FAILURE(status) || !compiled)
        return false;
    const icu::UnicodeString text = fromLatin1(subject);
    std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(text, status));
    if (U_FAILURE(status) || !matcher)
        return false;
    const bool whole = matcher->matches(status);
    return U_SUCCESS(status) && whole;
}

} // namespace regex
} // namespace rulecore
} // namespace pl
