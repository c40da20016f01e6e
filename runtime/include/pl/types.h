// Numeric types of the rule runtime.
//
// The rule language's "long" is a 32-bit integer and its "long double" has the
// width of an IEEE double: both are pinned here so that number texts, the
// comparison tolerance and hash arithmetic come out the same on every platform.
#pragma once
#include <cstdint>


namespace pl {
inline namespace rulecore {
using Long = int32_t;    // 32-bit counts, indices, index-list entries
using Integer = int64_t; // whole numbers of the rule language
using Real = double;     // decimal numbers of the rule language
} // namespace rulecore
} // namespace pl
