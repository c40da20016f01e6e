// The regular-expression matcher behind HAT_FORMAT.
//
// Patterns are written in the Java dialect: greedy, reluctant and possessive
// quantifiers, look-ahead, look-behind, back references and the POSIX-style
// named classes \p{Lower}, \p{Digit} and their kin. ICU's engine speaks that
// syntax but gives the named classes and \w, \s their Unicode meaning, which
// would let "ä" pass as \p{Lower}; the pattern is therefore rewritten to the
// classes' ASCII sets before ICU compiles it.
#pragma once
#include <string>

#include "pl/api.h"

namespace pl {
inline namespace rulecore {
namespace regex {

// The pattern with \p{Name}, \P{Name}, \w, \W, \s and \S replaced by ICU sets
// of their ASCII meaning. Everything else, \Q...\E quotes included, is kept.
PL_API std::string toIcuPattern(const char* pattern);

// True when the pattern compiles and the whole subject matches it. Both are
// Latin-1 texts; NULL counts as no match.
PL_API bool matchesWhole(const char* pattern, const char* subject);

} // namespace regex
} // namespace rulecore
} // namespace pl
