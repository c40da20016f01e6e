// The runtime's random generator: x' = x * 214013 + 2531011 (mod 2^32), and
// bits 16 to 30 of the new state are the result.
#include "pl/random.h"

#include <chrono>
#include <cstdint>

namespace pl {
inline namespace rulecore {
namespace random {

namespace {
// Per thread: checks on several threads neither share nor race on it.
thread_local uint32_t state = 1;
}

void seedFromClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    state = static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

void seed(unsigned value)
{
    state = value;
}

int next()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fffu);
}

} // namespace random
} // namespace rulecore
} // namespace pl
