#include "model/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace kalmor {
namespace {

// The double rounding must give the long double one's integer for every
// double: halves either way of zero, neighbours of halves, the edge where
// doubles stop having fractions, the pinned ends, infinities and NaN, and
// a spread of ordinary pixel coordinates.
TEST(Rounding, DoubleGivesTheIntegersOfTheLongDoubleRounding)
{
    const double edge = 4503599627370496.0;  // 2^52
    const double limit = 2 * edge;           // 2^53
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> values {0.0,       -0.0,       0.5,         -0.5,        1.5,          -1.5,
                                2.5,       -2.5,       7.5,         1399.5,      -1400.5,      0.49999999999999994,
                                edge - 0.5, edge - 1.5, edge + 1,   -edge + 0.5, limit - 1,    limit,
                                limit + 2, -limit,     -limit - 2,  1e300,       -1e300,       inf,
                                -inf,      std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::denorm_min()};
    for (double half = 0.5; half < 5000; half += 1.0)
        for (double v : {half, -half})
            for (double near : {std::nextafter(v, -inf), v, std::nextafter(v, inf)})
                values.push_back(near);
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coordinate(-3000.0, 3000.0);
    for (int i = 0; i < 20000; ++i)
        values.push_back(coordinate(random));

    for (double v : values)
        ASSERT_EQ(roundHalfEvenOfDouble(v), roundHalfEven(static_cast<long double>(v))) << v;
}

} // namespace
} // namespace kalmor
