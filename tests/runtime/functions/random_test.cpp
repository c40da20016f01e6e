/*
 * Checks the generator in pl::random. Seeding with 1 gives a fixed first sequence 41, 18467, 6334.
 * Ten thousand draws seeded from the clock stay within 0..kMax and land at least once in each
 * half, split at 16384.
 */
#include "pl/random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, FirstNumbersOfSeedOneFollowTheGeneratorFormula)
{
    // x' = x * 214013 + 2531011, result bits 16..30: the classic sequence 41, 18467, 6334 ...
    pl::random::seed(1);
    EXPECT_EQ(41, pl::random::next());
    EXPECT_EQ(18467, pl::random::next());
    EXPECT_EQ(6334, pl::random::next());
}

TEST(Random, StaysInRangeAndReachesBothHalves)
{
    pl::random::seedFromClock();
    bool low = false;
    bool high = false;
    for (int i = 0; i < 10000; ++i) {
        const int r = pl::random::next();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, pl::random::kMax);
        low = low || r < 16384;
        high = high || r >= 16384;
    }
    EXPECT_TRUE(low && high);
}

} // namespace
