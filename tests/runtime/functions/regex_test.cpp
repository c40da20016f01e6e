/*
 * Checks pl::regex, which matches a pattern against the whole subject and rewrites a pattern for
 * ICU (toIcuPattern). The rewrite gives the named classes \p{...}, and the shorthands \w and \s,
 * their ASCII meaning, turning for example \p{Lower} into [a-z]. It leaves escaped backslashes,
 * \Q...\E quotes and Unicode-only classes unchanged. Subjects hold single bytes above 0x7F, which
 * must match only themselves and never an ASCII class. Malformed patterns and null arguments give
 * false instead of an error.
 */
#include "pl/regex.h"

#include <gtest/gtest.h>

namespace {

// Each case gives a pattern, a subject and whether the whole subject must match.
struct MatchCase {
    const char* pattern;
    const char* subject;
    bool expected;
};

// Runs every case and prints the pattern and subject of any case that fails.
void expectCases(const std::vector<MatchCase>& cases)
{
    for (const MatchCase& c : cases)
        EXPECT_EQ(c.expected, pl::regex::matchesWhole(c.pattern, c.subject))
            << "pattern " << c.pattern << " subject " << c.subject;
}

TEST(Regex, MatchIsAnchoredAtBothEnds)
{
    // A pattern that only matches part of the subject fails, so "b" does not match "abc". "a*"
    // matches the empty subject.
    expectCases({
        {"abc", "abc", true},
        {"abc", "xabc", false},
        {"abc", "abcx", false},
        {"b", "abc", false},
        {"a*", "", true},
        {"[0-9]{5}", "12345", true},
        {"[0-9]{5}", "123456", false},
    });
}

TEST(Regex, NamedClassesHaveTheirAsciiMeaning)
{
    expectCases({
        {"\\p{Lower}+", "abcz", true},
        {"\\p{Lower}+", "ab\xE4", false},       // ä is no \p{Lower}
        {"\\p{Lower}+", "\xDF", false},         // nor ß
        {"\\p{Upper}+", "\xC4", false},         // nor Ä an \p{Upper}
        {"\\p{Upper}{2}", "AZ", true},
        {"\\p{Alpha}+", "aZ\xE4", false},
        {"\\p{Digit}+", "0129", true},
        {"\\p{Digit}", "\xB2", false},          // superscript two
        {"\\p{Alnum}+", "a1B2", true},
        {"\\p{Punct}+", "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", true},
        {"\\p{Punct}", "\xA7", false},          // §
        {"\\p{Graph}+", "a!~", true},
        {"\\p{Graph}", " ", false},
        {"\\p{Print}+", "a b", true},
        {"\\p{Print}", "\xA0", false},          // no-break space
        {"\\p{Blank}+", " \t", true},
        {"\\p{Blank}", "\n", false},
        {"\\p{Space}+", " \t\n\x0B\f\r", true},
        {"\\p{Space}", "\xA0", false},
        {"\\p{Cntrl}", "\x7F", true},
        {"\\p{Cntrl}", "\x85", false},
        {"\\p{XDigit}+", "09afAF", true},
        {"\\p{XDigit}", "g", false},
        {"\\p{ASCII}+", "~\x01", true},
        {"\\p{ASCII}", "\xE4", false},
        {"\\P{Lower}+", "A\xE4" "1", true},
        {"\\P{Lower}", "a", false},
        // inside a bracket expression, negated and combined
        {"[\\p{Lower}\\p{Digit}]+", "ab12", true},
        {"[\\p{Lower}\\p{Digit}]+", "ab\xE4", false},
        {"[^\\p{Digit}]+", "ab\xE4", true},
        {"[\\p{Lower}&&[^aeiou]]+", "bcd", true},
        {"[\\p{Lower}&&[^aeiou]]+", "bad", false},
    });
}

TEST(Regex, WordAndSpaceShorthandsAreAsciiToo)
{
    // \w covers ASCII letters, digits and underscore only, so a byte above 0x7F is matched by \W
    // and not by \w. The no-break space is matched by \S.
    expectCases({
        {"\\w+", "a_Z9", true},
        {"\\w", "\xE4", false},
        {"\\W", "\xE4", true},
        {"[\\w-]+", "a-b", true},
        {"\\s", "\xA0", false},
        {"\\S", "\xA0", true},
        {"\\d+", "42", true},
    });
}

TEST(Regex, QuantifierKindsLookaroundAndBackReferences)
{
    expectCases({
        // possessive: a++ takes every a and gives none back to the final a
        {"a++a", "aaa", false},
        {"a+a", "aaa", true},
        // reluctant: the group must stop at the first x for the back reference
        {"(.+?)x\\1", "abxab", true},
        {"(.*?)(\\d+)", "ab12", true},
        // look-behind and look-ahead
        {"\\p{Alpha}+(?<=x)", "abx", true},
        {"\\p{Alpha}+(?<=x)", "abc", false},
        {"(?<!-)\\d+", "12", true},
        {"(?=\\p{Upper})\\p{Alpha}+", "Abc", true},
        {"(?!\\p{Upper})\\p{Alpha}+", "Abc", false},
        // back references
        {"(\\p{Lower})\\1", "aa", true},
        {"(\\p{Lower})\\1", "ab", false},
        {"(?<q>['\"]).*\\k<q>", "'x'", true},
    });
}

TEST(Regex, EscapedAndQuotedTextIsNotRewritten)
{
    // "\\p{Lower}" is a literal backslash followed by p{Lower}
    EXPECT_EQ("\\\\p{Lower}", pl::regex::toIcuPattern("\\\\p{Lower}"));
    // The \p{Lower} between \Q and \E stays literal text, while the one after \E becomes [a-z].
    EXPECT_EQ("\\Q\\p{Lower}\\E[a-z]", pl::regex::toIcuPattern("\\Q\\p{Lower}\\E\\p{Lower}"));
    EXPECT_TRUE(pl::regex::matchesWhole("\\Q\\p{Lower}\\E", "\\p{Lower}"));
    // Unicode classes without an ASCII meaning stay as they are
    EXPECT_EQ("\\p{L}", pl::regex::toIcuPattern("\\p{L}"));
    // \p{L} keeps its Unicode meaning, so bytes above 0x7F count as letters here.
    EXPECT_TRUE(pl::regex::matchesWhole("\\p{L}+", "\xE4\xDF"));
}

TEST(Regex, LatinOneBytesMatchThemselves)
{
    // Bytes above 0x7F match themselves whether they appear as plain bytes, inside brackets or as
    // a \x escape.
    expectCases({
        {"Gr\xFC\xDF" "e", "Gr\xFC\xDF" "e", true},
        {"[\xE4\xF6\xFC]+", "\xFC\xE4", true},
        {"\\xE4", "\xE4", true},
    });
}

TEST(Regex, BadPatternsAndNullsDoNotMatch)
{
    // Patterns that fail to compile give false, and so do unbounded look-behind and unknown class
    // names. None of them throws.
    expectCases({
        {"(", "(", false},
        {"[a-", "a", false},
        {"a{2,1}", "a", false},
        {"(?<=a+)b", "ab", false}, // unbounded look-behind is rejected
        {"\\p{NoSuchClass}", "a", false},
    });
    EXPECT_FALSE(pl::regex::matchesWhole(nullptr, "a"));
    EXPECT_FALSE(pl::regex::matchesWhole("a", nullptr));
}

} // namespace
