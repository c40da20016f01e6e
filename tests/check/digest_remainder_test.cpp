// The digest's remainder takes the quotient from a multiplication by the
// divisor's reciprocal; it must agree with the division for every dividend
// and every byte value a text can bring.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "checkkey.h"

namespace {

int32_t byDivision(int32_t a, int32_t x)
{
    return x == -1 ? 0 : static_cast<int32_t>(static_cast<int64_t>(a) % x);
}

} // namespace

TEST(DigestRemainder, AgreesWithTheDivisionForEveryByteValue)
{
    std::vector<int32_t> dividends = {0, 1, -1, 2, -2, 127, -128, 128, 255, 256, INT32_MAX, INT32_MIN,
                                      INT32_MAX - 1, INT32_MIN + 1, 1 << 30, -(1 << 30)};
    std::mt19937 random(42);
    for (int i = 0; i < 20000; ++i)
        dividends.push_back(static_cast<int32_t>(random()));
    for (int32_t x = -128; x <= 127; ++x) {
        if (x == 0)
            continue;
        // Multiples of the divisor and their neighbours, where a quotient
        // rounded the wrong way would show.
        for (int64_t k : {int64_t(1), int64_t(3), int64_t(1000003), int64_t(16777259), int64_t(INT32_MAX / 128)}) {
            for (int64_t d = -1; d <= 1; ++d) {
                const int64_t a = k * x + d;
                if (a >= INT32_MIN && a <= INT32_MAX) {
                    dividends.push_back(static_cast<int32_t>(a));
                    dividends.push_back(static_cast<int32_t>(-a));
                }
            }
        }
        for (int32_t a : dividends)
            ASSERT_EQ(byDivision(a, x), kavcheck::digestRemainder(a, x)) << a << " % " << x;
    }
}
