#include "render/exact_hypot.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace kalmor {
namespace {

// Bit for bit: one last place of one arc step can move a ring's samples.
::testing::AssertionResult sameAsLibrary(double x, double y)
{
    const double mine = exactHypot(x, y);
    const double library = std::hypot(x, y);
    if (std::bit_cast<std::uint64_t>(mine) == std::bit_cast<std::uint64_t>(library))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << "hypot(" << x << ", " << y << ") gives " << mine
                                         << ", the library " << library;
}

// Both sides of every edge: where the inline range ends (huge, tiny, one
// side negligible), where the correction changes branch (the smaller side
// at 1/sqrt(3) of the larger), and what the library handles apart.
TEST(ExactHypot, GivesTheLibrarysBitsOnBothSidesOfEveryEdge)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double tiniest = std::numeric_limits<double>::denorm_min();
    const double branch = 1.0 / std::sqrt(3.0);
    struct Case {
        double x, y;
    } cases[] = {
        {3, 4}, {-3, 4}, {3, -4}, {1, 1}, {0, 0}, {-0.0, 0}, {0, -5},
        {1, std::nextafter(branch, 0.0)}, {1, branch}, {1, std::nextafter(branch, 1.0)},
        {1, std::nextafter(0x1p-50, 0.0)}, {1, 0x1p-50}, {1, std::nextafter(0x1p-50, 1.0)}, {1, 0x1p-54}, {1, 0x1p-70},
        {0x1p+500, 0x1p+499}, {std::nextafter(0x1p+500, inf), 0x1p+499}, {0x1p+600, 3e180}, {1e308, 1e308},
        {0x1p-400, 0x1p-400}, {std::nextafter(0x1p-400, 0.0), 0x1p-400}, {0x1p-460, 0x1p-461},
        {0x1p-1030, 0x1p-1031}, {tiniest, tiniest}, {tiniest, 1},
        {inf, 1}, {1, -inf}, {nan, 1}, {1, nan}, {inf, nan}, {nan, -inf},
        // Arc steps of a 19 mm ring: along the ring, and its very first step
        // from the bottom point, which has no length across.
        {1.9e-3, 2.3e-7}, {-1.1e-3, 1.6e-3}, {1.1634144591899855e-15, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(sameAsLibrary(c.x, c.y));
        EXPECT_TRUE(sameAsLibrary(c.y, c.x));
    }
}

// Random pairs of every sign, across the magnitudes and ratios ring steps
// take and well beyond them.
TEST(ExactHypot, GivesTheLibrarysBitsForRandomPairs)
{
    std::mt19937_64 random(12);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-90, 40);
    std::uniform_int_distribution<int> apart(0, 60);
    for (int i = 0; i < 300000; ++i) {
        const int e = exponent(random);
        const double x = std::ldexp(mantissa(random), e);
        const double y = std::ldexp(mantissa(random), e - apart(random));
        ASSERT_TRUE(sameAsLibrary(x, y)) << "pair " << i;
    }
}

} // namespace
} // namespace kalmor
