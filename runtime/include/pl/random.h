// The runtime's own random generator.
//
// Rule code expects random numbers from 0 to 32767, the range of the
// platform the rule language was first built on; the C library's rand()
// has another range here, so the runtime keeps a generator of its own: a
// linear congruential generator with that platform's constants, seeded from
// the clock once per rule context.
#pragma once
#include "pl/api.h"

namespace pl {
inline namespace rulecore {
namespace random {

constexpr int kMax = 32767;

// Seeds the generator from the current time.
PL_API void seedFromClock();

// Seeds the generator with a fixed value, so a sequence can be repeated.
PL_API void seed(unsigned value);

// The next number from 0 to kMax.
PL_API int next();

} // namespace random
} // namespace rulecore
} // namespace pl
